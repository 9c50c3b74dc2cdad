/*
 * Draws a pill-shaped toggle button and runs its attention pulse. Setters only store a value and
 * ask for a repaint; paintButton reads the stored state and leaves the pill itself to paintPill,
 * adding the bar of an underline tab. The label is exchanged by updateButtonText, which compares
 * the toggle state with the two stored texts and so has to run after the state has changed. While
 * pulsing, the timer moves the phase through advancePulse, and paintPill turns that phase into a
 * width and an alpha.
 */
#include "ui/widgets/HorizontalButton.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/PausedCycle.h"

namespace ButtonPalette = TemplateConstantsV2::Button;

namespace
{
constexpr float UNDERLINE_TAB_SHORTENING = 6.0f;
constexpr float UNDERLINE_MAX_THICKNESS = 2.0f;
constexpr float UNDERLINE_INSET_OF_WIDTH = 0.15f;
constexpr float UNDERLINE_MIN_INSET = 6.0f;
constexpr float UNDERLINE_CORNER = 1.0f;
// Half of BORDER_THICKNESS: the stroke is centred on the inset outline, so its outer edge lands
// exactly on the pill area and is not clipped. Change the two together.
constexpr float INNER_INSET = 0.7f;
constexpr float BORDER_THICKNESS = 1.4f;
constexpr float PULSE_INSET = 1.4f;
constexpr float PULSE_MAX_ALPHA = 0.7f;
constexpr float PULSE_CORNER_SHARE = 0.8f;
// At one step per tick a sweep from 0 to 1 takes 50 ticks, about 0.8 s at the 16 ms interval.
constexpr float PULSE_STEP = 0.02f;
constexpr float DISABLED_OPACITY = 0.5f;
constexpr float PRESSED_OPACITY = 0.8f;

// A linear gradient whose ends lie on the corners of `area`, which need not be the shape being
// filled: most fills here pass the whole pill and paint the inset one.
juce::ColourGradient diagonal (juce::Colour from, juce::Colour to, juce::Rectangle<float> area)
{
    return juce::ColourGradient (from, area.getTopLeft(), to, area.getBottomRight(), false);
}
} // namespace

HorizontalButton::HorizontalButton (const juce::String& name)
    : juce::Button (name)
    , textWhenOff (name)
    , textWhenOn (name)
{
    setButtonText (name);
    setClickingTogglesState (true);
    // The button is drawn from a cached image, so a changed field shows only after a repaint(); a
    // new setter needs one too.
    setBufferedToImage (true);
}

HorizontalButton::~HorizontalButton()
{
    // Stopped while the object is still whole, since timerCallback works on its members.
    stopTimer();
}

void HorizontalButton::setStateTexts (const juce::String& offText, const juce::String& onText)
{
    textWhenOff = offText;
    textWhenOn = onText;
    updateButtonText();
}

void HorizontalButton::updateButtonText()
{
    const auto& wanted = getToggleState() ? textWhenOn : textWhenOff;

    if (getButtonText() != wanted)
    {
        setButtonText (wanted);
        repaint();
    }
}

void HorizontalButton::setToggleState (bool shouldBeOn, juce::NotificationType notification)
{
    // The state has to change first, because updateButtonText reads it back. A call made through a
    // juce::Button reference bypasses this method and leaves the label as it was.
    juce::Button::setToggleState (shouldBeOn, notification);
    updateButtonText();
    repaint();
}

void HorizontalButton::setSelected (bool shouldBeSelected)
{
    // With no notification sent, an owner can call this from its own click handler without setting
    // that handler off again.
    juce::Button::setToggleState (shouldBeSelected, juce::dontSendNotification);
    updateButtonText();
    repaint();
}

void HorizontalButton::setFontSize (float newSize)
{
    // The cached font is replaced at the next paint, when getLabelFont notices the new size.
    fontSize = newSize;
    repaint();
}

void HorizontalButton::setOutlineOnly (bool shouldBeOutlineOnly)
{
    outlineOnly = shouldBeOutlineOnly;
    repaint();
}

void HorizontalButton::setUnderlineTabStyle (bool shouldUseUnderlineTab)
{
    if (underlineTabStyle != shouldUseUnderlineTab)
    {
        underlineTabStyle = shouldUseUnderlineTab;
        repaint();
    }
}

void HorizontalButton::setDarkStyle (bool shouldUseDarkStyle)
{
    if (darkStyle != shouldUseDarkStyle)
    {
        darkStyle = shouldUseDarkStyle;
        repaint();
    }
}

void HorizontalButton::setAccentStyle (bool shouldUseAccentStyle)
{
    if (accentStyle != shouldUseAccentStyle)
    {
        accentStyle = shouldUseAccentStyle;
        repaint();
    }
}

void HorizontalButton::setPulsing (bool shouldPulse)
{
    // Without this a repeated setPulsing (true) would throw a running sweep back to its start.
    if (pulsing == shouldPulse)
        return;

    pulsing = shouldPulse;
    pulsePhase = 0.0f;

    if (pulsing)
    {
        startTimer (PULSE_INTERVAL_MS);
    }
    else
    {
        stopTimer();
        // Wipes the last frame of the sweep. Starting needs no repaint, as the fill has no width
        // at phase 0.
        repaint();
    }
}

void HorizontalButton::refreshThemeColours()
{
    // Colours are looked up while painting, so nothing has to be rebuilt.
    repaint();
}

bool HorizontalButton::advancePulse (int ticks)
{
    return PausedCycle::advance (pulsePhase, pulsePauseTicks, ticks, PULSE_STEP, PULSE_PAUSE_TICKS);
}

void HorizontalButton::timerCallback()
{
    // One callback may stand for several intervals; passing the count on ties the sweep's speed to
    // time, not to the number of callbacks.
    if (advancePulse (getTicksDue()))
        repaint();
}

//==============================================================================
juce::Rectangle<float> HorizontalButton::getPillArea (float width, float height, bool underlineTab)
{
    juce::Rectangle<float> area (width, height);

    // A height of 30 gives a pill of 24; a height of 7 would leave 1, so it stays 7.
    if (underlineTab && juce::jmax (0.0f, height - UNDERLINE_TAB_SHORTENING) > 1.0f)
        area.setHeight (height - UNDERLINE_TAB_SHORTENING);

    return area;
}

juce::Rectangle<float> HorizontalButton::getUnderlineBar (float width, float height)
{
    const auto thickness = juce::jmin (height, UNDERLINE_MAX_THICKNESS);
    // A width of 100 gives an inset of 15 and a bar of 70; at 30 the minimum of 6 applies and the
    // bar is 18. At 12 or less its width is 0.
    const auto inset = juce::jmax (UNDERLINE_INSET_OF_WIDTH * width, UNDERLINE_MIN_INSET);
    return { inset, height - thickness, juce::jmax (width - 2.0f * inset, 0.0f), juce::jmax (thickness, 0.0f) };
}

juce::Rectangle<float> HorizontalButton::getPulseArea (juce::Rectangle<float> pill, float phase)
{
    // For a pill 100 wide at phase 0.5 the fill is 48.6 wide and starts at 25.7, so it stays
    // centred as it grows.
    const auto fillWidth = (pill.getWidth() - 2.0f * PULSE_INSET) * phase;
    return { pill.getX() + pill.getWidth() / 2.0f - fillWidth / 2.0f, pill.getY() + PULSE_INSET, fillWidth,
             pill.getHeight() - 2.0f * PULSE_INSET };
}

float HorizontalButton::getPulseAlpha (float phase)
{
    // Fades while the fill widens: 0.7 at phase 0, 0.35 halfway and 0 at full width, so the sweep
    // ends without a visible jump.
    return juce::jlimit (0.0f, 1.0f, (1.0f - phase) * PULSE_MAX_ALPHA);
}

float HorizontalButton::getPillOpacity (bool enabled, bool down)
{
    if (! enabled)
        return DISABLED_OPACITY;

    return down ? PRESSED_OPACITY : 1.0f;
}

juce::Colour HorizontalButton::getLabelColour (bool on) const
{
    // The accent style overrides the dark one. Otherwise pink is left for an outline-only pill
    // that is on, which has no state fill to show it.
    if (darkStyle && ! accentStyle)
        return on ? ButtonPalette::TEXT_NORMAL : ButtonPalette::TEXT_PINK;

    return on && outlineOnly ? ButtonPalette::TEXT_PINK : ButtonPalette::TEXT_NORMAL;
}

const juce::Font& HorizontalButton::getLabelFont()
{
    // Kept between paints. This counts on AppFont::bold giving a font of exactly the requested
    // height; if it did not, the font would be remade at every paint.
    if (! labelFont.has_value() || labelFont->getHeight() != fontSize)
        labelFont = AppFont::bold (fontSize);

    return *labelFont;
}

//==============================================================================
void HorizontalButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    if (! underlineTabStyle)
    {
        paintPill (g, getPillArea (width, height, false), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        return;
    }

    {
        // The pill's opacity must not reach the bar.
        juce::Graphics::ScopedSaveState state (g);
        paintPill (g, getPillArea (width, height, true), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
    }

    if (getToggleState())
    {
        // The bar sits in the strip left free under the pill: at height 30 the pill ends at 24 and
        // the bar covers 28 to 30. It keeps full strength when the button is disabled or pressed.
        g.setColour (TemplateConstantsV2::CorePalette::ACCENT_PINK);
        g.fillRoundedRectangle (getUnderlineBar (width, height), UNDERLINE_CORNER);
    }
}

// Paints back to front: dark base, pulse, state fill, border, label. The transparency layer is
// opened and closed under the same condition, so no return may be added in between.
void HorizontalButton::paintPill (juce::Graphics& g, juce::Rectangle<float> area, bool highlighted, bool down)
{
    using namespace TemplateConstantsV2;

    const bool on = getToggleState();
    const bool enabled = isEnabled();
    const bool hovering = highlighted && enabled;
    const auto radius = area.getHeight() / 2.0f;
    const auto opacity = getPillOpacity (enabled, down);

    // Everything of the pill fades together, as one layer.
    if (opacity < 1.0f)
        g.beginTransparencyLayer (opacity);

    const juce::Rectangle<float> inner (area.getX() + INNER_INSET, area.getY() + INNER_INSET,
                                        juce::jmax (area.getWidth() - 2.0f * INNER_INSET, 0.0f),
                                        juce::jmax (area.getHeight() - 2.0f * INNER_INSET, 0.0f));

    g.setColour (ButtonPalette::DARK_FILL);
    g.fillRoundedRectangle (inner, radius);

    // The timer keeps moving the phase while the button is on, so switching it off can reveal a
    // sweep already under way.
    if (pulsing && ! on)
    {
        const auto pulse = getPulseArea (area, pulsePhase);
        const auto alpha = getPulseAlpha (pulsePhase);
        g.setGradientFill (diagonal (ButtonPalette::PINK_GRADIENT_1.withAlpha (alpha),
                                     ButtonPalette::PINK_GRADIENT_2.withAlpha (alpha), pulse));
        g.fillRoundedRectangle (pulse, PULSE_CORNER_SHARE * radius);
    }

    // The accent pill is filled as if on in every state; the dark pill keeps its dark fill when on.
    const bool pinkFill = accentStyle || (on && ! darkStyle);

    // An outline-only pill still has the dark base; it only goes without the pink and hover fills.
    if (! outlineOnly)
    {
        if (pinkFill)
        {
            g.setGradientFill (diagonal (ButtonPalette::PINK_GRADIENT_1, ButtonPalette::PINK_GRADIENT_2, area));
            g.fillRoundedRectangle (inner, radius);
        }
        else if (hovering)
        {
            g.setGradientFill (diagonal (ButtonPalette::HOVER_FILL_1, ButtonPalette::HOVER_FILL_2, area));
            g.fillRoundedRectangle (inner, radius);
        }
    }

    // Independent of the fill: a dark or outline-only pill that is on is still marked by its
    // border.
    const bool activeBorder = on || accentStyle;
    g.setGradientFill (activeBorder ? diagonal (ButtonPalette::BORDER_ACTIVE_1, ButtonPalette::BORDER_ACTIVE_2, area)
                                    : diagonal (ButtonPalette::BORDER_NORMAL_1, ButtonPalette::BORDER_NORMAL_2, area));
    g.drawRoundedRectangle (inner, radius, BORDER_THICKNESS);

    g.setColour (getLabelColour (on));
    g.setFont (getLabelFont());
    g.drawText (getButtonText(), area.toNearestInt(), juce::Justification::centred, true);

    if (opacity < 1.0f)
        g.endTransparencyLayer();
}
