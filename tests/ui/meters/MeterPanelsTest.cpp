// Behaviour of the meter panels on real components: ticking, the processor's reset, typed gains,
// the value box's text gate, languages and themes.

#include "MeterTestSupport.h"

#include "support/SimulatedDisplay.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/meters/MeterGainText.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/meters/MeterRowWithSliders.h"

namespace MeterPanelsTests
{
using namespace MeterTest;
using Column = MeterContainerWithSliders;
using Row = MeterRowWithSliders;

// The tests stand in for the audio side here: they write straight into the processor's level ring,
// so no audio block has to run before the panels have something to drain.
struct MeterPanels : MeterGuiTest
{
    // Levels are linear gains, not decibels: 0.5 reaches a panel as 20 * log10 (0.5) = -6.02 dB
    // and 1.0 as 0 dB. Left and right get the same value, so a test can tell input from output but
    // not one channel from the other.
    void writeLevels (float input, float output, int count)
    {
        LevelFifoEntry entry;
        entry.inputLeft = entry.inputRight = input;
        entry.outputLeft = entry.outputRight = output;
        for (int i = 0; i < count; ++i)
            processor->levelFifo.write (entry);
    }
};

TEST_F (MeterPanels, EachPanelReadsTheRingThroughItsOwnCursorAndTheEditorsRegister)
{
    {
        Column column ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);
        Row row ("Meters", *processor, processor->parameters, nullptr, Row::Source::editor);
        // Built last on purpose: a graph tile must not take the registered slot from the editor's
        // column, which the next check would show.
        Column tile ("Meters", *processor, processor->parameters, nullptr, Column::Source::graph);
        EXPECT_EQ (processor->registeredMeterContainer, &column);
        EXPECT_EQ (processor->registeredMeterRow, &row);
        EXPECT_FALSE (column.isTimerRunning()) << "the editor ticks its own panels";
        EXPECT_TRUE (tile.isTimerRunning());

        writeLevels (0.5f, 0.25f, 100);
        // Nothing pumps the message loop in this test, so panels drain only where it calls them.
        // The two levels differ, so swapped input and output would fail: 0.25 gives -12.04 dB.
        column.updateMeterValuesFromSource();
        EXPECT_NEAR (column.levels.getValue (MeterLevelSource::inputPeakLeft), -6.02f, 0.01f);
        EXPECT_NEAR (column.levels.getValue (MeterLevelSource::outputPeakRight), -12.04f, 0.01f);

        // The row has a cursor of its own and still finds every entry.
        row.updateMeterValuesFromSource();
        // The column has already drained these 100 entries. With a shared cursor the row would
        // find none.
        EXPECT_EQ (row.levels.getLastDrainCount(), 100);
        // Neither editor panel moved the tile's cursor, and the tile's own timer cannot fire until
        // messages are dispatched.
        EXPECT_EQ (processor->levelFifo.getCursor (LevelFifoCursor::METER_GRAPH), 0);

        // While the engine's snapshot slot for the editor is ready, it is copied instead.
        auto& slot = processor->visualizationEngine->sharedData->meterSnapshots[1];
        // The value goes in before the flag is raised, so a ready slot already holds its data. -3
        // dB is a level that the ring entries cannot produce: a drain of the ten full-scale ones
        // would give 0 dB.
        slot.values[0].store (-3.0f);
        slot.ready.store (true);
        writeLevels (1.0f, 1.0f, 10);
        column.updateMeterValuesFromSource();
        EXPECT_EQ (column.levels.getValue (0), -3.0f);
        EXPECT_EQ (column.levels.getLastDrainCount(), 100) << "no drain on the snapshot path";
        slot.ready.store (false);
    }

    // Leaving the scope destroyed the panels. Their registration has to go with them, or the
    // processor would keep pointers to dead components.
    EXPECT_EQ (processor->registeredMeterContainer, nullptr);
    EXPECT_EQ (processor->registeredMeterRow, nullptr);
}

TEST_F (MeterPanels, TheProcessorsResetReachesRegisteredPanelsThatAreShown)
{
    // On the heap, so that the test can delete the column while a reset is still waiting in the
    // message queue.
    auto column =
        std::make_unique<Column> ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);
    Row row ("Meters", *processor, processor->parameters, nullptr, Row::Source::editor);
    parent.addAndMakeVisible (*column);

    // -5 is neither of the values a reset writes, -100 for levels and 0 for gain reduction, so a
    // reset and an untouched value cannot be confused.
    for (auto* levels : { &column->levels, &row.levels })
        for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
            levels->setValue (i, -5.0f);

    // The column has a parent and is reset; the row has none and keeps its values.
    processor->resetUIMeteringState();
    // The reset is posted to the message loop rather than done within the call, so the values
    // change only once messages are pumped.
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (column->levels.getValue (MeterLevelSource::inputRmsLeft), -100.0f);
    EXPECT_EQ (column->levels.getValue (MeterLevelSource::reductionMeanLeft), 0.0f);
    EXPECT_EQ (row.levels.getValue (MeterLevelSource::inputRmsLeft), -5.0f);

    // A reset posted for a panel deleted before it runs does nothing.
    processor->resetUIMeteringState();
    // Deleted between the post and the pump, the order that matters here. There is no value left
    // to compare afterwards: getting past the pump without a crash is the result.
    column.reset();
    TessaryTest::pumpMessages (20);
    SUCCEED();
}

TEST_F (MeterPanels, TheTileTicksItselfOnlyWhileMeteringIsActive)
{
    Column tile ("Meters", *processor, processor->parameters, nullptr, Column::Source::graph);
    tile.setSize (335, 370);
    writeLevels (0.5f, 0.5f, 50);

    // The callback is called by hand, so the outcome does not depend on when a real timer would
    // fire. An inactive tile leaves all 50 entries unread.
    tile.meteringActive = false;
    tile.timerCallback();
    EXPECT_EQ (processor->levelFifo.getNumAvailable (LevelFifoCursor::METER_GRAPH), 50);

    // One active tick empties the backlog at once, not one entry per tick.
    tile.meteringActive = true;
    tile.timerCallback();
    EXPECT_EQ (processor->levelFifo.getNumAvailable (LevelFifoCursor::METER_GRAPH), 0);
    EXPECT_NEAR (tile.levels.getValue (0), -6.02f, 0.01f);
}

TEST_F (MeterPanels, ATilesBarFallsOnTheWallClockAtAnyDisplayRate)
{
    // The tile's 16 ms timer, served by displays of every rate: after full scale, 400 ms of silence
    // take the bar as far down at 30 Hz as at 144 Hz, within the steps of the two ticks (about 1 dB
    // each there) that a slow display's half-frame look-ahead shifts at either end.
    float atFastestDisplay = 0.0f;

    // 144 Hz has to come first: its row stores the level that the other rows are compared with.
    for (const auto refreshHz : { 144.0, 60.0, 50.0, 30.0 })
    {
        SCOPED_TRACE (juce::String (refreshHz) + " Hz");
        // Declared before the tile, so the tile and its timer are destroyed while the simulated
        // display still exists.
        TessaryTest::SimulatedDisplay display (refreshHz);
        Column tile ("Meters", *processor, processor->parameters, nullptr, Column::Source::graph);
        tile.setSize (335, 370);
        const auto& bar = tile.inputSection->meter.leftChannel.layers[0];

        // Bounded by elapsed time, not by a number of blanks: a blank is about 7 ms at 144 Hz but
        // 33 ms at 30 Hz, and each row needs the same time at full scale.
        while (display.getElapsedMs() < 100.0)
        {
            writeLevels (1.0f, 1.0f, 48);
            display.blank();
        }
        // The fall has to start near 0 dB in each row, otherwise the levels compared after the
        // silence would say nothing about the rate of fall.
        ASSERT_GT (bar.displayLevel, -0.5f);

        display.runFor (display.getElapsedMs() + 400.0);
        if (refreshHz == 144.0)
            atFastestDisplay = bar.displayLevel;
        else
            EXPECT_NEAR (bar.displayLevel, atFastestDisplay, 3.0f);
    }

    // Without this bound the rows could agree simply because no bar had fallen.
    EXPECT_LT (atFastestDisplay, -80.0f);
}

TEST_F (MeterPanels, TypedGainsSetTheParameterAndJunkPutsTheShownValueBack)
{
    Column column ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);
    Row row ("Meters", *processor, processor->parameters, nullptr, Row::Source::editor);
    parent.addAndMakeVisible (column);
    column.setSize (335, 370);
    parent.addAndMakeVisible (row);
    row.setBounds (0, 400, 600, 90);

    // The cases run in order on one parameter, and junk is expected to keep the gain left by the
    // case before it. Reordering them changes the expected values.
    struct Case
    {
        const char* typed;
        float expectedGain;
    };
    // "-3,5" shows that a comma works as the decimal separator, and "100" is limited to 20. The
    // five entries after it hold no number and stay at 20. "3-" still reads as 3, which "-." and
    // "." then keep.
    const Case cases[] = {
        { "-3,5", -3.5f }, { "100", 20.0f }, { "--", 20.0f }, { "-", 20.0f }, { "+.", 20.0f },
        { "", 20.0f },     { "3-", 3.0f },   { "-.", 3.0f },  { ".", 3.0f },  { "-12.25", -12.25f }
    };

    // One box from each panel, on different parameters, so both panels and both gains are covered
    // without running each combination.
    const std::pair<juce::Label*, const char*> boxes[] = { { &column.inputSection->valueLabel, "input" },
                                                           { &row.outputSection->valueLabel, "output" } };
    for (const auto& [label, id] : boxes)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << id << " \"" << c.typed << "\"");
            label->showEditor();
            auto* editor = label->getCurrentTextEditor();
            ASSERT_NE (editor, nullptr);
            // The false suppresses the editor's change message, so the text is judged only when
            // the editor closes.
            editor->setText (c.typed, false);
            // False means that the typed text is kept, so closing commits it as Return would. True
            // would discard it and test nothing.
            label->hideEditor (false);

            EXPECT_NEAR (parameterValue (id), c.expectedGain, 1.0e-4f);
            // The label is compared with the parameter, not with the typed text: after "--" it has
            // to show the formatted 20 again.
            EXPECT_EQ (label->getText(), MeterGainText::formatOneDecimal (parameterValue (id)));
        }
}

TEST_F (MeterPanels, TheValueBoxFollowsTheParameterAtMostEveryTenthOfASecondUnlessForced)
{
    Column column ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);
    auto& section = *column.inputSection;
    // A clock moved by hand replaces real waiting. The forced update at 1000 starts the 100 ms
    // interval that the next checks measure.
    juce::uint32 now = 1000;
    section.setClockForTesting ([&now] { return now; });
    section.updateValueDisplay (true);

    section.slider->getValueObject() = -2.0; // as automation reaching the slider, without its callback
    section.updateValueDisplay (false);
    EXPECT_EQ (section.valueLabel.getText(), "0.0") << "within 100 ms of the forced update";

    // 1100 - 1000 is exactly 100, so the limit is inclusive: an update is due at 100 ms, not only
    // after it.
    now += 100;
    section.updateValueDisplay (false);
    EXPECT_EQ (section.valueLabel.getText(), "-2.0");

    // While the user types, nothing overwrites the editor.
    section.valueLabel.showEditor();
    section.valueLabel.getCurrentTextEditor()->setText ("4", false);
    // The synchronous notification runs the slider's listeners before the next line, so the editor
    // is checked after the change has been handled.
    section.slider->setValue (-1.0, juce::sendNotificationSync);
    EXPECT_EQ (section.valueLabel.getCurrentTextEditor()->getText(), "4");
    // True discards the "4", so it never becomes a gain.
    section.valueLabel.hideEditor (true);
}

TEST_F (MeterPanels, ALanguageSwitchRetitlesEverySectionOfBothPanels)
{
    Column column ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);
    Row row ("Meters", *processor, processor->parameters, nullptr, Row::Source::editor);
    column.setSize (335, 370);
    row.setSize (600, 90);

    // The two gain reduction titles come from different tables, a short one for the column and a
    // full one for the row, so they cannot share one expectation.
    const auto expectTitles = [&] (int language)
    {
        using namespace LocaleStrings;
        const auto text = [language] (const char* const* table) { return getLocalizedText (table, language); };
        EXPECT_EQ (column.inputSection->titleLabel.getText(), text (metercontainer_input));
        EXPECT_EQ (column.outputSection->titleLabel.getText(), text (metercontainer_output));
        EXPECT_EQ (column.gainReductionSection->titleLabel.getText(), text (waveformcontainer_gain_reduction_short));
        EXPECT_EQ (row.inputSection->titleLabel.getText(), text (metercontainer_input));
        EXPECT_EQ (row.outputSection->titleLabel.getText(), text (metercontainer_output));
        EXPECT_EQ (row.gainReductionSection->titleLabel.getText(), text (metercontainer_gain_reduction));
        EXPECT_EQ (column.inputSection->slider->getTooltip(),
                   TooltipStrings::getTooltipText (TooltipStrings::meter_input, language));
        EXPECT_EQ (row.outputSection->slider->getTooltip(),
                   TooltipStrings::getTooltipText (TooltipStrings::meter_output, language));
        EXPECT_EQ (column.gainReductionSection->slider->getTooltip(), "") << "the read-only scale has no tooltip";
    };

    expectTitles (0);
    setLanguage ("jp", 2);
    expectTitles (2);
    // A literal, because the lambda takes its expectations from the same tables as the panels and
    // would also pass if both got the wrong language.
    EXPECT_EQ (row.gainReductionSection->titleLabel.getText(), juce::String::fromUTF8 ("ゲインリダクション"));

    // The row's title box was laid out again for the longer text.
    const auto& title = row.gainReductionSection->titleLabel;
    EXPECT_EQ (title.getWidth(), (int) std::ceil (title.getFont().getStringWidthFloat (title.getText())) + 10);

    // The lock tooltips stay as they are.
    EXPECT_EQ (column.inputLockButton->getTooltip(), "Lock Input Gain during preset loading");
    // A second switch, this time away from a language other than English.
    setLanguage ("ru", 1);
    expectTitles (1);
}

TEST_F (MeterPanels, AThemeChangeReachesEverySection)
{
    Column column ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);
    Row row ("Meters", *processor, processor->parameters, nullptr, Row::Source::editor);

    setTheme (Theme::FactoryThemePresets::get (7));
    // Copied after the switch, so the sections are compared with the colours in force under the
    // new theme.
    const auto primary = TemplateConstantsV2::Text::PRIMARY;
    const auto thumb = TemplateConstantsV2::Meter::SLIDER_THUMB;

    for (auto* section : { column.inputSection.get(), column.outputSection.get(), column.gainReductionSection.get() })
    {
        EXPECT_EQ (section->titleLabel.findColour (juce::Label::textColourId), primary);
        EXPECT_EQ (section->slider->findColour (juce::Slider::thumbColourId), thumb);
    }
    for (auto* section : { row.inputSection.get(), row.outputSection.get(), row.gainReductionSection.get() })
    {
        EXPECT_EQ (section->titleLabel.findColour (juce::Label::textColourId), primary);
        EXPECT_EQ (section->slider->findColour (juce::Slider::thumbColourId), thumb);
    }
}

TEST_F (MeterPanels, TheLayoutArrowsCallTheEditorsSwitch)
{
    Column column ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);
    Row row ("Meters", *processor, processor->parameters, nullptr, Row::Source::editor);
    int toRow = 0, toColumn = 0;
    column.gainReductionSection->setRowToggleCallback ([&] { ++toRow; });
    row.gainReductionSection->setRowDismissCallback ([&] { ++toColumn; });

    column.gainReductionSection->arrowButton.getButton().triggerClick();
    row.gainReductionSection->dismissButton.getButton().triggerClick();
    // triggerClick only posts the click, so the counters stay at 0 until the messages are pumped.
    // Expecting exactly 1 also catches a callback that fires twice.
    TessaryTest::pumpMessages (10);
    EXPECT_EQ (toRow, 1);
    EXPECT_EQ (toColumn, 1);
}

TEST_F (MeterPanels, TheLocksOnlyFollowTheirParameters)
{
    Column column ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);
    // Kept to show that locking leaves the gain where it was. The lock concerns preset loading, as
    // its tooltip says, so the slider also has to stay enabled.
    const double gainBefore = column.inputSection->slider->getValue();

    column.inputLockButton->getToggle().triggerClick();
    TessaryTest::pumpMessages (10);
    EXPECT_EQ (parameterValue ("input_lock"), 1.0f);
    EXPECT_EQ (parameterValue ("output_lock"), 0.0f);
    EXPECT_EQ (column.inputSection->slider->getValue(), gainBefore);
    EXPECT_TRUE (column.inputSection->slider->isEnabled());
}
} // namespace MeterPanelsTests
