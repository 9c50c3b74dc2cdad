#pragma once

#include <juce_core/juce_core.h>

namespace TessaryTest
{
/** Name of the environment variable that overrides the login-home lookup (the password
    database's home of the current user). Programs started by a test inherit it. */
inline constexpr const char* LOGIN_HOME_ENV = "TESSARY_LOGIN_HOME";

/** Points HOME and the login home at a fresh temporary folder for its lifetime, and puts the
    previous values back afterwards. The folder is deleted on destruction. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    /** The temporary folder that HOME and the login home now name. */
    const juce::File& getHome() const noexcept { return home; }

    /** <home>/Music, created on demand. */
    juce::File getMusicFolder() const;

private:
    juce::File home;
    juce::String previousHome;
    juce::String previousLoginHome;
    bool hadHome = false;
    bool hadLoginHome = false;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace TessaryTest
