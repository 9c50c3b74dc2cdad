/*
 * Checks a container that insets a table, draws a gradient border round it and styles its header
 * and scroll bar through its own look-and-feel. Layout and ownership are checked on the component
 * tree. The drawing is checked by rendering into transparent images, either through the whole
 * container or by calling one look-and-feel method directly, and then sampling pixels at positions
 * worked out from the layout. No window is opened, so each test is independent of the screen.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/StylizedTableContainer.h"

#include <gtest/gtest.h>

namespace StylizedTableContainerTests
{
namespace T = TemplateConstantsV2;

/** Fifty rows of two columns. */
struct Rows final : juce::TableListBoxModel
{
    int getNumRows() override { return 50; }
    // Paints nothing, so a pixel beside the cells shows the background behind the rows, which the
    // paint test samples.
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool) override
    {
        g.setColour (juce::Colours::white);
        g.drawText ("Row " + juce::String (row) + "/" + juce::String (column), 0, 0, width, height,
                    juce::Justification::centredLeft);
    }
};

// The table keeps a pointer to the model, so the rows must outlive it; the fixture owns them, and
// each container is a local of its test. The columns add up to 320, less than the 392 a
// default-sized container gives the table, which leaves a strip without text on the right. Column
// ids start at 1 because JUCE does not allow 0.
std::unique_ptr<juce::TableListBox> makeTable (Rows& rows)
{
    auto table = std::make_unique<juce::TableListBox> ("Presets", &rows);
    table->getHeader().addColumn ("Name", 1, 200);
    table->getHeader().addColumn ("Type", 2, 120);
    return table;
}

class StylizedTable : public TessaryTest::ThemedWidgetTest
{
protected:
    Rows rows;
};

TEST_F (StylizedTable, InsetsTheTableAndReplacesIt)
{
    StylizedTableContainer container;
    EXPECT_EQ (container.getBounds(), juce::Rectangle<int> (0, 0, 400, 300));
    container.setTableListBox (makeTable (rows));
    // An inset of 4 on each side: 400 - 8 = 392 and 300 - 8 = 292.
    EXPECT_EQ (container.getTableListBox()->getBounds(), juce::Rectangle<int> (4, 4, 392, 292));
    EXPECT_EQ (&container.getTableListBox()->getLookAndFeel(), &container.getTableLookAndFeel());

    // The two insets need 8 pixels, so at 7 the table must end up empty rather than with a
    // negative size.
    container.setSize (7, 7);
    EXPECT_TRUE (container.getTableListBox()->getBounds().isEmpty());

    // A SafePointer turns null when its component is deleted. Comparing raw addresses would prove
    // nothing, since the new table could be allocated where the old one was.
    juce::Component::SafePointer<juce::TableListBox> first (container.getTableListBox());
    container.setTableListBox (makeTable (rows));
    EXPECT_EQ (first.getComponent(), nullptr) << "the previous table is deleted";
    container.setTableListBox (nullptr);
    EXPECT_EQ (container.getTableListBox(), nullptr);
    EXPECT_EQ (container.getNumChildComponents(), 0);
}

TEST_F (StylizedTable, BorderRunsCornerToCornerAndKeepsAGivenGradient)
{
    StylizedTableContainer container;
    container.setSize (600, 400);
    juce::ColourGradient given (juce::Colours::red, 0.0f, 0.0f, juce::Colours::blue, 100.0f, 100.0f, false);
    given.addColour (0.5, juce::Colours::green);
    container.setBorderGradient (given);

    // The given gradient ran from (0, 0) to (100, 100). Its three colours are kept, while its end
    // points are replaced by the corners of the requested size.
    const auto border = container.borderGradientFor (600.0f, 400.0f);
    EXPECT_EQ (border.point1, juce::Point<float> (0.0f, 0.0f));
    EXPECT_EQ (border.point2, juce::Point<float> (600.0f, 400.0f));
    EXPECT_EQ (border.getNumColours(), 3);

    setTheme (Theme::FactoryThemePresets::get (7));
    container.refreshThemeColours();
    // A gradient set by the caller survives the theme change, whereas the table's colours are
    // compared with the palette as it stands after it.
    EXPECT_EQ (container.borderGradientFor (600.0f, 400.0f).getColour (0), juce::Colours::red);
    EXPECT_EQ (container.getTableLookAndFeel().backgroundColour, T::StylizedTable::DEFAULT_BG);
    EXPECT_EQ (container.getTableLookAndFeel().findColour (juce::TableHeaderComponent::highlightColourId),
               T::StylizedTable::LIGHT_ACCENT.brighter (0.2f));
}

TEST_F (StylizedTable, SortedColumnTitlesAreCentredOthersLeftAligned)
{
    StylizedTableContainer container;
    auto& look = container.getTableLookAndFeel();
    juce::TableHeaderComponent header;
    // Each call draws on a fresh transparent image, so the ink found belongs to that one title.
    // The header has no columns; title, size and flags are passed in directly.
    const auto titleInk = [&] (int flags)
    {
        juce::Image image (juce::Image::ARGB, 200, 28, true);
        juce::Graphics g (image);
        look.drawTableHeaderColumn (g, header, "NAME", 1, 200, 28, false, false, flags);
        return WidgetTest::findInk (image, image.getBounds(), 32);
    };
    const auto left = titleInk (juce::TableHeaderComponent::visible);
    const auto centred = titleInk (juce::TableHeaderComponent::visible | juce::TableHeaderComponent::sortedForwards);
    EXPECT_NEAR (left.getX(), 9, 2);
    // 100 is the middle of the 200 pixel column.
    EXPECT_NEAR (centred.getCentreX(), 100, 2);
}

TEST_F (StylizedTable, ScrollBarsAreRoundedWithAMinimumThumb)
{
    StylizedTableContainer container;
    auto& look = container.getTableLookAndFeel();
    juce::ScrollBar bar (true);
    EXPECT_EQ (look.getMinimumScrollbarThumbSize (bar), 32);

    juce::Image image (juce::Image::ARGB, 8, 200, true);
    juce::Graphics g (image);
    look.drawScrollbar (g, bar, 0, 0, 8, 200, true, 40, 32, false, false);
    // The thumb starts at 40 and is 32 long, so y = 56 is its middle, and y = 120 below lies past
    // its end at 72, on the bare track.
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (4, 56), T::StylizedTable::SCROLLBAR_THUMB, 3));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the track's corner is rounded (radius 4)";
    EXPECT_GT (image.getPixelAt (4, 120).getAlpha(), 0) << "the faint track";
}

TEST_F (StylizedTable, PaintsItsBackgroundHeaderAndBorderInThePalette)
{
    StylizedTableContainer container;
    container.setTableListBox (makeTable (rows));
    container.getTableListBox()->setHeaderHeight (28);
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    {
        juce::Graphics g (image);
        container.paintEntireComponent (g, false);
    }
    const auto background = T::StylizedTable::DEFAULT_BG;
    const auto rowBackground = image.getPixelAt (340, 200); // right of the columns, no text
    // The table starts at y = 4 and its header is 28 high, so y = 10 is inside the header, and x =
    // 150 is to the right of the left-aligned title. The expected colour is built from the sampled
    // row background, because the header fill is laid over it.
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (150, 10),
                                          rowBackground.overlaidWith (T::MobileUI::SUB_CARD_FILL), 4))
        << "header: " << image.getPixelAt (150, 10).toDisplayString (true);
    // The border's right edge at mid-height, 0.818 of the way along the corner-to-corner gradient.
    const auto border = T::StylizedTable::BORDER_START.interpolatedWith (T::StylizedTable::BORDER_END, 0.818f);
    // The share along the diagonal is (399 * 400 + 150 * 300) / (400 * 400 + 300 * 300) = 204600 /
    // 250000, about 0.818.
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (399, 150), background.overlaidWith (border), 6))
        << "border: " << image.getPixelAt (399, 150).toDisplayString (true);
    // The area starts at y = 40, below the header's end at 32, so a column title cannot satisfy
    // this check.
    EXPECT_FALSE (WidgetTest::findInk (image, { 10, 40, 200, 40 }).isEmpty()) << "rows";
}
} // namespace StylizedTableContainerTests
