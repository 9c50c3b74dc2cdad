#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Theme::Detail
{
/** True for well-formed UTF-8 without NUL bytes. JUCE's string constructors assume valid UTF-8
    and can read past the end of malformed input, so text from outside is checked first. */
bool isWellFormedUtf8 (const char* data, size_t size) noexcept;

/** The text of a file (a UTF-8 byte-order mark skipped), or nothing when it cannot be read or is
    not well-formed UTF-8. */
std::optional<juce::String> loadUtf8File (const juce::File& file);
} // namespace Theme::Detail
