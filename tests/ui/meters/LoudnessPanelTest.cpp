// The loudness panel on real components: ticking from the published values, freezing, reset,
// the text gate of its value columns and its languages.

#include "MeterTestSupport.h"

#include "support/ImageDifference.h"
#include "support/SimulatedDisplay.h"

#include "theme/FactoryThemePresets.h"
#include "ui/meters/LoudnessMeterContainer.h"
#include "ui/widgets/ToggleButtonContainer.h"

#include <algorithm>

namespace LoudnessPanelTests
{
using namespace MeterTest;
using namespace PublishedLoudness;

struct LoudnessPanel : MeterGuiTest
{
    void SetUp() override
    {
        MeterGuiTest::SetUp();
        setParameter ("loudnessMeterEnabled", 1.0f);
        panel = std::make_unique<LoudnessMeterContainer> ("Loudness", *processor, processor->parameters, nullptr,
                                                          LoudnessMeterContainer::Source::graph, false);
        panel->setSize (564, 300);
        parent.addAndMakeVisible (*panel);
        for (auto* section : { panel->inputSection.get(), panel->outputSection.get(), panel->deltaSection.get() })
            section->setClockForTesting ([this] { return now; });
    }

    void TearDown() override
    {
        panel.reset();
        MeterGuiTest::TearDown();
    }

    void publish (std::array<float, NUM_VALUES> values)
    {
        for (int i = 0; i < NUM_VALUES; ++i)
            processor->publishedLoudness[(size_t) i].store (values[(size_t) i]);
    }

    // One panel tick, 100 ms after the last, so the texts may change.
    void tick()
    {
        now += 100;
        panel->timerCallback();
    }

    juce::StringArray texts (const LoudnessQuadValueSection& section) const
    {
        juce::StringArray result;
        for (const auto& label : section.valueLabels)
            result.add (label.getText());
        return result;
    }

    juce::uint32 now = 1000;
    std::unique_ptr<LoudnessMeterContainer> panel;
};

TEST_F (LoudnessPanel, StartsAtRestThenGlidesToThePublishedValuesInSixTicks)
{
    setAllToNone (processor->publishedLoudness);
    EXPECT_EQ (texts (*panel->inputSection), juce::StringArray ({ "---", "---", "---", "0.0" }))
        << "the sections' own first texts";

    publish ({ -23, -24, -25, 6, -1, -2, -14, -15, -16, 4, 0.5f, -0.5f });
    tick();
    EXPECT_EQ (texts (*panel->inputSection), juce::StringArray ({ "-53.8", "-54.0", "-54.2", "1.0" }));
    EXPECT_EQ (texts (*panel->deltaSection), juce::StringArray ({ "1.5", "1.5", "1.5", "-0.3" }));

    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ (texts (*panel->inputSection), juce::StringArray ({ "-23.0", "-24.0", "-25.0", "6.0" }));
    EXPECT_EQ (texts (*panel->outputSection), juce::StringArray ({ "-14.0", "-15.0", "-16.0", "4.0" }));
    EXPECT_EQ (texts (*panel->deltaSection), juce::StringArray ({ "9.0", "9.0", "9.0", "-2.0" }));
    EXPECT_FLOAT_EQ (panel->model.getValue (output (TRUE_PEAK_LEFT)), 0.5f);

    // Nothing measured: dashes once the glide has passed -99, but no difference is no difference.
    setAllToNone (processor->publishedLoudness);
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ (texts (*panel->inputSection), juce::StringArray ({ "---", "---", "---", "0.0" }));
    EXPECT_EQ (texts (*panel->deltaSection), juce::StringArray ({ "0.0", "0.0", "0.0", "0.0" }));
}

TEST_F (LoudnessPanel, AGlideTakesSixTicksOfWallTimeAtAnyDisplayRate)
{
    // 96 ms whatever the display's rate: a display slower than the panel's 16 ms timer serves it
    // less often, each callback standing for the ticks that fell due.
    publish ({ -23, -24, -25, 6, -1, -2, -14, -15, -16, 4, 0.5f, -0.5f });

    for (const auto refreshHz : { 30.0, 50.0, 60.0, 144.0 })
    {
        SCOPED_TRACE (juce::String (refreshHz) + " Hz");
        panel->model.reset();
        TessaryTest::SimulatedDisplay display (refreshHz);
        panel->startTimer (LoudnessMeterContainer::TICK_MS);

        display.runFor (50.0);
        EXPECT_GT (panel->model.getValue (0), -60.0f);
        EXPECT_LT (panel->model.getValue (0), -23.5f) << "still gliding";

        display.runFor (100.0);
        EXPECT_FLOAT_EQ (panel->model.getValue (0), -23.0f);
    }
}

TEST_F (LoudnessPanel, ANanReadingShowsTheRestingLoudness)
{
    publish ({ std::nanf (""), -30, -30, 1, -3, -3, -30, -30, -30, 1, -3, -3 });
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ (panel->inputSection->valueLabels[0].getText(), "-60.0");
}

TEST_F (LoudnessPanel, SwitchedOffItFreezesAndResumesFromTheFrozenValues)
{
    publish ({ -20, -20, -20, 3, -1, -1, -20, -20, -20, 3, -1, -1 });
    for (int i = 0; i < 3; ++i)
        tick();
    const float frozen = panel->model.getValue (0);
    ASSERT_GT (frozen, -60.0f);

    setParameter ("loudnessMeterEnabled", 0.0f);
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ (panel->model.getValue (0), frozen);

    // A reset while off shows the resting values until metering is on again.
    panel->resetButton->getButton().triggerClick();
    TessaryTest::pumpMessages (10);
    EXPECT_TRUE (processor->loudnessResetRequested.load()) << "the processor was asked";
    EXPECT_FALSE (panel->resetButton->getButton().getToggleState()) << "the button never stays lit";
    tick();
    EXPECT_EQ (texts (*panel->inputSection), juce::StringArray ({ "-60.0", "-60.0", "-60.0", "0.0" }));
    EXPECT_EQ (panel->model.getValue (output (TRUE_PEAK_RIGHT)), -100.0f);

    setParameter ("loudnessMeterEnabled", 1.0f);
    tick();
    EXPECT_FLOAT_EQ (panel->model.getValue (0), -60.0f + 40.0f / 6.0f);
}

TEST_F (LoudnessPanel, ValueTextsChangeAtMostEveryTenthOfASecondAndNotWithoutAParent)
{
    publish ({ -20, -20, -20, 3, -1, -1, -20, -20, -20, 3, -1, -1 });
    tick();
    const auto first = texts (*panel->inputSection);

    now += 50;
    panel->timerCallback();
    EXPECT_EQ (texts (*panel->inputSection), first) << "50 ms later";
    now += 50;
    panel->timerCallback();
    EXPECT_NE (texts (*panel->inputSection), first);

    LoudnessQuadValueSection orphan ("INPUT", [] { return -10.0f; }, {}, {}, {});
    orphan.updateValueDisplay();
    EXPECT_EQ (orphan.valueLabels[0].getText(), "---") << "never read without a parent";
}

TEST_F (LoudnessPanel, HidingStopsTheTickAndShowingRestartsIt)
{
    EXPECT_TRUE (panel->isTimerRunning());
    panel->setVisible (false);
    EXPECT_FALSE (panel->isTimerRunning());
    panel->setVisible (true);
    EXPECT_TRUE (panel->isTimerRunning());
}

TEST_F (LoudnessPanel, ALanguageSwitchRetitlesColumnsRowsAndCaptions)
{
    setLanguage ("jp", 2);
    auto& locale = LocaleManager::getInstance();
    EXPECT_EQ (panel->inputSection->titleLabel.getText(), locale.getString ("loudnessmeter_input"));
    EXPECT_EQ (panel->outputPeakSection->titleLabel.getText(), locale.getString ("loudnessmeter_output"));
    EXPECT_EQ (panel->deltaSection->titleLabel.getText(), locale.getString ("loudnessmeter_delta"));
    EXPECT_EQ (panel->inputSection->nameLabels[0].getText(), locale.getString ("loudnessmeter_momentary"));
    EXPECT_EQ (panel->inputPeakSection->captionLabel->getText(), locale.getString ("loudnessmeter_true_peak"));
    EXPECT_EQ (panel->deltaSection->titleLabel.getText(), juce::String::fromUTF8 ("差分"));

    // The tooltips of the rows stay.
    auto& hoverLabel = const_cast<juce::Label&> (panel->inputSection->rowHoverAreas[2].getLabel());
    EXPECT_EQ (hoverLabel.getTooltip(), "Integrated loudness (gated) since last reset");
}

// The value columns are kept as images between paints: what the panel shows from them must be
// what it shows when they are painted afresh, after a text change and after a theme change.
TEST_F (LoudnessPanel, KeptColumnImagesShowWhatAFreshPaintShows)
{
    const auto sections = { panel->inputSection.get(), panel->outputSection.get(), panel->deltaSection.get() };
    const auto largestDifference = [&]
    {
        const auto kept = render (*panel, juce::Colours::darkslategrey);
        for (auto* section : sections)
            section->setBufferedToImage (false);
        const auto fresh = render (*panel, juce::Colours::darkslategrey);
        for (auto* section : sections)
            section->setBufferedToImage (true);
        (void) render (*panel); // the images filled again before anything changes

        // Only the columns: each paint of the peak bars is a step of their ballistics.
        int largest = 0;
        for (auto* section : sections)
        {
            const auto area = section->getBounds();
            largest = std::max (
                largest,
                TessaryTest::compareImages (kept.getClippedImage (area), fresh.getClippedImage (area)).largest);
        }
        return largest;
    };

    // The card, its border and the texts are composed in the image first, so their overlaps may
    // round apart by a step; nothing may be stale.
    constexpr int ROUNDING = 2;
    (void) render (*panel);
    EXPECT_LE (largestDifference(), ROUNDING);

    publish ({ -23, -24, -25, 6, -1.5f, -2, -14, -15, -16, 4, 0.5f, -0.5f });
    for (int i = 0; i < 8; ++i)
        tick();
    EXPECT_EQ (texts (*panel->inputSection)[0], "-23.0");
    EXPECT_LE (largestDifference(), ROUNDING);

    setTheme (Theme::FactoryThemePresets::get (7));
    EXPECT_LE (largestDifference(), ROUNDING);
}
} // namespace LoudnessPanelTests
