/*
 * Builds, lays out and paints the panel's rows, its round preset buttons and its colour picker.
 * Each row keeps its value beside its child controls and reports edits through a callback that may
 * be empty. A colour edit, typed or picked, ends in ColourRow::setColour, which refreshes the
 * field, swatch and contrast before it reports; slider and toggle rows store the value, refresh
 * their text and then report. The panel holds at most one open picker, plus one that has left the
 * screen and waits to be destroyed.
 */
#include "theme/ColorPanel.h"

#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"
#include "theme/ThemeCssHex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace
{
constexpr float ROW_CORNER = 10.0f;
constexpr float CARD_CORNER = 12.0f;
constexpr int HEX_MAX_CHARACTERS = 9;
constexpr const char* HEX_CHARACTERS = "0123456789abcdefABCDEF#";
constexpr int CONTROL_HEIGHT = 28;
constexpr float DISABLED_ALPHA = 0.45f;
constexpr float HOVER_BRIGHTEN = 0.08f;

// Scales the alpha a colour already has instead of replacing it, so a translucent colour fades in
// proportion. Opaque 255 at 0.45 gives 114.75, which rounds to 115; the limit keeps the cast to
// eight bits from wrapping when the factor is above 1.
juce::Colour scaledAlpha (juce::Colour colour, float factor)
{
    const auto alpha = std::lround ((float) colour.getAlpha() * factor);
    return colour.withAlpha ((juce::uint8) juce::jlimit (0L, 255L, alpha));
}

/** The name label, description label and (optional) value label of a row. */
void setUpLabels (juce::Label& name, juce::Label& description, juce::Label* valueLabel)
{
    name.setFont (AppFont::bold (14.0f));
    name.setJustificationType (juce::Justification::centredLeft);
    name.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    description.setFont (AppFont::plain (11.0f));
    description.setJustificationType (juce::Justification::centredLeft);
    description.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::SECONDARY);

    // The rows' texts are most of the panel's glyphs. Drawn afresh at every paint they also push
    // the renderer's glyph cache past its size (each paint then rebuilds a fifth of the panel's
    // glyphs); kept as pictures they are redrawn only when they change.
    name.setBufferedToImage (true);
    description.setBufferedToImage (true);

    // Null stands for a row that shows no number: the colour row has its hex field and the toggle
    // row its button text.
    if (valueLabel != nullptr)
    {
        valueLabel->setBufferedToImage (true);
        valueLabel->setFont (AppFont::bold (12.0f));
        valueLabel->setJustificationType (juce::Justification::centredRight);
        valueLabel->setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    }
}

// Sliders count in whole percent up to 100; the low end is 0 for PastelRow and -100 for
// BipolarPastelRow. The row callbacks divide by 100, so a change of scale here must be made there
// too. Both rows call this before they set onValueChange, so the set-up reports nothing.
void setUpSlider (juce::Slider& slider, double low)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (low, 100.0, 1.0);
    slider.setValue (0.0, juce::dontSendNotification);
    slider.setColour (juce::Slider::backgroundColourId, TemplateConstantsV2::Slider::TRACK_BACKGROUND);
    slider.setColour (juce::Slider::trackColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK);
    slider.setColour (juce::Slider::thumbColourId, TemplateConstantsV2::CorePalette::ACCENT_PURPLE);
}

/** The part of a row's inner area that a control of the given width takes from the right: full
    height, or CONTROL_HEIGHT centred. The gap after it is cut too. */
juce::Rectangle<int> cutFromRight (juce::Rectangle<int>& inner, int width, bool fullHeight, int gap)
{
    // Both cuts change the caller's rectangle, so successive calls place controls from right to
    // left. With 30 pixels left, a width of 38 takes those 30 and the gap takes 0.
    auto part = inner.removeFromRight (juce::jmin (width, inner.getWidth()));
    inner.removeFromRight (juce::jmin (gap, inner.getWidth()));

    if (fullHeight)
        return part;

    // Centres the control in the row: in a part 44 high it starts (44 - 28) / 2 = 8 pixels down
    // and is 28 high.
    const int height = juce::jmin (CONTROL_HEIGHT, part.getHeight());
    return part.withY (part.getY() + (part.getHeight() - CONTROL_HEIGHT) / 2).withHeight (height);
}

// One margin for all the row types, so their controls line up under each other. A row 60 high
// keeps 44 for its contents.
juce::Rectangle<int> rowInnerArea (juce::Rectangle<int> bounds)
{
    return bounds.reduced (10, 8);
}

// Takes what the controls left over, so it has to come after the cutFromRight calls. The name gets
// the top 22 pixels and the description the remainder: 44 pixels split into 22 and 22, while an
// area of 22 or less leaves the description no height.
void placeLabels (juce::Rectangle<int> rest, juce::Label& name, juce::Label& description)
{
    name.setBounds (rest.removeFromTop (juce::jmin (22, rest.getHeight())));
    description.setBounds (rest);
}

/** Rows draw their own background only outside the drawer, where no row card stands behind them. */
void paintRowBackground (juce::Component& row, juce::Graphics& g)
{
    // The panel is looked up at each paint, so a change of showCards takes effect at the next one.
    // A row without a ColorPanel above it draws its background.
    if (auto* panel = row.findParentComponentOfClass<ColorPanel>())
        if (panel->showCards)
            return;

    const auto bounds = row.getLocalBounds().toFloat();
    g.setColour (TemplateConstantsV2::WhiteAlpha::A04);
    g.fillRoundedRectangle (bounds, ROW_CORNER);
    g.setColour (TemplateConstantsV2::WhiteAlpha::A10);
    // A stroke lies half on each side of its path; the half pixel inset keeps the one pixel line
    // inside the row, where it is not clipped.
    g.drawRoundedRectangle (bounds.reduced (0.5f), ROW_CORNER, 1.0f);
}

/** The framed card of the picker and of the panel outside the drawer. */
void paintFramedCard (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    namespace Overlay = TemplateConstantsV2::DialogOverlay;

    g.setColour (Overlay::BACKGROUND);
    g.fillRoundedRectangle (bounds, CARD_CORNER);

    const auto centre = bounds.getCentre();
    // The radial gradient lies over the flat fill and reaches its edge colour at 55 percent of the
    // width from the centre: 154 pixels out on a card 280 wide.
    g.setGradientFill (juce::ColourGradient (Overlay::RADIAL_CENTER, centre, Overlay::RADIAL_EDGE,
                                             centre.translated (0.55f * bounds.getWidth(), 0.0f), true));
    g.fillRoundedRectangle (bounds, CARD_CORNER);

    // The border gradient runs from (0, 0) to (width, height), not from the corner of the bounds.
    // It fits because both callers pass local bounds, which start at the origin; a card drawn
    // elsewhere would need the offset added.
    juce::ColourGradient border (Overlay::BORDER_1, 0.0f, 0.0f, Overlay::BORDER_3, bounds.getWidth(),
                                 bounds.getHeight(), false);
    border.addColour (0.5, Overlay::BORDER_2);
    g.setGradientFill (border);
    g.drawRoundedRectangle (bounds.reduced (1.0f), CARD_CORNER, 2.0f);
}
} // namespace

//==============================================================================
ColorPanel::ColourRow::ColourRow()
    : colour (TemplateConstantsV2::CorePalette::ACCENT_PURPLE)
{
    // The constructor leaves the hex text and the swatch colour unset; setColour fills both.
    setUpLabels (nameLabel, descriptionLabel, nullptr);

    hexEditor.setMultiLine (false);
    hexEditor.setReturnKeyStartsNewLine (false);
    hexEditor.setJustification (juce::Justification::centredLeft);
    // The filter limits which characters can be typed and how many, not their order: text such as
    // 12#4 still gets into the field, and commitText settles whether it is a colour.
    hexEditor.setInputRestrictions (HEX_MAX_CHARACTERS, HEX_CHARACTERS);
    // Return and loss of focus both commit. Leaving the field after Return commits once more, so a
    // handler of onColourChanged must cope with a colour that has not changed.
    hexEditor.onReturnKey = [this] { commitText(); };
    hexEditor.onFocusLost = [this] { commitText(); };

    swatchButton.setButtonText ({});
    swatchButton.setClickingTogglesState (false);
    // The click finds the panel through the parent chain, so the row needs no pointer to it;
    // outside a panel the click does nothing.
    swatchButton.onClick = [this]
    {
        if (auto* panel = findParentComponentOfClass<ColorPanel>())
            panel->showPickerForRow (*this);
    };

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (descriptionLabel);
    addAndMakeVisible (hexEditor);
    addAndMakeVisible (swatchButton);
    applyThemeColours();
}

// The answer is pure white or pure black; applyThemeColours derives the field's text, caret,
// selection and outlines from it.
juce::Colour ColorPanel::ColourRow::contrastColourFor (juce::Colour fill) noexcept
{
    return Theme::Detail::wantsLightText (fill) ? juce::Colours::white : juce::Colours::black;
}

// The one way to change the row's colour. Pass false for notify when the colour comes from the
// program and not from the user, or the change is reported back as an edit.
void ColorPanel::ColourRow::setColour (juce::Colour newColour, bool notify)
{
    // Alpha is dropped: 0x80ff0000 is kept as 0xffff0000. The field, the swatch and the callback
    // therefore agree on an opaque colour.
    colour = newColour.withAlpha ((juce::uint8) 0xff);
    hexEditor.setText (Theme::Detail::toRgbHex (colour), false);
    swatchButton.setColour (juce::TextButton::buttonColourId, colour);
    swatchButton.setColour (juce::TextButton::buttonOnColourId, colour);
    swatchButton.repaint();
    // Has to follow the assignment to colour, since the contrast is worked out from it.
    applyThemeColours();

    // Reported last, so a handler that reads the row finds it already up to date.
    if (notify && onColourChanged != nullptr)
        onColourChanged (colour);
}

// Text that parseCssHex accepts becomes the row's colour and is reported, and setColour rewrites
// the field in the standard form. Rejected text is replaced by the hex of the current colour,
// without a report.
void ColorPanel::ColourRow::commitText()
{
    auto parsed = colour;

    if (Theme::Detail::parseCssHex (hexEditor.getText(), parsed))
        setColour (parsed, true);
    else
        hexEditor.setText (Theme::Detail::toRgbHex (colour), false);
}

void ColorPanel::ColourRow::applyThemeColours()
{
    // The field is filled with the row's own colour, so its other colours must follow that colour
    // and not the theme. The labels lie on the panel and take the theme's text colours.
    const auto contrast = contrastColourFor (colour);

    nameLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    descriptionLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::SECONDARY);

    hexEditor.setColour (juce::TextEditor::backgroundColourId, colour.withAlpha ((juce::uint8) 0xff));
    hexEditor.setColour (juce::TextEditor::textColourId, contrast);
    // The contrast colour is thinned for the parts around the text: 0x38 is about 22 percent for
    // the selection, 0x59 about 35 for the outline and 0x8c about 55 for the outline with focus.
    hexEditor.setColour (juce::TextEditor::highlightColourId, contrast.withAlpha ((juce::uint8) 0x38));
    hexEditor.setColour (juce::TextEditor::highlightedTextColourId, contrast);
    hexEditor.setColour (juce::TextEditor::outlineColourId, contrast.withAlpha ((juce::uint8) 0x59));
    hexEditor.setColour (juce::TextEditor::focusedOutlineColourId, contrast.withAlpha ((juce::uint8) 0x8c));
    hexEditor.setColour (juce::CaretComponent::caretColourId, contrast);
    // Text already in a JUCE editor keeps the colour it was inserted with; setting textColourId
    // alone would leave the shown hex in the old contrast.
    hexEditor.applyColourToAllText (contrast, true);
    hexEditor.setColour (juce::TextEditor::textColourId, contrast);

    hexEditor.repaint();
    repaint();
}

void ColorPanel::ColourRow::paint (juce::Graphics& g)
{
    paintRowBackground (*this, g);
}

void ColorPanel::ColourRow::resized()
{
    // The first cut is the rightmost. A row 400 by 60 has an inner width of 380: the swatch takes
    // x 352 to 390, the hex field 242 to 342, and the labels keep 10 to 232.
    auto inner = rowInnerArea (getLocalBounds());
    swatchButton.setBounds (cutFromRight (inner, 38, true, 10).reduced (2));
    hexEditor.setBounds (cutFromRight (inner, 100, false, 10));
    placeLabels (inner, nameLabel, descriptionLabel);
}

//==============================================================================
ColorPanel::PastelRow::PastelRow()
{
    setUpLabels (nameLabel, descriptionLabel, &valueLabel);
    setUpSlider (slider, 0.0);
    // A slider at 35 gives the value 0.35 and the text 35%. The text is refreshed before the
    // report, so both are current when the handler runs.
    slider.onValueChange = [this]
    {
        value = (float) slider.getValue() / 100.0f;
        updateValueLabel();

        if (onValueChanged != nullptr)
            onValueChanged (value);
    };

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (descriptionLabel);
    addAndMakeVisible (valueLabel);
    addAndMakeVisible (slider);
    updateValueLabel();
}

juce::String ColorPanel::PastelRow::formatValue (float amount)
{
    // Rounds rather than cuts off: 0.347 shows as 35%, where a plain cast would give 34%.
    return juce::String ((int) std::lround (amount * 100.0f)) + "%";
}

// Reads the stored value, not the slider. Code that sets the value without a slider notification
// has to call this itself.
void ColorPanel::PastelRow::updateValueLabel()
{
    valueLabel.setText (formatValue (value), juce::dontSendNotification);
}

void ColorPanel::PastelRow::paint (juce::Graphics& g)
{
    paintRowBackground (*this, g);
}

void ColorPanel::PastelRow::resized()
{
    auto inner = rowInnerArea (getLocalBounds());
    // The value takes the full height at the right edge and the slider sits left of it, 28 high;
    // the labels get the width that is left.
    valueLabel.setBounds (cutFromRight (inner, 42, true, 10));
    slider.setBounds (cutFromRight (inner, 148, false, 10));
    placeLabels (inner, nameLabel, descriptionLabel);
}

//==============================================================================
ColorPanel::BipolarPastelRow::BipolarPastelRow()
{
    setUpLabels (nameLabel, descriptionLabel, &valueLabel);
    // Runs from -100 to 100, so the value lies between -1 and 1 and the starting 0 is the middle
    // of the track.
    setUpSlider (slider, -100.0);
    slider.onValueChange = [this]
    {
        // A slider at -40 gives -0.4 and the text -40%.
        value = (float) slider.getValue() / 100.0f;
        updateValueLabel();

        if (onValueChanged != nullptr)
            onValueChanged (value);
    };

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (descriptionLabel);
    addAndMakeVisible (valueLabel);
    addAndMakeVisible (slider);
    updateValueLabel();
}

juce::String ColorPanel::BipolarPastelRow::formatValue (float amount)
{
    // The sign is chosen after rounding: 0.25 reads +25%, while 0.004 rounds to 0 and reads 0%
    // rather than +0%. Negative numbers bring their own minus sign.
    const auto percent = (int) std::lround (amount * 100.0f);
    return (percent > 0 ? "+" : "") + juce::String (percent) + "%";
}

void ColorPanel::BipolarPastelRow::updateValueLabel()
{
    valueLabel.setText (formatValue (value), juce::dontSendNotification);
}

void ColorPanel::BipolarPastelRow::paint (juce::Graphics& g)
{
    paintRowBackground (*this, g);
}

void ColorPanel::BipolarPastelRow::resized()
{
    auto inner = rowInnerArea (getLocalBounds());
    // Six pixels wider than in PastelRow, as the text can be as long as -100%.
    valueLabel.setBounds (cutFromRight (inner, 48, true, 10));
    slider.setBounds (cutFromRight (inner, 148, false, 10));
    placeLabels (inner, nameLabel, descriptionLabel);
}

//==============================================================================
ColorPanel::ToggleRow::ToggleRow()
{
    setUpLabels (nameLabel, descriptionLabel, nullptr);

    // The button flips itself before onClick runs, so the handler just copies the new state.
    toggleButton.setClickingTogglesState (true);
    toggleButton.setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::WhiteAlpha::A04);
    // ColorPanel::applyThemeColours sets these four button colours again; a change here has to be
    // repeated there, or it is lost at the next theme refresh.
    toggleButton.setColour (juce::TextButton::buttonOnColourId,
                            TemplateConstantsV2::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x59));
    toggleButton.setColour (juce::TextButton::textColourOffId, TemplateConstantsV2::Text::PRIMARY);
    toggleButton.setColour (juce::TextButton::textColourOnId, TemplateConstantsV2::Text::PRIMARY);
    toggleButton.onClick = [this]
    {
        state = toggleButton.getToggleState();
        updateButtonText();

        if (onToggled != nullptr)
            onToggled (state);
    };

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (descriptionLabel);
    addAndMakeVisible (toggleButton);
    updateButtonText();
}

void ColorPanel::ToggleRow::updateButtonText()
{
    // The text follows the stored state, not the button. Code that sets the state, and a change of
    // language, must call this afterwards.
    const auto text = LocaleManager::getInstance().getString (state ? "colorpanel_toggle_on" : "colorpanel_toggle_off");

    if (toggleButton.getButtonText() != text)
    {
        toggleButton.setButtonText (text);
        toggleButton.repaint();
    }
}

void ColorPanel::ToggleRow::paint (juce::Graphics& g)
{
    paintRowBackground (*this, g);
}

void ColorPanel::ToggleRow::resized()
{
    auto inner = rowInnerArea (getLocalBounds());
    toggleButton.setBounds (cutFromRight (inner, 86, false, 10));
    placeLabels (inner, nameLabel, descriptionLabel);
}

//==============================================================================
juce::Colour ColorPanel::PresetCircleButton::fillColour (juce::Colour offColour, juce::Colour onColour, bool on,
                                                         bool highlighted, bool enabled) noexcept
{
    // The order matters: the colour is chosen, then brightened, which leaves alpha alone, and then
    // faded. A disabled fill with alpha 100 ends at 45, highlighted or not.
    auto fill = on ? onColour : offColour;

    if (highlighted)
        fill = fill.brighter (HOVER_BRIGHTEN);

    if (! enabled)
        fill = scaledAlpha (fill, DISABLED_ALPHA);

    return fill;
}

void ColorPanel::PresetCircleButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                                  bool shouldDrawButtonAsDown)
{
    // A button that is held down is painted as on before its toggle state changes. Preset buttons
    // do not toggle when clicked, so a lasting on state has to be set by code.
    const bool on = shouldDrawButtonAsDown || getToggleState();
    const bool enabled = isEnabled();
    const auto fill =
        fillColour (findColour (juce::TextButton::buttonColourId), findColour (juce::TextButton::buttonOnColourId), on,
                    shouldDrawButtonAsHighlighted, enabled);
    const auto textColour = findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);

    const auto bounds = getLocalBounds().toFloat();
    // One pixel is left free all round for the outline: a button 36 by 36 gets a circle from 1 to
    // 35. The lower limit of 0 keeps a button narrower than two pixels from getting a negative
    // size, and a button that is not square gets an oval.
    const auto circle = juce::Rectangle<float> (1.0f, 1.0f, juce::jmax (0.0f, bounds.getWidth() - 2.0f),
                                                juce::jmax (0.0f, bounds.getHeight() - 2.0f));

    g.setColour (fill);
    g.fillEllipse (circle);
    // withAlpha replaces the alpha, so the outline stays at about 26 percent when the button is
    // disabled; the fill and the text are what fades.
    g.setColour (textColour.withAlpha ((juce::uint8) 0x42));
    g.drawEllipse (circle, 1.0f);

    g.setColour (enabled ? textColour : scaledAlpha (textColour, DISABLED_ALPHA));
    g.setFont (AppFont::bold (14.0f));
    g.drawFittedText (getButtonText(), getLocalBounds(), juce::Justification::centred, 1, 0.0f);
}

//==============================================================================
ColorPanel::ColourPickerCallout::ColourPickerCallout (juce::Colour initialColour,
                                                      std::function<void (juce::Colour)> onColourPickedToUse)
    : selector (juce::ColourSelector::showColourAtTop | juce::ColourSelector::showSliders
                    | juce::ColourSelector::showColourspace,
                4, 7)
    , onColourPicked (std::move (onColourPickedToUse))
{
    selector.setName (LocaleManager::getInstance().getString ("colorpanel_theme_colour_picker"));
    // A broadcaster without listeners posts nothing: listen first, so that the first colour arrives
    // as a pick too.
    selector.addChangeListener (this);
    // The selector posts this change, so it arrives from the message loop and not inside the
    // constructor.
    selector.setCurrentColour (initialColour, juce::sendNotification);
    selector.setColour (juce::ColourSelector::backgroundColourId, TemplateConstantsV2::CorePalette::DARK_PURPLE_BLACK);
    selector.setColour (juce::ColourSelector::labelTextColourId, TemplateConstantsV2::Text::PRIMARY);
    addAndMakeVisible (selector);

    closeButton.setButtonText ("X");
    closeButton.setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::Button::TRANSPARENT_BG);
    closeButton.setColour (juce::TextButton::buttonOnColourId, TemplateConstantsV2::Button::TRANSPARENT_BG);
    closeButton.setColour (juce::TextButton::textColourOffId, TemplateConstantsV2::Text::PRIMARY);
    closeButton.setColour (juce::TextButton::textColourOnId, TemplateConstantsV2::Text::PRIMARY);
    // onClose is read at the click and not captured here, so the panel can set it after
    // construction and clear it before the callout goes.
    closeButton.onClick = [this]
    {
        // The handler may close (and so end) this callout.
        callCopy (onClose);
    };
    addAndMakeVisible (closeButton);

    // Setting the size runs resized, so it comes after the children are set up. showPickerForRow
    // uses the same 280 by 350 as its upper limit.
    setSize (280, 350);
}

ColorPanel::ColourPickerCallout::~ColourPickerCallout()
{
    selector.removeChangeListener (this);
}

void ColorPanel::ColourPickerCallout::paint (juce::Graphics& g)
{
    paintFramedCard (g, getLocalBounds().toFloat());
}

void ColorPanel::ColourPickerCallout::resized()
{
    // At 280 by 350 the inner area is 260 by 330; the close strip takes 30 and the gap 4, which
    // leaves the selector 260 by 296. The limits let a small callout shrink to empty parts.
    auto inner = getLocalBounds().reduced (10);
    auto strip = inner.removeFromTop (juce::jmin (30, inner.getHeight()));
    closeButton.setBounds (strip.removeFromRight (juce::jmin (30, strip.getWidth())));
    inner.removeFromTop (juce::jmin (4, inner.getHeight()));
    selector.setBounds (inner);
}

void ColorPanel::ColourPickerCallout::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The handler may be gone: closePicker clears it while the callout still exists, and a change
    // posted earlier can arrive in between.
    if (onColourPicked != nullptr)
        onColourPicked (selector.getCurrentColour().withAlpha ((juce::uint8) 0xff));
}

//==============================================================================
void ColorPanel::configurePresetButton (juce::TextButton& button, const juce::String& text,
                                        std::function<void()> onClick)
{
    button.setButtonText (text);
    // A click runs the action and leaves the toggle state alone.
    button.setClickingTogglesState (false);
    button.setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::WhiteAlpha::A04);
    button.setColour (juce::TextButton::buttonOnColourId, TemplateConstantsV2::WhiteAlpha::A10);
    button.setColour (juce::TextButton::textColourOffId, TemplateConstantsV2::Text::PRIMARY);
    button.setColour (juce::TextButton::textColourOnId, TemplateConstantsV2::Text::PRIMARY);
    button.onClick = std::move (onClick);
    // The button becomes a child of the scrolled content, not of the panel, so its bounds are
    // relative to that content and it moves with it.
    scrollContent.addAndMakeVisible (button);
}

// Opens the picker for a row and replaces one that is open. The old one can be destroyed on the
// spot because this call comes from a row's swatch, not from the picker's own click as in
// closePicker.
void ColorPanel::showPickerForRow (ColourRow& row)
{
    if (pickerCallout != nullptr)
    {
        pickerCallout->onClose = nullptr;
        removeChildComponent (pickerCallout.get());
        pickerCallout.reset();
    }

    // The picker can outlive the row it was opened for; the safe pointer turns to null then and
    // the pick is dropped. A pick counts as a user edit, so it is passed on with notify set.
    const juce::Component::SafePointer<ColourRow> safeRow (&row);
    pickerCallout = std::make_unique<ColourPickerCallout> (row.colour,
                                                           [safeRow] (juce::Colour picked)
                                                           {
                                                               if (safeRow != nullptr)
                                                                   safeRow->setColour (picked, true);
                                                           });
    pickerCallout->onClose = [this] { closePicker(); };

    addAndMakeVisible (*pickerCallout);
    // Centred, with at least 8 pixels free on each side: a panel 400 by 600 places it at (60, 125)
    // in full size, and a panel 200 wide narrows it to 184.
    pickerCallout->setBounds (
        getLocalBounds().withSizeKeepingCentre (juce::jmin (getWidth() - 16, 280), juce::jmin (getHeight() - 16, 350)));
    pickerCallout->toFront (true);
}

void ColorPanel::closePicker()
{
    if (pickerCallout == nullptr)
        return;

    // The close button of the picker is still inside its click: the picker leaves the screen now
    // and is destroyed once the message loop runs again.
    pickerCallout->onClose = nullptr;
    // A colour change still on its way would otherwise reach the row after the picker was closed.
    pickerCallout->onColourPicked = nullptr;
    removeChildComponent (pickerCallout.get());
    // The move empties pickerCallout at once, so a second close returns early and a new picker can
    // open while the old one waits.
    closingPicker = std::move (pickerCallout);

    postToMessageThread (this, [] (ColorPanel& self) { self.closingPicker.reset(); });
}

void ColorPanel::paint (juce::Graphics& g)
{
    // Uses the same condition as paintRowBackground: with showCards set, neither the panel nor its
    // rows paint a background here.
    if (! showCards)
        paintFramedCard (g, getLocalBounds().toFloat());
}
