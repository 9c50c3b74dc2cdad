/*
 * Tests the optimization readout at three levels: the computation that turns a snapshot of figures
 * into texts and colours, the panel that shows them in rows, and the drawer around that panel. The
 * computation is fed hand-filled snapshots; the tests of resets and visibility write into the
 * processor's counters instead and read the labels after a refresh. Expected status colours pass
 * through the same contrast correction as the shown ones, so they depend on the current theme.
 * More than 500 ms without a block counts as a stall, so tests that expect an OK status renew
 * lastBlockMillis shortly before the refresh.
 */
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"
#include "ui/navigation/NavigationTestSupport.h"
#include "ui/navigation/OptimizationDataPanel.h"
#include "ui/navigation/OptimizationMetrics.h"
#include "ui/navigation/OptimizationPanel.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace OptimizationPanelTests
{
namespace Palette = TemplateConstantsV2;
using Snapshot = OptimizationMetrics::Snapshot;

// Passed to compute as the texts for the two fault levels, so the expected strings do not depend
// on the loaded language.
const juce::String GLITCH = "Audio Status: GLITCH DETECTED";
const juce::String ISSUES = "Audio Status: ISSUES DETECTED";

/** A healthy snapshot: the last block ended 10 ms ago. */
Snapshot healthy()
{
    // Fields not set here keep their defaults, and the cases rely on those meaning no fault. The
    // block counts and the two peaks all differ, so a text that mixed up two of them would not
    // match.
    Snapshot s;
    s.lastBlockMillis = 100000;
    s.nowMs = 100010;
    s.processedBlockCount = 7;
    s.totalSilentBlocks = 3;
    s.lastInputPeak = 0.5f;
    s.lastOutputPeak = 0.25f;
    return s;
}

class OptimizationPanelTest : public NavigationTest::NavigationGuiTest
{
};

// Each case changes a healthy snapshot just enough to reach one status. The limits are strict: 500
// ms and 100 silent blocks are still OK, 501 and 101 are not. Where a case sets two conditions,
// the expected text shows which one is tested first.
TEST_F (OptimizationPanelTest, StatusTakesTheFirstConditionThatHolds)
{
    struct Case
    {
        const char* name;
        std::function<void (Snapshot&)> change;
        juce::String text;
        juce::Colour colour;
    };

    const Case cases[] = {
        { "healthy", [] (Snapshot&) {}, "OK | Blk:7 In:0.500 Out:0.250 TSil:3", Palette::Status::SUCCESS },
        { "first silence wins over a stall",
          [] (Snapshot& s)
          {
              // Both conditions hold here, as the last block is also 5000 ms old, and the captured
              // silence must win. Its output peak is printed with five decimals, so 0.00001 does
              // not turn into zero, while the current peaks after "Now:" get two.
              s.firstSilenceCaptured = true;
              s.firstSilenceBlockIndex = 42;
              s.firstSilenceInputPeak = 0.125f;
              s.firstSilenceOutputPeak = 0.00001f;
              s.nowMs = (juce::uint32) s.lastBlockMillis + 5000;
          },
          "GLITCH Blk42 In:0.125 Out:0.00001 | Now:0.50/0.25", Palette::Status::DIAGNOSTIC },
        { "stall after 501 ms", [] (Snapshot& s) { s.nowMs = (juce::uint32) s.lastBlockMillis + 501; },
          "STALL! No audio for 501ms", Palette::Status::DANGER },
        { "no stall at 500 ms", [] (Snapshot& s) { s.nowMs = (juce::uint32) s.lastBlockMillis + 500; },
          "OK | Blk:7 In:0.500 Out:0.250 TSil:3", Palette::Status::SUCCESS },
        { "the counter wrapped since the last block",
          [] (Snapshot& s)
          {
              // Unsigned subtraction carries across the wrap: 0x10 - 0xffffff00 is 0x110, or 272
              // ms, which is below the limit. A signed or widened difference would be far off.
              s.lastBlockMillis = 0xffffff00u;
              s.nowMs = 0x10u;
          },
          "OK | Blk:7 In:0.500 Out:0.250 TSil:3", Palette::Status::SUCCESS },
        { "silent for 101 blocks", [] (Snapshot& s) { s.consecutiveSilentBlocks = 101; },
          "SILENT! 101 blocks, In:0.5000 Out:0.2500", Palette::Status::DANGER },
        { "silent for 100 blocks", [] (Snapshot& s) { s.consecutiveSilentBlocks = 100; },
          "OK | Blk:7 In:0.500 Out:0.250 TSil:3", Palette::Status::SUCCESS },
        { "overrun",
          [] (Snapshot& s)
          {
              // The clip alone would give the milder ISSUES text; together with an overrun the
              // GLITCH text must win.
              s.overrunCount = 1;
              s.clipCount = 1;
          },
          GLITCH + " | Blk:7 Silent:3", Palette::Status::DANGER },
        { "overload", [] (Snapshot& s) { s.cpuOverload = true; }, GLITCH + " | Blk:7 Silent:3",
          Palette::Status::DANGER },
        { "clip", [] (Snapshot& s) { s.clipCount = 2; }, ISSUES + " | Blk:7 Silent:3", Palette::Status::WARNING },
        { "dropout", [] (Snapshot& s) { s.dropoutCount = 1; }, ISSUES + " | Blk:7 Silent:3", Palette::Status::WARNING },
    };

    for (const auto& c : cases)
    {
        // A new snapshot for each case, so that no change carries over to the next.
        auto snapshot = healthy();
        c.change (snapshot);
        const auto metrics = OptimizationMetrics::compute (snapshot, GLITCH, ISSUES);
        EXPECT_EQ (metrics.status.text, c.text) << c.name;
        EXPECT_EQ (metrics.status.colour, getContrastingMetricColour (c.colour)) << c.name;
    }
}

TEST_F (OptimizationPanelTest, ValueTextsThresholdsAndLatency)
{
    // 36 samples at 48000 Hz are 36 / 48000 * 1000 = 0.75 ms. The bracket splits the total by
    // stage, and here the crossfeed accounts for all of it.
    auto s = healthy();
    s.sampleRate = 48000.0;
    s.reportedLatencySamples = 36;
    s.appliedLatencySamples = 36;
    s.crossfeedLatencySamples = 36;
    // The figures sit close to their limits or rounding points. 49.96 is printed as 50.0% but
    // coloured by its unrounded value, and 70.01 is just enough for the average to turn to the
    // warning colour.
    s.cpuLoadPercent = 49.96;
    s.cpuLoadPeakPercent = 80.0;
    s.cpuLoadAveragePercent = 70.01;
    s.processingTimeMs = 0.126;
    s.lastCpuLoadPercent = 12.34;
    s.dropoutCount = 0;
    s.clipCount = 3;

    auto m = OptimizationMetrics::compute (s, GLITCH, ISSUES);
    EXPECT_EQ (m.latency.text, "0.75ms  36 smp  (conv 0 + lim 0 + peq 0 + cf 36)");
    EXPECT_EQ (m.latency.colour, Palette::Text::PRIMARY);
    EXPECT_EQ (m.cpuLoad.text, "50.0%");
    EXPECT_EQ (m.cpuLoad.colour, getContrastingMetricColour (Palette::Status::SUCCESS)); // 49.96 is below 50
    EXPECT_EQ (m.peakCpu.colour, Palette::Text::PRIMARY);                                // danger only above 80
    EXPECT_EQ (m.averageCpu.colour, getContrastingMetricColour (Palette::Status::WARNING));
    EXPECT_EQ (m.blockTime.text, "0.13ms");
    EXPECT_EQ (m.bufferUtil.text, "12.3%");
    EXPECT_EQ (m.dropouts.text, "0");
    EXPECT_EQ (m.dropouts.colour, Palette::Text::PRIMARY);
    // The spikes row shows clipCount. Unlike the dropouts at 0, which keep the plain text colour,
    // a count above zero takes the danger colour.
    EXPECT_EQ (m.spikes.text, "3");
    EXPECT_EQ (m.spikes.colour, getContrastingMetricColour (Palette::Status::DANGER));

    s.appliedLatencySamples = 14; // reported but not yet applied
    m = OptimizationMetrics::compute (s, GLITCH, ISSUES);
    EXPECT_EQ (m.latency.text, "0.75ms  36 smp  (conv 0 + lim 0 + peq 0 + cf 36) -> 14");
    EXPECT_EQ (m.latency.colour, getContrastingMetricColour (Palette::Status::WARNING));

    // The 80.0 that left the peak in the plain text colour is already danger for the current load,
    // so this limit includes its own value.
    s.cpuLoadPercent = 80.0;
    // Without a sample rate the latency has no length in milliseconds, so a dash replaces the
    // whole text, breakdown included.
    s.sampleRate = 0.0;
    m = OptimizationMetrics::compute (s, GLITCH, ISSUES);
    EXPECT_EQ (m.latency.text, "-");
    EXPECT_EQ (m.cpuLoad.colour, getContrastingMetricColour (Palette::Status::DANGER));
}

// On a dark theme a status colour too dark to read on the drawer is mixed toward the primary text
// just enough to reach a luminance of 0.4 (4.5 : 1 on surfaces up to 0.05), keeping its hue; a
// light enough one stays as it is.
TEST_F (OptimizationPanelTest, DarkThemesLiftDarkStatusColoursJustEnough)
{
    // The expectations below hold for a dark theme only, recognised here by its light primary
    // text.
    ASSERT_GE (Palette::Text::PRIMARY.getBrightness(), 0.5f);

    const struct
    {
        juce::Colour colour;
        bool kept;
    } cases[] = {
        { Palette::Status::SUCCESS, false }, { Palette::Status::DANGER, false }, { Palette::Status::DIAGNOSTIC, false },
        { Palette::Status::WARNING, true },  { Palette::Text::PRIMARY, true },   { juce::Colour (0xff000000), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.colour.toDisplayString (true));
        const auto lifted = getContrastingMetricColour (c.colour);

        if (c.kept)
        {
            EXPECT_EQ (lifted, c.colour);
            // A kept colour may be brighter than the narrow luminance band below, so those checks
            // do not apply to it.
            continue;
        }

        EXPECT_TRUE (lifted.isOpaque());
        // The lower bound gives the contrast: (0.4 + 0.05) / (0.05 + 0.05) = 4.5 on a surface of
        // luminance 0.05. The upper bound catches a colour mixed further toward the text than it
        // needs, which would wash out its meaning.
        EXPECT_GE (Theme::Detail::relativeLuminance (lifted), 0.40f);
        EXPECT_LT (Theme::Detail::relativeLuminance (lifted), 0.41f) << "no more than needed";
        EXPECT_GE (Theme::Detail::contrastRatio (lifted, juce::Colour (0xff48215d)), 4.5f) << "on the drawer";
        // Black has no hue to keep, so only colours with some saturation are compared.
        if (c.colour.getSaturation() > 0.0f)
        {
            EXPECT_NEAR (lifted.getHue(), c.colour.getHue(), 0.01f);
        }
    }
}

TEST_F (OptimizationPanelTest, LightThemesGetDarkerSaturatedStatusColours)
{
    Theme::ThemeManager::getInstance().setSeeds (Theme::FactoryThemePresets::get (7)); // a light theme
    // The theme change is delivered before any palette colour is read; the assertion after it
    // makes sure that the light theme is really in force.
    TessaryTest::flushMessages();
    ASSERT_LT (Palette::Text::PRIMARY.getBrightness(), 0.5f);

    for (auto colour : { Palette::Status::SUCCESS, Palette::Status::WARNING, Palette::Status::DANGER })
    {
        const auto contrasting = getContrastingMetricColour (colour);
        EXPECT_LT (contrasting.getBrightness(), 0.45f) << colour.toDisplayString (true);
        EXPECT_TRUE (contrasting.isOpaque());
        // This includes the warning colour, which a dark theme leaves as it is.
        EXPECT_NE (contrasting, colour);
    }

    // What the panel shows follows: a counter above zero is the darkened danger colour.
    auto s = healthy();
    s.overrunCount = 2;
    const auto m = OptimizationMetrics::compute (s, GLITCH, ISSUES);
    EXPECT_EQ (m.overruns.colour, getContrastingMetricColour (Palette::Status::DANGER));
    EXPECT_EQ (m.status.colour, getContrastingMetricColour (Palette::Status::DANGER));
}

TEST_F (OptimizationPanelTest, PanelAndDrawerLayout)
{
    OptimizationPanel panel (processor->parameters, *processor);
    panel.setSize (396, 600);

    using Row = OptimizationPanel::Row;
    // The margin is 14 px at the sides, so the content ends at 396 - 14 = 382: the value column is
    // 382 - 264 = 118 wide and both buttons end there, at 286 + 96. Rows are 26 px apart, 22 for
    // the label and 4 between. Each button is followed by 12 px: 168 + 32 + 12 = 212 for the
    // dropouts and 290 + 32 + 12 = 334 for the status.
    EXPECT_EQ (panel.getNameLabel (Row::cpuLoadRow).getBounds(), juce::Rectangle<int> (14, 12, 250, 22));
    EXPECT_EQ (panel.getValueLabel (Row::cpuLoadRow).getBounds(), juce::Rectangle<int> (264, 12, 118, 22));
    EXPECT_EQ (panel.getValueLabel (Row::bufferUtilRow).getY(), 116);
    EXPECT_EQ (panel.getNameLabel (Row::latencyRow).getBounds(), juce::Rectangle<int> (14, 142, 70, 22));
    EXPECT_EQ (panel.getValueLabel (Row::latencyRow).getBounds(), juce::Rectangle<int> (84, 142, 298, 22));
    EXPECT_EQ (panel.getResetCpuButton().getBounds(), juce::Rectangle<int> (286, 168, 96, 32));
    EXPECT_EQ (panel.getNameLabel (Row::dropoutsRow).getY(), 212);
    EXPECT_EQ (panel.getNameLabel (Row::spikesRow).getY(), 238);
    EXPECT_EQ (panel.getNameLabel (Row::overrunsRow).getY(), 264);
    EXPECT_EQ (panel.getResetGlitchButton().getBounds(), juce::Rectangle<int> (286, 290, 96, 32));
    EXPECT_EQ (panel.getStatusLabel().getBounds(), juce::Rectangle<int> (14, 334, 368, 72));

    // Narrow: the value column is 82 wide; short: every height is cut to what is left.
    panel.setSize (200, 100);
    EXPECT_EQ (panel.getValueLabel (Row::cpuLoadRow).getBounds(), juce::Rectangle<int> (104, 12, 82, 22));
    // This row ends at 64 + 22 = 86 and still fits. The next one starts 26 px lower, at 90, and
    // gets a height of 0, never a negative one.
    EXPECT_EQ (panel.getValueLabel (Row::averageCpuRow).getBounds(), juce::Rectangle<int> (104, 64, 82, 22));
    EXPECT_EQ (panel.getValueLabel (Row::blockTimeRow).getHeight(), 0);
    EXPECT_EQ (panel.getStatusLabel().getHeight(), 0);

    OptimizationDataPanel drawer (processor->parameters, *processor);
    drawer.setSize (420, 700);
    // With 12 px margins the panel is 420 - 24 = 396 wide, the width checked above, and 700 - 58 -
    // 12 = 630 high. The button ends at 378 + 30 = 408 and is centred on the 34 px title: 12 + (34
    // - 30) / 2 = 14.
    EXPECT_EQ (drawer.getCloseButton()->getBounds(), juce::Rectangle<int> (378, 14, 30, 30));
    EXPECT_EQ (drawer.getTitleLabel().getBounds(), juce::Rectangle<int> (12, 12, 358, 34));
    EXPECT_EQ (drawer.getPanel()->getBounds(), juce::Rectangle<int> (12, 58, 396, 630));
    EXPECT_EQ (drawer.getTitleLabel().getText(), "OPTIMIZATION DATA");
}

TEST_F (OptimizationPanelTest, ResetsClearTheirFiguresAndTheDrawerShowsCurrentValuesAtOnce)
{
    OptimizationDataPanel drawer (processor->parameters, *processor);
    auto& panel = *drawer.getPanel();
    using Row = OptimizationPanel::Row;

    processor->dropoutCount = 2;
    processor->clipCount = 1;
    processor->overrunCount = 4;
    processor->cpuLoadPeakPercent = 91.0;
    // A captured silence comes before the other conditions, so the status starts with GLITCH
    // although the block stamp below is current.
    processor->firstSilenceCaptured = true;
    processor->lastBlockMillis = juce::Time::getMillisecondCounter();
    // Has to fill the labels itself, since no messages are pumped before they are read.
    drawer.prepareToShow();
    EXPECT_EQ (panel.getValueLabel (Row::overrunsRow).getText(), "4");
    EXPECT_EQ (panel.getValueLabel (Row::peakCpuRow).getText(), "91.0%");
    EXPECT_TRUE (panel.getStatusLabel().getText().startsWith ("GLITCH Blk"));

    panel.getResetGlitchButton().triggerClick();
    panel.getResetCpuButton().triggerClick();
    // triggerClick only posts the click, so the resets have not run until the messages are
    // delivered.
    TessaryTest::flushMessages();
    // Delivering the messages took time. A new stamp keeps the refresh from reporting a stall in
    // place of the OK expected below.
    processor->lastBlockMillis = juce::Time::getMillisecondCounter();
    panel.updateMetricsDisplay();

    for (auto row : { Row::dropoutsRow, Row::spikesRow, Row::overrunsRow })
    {
        EXPECT_EQ (panel.getValueLabel (row).getText(), "0");
        // The colour has to be reset along with the text, or a zero would stay in the danger
        // colour.
        EXPECT_EQ (panel.getValueLabel (row).findColour (juce::Label::textColourId), Palette::Text::PRIMARY);
    }

    EXPECT_EQ (panel.getValueLabel (Row::peakCpuRow).getText(), "0.0%");
    // OK is possible only if the resets also cleared the captured silence, which would otherwise
    // still come first.
    EXPECT_TRUE (panel.getStatusLabel().getText().startsWith ("OK | Blk:")) << panel.getStatusLabel().getText();

    // No block for a second: the refresh records the stall for the processor.
    processor->lastBlockMillis = juce::Time::getMillisecondCounter() - 1000;
    panel.updateMetricsDisplay();
    EXPECT_TRUE (processor->audioStalled.load());
    EXPECT_TRUE (panel.getStatusLabel().getText().startsWith ("STALL! No audio for "));
}

TEST_F (OptimizationPanelTest, HiddenItKeepsOnlyTheStallAndShowsCurrentValuesWhenShown)
{
    OptimizationPanel panel (processor->parameters, *processor);
    panel.setSize (420, 600);
    panel.setVisible (false);
    using Row = OptimizationPanel::Row;

    processor->lastBlockMillis = juce::Time::getMillisecondCounter();
    // Sets the baseline. The text is read back instead of assumed, so the later comparison holds
    // whatever a hidden panel shows at this point.
    panel.updateMetricsDisplay();
    const auto shownBefore = panel.getValueLabel (Row::overrunsRow).getText();

    // Hidden: the refresh still records a stall for the processor, and rewrites nothing.
    processor->overrunCount = 6;
    processor->lastBlockMillis = juce::Time::getMillisecondCounter() - 1000;
    // Nothing calls updateMetricsDisplay here: the flag has to come from the panel's own periodic
    // refresh, which therefore must keep running while the panel is hidden.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return processor->audioStalled.load(); }, 20000));
    EXPECT_EQ (panel.getValueLabel (Row::overrunsRow).getText(), shownBefore);

    // Showing the panel must refresh it at once, as the labels are read without pumping. The 6 was
    // written while it was hidden.
    panel.setVisible (true);
    EXPECT_EQ (panel.getValueLabel (Row::overrunsRow).getText(), "6");
    EXPECT_TRUE (panel.getStatusLabel().getText().startsWith ("STALL! No audio for "));
}

TEST_F (OptimizationPanelTest, DrawerSnapshotInEveryLanguage)
{
    OptimizationDataPanel drawer (processor->parameters, *processor);
    drawer.setSize (420, 700);
    processor->lastBlockMillis = juce::Time::getMillisecondCounter();

    for (int index = 0; index < 7; ++index)
    {
        setLanguageIndex (index);
        // Called directly, so the labels are up to date without waiting for the language change to
        // arrive as a message.
        drawer.localeChanged();

        for (int row = 0; row < OptimizationPanel::numRows; ++row)
            EXPECT_FALSE (drawer.getPanel()->getNameLabel ((OptimizationPanel::Row) row).getText().isEmpty());

        // A block just now, so the status is OK however long the languages took.
        processor->lastBlockMillis = juce::Time::getMillisecondCounter();
        drawer.prepareToShow();
        const auto& status = drawer.getPanel()->getStatusLabel();
        // The ink search below looks for the success colour, so any other status would make it
        // fail for the wrong reason.
        ASSERT_TRUE (status.getText().startsWith ("OK")) << status.getText();
        const auto image = WidgetTest::render (drawer, Palette::CorePalette::DARK_BG);

        if (index <= 2)
            WidgetTest::savePng (image, "optimization-drawer-" + juce::String (index) + ".png");

        // Label bounds are relative to the panel but the image covers the whole drawer, so the
        // panel's position is added: (14, 334) becomes (26, 392). The match is loose because the
        // text is drawn in the lifted success colour, with softened edges.
        const auto statusInk = WidgetTest::findPixels (
            image, status.getBounds() + drawer.getPanel()->getPosition(),
            [] (juce::Colour c) { return WidgetTest::nearlyEqual (c, Palette::Status::SUCCESS, 60); });
        EXPECT_FALSE (statusInk.isEmpty()) << index;
    }
}
} // namespace OptimizationPanelTests
