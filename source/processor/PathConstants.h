#pragma once

#include <juce_core/juce_core.h>

class LoginHomeProvider;

/**
    Names the program's folders under the user's Music folder: the maker's shared folder (presets,
    the deletion log, migration records) and this edition's product folder (its "state" folder
    holds the standalone application's files, the theme file and the layout settings).

    Two homes exist: the process's home (HOME) and the login home (the logged-in user's own home
    folder, see LoginHomeProvider; on Linux HOME too, unless TESSARY_LOGIN_HOME names another).
    Only ensureStateDirectoryExists creates anything; no function reports a failure, callers find
    out when they open their files.
*/
class PathConstants
{
public:
    /** home/Music/brelmont/product/TESSARY_V2 */
    static juce::File getProductDirectory();

    /** login home/Music/brelmont/product/TESSARY_V2 */
    static juce::File getProductDirectoryRealPath();

    /** The user manual of a language: product folder/data/manual/Crossfeed_UserManual_<code>_Embed.html,
        in the login-home form when that file exists as a regular file, else in the home form
        (whether or not it exists). The code is lower-cased, and one that is not a manual language
        reads as "en". No other language is tried. */
    static juce::File getManualFileForLanguage (const juce::String& languageCode);

    /** home/Music/brelmont/shared */
    static juce::File getSharedDirectory();

    /** login home/Music/brelmont/shared/preset/Limiter when it, or at least the login home's
        shared folder, exists; otherwise the same folder below getSharedDirectory(). */
    static juce::File getLimiterPresetDirectoryRealPath();

    /** Creates home/Music/brelmont/product/TESSARY_V2/state and its missing parents. */
    static void ensureStateDirectoryExists();

    /** The crossfeed preset tree ("preset/Verevoved"), resolved like the limiter root. */
    static juce::File getSharedCrossfeedPresetDirectory();

    /** The graph-layout preset tree ("preset/Graphs"), resolved like the limiter root. */
    static juce::File getSharedGraphsPresetDirectory();

    /** The colour preset tree ("preset/Color"), resolved like the limiter root. */
    static juce::File getSharedColorPresetDirectory();

    /** Graphs tree / "FACTORY" / panelName ("FULL" or "SPLIT"). */
    static juce::File getSharedGraphsFactoryDirectory (const char* panelName);

    /** Graphs tree / "USER" / panelName ("FULL" or "SPLIT"). */
    static juce::File getSharedGraphsUserDirectory (const char* panelName);

    /** Color tree / "FACTORY" / "COLOR". */
    static juce::File getSharedColorFactoryDirectory();

    /** Color tree / "USER" / "COLOR". */
    static juce::File getSharedColorUserDirectory();

    /** Creates home/Music/brelmont, the shared folder and its "preset" folder when missing. */
    static void ensureSharedPresetDirectoryExists();

    /** Creates the crossfeed tree with its FACTORY/CROSSFEED and USER/CROSSFEED folders. */
    static void ensureSharedCrossfeedDirectoryExists();

    /** Creates the graph-layout tree with FULL and SPLIT in both halves. */
    static void ensureSharedGraphsDirectoryExists();

    /** Creates the colour tree with FACTORY/COLOR and USER/COLOR. */
    static void ensureSharedColorDirectoryExists();

    /** The login home folder as the current provider names it. */
    static juce::File getLoginHomeDirectory();

    /** Installs the provider of the login home (nullptr restores the system's). The provider
        must outlive its installation. */
    static void setLoginHomeProvider (const LoginHomeProvider* provider) noexcept;

private:
    PathConstants() = delete;
};
