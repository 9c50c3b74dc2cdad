/*
 * Splits the mouse between a toggling button and the controls drawn inside it, and supplies the
 * drawing helpers for the frame. Moves, presses and releases are looked up through findControlAt,
 * which a subclass answers; a press on a control goes to pressControl and juce::Button is not told
 * of it. The hovered control is kept in hoverControl, and a change of it asks for a repaint.
 */
#include "ui/widgets/PillWithNestedControls.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/SvgIcon.h"

namespace
{
constexpr float DISABLED_PILL_OPACITY = 0.5f;
constexpr float PRESSED_PILL_OPACITY = 0.8f;
} // namespace

PillWithNestedControls::PillWithNestedControls (const juce::String& name, float initialFontSize)
    : juce::Button (name)
    , fontSize (initialFontSize)
{
    setButtonText (name);
    setClickingTogglesState (true);
    // The painted pill is cached as an image, so a change of look shows up only after a repaint.
    setBufferedToImage (true);
}

void PillWithNestedControls::setFontSize (float newSize)
{
    fontSize = newSize;
    repaint();
}

//==============================================================================
void PillWithNestedControls::mouseMove (const juce::MouseEvent& e)
{
    const auto control = findControlAt (e.position);

    // Moves within the same control cost no repaint of the cached image.
    if (control != hoverControl)
    {
        hoverControl = control;
        repaint();
    }
}

void PillWithNestedControls::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    if (hoverControl != NO_CONTROL)
    {
        hoverControl = NO_CONTROL;
        repaint();
    }
}

void PillWithNestedControls::mouseDown (const juce::MouseEvent& e)
{
    const auto control = findControlAt (e.position);

    if (control == NO_CONTROL)
        juce::Button::mouseDown (e);
    else
        pressControl (control);
}

void PillWithNestedControls::mouseUp (const juce::MouseEvent& e)
{
    if (isOverControl (e.position))
    {
        // No click of the pill; only leave the pressed look of a press that began on the pill.
        if (isDown())
            setState (juce::Button::buttonOver);

        return;
    }

    // A press that began on a control never put the button down, so its release over the bare pill
    // does not click here.
    juce::Button::mouseUp (e);
}

bool PillWithNestedControls::hitTest (int x, int y)
{
    // The far edges are exclusive: a pill 40 wide takes x from 0 to 39.
    return x >= 0 && y >= 0 && x < getWidth() && y < getHeight();
}

//==============================================================================
float PillWithNestedControls::opacityFor (bool enabled, bool down, bool overControl) noexcept
{
    // Disabled wins over pressed, so the two opacities never multiply.
    if (! enabled)
        return DISABLED_PILL_OPACITY;

    return down && ! overControl ? PRESSED_PILL_OPACITY : 1.0f;
}

juce::ColourGradient PillWithNestedControls::diagonal (juce::Colour from, juce::Colour to, juce::Rectangle<float> area)
{
    return juce::ColourGradient (from, area.getTopLeft(), to, area.getBottomRight(), false);
}

juce::Rectangle<float> PillWithNestedControls::inset (juce::Rectangle<float> area, float by) noexcept
{
    // The origin moves by the full amount even when the size is clamped: a width of 1 inset by 0.7
    // gives 0, not -0.4.
    return { area.getX() + by, area.getY() + by, juce::jmax (area.getWidth() - 2.0f * by, 0.0f),
             juce::jmax (area.getHeight() - 2.0f * by, 0.0f) };
}

void PillWithNestedControls::strokeBorder (juce::Graphics& g, juce::Rectangle<float> area, float radius, bool on)
{
    namespace ButtonPalette = TemplateConstantsV2::Button;

    g.setGradientFill (on ? diagonal (ButtonPalette::BORDER_ACTIVE_1, ButtonPalette::BORDER_ACTIVE_2, area)
                          : diagonal (ButtonPalette::BORDER_NORMAL_1, ButtonPalette::BORDER_NORMAL_2, area));
    // A stroke is centred on its path, so insetting by half the thickness (0.7 of 1.4) puts its
    // outer edge on the area's edge instead of outside it.
    g.drawRoundedRectangle (inset (area, INNER_INSET), radius, BORDER_THICKNESS);
}

void PillWithNestedControls::drawTintedCopy (juce::Graphics& g, const juce::Drawable* icon, juce::Colour colour,
                                             juce::Rectangle<float> area)
{
    if (icon == nullptr || area.isEmpty())
        return;

    if (auto copy = icon->createCopy())
    {
        // Tinting changes the drawable, hence the copy: the caller's icon keeps its colours.
        Theme::SvgIcon::tintDrawable (*copy, colour);
        copy->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
    }
}

//==============================================================================
PillWithNestedControls::ScopedOpacity::ScopedOpacity (juce::Graphics& g, float opacity)
    : state (g)
    , graphics (g)
    , layered (opacity < 1.0f)
{
    if (layered)
        graphics.beginTransparencyLayer (opacity);
}

PillWithNestedControls::ScopedOpacity::~ScopedOpacity()
{
    // The layer ends before the member `state` is destroyed and restores the graphics state, the
    // reverse of the order in which they were begun.
    if (layered)
        graphics.endTransparencyLayer();
}
