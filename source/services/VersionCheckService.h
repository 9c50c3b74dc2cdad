#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Asks the maker's web service for the newest version of the product. Stateless; a check blocks
    for the whole request, so it runs on a worker thread. A check running as a TaskDispatcher task
    (or on a juce::Thread) ends early, as a connection failure, when its task or thread is asked
    to stop. */
class VersionCheckService
{
public:
    /** One reply of the version service. */
    struct VersionInfo
    {
        juce::String currentVersion;
        juce::String releaseDate;
        juce::String releaseNotes;
        juce::String updateMessage;
        juce::String downloadUrlMac;
        juce::String downloadUrlMacX86;
        juce::String downloadUrlMacAuv2;
        juce::String downloadUrlMacX86Auv2;
        juce::String downloadUrlWindows;
        bool forceUpdate = false;
    };

    /** Performs one check. True with info filled and error empty; false with info cleared and
        error holding the reason. Never throws. */
    static bool checkForUpdates (VersionInfo& info, juce::String& error, const juce::String& languageCode);

    /** Reads a reply body (UTF-8 JSON) into info, as checkForUpdates does after a successful
        status: false with info cleared and error set for a body that is not a JSON object or
        that carries "error". */
    static bool readReplyBody (const void* data, size_t size, VersionInfo& info, juce::String& error,
                               const juce::String& languageCode);

    /** Splits a dotted version at every "." and converts each piece like C's atoi. */
    static std::vector<int> parseVersion (const juce::String& version);

    /** True when candidate is a newer dotted version than reference (shorter lists padded with 0). */
    static bool isNewerVersion (const juce::String& candidate, const juce::String& reference);

    /** Sets the base address of the web API (tests point it at a local server). */
    static void setBaseAddress (const juce::String& address);

    /** Shortens the deadline of every later check (tests); 0 restores REQUEST_DEADLINE_MS. */
    static void setRequestDeadline (int milliseconds);

    /** The base address in use; AppConstants::API_BASE_URL unless set. */
    static juce::String getBaseAddress();

    /** The text of an error key in the current language, as the check reports it. */
    static juce::String errorText (const char* key);

    static constexpr const char* VERSION_PATH = "crossfeed/version/";
    static constexpr const char* DEFAULT_UPDATE_MESSAGE = "A new version is available!";
    static constexpr int CONNECTION_TIMEOUT_MS = 30000;

    /** A check ends within this time whatever the server does, redirects and body included. */
    static constexpr int REQUEST_DEADLINE_MS = CONNECTION_TIMEOUT_MS;
    static constexpr int MAX_REDIRECTS = 5;
    static constexpr int MAX_BODY_BYTES = 1024 * 1024;

private:
    VersionCheckService() = delete;
};
