#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Theme::Detail
{
/** The three theme passes over the live palette constants. */
enum class PalettePass
{
    dark,
    ramp,
    light
};

/** Which members each pass wrote, in order; filled only while installed (tests and diagnostics). */
struct PaletteWriteLog
{
    std::vector<const void*> dark;
    std::vector<const void*> ramp;
    std::vector<const void*> light;
};

/** Installs a log that the passes append to (message thread only); nullptr removes it. */
void setPaletteWriteLog (PaletteWriteLog* log) noexcept;

/** Writes live palette constants for one pass, recording each write in the installed log. Every
    write that changes a value moves the palette's revision on (TemplateConstantsV2::
    getPaletteRevision). The one writer of the live constants. */
class PaletteWriter
{
public:
    explicit PaletteWriter (PalettePass pass) noexcept;

    /** Stores the colour unchanged. */
    void set (juce::Colour& member, juce::Colour value);

    /** Stores the colour's red, green and blue with the given alpha byte. */
    void set (juce::Colour& member, juce::Colour value, int alpha);

    /** Stores a flag. */
    void set (bool& member, bool value);

private:
    template <typename Value>
    void store (Value& member, Value value);
    void record (const void* member);

    std::vector<const void*>* log = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PaletteWriter)
};
} // namespace Theme::Detail
