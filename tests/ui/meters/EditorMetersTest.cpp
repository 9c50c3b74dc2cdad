// The editor's two meter panels: where the editor puts them, which one it ticks, and the layout
// buttons that switch between them.

#include "support/Languages.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/EditorSizeRules.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/meters/MeterRowWithSliders.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/CaptionCheck.h"

#include <cmath>

namespace
{
struct EditorMeters : EditorTest::EditorGuiTest
{
    void SetUp() override
    {
        EditorGuiTest::SetUp();
        openEditor();
        editor->setSize (1200, 800);
    }

    // Feeds a half-scale sine through the processor, as the audio device would.
    void playBlocks (int count)
    {
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        for (int b = 0; b < count; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    block.setSample (c, i, 0.5f * std::sin (0.05f * (float) (phase + i)));
            phase += 512;
            processor->processBlock (block, midi);
        }
    }

    static bool sectionsActive (MeterContainerWithSliders& panel)
    {
        return panel.meteringActive && panel.inputSection->meteringActive && panel.outputSection->meteringActive
               && panel.gainReductionSection->meteringActive;
    }

    static bool sectionsActive (MeterRowWithSliders& panel)
    {
        return panel.meteringActive && panel.inputSection->meteringActive && panel.outputSection->meteringActive
               && panel.gainReductionSection->meteringActive;
    }

    int phase = 0;
};

TEST_F (EditorMeters, TheRowStripShowsFirstAndTheArrowsSwitchBetweenTheLayouts)
{
    auto& e = mainEditor();
    auto& row = *e.getMeterRow();
    auto& column = *e.getMeterContainer();

    EXPECT_EQ (processor->registeredMeterRow, &row);
    EXPECT_EQ (processor->registeredMeterContainer, &column);
    EXPECT_TRUE (e.isUsingRowMeters());
    EXPECT_TRUE (row.isVisible());
    EXPECT_EQ (row.getBounds(), e.getLastLayout().rowMeters);
    EXPECT_FALSE (column.isVisible());
    EXPECT_TRUE (sectionsActive (row));
    EXPECT_FALSE (column.meteringActive);

    // The row's arrow sits on its gain-reduction section; the column's on its gain-reduction section.
    ASSERT_TRUE (row.gainReductionSection->showDismissButton);
    row.gainReductionSection->dismissButton.getButton().triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_FALSE (e.isUsingRowMeters());
    EXPECT_FALSE (row.isVisible());
    EXPECT_TRUE (column.isVisible());
    EXPECT_EQ (column.getBounds(), e.getLastLayout().columnMeters);
    EXPECT_EQ (column.getBounds().getWidth(), 315);
    EXPECT_TRUE (sectionsActive (column));
    EXPECT_FALSE (row.meteringActive || row.inputSection->meteringActive);

    ASSERT_TRUE (column.gainReductionSection->hasRowToggle);
    column.gainReductionSection->arrowButton.getButton().triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_TRUE (e.isUsingRowMeters());
    EXPECT_TRUE (row.isVisible());

    // Meters switched off: neither shows nor is ticked.
    e.setMeterContainerVisible (false);
    EXPECT_FALSE (row.isVisible() || column.isVisible());
    EXPECT_FALSE (row.meteringActive || column.meteringActive);
}

TEST_F (EditorMeters, TheEditorTicksOnlyTheMetersItShows)
{
    auto& e = mainEditor();
    auto& row = *e.getMeterRow();
    auto& column = *e.getMeterContainer();

    const auto rowInput = [&row] { return row.levels.getValue (MeterLevelSource::inputPeakLeft); };
    const auto columnInput = [&column] { return column.levels.getValue (MeterLevelSource::inputPeakLeft); };

    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&]
        {
            playBlocks (2);
            return rowInput() > -10.0f;
        },
        5000));
    EXPECT_EQ (columnInput(), -100.0f) << "the hidden column is not ticked";

    e.toggleMeterLayout();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&]
        {
            playBlocks (2);
            return columnInput() > -10.0f;
        },
        5000));
}

TEST_F (EditorMeters, TheMinimumSizeMakesRoomForTheRowStrip)
{
    EditorSizeRules::MainViewParts parts;
    parts.topBar = true;
    parts.bottomBar = true;
    parts.rowMetersShown = true;
    const auto expected = EditorSizeRules::mainViewMinimum (parts);
    auto* constrainer = mainEditor().getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), expected.width);
    EXPECT_EQ (constrainer->getMinimumHeight(), expected.height);
}
// The row's gain-reduction title never runs under its arrow back to the columns: from the
// editor's minimum width up, across the main area or in the right column (SPLIT) at its widest
// and its narrowest, in every language. Where the title does not fit it gives way to the columns'
// short one, and where that does not fit either to none; whatever shows is drawn whole.
TEST_F (EditorMeters, TheReductionTitleKeepsClearOfItsArrowInEveryLanguage)
{
    auto& e = mainEditor();
    const auto minimumWidth = editor->getConstrainer()->getMinimumWidth();

    const struct
    {
        const char* name;
        bool split;
        int dividerDrag; ///< to the right narrows the column
    } layouts[] = { { "main area", false, 0 }, { "widest column", true, -4000 }, { "narrowest column", true, 4000 } };

    for (const auto& language : TessaryTest::everyLanguage())
    {
        TessaryTest::selectLanguage (processor->parameters, language);
        TessaryTest::pumpMessages (10);
        auto& reduction = *e.getMeterRow()->gainReductionSection;
        const auto full =
            LocaleStrings::getLocalizedText (LocaleStrings::metercontainer_gain_reduction, processor->parameters);
        const auto shortForm = LocaleStrings::getLocalizedText (LocaleStrings::waveformcontainer_gain_reduction_short,
                                                                processor->parameters);

        for (const auto& layout : layouts)
            for (const int width : { minimumWidth, 960, 1100, 1400, 2000 })
            {
                SCOPED_TRACE (testing::Message() << language.code << " at " << width << ", " << layout.name);
                editor->setSize (width, 800);
                e.setRightColumnOpen (layout.split);
                e.startDividerDrag();
                e.dragDivider (layout.dividerDrag);
                e.endDividerDrag();
                TessaryTest::pumpMessages (5);
                ASSERT_TRUE (e.getMeterRow()->isVisible());
                ASSERT_TRUE (reduction.dismissButton.isVisible());

                const auto& title = reduction.titleLabel;
                const auto text = title.getText();
                EXPECT_LE (title.getRight(), reduction.dismissButton.getX())
                    << text << " " << title.getBounds().toString() << " in " << reduction.getBounds().toString();
                EXPECT_EQ (CaptionCheck::checkLabel (reduction.titleLabel), juce::String()) << text;
                EXPECT_TRUE (text == full || text == shortForm || text.isEmpty()) << text;

                // Across the main area and in the widest column of a wide editor the whole title
                // has room in every language; the short one has room in any column but the
                // narrowest.
                if (! layout.split || (width >= 2000 && layout.dividerDrag < 0))
                {
                    EXPECT_EQ (text, full);
                }
                else if (layout.dividerDrag < 0)
                {
                    EXPECT_NE (text, juce::String());
                }
            }
    }

    e.setRightColumnOpen (false);
    LocaleManager::getInstance().loadLocale ("en");
}
} // namespace
