/*
 * Paints scroll-bar thumbs, toggles, tick boxes and sliders, and sets the colours of popup menus,
 * combo boxes, scroll bars and tooltips. The constructor stores palette colours under JUCE's
 * colour ids once, whereas the drawing methods read the palette constants at each paint. JUCE
 * calls those methods with the geometry and state to show, and they keep nothing between calls;
 * the one field is a font made at construction. A toggle draws its box through drawTickBox, and a
 * linear slider takes its proportions from the names of the components around it.
 */
#include "ui/widgets/AppDesLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace
{
namespace T = TemplateConstantsV2;

constexpr float TEXT_BUTTON_FONT_HEIGHT = 18.0f;
constexpr float MAX_TICK_BOX = 15.0f;

// Replaces the colour's alpha instead of multiplying it. The byte must lie in 0 to 255, since the
// cast wraps other values; 76 is about 30 % opaque, 102 is 40 %, 153 is 60 % and 207 about 81 %.
juce::Colour paletteAlpha (juce::Colour colour, int alphaByte)
{
    return colour.withAlpha ((juce::uint8) alphaByte);
}

bool enabledWithAncestors (const juce::Component& component)
{
    return component.isEnabled(); // Component::isEnabled already asks every parent
}
} // namespace

// The font is made here, and AppFont asserts that the product's default look-and-feel is already
// active, so an instance must not be built before that.
AppDesLookAndFeel::AppDesLookAndFeel()
    : textButtonFont (AppFont::plain (TEXT_BUTTON_FONT_HEIGHT))
{
    setColour (juce::PopupMenu::backgroundColourId, paletteAlpha (T::DialogOverlay::BACKGROUND, 76));
    setColour (juce::PopupMenu::textColourId, T::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, T::PLDataViz::POPUP_HIGHLIGHT_BG);
    setColour (juce::PopupMenu::highlightedTextColourId, T::Text::PRIMARY);
    setColour (juce::PopupMenu::headerTextColourId, T::CorePalette::ACCENT_PINK);
    setColour (juce::ComboBox::backgroundColourId, paletteAlpha (T::DialogOverlay::BACKGROUND, 76));
    setColour (juce::ComboBox::textColourId, T::Text::PRIMARY);
    setColour (juce::ComboBox::outlineColourId, T::CorePalette::TRACK_GRAY);
    setColour (juce::ComboBox::buttonColourId, T::CorePalette::ACCENT_PINK);
    setColour (juce::ComboBox::arrowColourId, T::Text::PRIMARY);
    setColour (juce::ComboBox::focusedOutlineColourId, T::CorePalette::ACCENT_PINK);
    setColour (juce::ScrollBar::thumbColourId, paletteAlpha (T::Text::PRIMARY, 76));
    setColour (juce::ScrollBar::trackColourId, T::Button::TRANSPARENT_BG);
    setColour (juce::TooltipWindow::textColourId, T::Text::PRIMARY);
    setColour (juce::TooltipWindow::backgroundColourId, paletteAlpha (T::DialogOverlay::BACKGROUND, 207));
    setColour (juce::TooltipWindow::outlineColourId, T::CorePalette::ACCENT_PINK);
}

AppDesLookAndFeel::~AppDesLookAndFeel() = default;

// The thumb takes its place along the bar from the given start and size and fills the bar's whole
// thickness. A thumb of exactly 150 pixels is still painted in the accent colour; from 151 it is
// transparent.
void AppDesLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    // Half the thickness rounds the ends into semicircles: a bar 12 wide gets a radius of 6.
    const auto radius = (float) (isScrollbarVertical ? width : height) * 0.5f;
    // A thumb as long as a whole short list means nothing to scroll: keep it out of sight.
    g.setColour (thumbSize > LONGEST_VISIBLE_THUMB ? T::Button::TRANSPARENT_BG : T::CorePalette::ACCENT_PINK);
    g.fillRoundedRectangle (thumb.toFloat(), radius);
}

// Ignores the button's height, so tall and short buttons share one text size.
juce::Font AppDesLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return textButtonFont;
}

void AppDesLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto h = (float) button.getHeight();
    // The box is three quarters of the button's height up to the cap: a height of 16 gives 12, and
    // from 20 upwards it stays 15. It is then centred vertically, at y = 4.5 for a height of 24.
    const auto s = juce::jmin (0.75f * h, MAX_TICK_BOX);
    drawTickBox (g, button, 4.0f, (h - s) * 0.5f, s, s, button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    auto colour = button.findColour (juce::ToggleButton::textColourId);
    // Only the label fades on a disabled button; drawTickBox paints its box the same either way.
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    g.setColour (colour);
    g.setFont (AppFont::plain (s));

    // The box starts at 4 and is s wide, so the text begins 6 pixels after it, give or take the
    // rounding: with s = 15 the box ends at 19 and the text starts at 25. The width below is held
    // at zero for buttons too narrow for a label.
    const int textX = (int) std::lround (s) + 10;
    g.drawFittedText (button.getButtonText(),
                      { textX, 0, juce::jmax (0, button.getWidth() - textX - 2), button.getHeight() },
                      juce::Justification::centredLeft, 10, 0.0f);
}

// The state shows in the outline as well as in the tick: accent colour and 1.5 thick when ticked,
// grey and 1 thick when not. The enabled, highlighted and down flags have no effect.
void AppDesLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                     bool ticked, bool, bool, bool)
{
    const juce::Rectangle<float> box (x, y, w, h);
    g.setColour (ticked ? T::CorePalette::ACCENT_PINK : T::PLDataViz::SLIDER_TRACK_GRAY);
    g.drawRoundedRectangle (box, 3.0f, ticked ? 1.5f : 1.0f);

    if (ticked)
    {
        const auto tick = getTickShape (0.75f);
        // The tick is inset by 2 at the sides and 3 at top and bottom, so a box of 15 leaves 11 by
        // 9. It is stretched to fill that space without keeping its proportions, so the size
        // passed to getTickShape does not set the drawn size.
        const juce::Rectangle<float> inner (x + 2.0f, y + 3.0f, juce::jmax (0.0f, w - 4.0f),
                                            juce::jmax (0.0f, h - 6.0f));
        g.setColour (T::CorePalette::ACCENT_PINK);
        g.fillPath (tick, tick.getTransformToScaleToFit (inner, false));
    }
}

// The slider's own name is not looked at, and matching is case-sensitive. A parent whose name
// holds both words does not end the search: under "ControlPass" inside "MainControl" the result is
// still true. Renaming a panel can therefore change how its sliders look.
bool AppDesLookAndFeel::isControlSlider (const juce::Component& slider)
{
    for (auto* parent = slider.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        const auto name = parent->getName();
        if (name.contains ("Control") && ! name.contains ("Pass"))
            return true;
    }
    return false;
}

// Paints from back to front: track, value line, marks, thumb. sliderPos is already a pixel
// coordinate along the slider's axis and is used as it comes.
void AppDesLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool control = isControlSlider (slider);
    const float factor = control ? 0.6f : 0.3f;
    const float maxTrack = control ? 8.0f : 4.0f;
    const float thumbSize = control ? 12.0f : 8.0f;

    const bool horizontal = slider.isHorizontal();
    const auto cx = (float) x + (float) width * 0.5f;
    const auto cy = (float) y + (float) height * 0.5f;
    // A vertical slider starts at the bottom, so its value line grows upwards.
    const auto start = horizontal ? juce::Point<float> ((float) x, cy) : juce::Point<float> (cx, (float) (y + height));
    const auto end = horizontal ? juce::Point<float> ((float) (x + width), cy) : juce::Point<float> (cx, (float) y);
    // The thickness follows the slider's cross size up to a cap: a control slider 10 high gets 6,
    // one 20 high would get 12 and is held at 8, and any other slider 20 high is held at 4.
    const float track = juce::jmin (factor * (float) (horizontal ? height : width), maxTrack);

    juce::Path background;
    background.startNewSubPath (start);
    background.lineTo (end);
    g.setColour (paletteAlpha (T::PLDataViz::SLIDER_TRACK_GRAY, 102));
    g.strokePath (background, { track, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded });

    // A disabled slider loses its value line but keeps its track, marks and thumb.
    if (enabledWithAncestors (slider))
    {
        juce::Path value;
        value.startNewSubPath (start);
        value.lineTo (horizontal ? juce::Point<float> (sliderPos, cy) : juce::Point<float> (cx, sliderPos));
        g.setColour (T::CorePalette::ACCENT_PINK);
        // At 0.8 of the track's thickness the value line leaves a rim of track visible: 6.4 on a
        // track of 8, so 0.8 on each side.
        g.strokePath (value, { 0.8f * track, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded });
    }

    g.setColour (paletteAlpha (T::CorePalette::TRACK_GRAY, 153));
    for (int i = 0; i <= 4; ++i)
    {
        // Five marks split the track into quarters, both ends included: from 10 to 210 they stand
        // at 10, 60, 110, 160 and 210.
        const auto mark = start + (end - start) * ((float) i * 0.25f);
        const auto rect = horizontal ? juce::Rectangle<float> (mark.x, cy + 8.0f, 1.2f, 6.0f)
                                     : juce::Rectangle<float> (cx + 8.0f, mark.y, 6.0f, 1.2f);
        g.fillRoundedRectangle (rect, 0.5f);
    }

    // The thumb sits beside the track, on the same side as the marks. With a size of 12 it reaches
    // from 4 to 16 pixels off the centre line and covers the marks at 8 to 14, so it has to be
    // drawn after them.
    const auto thumbCentre =
        horizontal ? juce::Point<float> (sliderPos, cy + 10.0f) : juce::Point<float> (cx + 10.0f, sliderPos);
    const auto thumb = juce::Rectangle<float> (thumbSize, thumbSize).withCentre (thumbCentre);
    g.setColour (T::PLDataViz::SLIDER_THUMB_FILL);
    g.fillEllipse (thumb);
    g.setColour (T::PLDataViz::SLIDER_THUMB_OUTLINE);
    g.drawEllipse (thumb, 1.2f);
    g.setColour (T::CorePalette::ACCENT_PINK);
    // The accent dot leaves a ring 3 pixels wide around it: 6 across in a thumb of 12, 2 in a
    // thumb of 8.
    const float inner = juce::jmax (thumbSize - 6.0f, 0.0f);
    g.fillEllipse (juce::Rectangle<float> (inner, inner).withCentre (thumbCentre));
}

// Draws the full arc first, then the value arc over its beginning, then the pointer dot on top at
// the value's end.
void AppDesLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                          juce::Slider& slider)
{
    const juce::Rectangle<float> area ((float) x + 10.0f, (float) y + 10.0f, (float) juce::jmax (width - 20, 0),
                                       (float) juce::jmax (height - 20, 0));
    const auto centre = area.getCentre();
    // Dividing by 2.6 and not by 2 leaves room for the stroke, which reaches half its thickness
    // beyond the radius: a 100 by 100 slider has an area of 80 and a radius of about 30.8, and its
    // outer edge at about 34.7 stays within 40.
    const float radius = juce::jmin (area.getWidth(), area.getHeight()) / 2.6f;

    juce::Path background;
    background.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (paletteAlpha (T::CorePalette::TRACK_GRAY, 76));
    g.strokePath (background, { 7.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

    // A disabled slider shows the background arc alone, with neither value nor dot.
    if (! enabledWithAncestors (slider))
        return;

    // Interpolates between the two angles: from 1.2π to 2.8π, a proportion of 0.5 gives 2π, which
    // points straight up.
    const float angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    juce::Path value;
    value.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, rotaryStartAngle, angle, true);
    g.setColour (T::CorePalette::ACCENT_PINK);
    g.strokePath (value, { 6.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

    // JUCE measures arc angles clockwise from the top, while cos and sin start at the right, hence
    // the quarter turn: angle 0 gives cos 0 and sin -1, placing the dot directly above the centre.
    const juce::Point<float> dot (centre.x + radius * std::cos (angle - juce::MathConstants<float>::halfPi),
                                  centre.y + radius * std::sin (angle - juce::MathConstants<float>::halfPi));
    g.setColour (T::CorePalette::NEAR_BLACK);
    g.fillEllipse (juce::Rectangle<float> (3.5f, 3.5f).withCentre (dot));
}
