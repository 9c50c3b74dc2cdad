/*
 * Shows the live metrics as rows of name and value labels, with two reset buttons and a status
 * line. updateMetricsDisplay reads a snapshot from the processor and showMetrics writes it into
 * the labels; refresh takes that path only while the panel and its parents are visible. Both the
 * visible and the hidden path store the stall state in the processor's audioStalled. The reset
 * buttons act on the processor, and the labels follow with the next snapshot.
 */
#include "ui/navigation/OptimizationPanel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/AppFont.h"

namespace
{
constexpr float OPTIMIZATION_PANEL_BORDER_WIDTH = 1.4f;
constexpr float LABEL_FONT_HEIGHT = 14.0f;
constexpr float LABEL_MIN_SCALE = 0.6f;
constexpr int SIDE_MARGIN = 14;
constexpr int VERTICAL_MARGIN = 12;
constexpr int ROW_HEIGHT = 22;
constexpr int ROW_GAP = 4;
constexpr int METRICS_SECTION_GAP = 12;
constexpr int WIDE_PANEL_MIN_WIDTH = 274;
constexpr int VALUE_MAX_WIDTH = 118;
constexpr int NARROW_VALUE_WIDTH = 82;
constexpr int LATENCY_NAME_WIDTH = 70;
constexpr int BUTTON_WIDTH = 96;
constexpr int BUTTON_HEIGHT = 32;
constexpr int STATUS_HEIGHT = 72;

// Indexed by Row, as are INITIAL_VALUES and the label arrays, so a new or moved row must change in
// all of them. The null entry marks the latency row, whose name is the fixed LATENCY_NAME and must
// not be looked up.
const char* const* const NAME_TABLES[] = {
    LocaleStrings::optimizationpanel_cpu_load,    LocaleStrings::optimizationpanel_peak_cpu,
    LocaleStrings::optimizationpanel_avg_cpu,     LocaleStrings::optimizationpanel_block_time,
    LocaleStrings::optimizationpanel_buffer_util, nullptr,
    LocaleStrings::optimizationpanel_dropouts,    LocaleStrings::optimizationpanel_spikes,
    LocaleStrings::optimizationpanel_overruns
};

// Placeholders until the first snapshot, in the formats that OptimizationMetrics::compute
// produces.
const char* const INITIAL_VALUES[] = { "0.0%", "0.0%", "0.0%", "0.00ms", "0.0%", "-", "0", "0", "0" };
const char* const LATENCY_NAME = "LATENCY";

void setUpMetricLabel (juce::Component& parent, juce::Label& label, const juce::String& text, juce::Colour colour)
{
    parent.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setFont (AppFont::plain (LABEL_FONT_HEIGHT));
    label.setJustificationType (juce::Justification::left);
    // Long texts are squeezed to at most 60 % of their width before they are cut off.
    label.setMinimumHorizontalScale (LABEL_MIN_SCALE);
    label.setColour (juce::Label::textColourId, colour);
}
} // namespace

OptimizationPanel::OptimizationPanel (juce::AudioProcessorValueTreeState& tree, VESKLimiterAudioProcessor& owner)
    : parameters (tree)
    , processor (owner)
    , resetGlitchButton (LocaleStrings::getLocalizedText (LocaleStrings::optimizationpanel_reset_glitch, tree))
    , resetCpuButton (LocaleStrings::getLocalizedText (LocaleStrings::optimizationpanel_reset_cpu, tree))
{
    namespace Palette = TemplateConstantsV2;
    fillSuppressed = true;
    LocaleManager::getInstance().addLocaleListener (this);
    borderWidth = OPTIMIZATION_PANEL_BORDER_WIDTH;
    setLookAndFeel (&lookAndFeel);

    for (int row = 0; row < numRows; ++row)
    {
        const auto name = row == latencyRow ? juce::String (LATENCY_NAME)
                                            : LocaleStrings::getLocalizedText (NAME_TABLES[row], parameters);
        setUpMetricLabel (*this, nameLabels[row], name, Palette::Text::SECONDARY);
        setUpMetricLabel (*this, valueLabels[row], INITIAL_VALUES[row], Palette::Text::PRIMARY);
    }

    setUpMetricLabel (*this, statusLabel,
                      LocaleStrings::getLocalizedText (LocaleStrings::optimizationpanel_status_ok, parameters),
                      Palette::Text::PRIMARY);
    // Font and colour replace those just set by setUpMetricLabel, so these lines must come after
    // it.
    statusLabel.setFont (AppFont::bold (LABEL_FONT_HEIGHT));
    statusLabel.setColour (juce::Label::textColourId, Palette::Status::SUCCESS);

    const auto safeThis = juce::Component::SafePointer<OptimizationPanel> (this);

    for (auto* button : { &resetGlitchButton, &resetCpuButton })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&lookAndFeel);
        // The resets are plain push buttons: a click leaves no toggled state behind.
        button->setClickingTogglesState (false);
    }

    // The processor is reached through the weak pointer, so a click delivered after the panel's
    // deletion does nothing.
    resetGlitchButton.onClick = [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->processor.resetGlitchDiagnostics();
    };
    resetCpuButton.onClick = [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->processor.resetCpuDiagnostics();
    };

    updateTimer.startTimer (REFRESH_INTERVAL_MS);
}

OptimizationPanel::~OptimizationPanel()
{
    // The outside callers, locale manager and timer, are cut off before the panel is taken apart.
    LocaleManager::getInstance().removeLocaleListener (this);
    updateTimer.stopTimer();
    resetGlitchButton.onClick = nullptr;
    resetCpuButton.onClick = nullptr;
    // The buttons and the panel point to the lookAndFeel member, and JUCE requires a look-and-feel
    // to be detached from its components before it is destroyed.
    resetGlitchButton.setLookAndFeel (nullptr);
    resetCpuButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

void OptimizationPanel::setValue (juce::Label& label, const OptimizationMetrics::Value& value)
{
    // Both setters do nothing (and repaint nothing) when the value is unchanged.
    label.setText (value.text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, value.colour);
}

void OptimizationPanel::updateMetricsDisplay()
{
    // Works whatever the visibility, so a caller can fill the labels before the panel is shown.
    const auto snapshot = OptimizationMetrics::Snapshot::read (processor);
    showMetrics (snapshot);
}

void OptimizationPanel::refresh()
{
    // isVisible tells only a component's own flag, and the panel stays flagged visible inside a
    // hidden drawer, so every parent is checked as well.
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
        {
            const auto snapshot = OptimizationMetrics::Snapshot::read (processor);
            // The stall flag lives in the processor, not in the labels, so it is kept current even
            // while the text formatting is skipped.
            processor.audioStalled.store (OptimizationMetrics::isStalled (snapshot), std::memory_order_relaxed);
            return;
        }

    updateMetricsDisplay();
}

void OptimizationPanel::visibilityChanged()
{
    // JUCE calls this only when the panel's own flag changes, not when a parent is shown; the
    // drawer covers that case with prepareToShow.
    RoundedPanelBase::visibilityChanged();

    // Values left alone while hidden are brought up to date as the panel appears.
    if (isVisible())
        updateMetricsDisplay();
}

void OptimizationPanel::showMetrics (const OptimizationMetrics::Snapshot& snapshot)
{
    // The status texts are looked up on each refresh, so they follow the current language without
    // being cached.
    const auto metrics = OptimizationMetrics::compute (
        snapshot, LocaleStrings::getLocalizedText (LocaleStrings::optimizationpanel_status_glitch, parameters),
        LocaleStrings::getLocalizedText (LocaleStrings::optimizationpanel_status_issues, parameters));

    setValue (valueLabels[cpuLoadRow], metrics.cpuLoad);
    setValue (valueLabels[peakCpuRow], metrics.peakCpu);
    setValue (valueLabels[averageCpuRow], metrics.averageCpu);
    setValue (valueLabels[blockTimeRow], metrics.blockTime);
    setValue (valueLabels[bufferUtilRow], metrics.bufferUtil);
    setValue (valueLabels[latencyRow], metrics.latency);
    setValue (valueLabels[dropoutsRow], metrics.dropouts);
    setValue (valueLabels[spikesRow], metrics.spikes);
    setValue (valueLabels[overrunsRow], metrics.overruns);
    setValue (statusLabel, metrics.status);
    // Taken from the same metrics as the status line. It is also set when a captured silence hides
    // the stall text.
    processor.audioStalled.store (metrics.stalled, std::memory_order_relaxed);
}

void OptimizationPanel::resized()
{
    const int width = getWidth();
    const int content = juce::jmax (0, width - 2 * SIDE_MARGIN);
    // The two rules meet without a jump: at width 274 the content is 246 and a third of it is 82,
    // the narrow width. The cap of 118 is reached at a content width of 354.
    const int valueWidth = width >= WIDE_PANEL_MIN_WIDTH
                               ? juce::jmin (content, juce::jmin (content / 3, VALUE_MAX_WIDTH))
                               : juce::jmin (content, NARROW_VALUE_WIDTH);
    // The full layout needs 394 pixels between the margins, so a panel of 418 or more shows
    // everything at full size.
    int left = juce::jmax (0, getHeight() - 2 * VERTICAL_MARGIN);
    int y = VERTICAL_MARGIN;

    // Hands out height from the top and never more than is left: with 10 pixels left, a request
    // for 22 gets 10, and later requests get 0 at the same y. No bounds become negative on a short
    // panel.
    const auto take = [&left, &y] (int amount)
    {
        const int h = juce::jmin (left, amount);
        const int top = y;
        y += h;
        left -= h;
        return std::pair<int, int> { top, h };
    };

    const auto placeRow = [&] (Row row, int nameWidth)
    {
        const auto [top, h] = take (ROW_HEIGHT);
        // Both callers pass a name width of at most content, so the value's width cannot fall
        // below 0.
        nameLabels[row].setBounds (SIDE_MARGIN, top, nameWidth, h);
        valueLabels[row].setBounds (SIDE_MARGIN + nameWidth, top, content - nameWidth, h);
    };

    const auto placeButton = [&] (juce::Component& button)
    {
        const auto [top, h] = take (BUTTON_HEIGHT);
        const int w = juce::jmin (content, BUTTON_WIDTH);
        // Aligned to the right edge of the values: at width 300 the content is 272, so the button
        // spans x = 190 to 286.
        button.setBounds (SIDE_MARGIN + content - w, top, w, h);
    };

    for (auto row : { cpuLoadRow, peakCpuRow, averageCpuRow, blockTimeRow, bufferUtilRow })
    {
        placeRow (row, content - valueWidth);
        take (ROW_GAP);
    }

    // The latency text is much longer than the others, so its name gets a small fixed width: with
    // a content width of 272 the value has 202 pixels instead of 90.
    placeRow (latencyRow, juce::jmin (content, LATENCY_NAME_WIDTH));
    take (ROW_GAP);
    placeButton (resetCpuButton);
    take (METRICS_SECTION_GAP);

    for (auto row : { dropoutsRow, spikesRow, overrunsRow })
    {
        placeRow (row, content - valueWidth);

        if (row != overrunsRow)
            take (ROW_GAP);
    }

    take (ROW_GAP);
    placeButton (resetGlitchButton);
    take (METRICS_SECTION_GAP);

    // Placed last, so a short panel takes height from the status line first: at a height of 400 it
    // gets 54 of its 72 pixels.
    const auto [statusTop, statusHeight] = take (STATUS_HEIGHT);
    statusLabel.setBounds (SIDE_MARGIN, statusTop, content, statusHeight);
}

void OptimizationPanel::localeChanged()
{
    if (repostUnlessOnMessageThread (this,
                                     [] (auto& self)
                                     {
                                         // The posted call runs later, when the panel may have
                                         // been taken out of its parent; the texts are then left
                                         // alone. The direct call below has no such condition.
                                         if (self.getParentComponent() != nullptr)
                                             self.applyLocaleTexts();
                                     }))
        return;

    applyLocaleTexts();
}

void OptimizationPanel::applyLocaleTexts()
{
    const auto cpu = LocaleStrings::getLocalizedText (LocaleStrings::optimizationpanel_reset_cpu, parameters);
    const auto glitch = LocaleStrings::getLocalizedText (LocaleStrings::optimizationpanel_reset_glitch, parameters);
    // Both toggle states get the same text, as these buttons do not toggle.
    resetCpuButton.setStateTexts (cpu, cpu);
    resetGlitchButton.setStateTexts (glitch, glitch);

    // The latency row has no table and keeps its fixed name.
    for (int row = 0; row < numRows; ++row)
        if (NAME_TABLES[row] != nullptr)
            nameLabels[row].setText (LocaleStrings::getLocalizedText (NAME_TABLES[row], parameters),
                                     juce::dontSendNotification);

    // The status line holds translated text too, so it is rebuilt from a new snapshot at once.
    updateMetricsDisplay();
    repaint();
}
