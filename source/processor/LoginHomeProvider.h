#pragma once

#include <juce_core/juce_core.h>

/** Names the home folder of the logged-in user, which may differ from the process's HOME
    setting (a host or a sandbox can point HOME elsewhere). Tests install a fake. */
class LoginHomeProvider
{
public:
    virtual ~LoginHomeProvider() = default;

    /** The absolute path of the login user's home folder, or an empty string if unknown. */
    virtual juce::String getLoginHomePath() const = 0;
};
