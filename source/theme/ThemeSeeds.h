#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Theme
{
/** The user's eight theme seeds, from which every colour of the editor is derived.
    A plain value: it does not clamp its numbers; whoever fills it keeps them in range. */
struct ThemeSeeds
{
    juce::Colour backgroundBase { 0xff0a0a0au };
    juce::Colour panelTint { 0xff4e198eu };
    juce::Colour accentPrimary { 0xffc315ffu };
    juce::Colour accentSecondary { 0xff511ce3u };
    float pastelAmount = 0.0f;          // 0 to 1
    float sunlightBasePastel = 0.0f;    // -1 to 1
    float sunlightStackedPastel = 0.0f; // -1 to 1
    bool sunlightPanelBacking = false;

    /** The factory seeds: the four factory colours, the three numbers 0 and the flag off. */
    static ThemeSeeds factory();

    /** True when the four colours match exactly and the numbers differ by less than
        SEED_NUMBER_TOLERANCE. */
    bool matches (const ThemeSeeds& other) const noexcept;

    /** True for exactly the factory state (colours bit for bit, numbers below the tolerance). */
    bool isFactory() const noexcept;

    /** Numbers closer than this count as equal. */
    static constexpr float SEED_NUMBER_TOLERANCE = 0.0001f;

    /** One seed: its keys in the theme file and in a processor's state tree, and which member it
        is (exactly one of colour, number and flag is set). */
    struct Field
    {
        const char* fileKey;
        const char* stateKey;
        juce::Colour ThemeSeeds::*colour = nullptr;
        /** A number seed; readers clamp it to [low, high]. */
        float ThemeSeeds::*number = nullptr;
        bool ThemeSeeds::*flag = nullptr;
        float low = 0.0f;
        float high = 0.0f;
    };

    /** The eight seeds, in the order above. */
    static const std::array<Field, 8>& getFields();
};
} // namespace Theme
