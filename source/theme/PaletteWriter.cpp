/*
 * Stores new values in the live palette and moves the palette revision on when a value differs
 * from the one it replaces. The set overloads funnel into store, which compares, assigns, then
 * passes the member's address to the log list chosen at construction.
 */
#include "theme/PaletteWriter.h"

#include "theme/TemplateConstantsV2.h"

namespace Theme::Detail
{
namespace
{
PaletteWriteLog* installedLog = nullptr;

std::vector<const void*>* logFor (PalettePass pass) noexcept
{
    if (installedLog == nullptr)
        return nullptr;

    switch (pass)
    {
        case PalettePass::dark: return &installedLog->dark;
        case PalettePass::ramp: return &installedLog->ramp;
        case PalettePass::light: return &installedLog->light;
    }

    return nullptr;
}
} // namespace

void setPaletteWriteLog (PaletteWriteLog* log) noexcept
{
    installedLog = log;
}

// The list is looked up once, so installing or removing a log later does not affect an existing
// writer.
PaletteWriter::PaletteWriter (PalettePass pass) noexcept
    : log (logFor (pass))
{
}

void PaletteWriter::set (juce::Colour& member, juce::Colour value)
{
    store (member, value);
}

void PaletteWriter::set (juce::Colour& member, juce::Colour value, int alpha)
{
    // Clamping comes before the cast: 300 becomes 255 instead of wrapping to 44.
    store (member, value.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha)));
}

void PaletteWriter::set (bool& member, bool value)
{
    store (member, value);
}

template <typename Value>
void PaletteWriter::store (Value& member, Value value)
{
    // Every picture drawn with the palette is keyed on its revision.
    if (member != value)
        TemplateConstantsV2::advancePaletteRevision();

    member = value;
    // Recorded even when the value is unchanged.
    record (&member);
}

void PaletteWriter::record (const void* member)
{
    if (log != nullptr)
        log->push_back (member);
}
} // namespace Theme::Detail
