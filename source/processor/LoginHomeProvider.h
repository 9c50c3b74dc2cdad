#pragma once

#include <juce_core/juce_core.h>

/** Names the home folder of the logged-in user. The system's provider follows HOME on Linux; a
    provider may name another folder than HOME, and tests install a fake that does. */
class LoginHomeProvider
{
public:
    virtual ~LoginHomeProvider() = default;

    /** The absolute path of the login user's home folder, or an empty string if unknown. */
    virtual juce::String getLoginHomePath() const = 0;
};
