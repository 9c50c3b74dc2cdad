/*
 * Shows four values as text and touches a label only when its text really changes. The section's
 * own timer and the owning panel both call updateValueDisplay; a shared gate lets one through at
 * most every 100 ms, which then pulls the sources into rowValues, formats them and compares the
 * result with rowTexts. The constants table, the sources, the labels and the layout are all
 * indexed by the same row number. Theme changes arrive through a change listener, while language
 * changes have to be passed on by the owner, which sets the title and then calls
 * refreshLocalizedText.
 */
#include "ui/meters/LoudnessQuadValueSection.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"
#include "ui/meters/MeterGainText.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace
{
constexpr float BORDER_WIDTH = 1.4f;
// The starting value of −100 lies below this, so the three loudness rows begin as "---", while the
// range starts at 0 and shows a number.
constexpr float SILENCE_THRESHOLD = -99.0f;
constexpr int TITLE_HEIGHT = 20;
constexpr int TITLE_GAP = 2;
// A full row is 18 + 22 + 14 = 54 px high, so the whole section needs 20 + 2 + 4 × 54 = 238 px.
constexpr int NAME_HEIGHT = 18;
constexpr int VALUE_HEIGHT = 22;
constexpr int UNIT_HEIGHT = 14;
/** A unit gets its line only when the line holds its text (10 px): a shorter one would cut it. */
constexpr int UNIT_MIN_HEIGHT = 10;

struct RowText
{
    // Name and unit are keys, looked up again on each language change; the tooltip is shown as it
    // stands.
    const char* nameKey;
    const char* unitKey;
    const char* tooltip;
};

// The order has to match the array of sources in updateValueDisplay, or values would appear under
// the wrong names.
constexpr RowText ROWS[LoudnessQuadValueSection::NUM_ROWS] = {
    { "loudnessmeter_momentary", "loudnessmeter_lufs", "Momentary loudness measured over 400ms window" },
    { "loudnessmeter_short_term", "loudnessmeter_lufs", "Short-term loudness measured over 3 second window" },
    { "loudnessmeter_integrated", "loudnessmeter_lufs", "Integrated loudness (gated) since last reset" },
    { "loudnessmeter_lra", "loudnessmeter_lu", "Loudness Range - dynamic range of the program" },
};
} // namespace

LoudnessQuadValueSection::LoudnessQuadValueSection (const juce::String& titleToUse, ValueSource momentary,
                                                    ValueSource shortTerm, ValueSource integrated, ValueSource range)
    : title (titleToUse)
    , momentarySource (std::move (momentary))
    , shortTermSource (std::move (shortTerm))
    , integratedSource (std::move (integrated))
    , rangeSource (std::move (range))
    , titleFont (AppFont::plain (16.0f))
    , nameFont (AppFont::bold (13.0f))
    , valueFont (AppFont::bold (18.0f))
    , unitFont (AppFont::plain (10.0f))
{
    // The hover areas lie under the labels, which let the mouse through to them.
    for (int row = 0; row < NUM_ROWS; ++row)
    {
        auto& hover = rowHoverAreas[(size_t) row];
        hover.setTooltip (ROWS[row].tooltip);
        hover.setText ({});
        addAndMakeVisible (hover);
    }

    auto configure = [this] (juce::Label& label, const juce::Font& font)
    {
        label.setFont (font);
        label.setJustificationType (juce::Justification::centred);
        // A label's default border would take height away from the text, and the unit line has
        // none to spare.
        label.setBorderSize ({ 0, 0, 0, 0 });
        // At 1 a label does not squeeze text that is too wide, so the digits keep their width as
        // values change.
        label.setMinimumHorizontalScale (1.0f);
        label.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    };

    configure (titleLabel, titleFont);
    for (int row = 0; row < NUM_ROWS; ++row)
    {
        configure (nameLabels[(size_t) row], nameFont);
        configure (valueLabels[(size_t) row], valueFont);
        configure (unitLabels[(size_t) row], unitFont);
    }

    setBorderWidth (BORDER_WIDTH);
    refreshLocalizedText();
    applyThemeColours();

    // Fills the labels from the starting values, since updateValueDisplay does nothing until there
    // is a parent. It also sets the stored texts, so an equal first reading causes no repaint.
    for (int row = 0; row < NUM_ROWS; ++row)
        applyValueText (valueLabels[(size_t) row], rowTexts[(size_t) row], rowValues[(size_t) row]);

    // The card and the labels change rarely (a text at most every 100 ms, the card only with the
    // theme), while the peak bars beside the section repaint every tick.
    setBufferedToImage (true);
    Theme::ThemeManager::getInstance().addChangeListener (this);

    startTimer (TICK_MS);
}

LoudnessQuadValueSection::~LoudnessQuadValueSection()
{
    stopTimer();
    Theme::ThemeManager::getInstance().removeChangeListener (this);
}

void LoudnessQuadValueSection::changeListenerCallback (juce::ChangeBroadcaster* broadcaster)
{
    if (broadcaster == &Theme::ThemeManager::getInstance())
        refreshThemeColours();
}

void LoudnessQuadValueSection::refreshThemeColours()
{
    applyThemeColours();

    // The card's colours are read when painting: the kept image must be painted again.
    repaint();
}

void LoudnessQuadValueSection::timerCallback()
{
    // Usually refused by the gate or without effect, as the owner calls the same method.
    updateValueDisplay();
}

void LoudnessQuadValueSection::refreshLocalizedText()
{
    // The label holds a copy, so a new title shows only after this call.
    titleLabel.setText (title, juce::dontSendNotification);

    auto& locale = LocaleManager::getInstance();
    for (int row = 0; row < NUM_ROWS; ++row)
    {
        nameLabels[(size_t) row].setText (locale.getString (ROWS[row].nameKey), juce::dontSendNotification);
        unitLabels[(size_t) row].setText (locale.getString (ROWS[row].unitKey), juce::dontSendNotification);
    }
}

void LoudnessQuadValueSection::applyThemeColours()
{
    using namespace TemplateConstantsV2;

    // The labels keep copies of the colours, so a palette change reaches them only when this runs
    // again.
    titleLabel.setColour (juce::Label::textColourId, Text::PRIMARY);
    for (int row = 0; row < NUM_ROWS; ++row)
    {
        nameLabels[(size_t) row].setColour (juce::Label::textColourId, Text::PRIMARY);
        valueLabels[(size_t) row].setColour (juce::Label::textColourId, Text::PRIMARY);
        unitLabels[(size_t) row].setColour (juce::Label::textColourId, Meter::LOUDNESS_LABEL);
    }
}

void LoudnessQuadValueSection::updateValueDisplay (bool)
{
    // The parent is tested first, so a section without one does not use up the gate's pass.
    if (getParentComponent() == nullptr || ! textGate.tryPass())
        return;

    applyThemeColours();

    const ValueSource* sources[NUM_ROWS] = { &momentarySource, &shortTermSource, &integratedSource, &rangeSource };
    for (int row = 0; row < NUM_ROWS; ++row)
    {
        // An empty source is allowed: its row keeps the last value, whereas calling it would
        // throw.
        if (*sources[row])
            rowValues[(size_t) row] = (*sources[row])();

        applyValueText (valueLabels[(size_t) row], rowTexts[(size_t) row], rowValues[(size_t) row]);
    }
}

juce::String LoudnessQuadValueSection::valueText (float value)
{
    // The finite check is needed for NaN, which fails every comparison and would slip past the
    // threshold. −99 itself still gives "---".
    if (! std::isfinite (value) || value <= SILENCE_THRESHOLD)
        return "---";

    return MeterGainText::formatOneDecimal (value);
}

void LoudnessQuadValueSection::applyValueText (juce::Label& label, juce::String& storedText, float value)
{
    const auto text = valueText (value);
    // Comparing texts instead of values keeps small movements from repainting: −14.02 and −14.04
    // both read −14.0.
    if (text == storedText)
        return;

    storedText = text;
    label.setText (text, juce::dontSendNotification);
}

LoudnessQuadValueSection::Layout LoudnessQuadValueSection::computeLayout (int w, int h)
{
    Layout layout;
    const int titleH = juce::jmin (h, TITLE_HEIGHT);
    layout.title = { 0, 0, w, titleH };

    int rest = h - titleH;
    const int gap = juce::jmin (rest, TITLE_GAP);
    int y = titleH + gap;
    rest -= gap;
    // The division drops up to 3 px, which the last row takes: at a height of 240, 218 px are
    // left, giving rows of 54, 54, 54 and 56.
    const int rowH = rest / NUM_ROWS;

    for (int row = 0; row < NUM_ROWS; ++row)
    {
        const int r = row < NUM_ROWS - 1 ? juce::jmin (rest, rowH) : rest;
        const int n = juce::jmin (r, NAME_HEIGHT);
        // Space goes to the name first, then the value, then the unit. At a height of 166 a row
        // has 36 px: 18 for the name, 18 for the value and none for the unit.
        const int v = juce::jmin (r - n, VALUE_HEIGHT);
        auto& rowLayout = layout.rows[(size_t) row];
        // Covers the whole row, so the tooltip also appears over space that no label uses.
        rowLayout.hover = { 0, y, w, r };
        rowLayout.name = { 0, y, w, n };
        rowLayout.value = { 0, y + n, w, v };
        const int u = juce::jmin (r - n - v, UNIT_HEIGHT);
        // The unit appears once a row has 18 + 22 + 10 = 50 px, which is a section height of 222;
        // below that its bounds have no height.
        rowLayout.unit = { 0, y + n + v, w, u >= UNIT_MIN_HEIGHT ? u : 0 };
        y += r;
        rest -= r;
    }

    return layout;
}

void LoudnessQuadValueSection::resized()
{
    const auto layout = computeLayout (getWidth(), getHeight());
    titleLabel.setBounds (layout.title);

    for (int row = 0; row < NUM_ROWS; ++row)
    {
        const auto& rowLayout = layout.rows[(size_t) row];
        rowHoverAreas[(size_t) row].setBounds (rowLayout.hover);
        nameLabels[(size_t) row].setBounds (rowLayout.name);
        valueLabels[(size_t) row].setBounds (rowLayout.value);
        unitLabels[(size_t) row].setBounds (rowLayout.unit);
    }

    applyThemeColours();
}
