#include "theme/PaletteWriter.h"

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

PaletteWriter::PaletteWriter (PalettePass pass) noexcept
    : log (logFor (pass))
{
}

void PaletteWriter::set (juce::Colour& member, juce::Colour value)
{
    member = value;
    record (&member);
}

void PaletteWriter::set (juce::Colour& member, juce::Colour value, int alpha)
{
    member = value.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
    record (&member);
}

void PaletteWriter::set (bool& member, bool value)
{
    member = value;
    record (&member);
}

void PaletteWriter::record (const void* member)
{
    if (log != nullptr)
        log->push_back (member);
}
} // namespace Theme::Detail
