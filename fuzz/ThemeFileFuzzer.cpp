#include "theme/ThemeCssHex.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeUtf8.h"

#include <cstddef>
#include <cstdint>

// Feeds arbitrary text to the readers of the theme file: the checked JSON reading, the seeds
// conversion (as the whole document, as its "current" entry and as every slot) and the CSS colour
// parser. None may crash or report undefined behaviour, and every accepted seed must be within its
// range.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);

    // The theme file reader turns malformed UTF-8 away before JUCE builds a string from it.
    if (! Theme::Detail::isWellFormedUtf8 (bytes, size))
        return 0;

    const auto text = juce::String::fromUTF8 (bytes, (int) size);

    juce::Colour colour;
    juce::ignoreUnused (Theme::Detail::parseCssHex (text, colour));

    const auto checkSeeds = [] (const juce::var& value)
    {
        auto seeds = Theme::ThemeSeeds::factory();

        if (Theme::ThemeFile::varToSeeds (value, seeds))
        {
            if (! (seeds.pastelAmount >= 0.0f && seeds.pastelAmount <= 1.0f)
                || ! (seeds.sunlightBasePastel >= -1.0f && seeds.sunlightBasePastel <= 1.0f)
                || ! (seeds.sunlightStackedPastel >= -1.0f && seeds.sunlightStackedPastel <= 1.0f))
                __builtin_trap();
        }
    };

    if (const auto parsed = Theme::ThemeFile::parseText (text); ! parsed.isVoid())
    {
        checkSeeds (parsed);
        checkSeeds (parsed.getProperty ("current", {}));

        if (const auto* slots = parsed.getProperty ("userSlots", {}).getArray())
            for (const auto& slot : *slots)
                checkSeeds (slot);
    }

    return 0;
}
