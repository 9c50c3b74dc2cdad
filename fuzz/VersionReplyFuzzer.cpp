// Feeds arbitrary bytes to the version reply reader as if the service had sent them: it must
// never crash, and a rejected reply must leave the record cleared.

#include "services/VersionCheckService.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    for (const char* language : { "en", "de" })
    {
        VersionCheckService::VersionInfo info;
        info.currentVersion = "stale";
        juce::String error;

        if (! VersionCheckService::readReplyBody (data, size, info, error, language)
            && (info.currentVersion.isNotEmpty() || info.forceUpdate))
            std::abort();

        VersionCheckService::isNewerVersion (info.currentVersion, "0.9.17");
    }

    return 0;
}
