// Layouts of the meter panels and sections as tables of size and flags, on real components.

#include "MeterTestSupport.h"

#include "support/Languages.h"
#include "ui/meters/LoudnessMeterContainer.h"
#include "ui/widgets/ToggleButtonContainer.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/meters/MeterRowWithSliders.h"
#include "ui/widgets/CaptionCheck.h"

namespace MeterLayoutTests
{
using namespace MeterTest;
using Rect = juce::Rectangle<int>;
using Column = MeterContainerWithSliders;
using Row = MeterRowWithSliders;

// Adds nothing to the base fixture; it only gives the layout tests a suite name of their own.
struct MeterLayout : MeterGuiTest
{
};

// Columns are at most 101 px wide with 6 px between them. The graph source starts 10 px in from
// the left, top and bottom, but the shared width runs to the right edge: at 250 px each column
// gets (250 - 10 - 12) / 3 = 76. The editor source has no inset, so 150 px gives (150 - 12) / 3 =
// 46. At 400 px the share would be 129, so the cap of 101 holds and the rest stays free.
TEST_F (MeterLayout, ColumnPanel)
{
    struct Case
    {
        int width, height;
        Column::Source source;
        Rect input, output, reduction, inputLock, outputLock;
    };
    // The last case is smaller than its own insets: left edges stop at the panel's width of 8 and
    // sizes at zero instead of going negative. The padlocks keep their 18 x 18 size there too, 3
    // px right of and 4 px below their column's corner.
    const Case cases[] = {
        { 335,
          370,
          Column::Source::graph,
          { 10, 10, 101, 350 },
          { 117, 10, 101, 350 },
          { 224, 10, 101, 350 },
          { 13, 14, 18, 18 },
          { 120, 14, 18, 18 } },
        // Narrower than three columns (a metering tile in the graph panel's right column): the
        // three share the width, and none is cut away.
        { 250,
          335,
          Column::Source::graph,
          { 10, 10, 76, 315 },
          { 92, 10, 76, 315 },
          { 174, 10, 76, 315 },
          { 13, 14, 18, 18 },
          { 95, 14, 18, 18 } },
        { 150,
          300,
          Column::Source::editor,
          { 0, 0, 46, 300 },
          { 52, 0, 46, 300 },
          { 104, 0, 46, 300 },
          { 3, 4, 18, 18 },
          { 55, 4, 18, 18 } },
        { 400,
          300,
          Column::Source::editor,
          { 0, 0, 101, 300 },
          { 107, 0, 101, 300 },
          { 214, 0, 101, 300 },
          { 3, 4, 18, 18 },
          { 110, 4, 18, 18 } },
        { 8,
          15,
          Column::Source::graph,
          { 8, 10, 0, 0 },
          { 8, 10, 0, 0 },
          { 8, 10, 0, 0 },
          { 11, 14, 18, 18 },
          { 11, 14, 18, 18 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.width << " x " << c.height);
        Column panel ("Meters", *processor, processor->parameters, nullptr, c.source);
        panel.setSize (c.width, c.height);
        EXPECT_EQ (panel.inputSection->getBounds(), c.input);
        EXPECT_EQ (panel.outputSection->getBounds(), c.output);
        EXPECT_EQ (panel.gainReductionSection->getBounds(), c.reduction);
        EXPECT_EQ (panel.inputLockButton->getBounds(), c.inputLock);
        EXPECT_EQ (panel.outputLockButton->getBounds(), c.outputLock);
    }
}

// However narrow the tile makes the columns, every title is read whole and the gain titles start
// right of their padlocks, in every language.
TEST_F (MeterLayout, ColumnTitlesStayWholeAndClearOfThePadlocks)
{
    for (const auto& [code, index] : TessaryTest::everyLanguage())
    {
        setLanguage (code, index);
        Column panel ("Meters", *processor, processor->parameters, nullptr, Column::Source::graph);

        // One panel is resized rather than rebuilt, which covers both columns at the 101 px cap
        // and columns squeezed to 76 px.
        for (const int width : { 335, 250 })
        {
            SCOPED_TRACE (code + " " + juce::String (width));
            panel.setSize (width, 335);

            for (auto* section :
                 { panel.inputSection.get(), panel.outputSection.get(), panel.gainReductionSection.get() })
            {
                EXPECT_TRUE (panel.getLocalBounds().contains (section->getBounds())) << section->titleLabel.getText();
                // The check answers with a text, and only an empty one passes.
                EXPECT_EQ (CaptionCheck::checkLabel (section->titleLabel), juce::String());
            }

            for (const auto& [section, lock] :
                 { std::pair { panel.inputSection.get(), panel.inputLockButton.get() },
                   std::pair { panel.outputSection.get(), panel.outputLockButton.get() } })
            {
                const auto& title = section->titleLabel;
                // The label itself may begin under the padlock; it is the text, after the label's
                // left border, that has to clear it. The section's and title's offsets are added
                // up because the padlock's right edge is in panel coordinates.
                const auto textLeft = section->getX() + title.getX() + title.getBorderSize().getLeft();
                EXPECT_GE (textLeft, lock->getRight()) << title.getText();
            }
        }
    }
}

TEST_F (MeterLayout, RowPanel)
{
    struct Case
    {
        int width;
        Row::Source source;
        Rect input, output, reduction;
    };
    // Rows have no width cap: 600 px gives (600 - 12) / 3 = 196 each, and at 601 px the odd pixel
    // goes to the last section. The graph source again insets the left, top and bottom only. At 10
    // px the gaps alone exceed the width, so all widths are zero and the third section, due at 12,
    // is held at 10.
    const Case cases[] = {
        { 600, Row::Source::editor, { 0, 0, 196, 90 }, { 202, 0, 196, 90 }, { 404, 0, 196, 90 } },
        { 601, Row::Source::editor, { 0, 0, 196, 90 }, { 202, 0, 196, 90 }, { 404, 0, 197, 90 } },
        { 610, Row::Source::graph, { 10, 10, 196, 70 }, { 212, 10, 196, 70 }, { 414, 10, 196, 70 } },
        { 10, Row::Source::editor, { 0, 0, 0, 90 }, { 6, 0, 0, 90 }, { 10, 0, 0, 90 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        Row panel ("Meters", *processor, processor->parameters, nullptr, c.source);
        panel.setSize (c.width, 90);
        EXPECT_EQ (panel.inputSection->getBounds(), c.input);
        EXPECT_EQ (panel.outputSection->getBounds(), c.output);
        EXPECT_EQ (panel.gainReductionSection->getBounds(), c.reduction);
        // The padlock hangs on the input section's corner, so it follows the graph source's inset.
        EXPECT_EQ (panel.inputLockButton->getBounds(), c.input.withSize (18, 18).translated (3, 4));
    }
}

TEST_F (MeterLayout, RowSection)
{
    Row panel ("Meters", *processor, processor->parameters, nullptr, Row::Source::editor);
    auto& section = *panel.inputSection;
    section.setSize (300, 70);

    EXPECT_EQ (section.meter.getBounds(), Rect (0, 0, 300, 70));
    // The readouts take the left 43 px and the bars the remaining 257. The bars are 20 px high
    // with 4 px between them.
    EXPECT_EQ (section.meter.leftMeterArea, Rect (43, 25, 257, 20));
    EXPECT_EQ (section.meter.rightMeterArea, Rect (43, 49, 257, 20));
    EXPECT_EQ (section.meter.leftReadoutArea, Rect (0, 25, 43, 20));
    EXPECT_EQ (section.meter.rightReadoutArea, Rect (0, 49, 43, 20));
    // The slider's vertical centre, 35 + 12 = 47, is the middle of the gap between the bars, which
    // runs from 45 to 49.
    EXPECT_EQ (section.slider->getBounds(), Rect (65, 35, 235, 24));

    // Title and value box share the title row; widths are measured in the labels' own fonts.
    const int titleWidth =
        (int) std::ceil (section.titleLabel.getFont().getStringWidthFloat (section.titleLabel.getText()));
    const int valueWidth =
        (int) std::ceil (section.valueLabel.getFont().getStringWidthFloat (section.valueLabel.getText()));
    // The title gets its text width plus 10, unless the value box needs the room. The box starts 5
    // px after the title and is 10 px wider than its text, so at the upper bound of 253 -
    // valueWidth it ends exactly at the section's right edge, 300. The lower limit keeps the title
    // from a negative width.
    const int n = juce::jlimit (0, titleWidth + 10, 300 - 32 - valueWidth - 15);
    EXPECT_EQ (section.titleLabel.getBounds(), Rect (32, 0, n, 20));
    EXPECT_EQ (section.valueLabel.getBounds(), Rect (n + 37, 0, valueWidth + 10, 20));

    // The gain-reduction section: a read-only scale where the slider would be, no value box; with
    // the dismiss arrow centred on the title row.
    auto& reduction = *panel.gainReductionSection;
    reduction.setRowDismissCallback ([] {});
    reduction.setSize (300, 70);
    EXPECT_EQ (reduction.slider->getBounds(), Rect (65, 35, 235, 24));
    EXPECT_FALSE (reduction.valueLabel.isVisible());
    EXPECT_EQ (reduction.dismissButton.getBounds(), Rect (273, -2, 24, 24));

    // A short section: the bars take what is left.
    section.setSize (120, 30);
    // The left bar keeps the 5 px between its top at 25 and the section's end at 30. The right bar
    // would start at 49, so it is held at 30 with no height.
    EXPECT_EQ (section.meter.leftMeterArea, Rect (43, 25, 77, 5));
    EXPECT_EQ (section.meter.rightMeterArea, Rect (43, 30, 77, 0));
}

TEST_F (MeterLayout, ColumnSection)
{
    Column panel ("Meters", *processor, processor->parameters, nullptr, Column::Source::editor);

    // With a slider: value box under the title, bars under it, slider between them.
    auto& input = *panel.inputSection;
    input.setSize (101, 300);
    // Heights add up from the top: title 20, value box 18, a 2 px gap, then bars from 40 down to
    // the 25 px readouts, which leaves 300 - 40 - 25 = 235.
    EXPECT_EQ (input.valueLabel.getBounds(), Rect (0, 20, 101, 18));
    EXPECT_EQ (input.meter.leftMeterArea, Rect (0, 40, 48, 235));
    EXPECT_EQ (input.meter.rightMeterArea, Rect (53, 40, 48, 235));
    EXPECT_EQ (input.meter.leftReadoutArea, Rect (0, 275, 48, 25));
    EXPECT_EQ (input.meter.rightReadoutArea, Rect (53, 275, 48, 25));
    // The slider starts 15 px below the bars' top and ends 25 px above their bottom, so its height
    // is 235 - 40 = 195.
    EXPECT_EQ (input.slider->getBounds(), Rect (40, 55, 20, 195));

    const int titleWidth = (int) std::ceil (input.titleLabel.getFont().getStringWidthFloat ("INPUT")) + 10;
    // The title is centred on the section's middle, 101 / 2 = 50 in whole pixels, with 10 px added
    // to the text width.
    EXPECT_EQ (input.titleLabel.getBounds(), Rect (50 - titleWidth / 2, 0, titleWidth, 20));

    // Without a parameter: no value box; the bars start 2 px under the title.
    auto& reduction = *panel.gainReductionSection;
    reduction.setSize (101, 300);
    EXPECT_EQ (reduction.meter.leftMeterArea, Rect (0, 22, 48, 253));
    EXPECT_EQ (reduction.slider->getBounds(), Rect (40, 37, 20, 213));

    // Narrower than two bars: the bars share it, the slider stays between them.
    reduction.setSize (40, 300);
    // The 5 px gap is kept and the other 35 px are split, with the odd pixel going to the left
    // bar: 18 and 17.
    EXPECT_EQ (reduction.meter.leftMeterArea, Rect (0, 22, 18, 253));
    EXPECT_EQ (reduction.meter.rightMeterArea, Rect (23, 22, 17, 253));
    EXPECT_EQ (reduction.slider->getBounds().getCentreX(), 20);

    // A short section gives its readouts what is left.
    reduction.setSize (101, 30);
    // The readouts come before the bars when height runs out: 30 - 22 leaves 8 px, less than a
    // readout's 25, so the bars get nothing.
    EXPECT_EQ (reduction.meter.leftMeterArea, Rect (0, 22, 48, 0));
    EXPECT_EQ (reduction.meter.leftReadoutArea, Rect (0, 22, 48, 8));

    // The row-toggle arrow sits at the right of the title row; an empty callback removes it.
    input.setRowToggleCallback ([] {});
    EXPECT_TRUE (input.arrowButton.isVisible());
    EXPECT_EQ (input.arrowButton.getBounds(), Rect (77, -2, 24, 24));
    input.setRowToggleCallback (nullptr);
    EXPECT_FALSE (input.arrowButton.isVisible());
}

TEST_F (MeterLayout, CaptionedTruePeakSections)
{
    LoudnessMeterContainer panel ("Loudness", *processor, processor->parameters, nullptr,
                                  LoudnessMeterContainer::Source::graph, false);
    auto& peak = *panel.inputPeakSection;
    peak.setSize (101, 200);

    ASSERT_NE (peak.captionLabel, nullptr);
    // The caption takes the 25 px strip at the bottom where other columns have their readouts, so
    // both readout areas must be empty and the bars end at 175.
    EXPECT_EQ (peak.captionLabel->getBounds(), Rect (0, 175, 101, 25));
    EXPECT_TRUE (peak.meter.leftReadoutArea.isEmpty());
    EXPECT_TRUE (peak.meter.rightReadoutArea.isEmpty());
    EXPECT_EQ (peak.meter.leftMeterArea, Rect (0, 22, 48, 153));
    EXPECT_EQ (peak.slider, nullptr);
}

TEST_F (MeterLayout, LoudnessSectionRows)
{
    struct Case
    {
        int height;
        int rowHeight, nameHeight, valueHeight, unitHeight, lastRowHeight;
    };
    // The title takes 20 px and a gap 2 px; a quarter of the remainder, rounded down, is the row
    // height. At 300 px, 278 / 4 gives 69 and the last row gets 278 - 3 * 69 = 71. Inside a row,
    // name and value take up to 18 and 22 px before the unit: a row of 52 leaves 12 for it, which
    // is enough, while a row of 44 leaves 4, so it is dropped.
    const Case cases[] = {
        { 98, 19, 18, 1, 0, 19 },    // short: names first, then values, then units
        { 300, 69, 18, 22, 14, 71 }, // tall: everything at its height, the last row takes the rest
        { 200, 44, 18, 22, 0, 46 },  // a unit line lower than its text is left out, not cut
        { 232, 52, 18, 22, 12, 54 }, { 10, 0, 0, 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        const auto layout = LoudnessQuadValueSection::computeLayout (101, c.height);
        EXPECT_EQ (layout.title, Rect (0, 0, 101, juce::jmin (c.height, 20)));
        for (int row = 0; row < 3; ++row)
        {
            EXPECT_EQ (layout.rows[(size_t) row].hover.getHeight(), c.rowHeight);
            EXPECT_EQ (layout.rows[(size_t) row].name.getHeight(), c.nameHeight);
            EXPECT_EQ (layout.rows[(size_t) row].value.getHeight(), c.valueHeight);
            EXPECT_EQ (layout.rows[(size_t) row].unit.getHeight(), c.unitHeight);
        }
        EXPECT_EQ (layout.rows[3].hover.getHeight(), c.lastRowHeight);
    }

    // Realised on a section: the labels sit where the layout puts them.
    LoudnessQuadValueSection section ("INPUT", {}, {}, {}, {});
    section.setSize (101, 98);
    EXPECT_EQ (section.valueLabels[1].getBounds(), Rect (0, 22 + 19 + 18, 101, 1));
    EXPECT_EQ (section.rowHoverAreas[3].getBounds(), Rect (0, 22 + 57, 101, 19));
}

TEST_F (MeterLayout, LoudnessPanel)
{
    struct Case
    {
        int width, height;
        // The first element in each case is spelled Rect (...) because a bare brace there would be
        // read as opening the array's inner storage, not a rectangle.
        std::array<Rect, 5> columns;
        Rect enable, reset;
    };
    // This panel has no inset, even for the graph source. Five columns of 101 px with 6 px gaps
    // end at 529, and the buttons follow 5 px later at 534. Columns are not shared out when space
    // is short: at 300 px the third is cut to 86 and the last two have no width. The buttons keep
    // 30 x 40, with their left edge held at the panel's width and the reset button's top at its
    // height.
    const Case cases[] = {
        { 564,
          300,
          { Rect (0, 0, 101, 300),
            { 107, 0, 101, 300 },
            { 214, 0, 101, 300 },
            { 321, 0, 101, 300 },
            { 428, 0, 101, 300 } },
          { 534, 0, 30, 40 },
          { 534, 40, 30, 40 } },
        { 300,
          300,
          { Rect (0, 0, 101, 300), { 107, 0, 101, 300 }, { 214, 0, 86, 300 }, { 300, 0, 0, 300 }, { 300, 0, 0, 300 } },
          { 300, 0, 30, 40 },
          { 300, 40, 30, 40 } },
        { 564,
          35,
          { Rect (0, 0, 101, 35), { 107, 0, 101, 35 }, { 214, 0, 101, 35 }, { 321, 0, 101, 35 }, { 428, 0, 101, 35 } },
          { 534, 0, 30, 40 },
          { 534, 35, 30, 40 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.width << " x " << c.height);
        LoudnessMeterContainer panel ("Loudness", *processor, processor->parameters, nullptr,
                                      LoudnessMeterContainer::Source::graph, false);
        panel.setSize (c.width, c.height);
        EXPECT_EQ (panel.inputSection->getBounds(), c.columns[0]);
        EXPECT_EQ (panel.inputPeakSection->getBounds(), c.columns[1]);
        EXPECT_EQ (panel.outputSection->getBounds(), c.columns[2]);
        EXPECT_EQ (panel.outputPeakSection->getBounds(), c.columns[3]);
        EXPECT_EQ (panel.deltaSection->getBounds(), c.columns[4]);
        EXPECT_EQ (panel.enableToggle->getBounds(), c.enable);
        EXPECT_EQ (panel.resetButton->getBounds(), c.reset);
    }
}
} // namespace MeterLayoutTests
