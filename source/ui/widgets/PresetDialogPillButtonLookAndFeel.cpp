/*
 * Paints a button as a gradient-outlined capsule, then puts its caption on top in a separate pass.
 * The capsule reads its colours straight from the palette at each paint, while the caption takes
 * its colour from the ids that refreshThemeColours stores. That method therefore has to run before
 * the first paint and again after a palette change, or the caption keeps a colour chosen for
 * another fill. Storing the colours repaints nothing; that is left to the caller.
 */
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"

#include <cmath>

namespace
{
namespace T = TemplateConstantsV2;

constexpr float OUTLINE = 1.5f;
} // namespace

void PresetDialogPillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                              const juce::Colour&, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> pill (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f));
    // On a wide button half the pill's height decides: 120 by 30 gives a pill of 119 by 29 and a
    // radius of 14.5, so the ends are full half circles.
    const float radius = juce::jmin (h * 0.5f, pill.getWidth() * 0.5f, pill.getHeight() * 0.5f);

    g.setColour (T::DialogOverlay::PILL_FILL);
    g.fillRoundedRectangle (pill, radius);
    g.setGradientFill (juce::ColourGradient (T::DialogOverlay::PILL_BORDER_1, 0.5f, 0.5f,
                                             T::DialogOverlay::PILL_BORDER_2, w - 0.5f, h - 0.5f, false));
    g.drawRoundedRectangle (pill, radius, OUTLINE);
}

void PresetDialogPillButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const int w = button.getWidth();
    const int h = button.getHeight();
    // The text is inset by 20 px on each side, so past this check its width, w - 40, is at least
    // 1.
    if (w <= NARROWEST_WITHOUT_TEXT)
        return;

    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                             : juce::TextButton::textColourOffId);
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    g.setFont (getTextButtonFont (button, h));
    g.setColour (colour);
    // The margin above and below shrinks on low buttons: a height of 10 gives 3, and from 12
    // upwards it stays at 4.
    const int y = juce::jmin (4, (int) std::lround (0.3 * h));
    g.drawFittedText (button.getButtonText(), 20, y, w - 40, h - 2 * y, juce::Justification::centred, 2);
}

juce::Colour PresetDialogPillButtonLookAndFeel::contrastingTextFor (juce::Colour pillFill)
{
    return Theme::Detail::dialogContrastTextColour (pillFill).withAlpha ((juce::uint8) 255);
}

void PresetDialogPillButtonLookAndFeel::refreshThemeColours()
{
    setColour (juce::TextButton::buttonColourId, T::Text::COMBOBOX_BACKGROUND);
    setColour (juce::TextButton::buttonOnColourId, T::Text::COMBOBOX_BACKGROUND);
    const auto text = contrastingTextFor (T::DialogOverlay::PILL_FILL);
    setColour (juce::TextButton::textColourOffId, text);
    setColour (juce::TextButton::textColourOnId, text);
}
