#pragma once

#include "support/MessageLoop.h"
#include "theme/ThemeManager.h"
#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/BackgroundStyles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace BackgroundTest
{
/** Sets a style's phase, whichever kind it is. */
inline void setPhase (juce::Component& style, float phase)
{
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (&style))
        base->phase = phase;
    else if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (&style))
        atmospheric->phase = phase;
}

/** The style's phase, whichever kind it is. */
inline float phaseOf (juce::Component& style)
{
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (&style))
        return base->phase;

    if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (&style))
        return atmospheric->phase;

    return -1.0f;
}

/** Paints the component into a fresh ARGB image of its size (times the scale). */
inline juce::Image render (juce::Component& component, float scale = 1.0f)
{
    const auto w = juce::roundToInt (static_cast<float> (component.getWidth()) * scale);
    const auto h = juce::roundToInt (static_cast<float> (component.getHeight()) * scale);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}

/** Applies seeds and lets the theme's change message arrive; restores the factory seeds when it
    goes out of scope. */
class ScopedTheme
{
public:
    explicit ScopedTheme (const Theme::ThemeSeeds& seeds)
    {
        Theme::ThemeManager::getInstance().setSeeds (seeds);
        TessaryTest::pumpMessages (20);
    }

    ~ScopedTheme()
    {
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
        TessaryTest::pumpMessages (20);
    }
};

/** The distance between two hues (0..1) around the colour wheel: 0 to 0.5. */
inline float hueDistance (float a, float b)
{
    const auto d = std::abs (a - b);
    return d > 0.5f ? 1.0f - d : d;
}

/** A theme far from the factory one: a blue and green pair of accents on a dark slate. */
inline Theme::ThemeSeeds otherSeeds()
{
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.backgroundBase = juce::Colour (0xff101820);
    seeds.panelTint = juce::Colour (0xff1e3a5f);
    seeds.accentPrimary = juce::Colour (0xff2962ff);
    seeds.accentSecondary = juce::Colour (0xff00c853);
    return seeds;
}
} // namespace BackgroundTest
