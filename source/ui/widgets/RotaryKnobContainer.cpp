/*
 * Joins a rotary slider, an editable value box and a name label into one control. The slider holds
 * the value: its changes are formatted into the box, and text typed into the box is parsed,
 * range-checked and sent back to the slider, after which the box is rewritten from it. Box updates
 * are silent, so the two directions do not feed each other. Layout runs in two steps, resized
 * giving the label its starting bounds and updateLabelLayout fitting the name from there. Colours
 * are compared with the palette at every paint as well as on an explicit refresh.
 */
#include "ui/widgets/RotaryKnobContainer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"
#include "ui/locale/TypedNumber.h"

#include <array>
#include <charconv>
#include <cmath>

namespace
{
namespace Knob = TemplateConstantsV2::RotaryKnob;

constexpr float NAME_FONT_HEIGHT = 14.0f;
constexpr float VALUE_FONT_HEIGHT = 18.0f;
constexpr float TRACK_WIDTH = 11.2f;
constexpr float MARKER_DIAMETER = 5.6f;
constexpr int DRAG_EXTENT_PX = 200;

// Sets a colour only when needed, because paint calls this each time and setting a colour on a
// label can ask for another repaint. A colour that is merely inherited is set even when it is
// equal, so that it no longer depends on the look-and-feel.
void setColourIfDifferent (juce::Component& component, int colourId, juce::Colour colour)
{
    if (! component.isColourSpecified (colourId) || component.findColour (colourId) != colour)
        component.setColour (colourId, colour);
}

// Rounded up so that a name is never taken to be narrower than it is; updateLabelLayout hands this
// to the fitting code as its measure.
int boldNameWidth (const juce::String& text, float fontHeight)
{
    return (int) std::ceil (AppFont::bold (fontHeight).getStringWidthFloat (text));
}
} // namespace

void RotaryKnobContainer::RotaryKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width,
                                                                   int height, float sliderPosProportional,
                                                                   float rotaryStartAngle, float rotaryEndAngle,
                                                                   juce::Slider& knobSlider)
{
    juce::ignoreUnused (owner);
    // Half the stroke lies outside the arc's radius, so the area shrinks by 5.6 px plus 1 px of
    // margin per side: a 100 px square gives a radius of 43.4.
    constexpr float inset = TRACK_WIDTH * 0.5f + 1.0f;
    const juce::Rectangle<float> area ((float) x + inset, (float) y + inset,
                                       juce::jmax ((float) width - 2.0f * inset, 0.0f),
                                       juce::jmax ((float) height - 2.0f * inset, 0.0f));
    const float radius = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    const auto centre = area.getCentre();
    const juce::PathStrokeType stroke (TRACK_WIDTH, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (Knob::ARC_TRACK);
    g.strokePath (track, stroke);

    // A disabled knob shows the bare track, without value arc or marker.
    if (! knobSlider.isEnabled())
        return;

    const float angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    juce::Path value;
    value.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, rotaryStartAngle, angle, true);
    g.setColour (Knob::ARC_FILL);
    // The value arc is 2 px thinner than the track, which leaves a 1 px rim of track on either
    // side.
    g.strokePath (
        value, juce::PathStrokeType (TRACK_WIDTH - 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Arc angles count clockwise from the top, while cos and sin start at the right, hence the
    // quarter turn back. At position 0.5 the angle is 2 pi, the sine term is -1 and the marker
    // sits at the top.
    const juce::Point<float> marker (centre.x + radius * std::cos (angle - juce::MathConstants<float>::halfPi),
                                     centre.y + radius * std::sin (angle - juce::MathConstants<float>::halfPi));
    g.setColour (Knob::TICK_MARKER);
    g.fillEllipse (juce::Rectangle<float> (MARKER_DIAMETER, MARKER_DIAMETER).withCentre (marker));
}

RotaryKnobContainer::RotaryKnobContainer (const juce::String& name)
    : knobLookAndFeel (std::make_unique<RotaryKnobLookAndFeel> (*this))
    , nameText (TextCase::toUpper (name))
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // From 216 to 504 degrees clockwise from the top: a sweep of 288 degrees with a 72 degree gap
    // centred at the bottom. The last argument stops a drag at the ends instead of letting it wrap
    // round.
    slider.setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
    slider.setLookAndFeel (knobLookAndFeel.get());
    slider.setRange (0.0, 1.0, 0.01);
    // The notification is delivered later from the message loop, so it also reaches listeners
    // added after this call, including this object.
    slider.setValue (0.5, juce::sendNotificationAsync);
    slider.setNumDecimalPlacesToDisplay (1);
    slider.setMouseDragSensitivity (DRAG_EXTENT_PX);
    slider.setDoubleClickReturnValue (true, 0.5);
    slider.addListener (this);

    nameLabel.setText (nameText, juce::dontSendNotification);
    nameLabel.setFont (AppFont::bold (NAME_FONT_HEIGHT));
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setEditable (false, false, false);

    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setFont (AppFont::bold (VALUE_FONT_HEIGHT));
    // A single or double click opens the editor, and losing the focus commits the typed text
    // instead of discarding it.
    valueLabel.setEditable (true, true, false);
    valueLabel.onTextChange = [this] { commitTypedValue(); };

    applyThemeColours();

    updateValueDisplay();
    // Added before the labels so that the value box lies above the slider and gets the clicks in
    // the middle of the knob.
    addAndMakeVisible (slider);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (valueLabel);
    updateValueDisplay();
}

RotaryKnobContainer::~RotaryKnobContainer()
{
    slider.removeListener (this);
    // Drops the slider's pointer to the look-and-feel while both still exist; members are
    // destroyed only after this body.
    slider.setLookAndFeel (nullptr);
}

void RotaryKnobContainer::setRange (double minimum, double maximum, double interval)
{
    slider.setRange (minimum, maximum, interval);
}

void RotaryKnobContainer::setDecimalPlaces (int decimalPlaces)
{
    // Kept as given, since formatValue takes zero and negative counts alike as whole numbers; only
    // the slider needs the limited count.
    decimals = decimalPlaces;
    slider.setNumDecimalPlacesToDisplay (juce::jmax (decimalPlaces, 0));
    updateValueDisplay();
}

void RotaryKnobContainer::setLabelText (const juce::String& text)
{
    const auto upper = TextCase::toUpper (text);
    if (upper == nameText)
        return;

    nameText = upper;
    nameLabel.setText (nameText, juce::dontSendNotification);
    // A full resized is needed, not just updateLabelLayout: the previous name may have left the
    // label taller, and the fitting starts from the label's current bounds.
    resized();
}

void RotaryKnobContainer::setTooltip (const juce::String& newTooltip)
{
    // The children cover the knob and are asked for their own tooltips, so setting it on this
    // component alone would not show over them.
    SettableTooltipClient::setTooltip (newTooltip);
    slider.setTooltip (newTooltip);
    valueLabel.setTooltip (newTooltip);
    nameLabel.setTooltip (newTooltip);
}

void RotaryKnobContainer::refreshThemeColours()
{
    applyThemeColours();
    syncValueThemeColour();

    // An open editor is a separate component that received its colours when it was created, so
    // changing the label's colours does not reach it.
    if (auto* editor = valueLabel.getCurrentTextEditor())
    {
        editor->setColour (juce::TextEditor::textColourId, Knob::VALUE_TEXT);
        editor->setColour (juce::TextEditor::backgroundColourId, Knob::VALUE_BACKGROUND);
        editor->setColour (juce::TextEditor::outlineColourId, Knob::VALUE_OUTLINE);
        editor->setColour (juce::TextEditor::focusedOutlineColourId, Knob::VALUE_OUTLINE);
        editor->setColour (juce::CaretComponent::caretColourId, Knob::VALUE_TEXT);
        // The text colour id applies only to text entered from now on; characters already there
        // have to be recoloured.
        editor->applyColourToAllText (Knob::VALUE_TEXT);
    }

    nameLabel.repaint();
    valueLabel.repaint();
    slider.repaint();
    repaint();
}

// Draws nothing itself. A parent paints before its children, so text colours set here are already
// used by the labels in the same pass.
void RotaryKnobContainer::paint (juce::Graphics&)
{
    // The texts follow a theme change at the next repaint even without a refresh.
    setColourIfDifferent (nameLabel, juce::Label::textColourId, Knob::LABEL_TEXT);
    syncValueThemeColour();
}

void RotaryKnobContainer::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The knob area gives way when the component is lower than it. With a height of 130 and the
    // defaults, k is 100, the gap 5 and the label runs from 105 to 125.
    const int k = juce::jlimit (0, juce::jmax (h, 0), knobHeight);
    slider.setBounds (0, 0, juce::jmax (w, 0), k);
    valueLabel.setBounds (w / 2 - VALUE_BOX_WIDTH / 2, k / 2 - VALUE_BOX_HEIGHT / 2, VALUE_BOX_WIDTH, VALUE_BOX_HEIGHT);

    const int gap = juce::jmin (h - k, NAME_GAP_MAX);
    nameLabel.setBounds (0, k + gap, w, juce::jmax (0, juce::jmin (h - k - gap, labelHeight)));
    nameLabel.setJustificationType (juce::Justification::centred);
    updateLabelLayout();
}

juce::String RotaryKnobContainer::formatValue (double value, int decimalPlaces)
{
    if (decimalPlaces <= 0)
        return juce::String ((juce::int64) std::lround (value));

    // Room for the largest double in fixed notation, 309 digits before the point plus sign and
    // point, with 89 decimals. If more are asked for and the text does not fit, the result is
    // empty. The point is always a dot, whatever the locale.
    std::array<char, 400> buffer {};
    const auto [end, error] =
        std::to_chars (buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimalPlaces);
    if (error != std::errc())
        return {};

    juce::String text (buffer.data(), (size_t) (end - buffer.data()));
    // With one decimal, -0.04 comes out as "-0.0" and is shown as "0.0".
    if (text.startsWithChar ('-') && ! text.containsAnyOf ("123456789"))
        text = text.substring (1); // a value that rounds to zero shows no sign
    return text;
}

std::optional<double> RotaryKnobContainer::parseEntry (const juce::String& text, double minimum, double maximum)
{
    const auto typed = TypedNumber::parseLeading (text);
    // A number out of range is refused, not limited: 1.5 on a range of 0 to 1 gives nothing and
    // does not become 1.
    if (! typed || *typed < minimum || *typed > maximum)
        return std::nullopt;
    return typed;
}

void RotaryKnobContainer::sliderValueChanged (juce::Slider* changed)
{
    if (changed == &slider)
        updateValueDisplay();
}

void RotaryKnobContainer::updateValueDisplay()
{
    const auto text = formatValue (slider.getValue(), decimals);
    // Rewriting a label closes its open editor, so an equal text is left alone. The silent update
    // keeps onTextChange, and with it commitTypedValue, from running again.
    if (valueLabel.getText() != text)
        valueLabel.setText (text, juce::dontSendNotification);
}

void RotaryKnobContainer::commitTypedValue()
{
    // Junk (no leading number) is discarded whatever the range, never read as 0.
    if (const auto value = parseEntry (valueLabel.getText(), slider.getMinimum(), slider.getMaximum()))
        slider.setValue (*value, juce::sendNotificationSync);
    // With a step of 0.01 and a value of 0.5, typing 0.504 snaps back to 0.5 and the slider
    // reports no change, so without this call the box would go on showing 0.504.
    updateValueDisplay(); // also when the slider kept its value
}

void RotaryKnobContainer::applyThemeColours()
{
    setColourIfDifferent (nameLabel, juce::Label::textColourId, Knob::LABEL_TEXT);
    setColourIfDifferent (nameLabel, juce::Label::backgroundColourId, Knob::LABEL_BACKGROUND);
    setColourIfDifferent (valueLabel, juce::Label::backgroundColourId, Knob::VALUE_BACKGROUND);
    setColourIfDifferent (valueLabel, juce::Label::backgroundWhenEditingColourId, Knob::VALUE_BACKGROUND);
    setColourIfDifferent (valueLabel, juce::Label::outlineColourId, Knob::VALUE_OUTLINE);
    setColourIfDifferent (valueLabel, juce::Label::outlineWhenEditingColourId, Knob::VALUE_OUTLINE);
    syncValueThemeColour();
}

void RotaryKnobContainer::syncValueThemeColour()
{
    setColourIfDifferent (valueLabel, juce::Label::textColourId, Knob::VALUE_TEXT);
    setColourIfDifferent (valueLabel, juce::Label::textWhenEditingColourId, Knob::VALUE_TEXT);
}

void RotaryKnobContainer::updateLabelLayout()
{
    const int w = nameLabel.getWidth();
    const int h = nameLabel.getHeight();
    // A label without height, as when the knob area fills the component, is left as it is and
    // shows no name.
    if (w <= 0 || h <= 0 || nameText.isEmpty())
        return;

    // The name may take the space under the knob, inside the label's borders; it breaks only
    // between words and shrinks to fit (the label lays the lines out itself).
    const auto border = nameLabel.getBorderSize();
    const int top = nameLabel.getY();
    // Everything from the label's top to the component's bottom edge, which can be more than
    // labelHeight.
    const int space = juce::jmax (0, getHeight() - top);
    const auto fit =
        NameFit::fitKnobName (nameText, w - border.getLeftAndRight(), space - border.getTopAndBottom(), boldNameWidth);
    const auto font = AppFont::bold (fit.size);
    if (nameLabel.getFont() != font)
        nameLabel.setFont (font);
    nameLabel.setText (nameText, juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centred);

    const int textHeight =
        (int) std::ceil ((fit.twoLines ? NameFit::TWO_LINE_HEIGHT_FACTOR : 1.0f) * fit.size) + border.getTopAndBottom();

    if (fit.twoLines)
    {
        // Two lines keep the top that resized chose and grow downwards as far as the text needs,
        // but not past the component's bottom edge.
        nameLabel.setSize (w, juce::jmin (space, juce::jmax (h, textHeight)));
    }
    else
    {
        // One line sits the full gap under the knob area (105 with the default 100 px area).
        const int H = getHeight();
        const int lineTop = juce::jmin (H, juce::jmax (knobHeight, 0) + NAME_GAP_MAX);
        // One line is at least labelHeight high where there is room, and higher when the font and
        // the borders need it.
        nameLabel.setBounds (0, lineTop, getWidth(), juce::jmin (H - lineTop, juce::jmax (labelHeight, textHeight)));
    }
}
