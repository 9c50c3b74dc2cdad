// The view-control widgets nested in SharedSpectrogramContainer.

#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/SpectrogramContainerLayout.h"
#include "ui/locale/TypedNumber.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace
{
namespace Palette = TemplateConstantsV2;
namespace Timeline = TemplateConstantsV2::AdaptTimeline;

constexpr float ROW_FONT_HEIGHT = 11.0f;
constexpr float DISABLED_OPACITY = 0.45f;
constexpr float PANEL_CORNER = 15.0f;

// Multiplies the alpha the colour already has instead of replacing it, so a translucent palette
// colour stays proportionally lighter: alpha 200 at 0.45 becomes 90. The cap at 255 keeps a factor
// above 1 from wrapping in the 8-bit cast.
juce::Colour withAlphaScaled (juce::Colour c, float factor)
{
    return c.withAlpha ((juce::uint8) std::min (255, juce::roundToInt ((float) c.getAlpha() * factor)));
}
} // namespace

//==============================================================================
void SharedSpectrogramContainer::RelativeDragSlider::mouseDown (const juce::MouseEvent& e)
{
    // The press only marks where a relative drag starts; the value does not jump to the pointer.
    dragStartX = e.position.x;
    dragStartValue = getValue();
}

// Works from the press position and value on each event, not from the previous event, so rounding
// to the slider's interval does not add up. With a range of 0 to 100 and a start at 20, 90 px to
// the right gives 70; with Shift, about 31.
void SharedSpectrogramContainer::RelativeDragSlider::mouseDrag (const juce::MouseEvent& e)
{
    const double range = getMaximum() - getMinimum();
    if (range <= 0.0)
        return;

    // Shift is read on each event and applies to the whole distance since the press, so pressing
    // it in mid-drag rescales the movement already made.
    const double span = e.mods.isShiftDown() ? FINE_DRAG_SPAN_PX : DRAG_SPAN_PX;
    const double value = dragStartValue + (double) (e.position.x - dragStartX) / span * range;
    // The value is stored at once, while listeners hear of it later from the message loop.
    setValue (juce::jlimit (getMinimum(), getMaximum(), value), juce::sendNotificationAsync);
}

// A disabled slider ignores the double-click; otherwise the base class goes to its double-click
// return value, if one is set.
void SharedSpectrogramContainer::RelativeDragSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

//==============================================================================
void SharedSpectrogramContainer::MiniSliderLnF::drawLinearSlider (juce::Graphics& g, int x, int y, int width,
                                                                  int height, float sliderPos, float, float,
                                                                  juce::Slider::SliderStyle, juce::Slider& slider)
{
    const float k = slider.isEnabled() ? 1.0f : DISABLED_OPACITY;
    const auto colour = [k] (juce::Colour c) { return withAlphaScaled (c, k); };

    const float left = (float) x;
    const float w = (float) width;
    const float cy = (float) y + (float) height * 0.5f;
    const float p = sliderPos;

    g.setColour (colour (Timeline::CONTROL_SLIDER_TRACK));
    g.fillRoundedRectangle (left, cy - 1.5f, w, 3.0f, 1.5f);

    const auto& properties = slider.getProperties();
    const double minimum = slider.getMinimum();
    const double maximum = slider.getMaximum();

    // The range test also protects the division below; an empty range falls through to the plain
    // fill from the left.
    if ((bool) properties.getWithDefault ("centeredFill", false) && maximum > minimum)
    {
        const double centre = (double) properties.getWithDefault ("centerValue", minimum);
        // With a range of -50 to 50, centre 0 and a 100 px track, this lands 50 px from the left.
        // A centre outside the range is pinned to the nearer end.
        const float cx = left + w * (float) juce::jlimit (0.0, 1.0, (centre - minimum) / (maximum - minimum));
        const float q = juce::jlimit (left, left + w, p);

        g.setColour (colour (Timeline::CONTROL_SLIDER_CENTER_LINE));
        g.fillRect (juce::Rectangle<float> (cx - 0.75f, cy - 6.0f, 1.5f, 12.0f));

        // Exactly at the centre there is no fill, just the centre line under the thumb.
        if (q != cx)
        {
            g.setColour (colour (q > cx ? Timeline::CONTROL_SLIDER_FILL : Timeline::CONTROL_SLIDER_NEGATIVE));
            g.fillRoundedRectangle (std::min (q, cx), cy - 1.5f, std::abs (q - cx), 3.0f, 1.5f);
        }
    }
    else
    {
        g.setColour (colour (Timeline::CONTROL_SLIDER_FILL));
        g.fillRoundedRectangle (left, cy - 1.5f, juce::jlimit (0.0f, w, p - left), 3.0f, 1.5f);
    }

    // The thumb comes last so that it covers the end of the fill; the inner disc is 1 px smaller
    // all round, which leaves the outer colour as a ring.
    g.setColour (colour (Timeline::CONTROL_SLIDER_THUMB_OUTER));
    g.fillEllipse (p - 6.0f, cy - 6.0f, 12.0f, 12.0f);
    g.setColour (colour (Timeline::CONTROL_SLIDER_THUMB_INNER));
    g.fillEllipse (p - 5.0f, cy - 5.0f, 10.0f, 10.0f);
}

//==============================================================================
SharedSpectrogramContainer::SpectrogramViewControlRow::SpectrogramViewControlRow (const juce::String& name,
                                                                                  MiniSliderLnF& sliderLookAndFeel)
{
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setFont (AppFont::bold (ROW_FONT_HEIGHT));
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (nameLabel);

    valueLabel.setFont (AppFont::bold (ROW_FONT_HEIGHT));
    valueLabel.setJustificationType (juce::Justification::centredRight);
    // A single click starts editing, and losing focus keeps the typed text instead of discarding
    // it.
    valueLabel.setEditable (true, false, false);
    valueLabel.setMouseCursor (juce::MouseCursor::IBeamCursor);
    valueLabel.onTextChange = [this] { applyTypedValue(); };
    addAndMakeVisible (valueLabel);

    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The slider is painted from a cached image, so a change it cannot notice itself, such as a
    // new property or palette colour, needs an explicit repaint().
    slider.setBufferedToImage (true);
    slider.setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    // The slider keeps a plain pointer, so the look-and-feel must outlive the row. The container
    // declares it before its rows and therefore destroys it after them.
    slider.setLookAndFeel (&sliderLookAndFeel);
    slider.onValueChange = [this] { updateValueText(); };
    addAndMakeVisible (slider);

    applyThemeColours();
}

// Both callbacks capture this row and reach across to the other child, so they are cleared while
// all the members still exist.
SharedSpectrogramContainer::SpectrogramViewControlRow::~SpectrogramViewControlRow()
{
    valueLabel.onTextChange = nullptr;
    slider.onValueChange = nullptr;
    slider.setLookAndFeel (nullptr);
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::mouseDoubleClick (const juce::MouseEvent&)
{
    slider.setValue (resetValue, juce::sendNotificationAsync);
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::resized()
{
    // An empty readout is measured as four digits, so its column has a usable width before the
    // first value is shown.
    const auto text = valueLabel.getText().isEmpty() ? juce::String ("0000") : valueLabel.getText();
    const auto row = SpectrogramContainerLayout::computeRow (getWidth(), getHeight(),
                                                             valueLabel.getFont().getStringWidthFloat (text));
    valueLabel.setBounds (row.value);
    nameLabel.setBounds (row.name);
    slider.setBounds (row.slider);
}

// Tooltips are looked up on the component directly under the pointer, so the children covering the
// row need their own copy.
void SharedSpectrogramContainer::SpectrogramViewControlRow::setTooltip (const juce::String& text)
{
    juce::SettableTooltipClient::setTooltip (text);
    nameLabel.setTooltip (text);
    valueLabel.setTooltip (text);
    slider.setTooltip (text);
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::setCenterValue (double value)
{
    slider.getProperties().set ("centeredFill", true);
    slider.getProperties().set ("centerValue", value);
    slider.repaint();
}

// Runs on each slider change and after typed input. Equal text is skipped, so a drag too small to
// alter the shown digits costs no layout.
void SharedSpectrogramContainer::SpectrogramViewControlRow::updateValueText()
{
    if (valueLabel.isBeingEdited())
        return;

    const auto text = juce::String (slider.getValue(), std::max (decimals, 0), false);
    if (text != valueLabel.getText())
    {
        // Sent silently, otherwise the label would pass its rounded text back through
        // applyTypedValue() and change the slider.
        valueLabel.setText (text, juce::dontSendNotification);
        // The value column is sized from its text, so new text needs a new layout.
        resized();
    }
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::applyTypedValue()
{
    const auto text = valueLabel.getText().trim();
    // Input without any digit leaves the slider alone. "x5" passes this test but has no leading
    // number, so it counts as 0, then is limited to the range: 10 for a slider from 10 to 20.
    if (text.containsAnyOf ("0123456789"))
    {
        // Text without a leading number reads as 0; a number beyond a double's range is ignored.
        const double typed = TypedNumber::readLeading (text).value_or (0.0);
        if (std::isfinite (typed))
            slider.setValue (juce::jlimit (slider.getMinimum(), slider.getMaximum(), typed),
                             juce::sendNotificationAsync);
    }

    // Needed even when the slider did not move, since no change callback comes then: it replaces
    // rejected or out-of-range text with the value in force.
    updateValueText();
}

// The labels hold copies of the colours, so this must run again after a palette change. The slider
// reads its colours while drawing and needs just a repaint.
void SharedSpectrogramContainer::SpectrogramViewControlRow::applyThemeColours()
{
    nameLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY.withAlpha ((juce::uint8) 0xD1));
    valueLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY.withAlpha ((juce::uint8) 0xF0));
    valueLabel.setColour (juce::Label::textWhenEditingColourId, Timeline::CONTROL_EDITOR_TEXT);
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, Timeline::CONTROL_EDITOR_BG);
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, Timeline::CONTROL_EDITOR_OUTLINE);
    valueLabel.setColour (juce::TextEditor::textColourId, Timeline::CONTROL_EDITOR_TEXT);
    slider.repaint();
    valueLabel.repaint();
    repaint();
}

//==============================================================================
void SharedSpectrogramContainer::ViewControlPanel::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    if (w < 1.0f || h < 1.0f)
        return;

    namespace Panel = TemplateConstantsV2::RoundedPanel;
    g.setGradientFill (juce::ColourGradient (withAlphaScaled (Panel::BG_GRADIENT_1, 0.76f), 0.0f, 0.0f,
                                             withAlphaScaled (Panel::BG_GRADIENT_2, 0.76f), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, PANEL_CORNER);

    // The constructor takes the two end colours, hence 1 and 4; colours 2 and 3 go in between at 8
    // % and 87 % of the diagonal.
    juce::ColourGradient border (withAlphaScaled (Panel::BORDER_GRADIENT_1, 0.78f), 0.0f, 0.0f,
                                 withAlphaScaled (Panel::BORDER_GRADIENT_4, 0.78f), w, h, false);
    border.addColour (0.08, withAlphaScaled (Panel::BORDER_GRADIENT_2, 0.78f));
    border.addColour (0.87, withAlphaScaled (Panel::BORDER_GRADIENT_3, 0.78f));
    g.setGradientFill (border);
    // The stroke is centred on its path, so the half-pixel inset keeps most of its 1.4 px width
    // inside the panel instead of being clipped at the edge.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), PANEL_CORNER, 1.4f);
}
