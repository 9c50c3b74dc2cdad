#include "processor/SystemLoginHomeProvider.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr long FALLBACK_PASSWORD_BUFFER_BYTES = 16384;
}

juce::String SystemLoginHomeProvider::getLoginHomePath() const
{
    if (const char* overridePath = std::getenv (OVERRIDE_ENVIRONMENT_VARIABLE);
        overridePath != nullptr && *overridePath != 0)
        return juce::String::fromUTF8 (overridePath);

    // On Linux the user's home is HOME, as every desktop program and GLib take it: a sandbox or a
    // test harness that points it elsewhere is obeyed. The password database names it only when
    // HOME is not an absolute path.
    if (const char* processHome = std::getenv ("HOME"); processHome != nullptr)
        if (const auto path = juce::String::fromUTF8 (processHome); juce::File::isAbsolutePath (path))
            return path;

    // getpwuid_r rather than getpwuid: the latter returns a static record that another thread
    // may be rewriting.
    long bufferBytes = ::sysconf (_SC_GETPW_R_SIZE_MAX);
    if (bufferBytes <= 0)
        bufferBytes = FALLBACK_PASSWORD_BUFFER_BYTES;

    std::vector<char> buffer ((size_t) bufferBytes);
    passwd entry {};
    passwd* result = nullptr;

    if (::getpwuid_r (::geteuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr
        || result->pw_dir == nullptr)
        return {};

    return juce::String::fromUTF8 (result->pw_dir);
}

const SystemLoginHomeProvider& SystemLoginHomeProvider::getInstance()
{
    static const SystemLoginHomeProvider instance;
    return instance;
}
