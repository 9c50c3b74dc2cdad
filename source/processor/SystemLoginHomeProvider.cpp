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
