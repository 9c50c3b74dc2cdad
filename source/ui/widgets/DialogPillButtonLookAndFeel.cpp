/*
 * Paints a text button as a filled capsule with a gradient outline and a centred label, working
 * out both shapes from the button's current size. The fill and border are read from the palette at
 * every paint, while the label colour comes from the colour table that refreshThemeColours()
 * fills. After a palette change that method has to run again, or the old text colour stays on the
 * new fill.
 */
#include "ui/widgets/DialogPillButtonLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"

namespace
{
constexpr float DIALOG_PILL_BORDER_THICKNESS = 1.5f;
constexpr int LABEL_SIDE_INSET = 20;
constexpr int LABEL_MAX_INSET = 4;
constexpr float LABEL_INSET_OF_HEIGHT = 0.3f;
constexpr int LABEL_MAX_LINES = 2;
constexpr float PILL_DISABLED_TEXT_ALPHA = 0.5f;
} // namespace

DialogPillButtonLookAndFeel::DialogPillButtonLookAndFeel()
{
    refreshThemeColours();
}

void DialogPillButtonLookAndFeel::refreshThemeColours()
{
    using namespace TemplateConstantsV2;
    const auto text = Theme::Detail::dialogContrastTextColour (DialogOverlay::PILL_FILL).withAlpha ((juce::uint8) 0xff);

    setColour (juce::TextButton::buttonColourId, Button::TRANSPARENT_BG);
    setColour (juce::TextButton::buttonOnColourId, Button::TRANSPARENT_BG);
    setColour (juce::TextButton::textColourOffId, text);
    setColour (juce::TextButton::textColourOnId, text);
}

juce::Rectangle<float> DialogPillButtonLookAndFeel::getPillBounds (int width, int height)
{
    // The half-pixel inset puts the outline on pixel centres: a 100 x 30 button gives a 99 x 29
    // pill at (0.5, 0.5).
    return { 0.5f, 0.5f, juce::jmax (0.0f, (float) width - 1.0f), juce::jmax (0.0f, (float) height - 1.0f) };
}

juce::Rectangle<int> DialogPillButtonLookAndFeel::getLabelBounds (int width, int height)
{
    if (width <= 2 * LABEL_SIDE_INSET)
        return {};

    // Low buttons get a smaller inset: height 30 gives min (4, 9) = 4 and a box 22 high, height 10
    // gives 3 and a box 4 high.
    const auto y = juce::jmin (LABEL_MAX_INSET, juce::roundToInt (LABEL_INSET_OF_HEIGHT * (float) height));
    return { LABEL_SIDE_INSET, y, width - 2 * LABEL_SIDE_INSET, height - 2 * y };
}

void DialogPillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                        bool, bool)
{
    using namespace TemplateConstantsV2;

    const auto pill = getPillBounds (button.getWidth(), button.getHeight());
    // Half the button's height, slightly more than half the pill's; JUCE limits a corner to half
    // the side, so the ends stay semicircles.
    const auto corner = 0.5f * (float) button.getHeight();

    g.setColour (DialogOverlay::PILL_FILL);
    g.fillRoundedRectangle (pill, corner);

    g.setGradientFill (juce::ColourGradient (DialogOverlay::PILL_BORDER_1, pill.getTopLeft(),
                                             DialogOverlay::PILL_BORDER_2, pill.getBottomRight(), false));
    juce::Path outline;
    outline.addRoundedRectangle (pill.getX(), pill.getY(), pill.getWidth(), pill.getHeight(), corner, corner, true,
                                 true, true, true);
    g.strokePath (outline, juce::PathStrokeType (DIALOG_PILL_BORDER_THICKNESS));
}

void DialogPillButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto box = getLabelBounds (button.getWidth(), button.getHeight());

    if (box.isEmpty() && button.getWidth() <= 2 * LABEL_SIDE_INSET)
        return;

    g.setFont (getTextButtonFont (button, button.getHeight()));

    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                             : juce::TextButton::textColourOffId);

    // Fill and border ignore the enabled state, so the fainter label alone marks a disabled
    // button.
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (PILL_DISABLED_TEXT_ALPHA);

    g.setColour (colour);
    g.drawFittedText (button.getButtonText(), box, juce::Justification::centred, LABEL_MAX_LINES);
}
