#include "ui/editor/EditorTestSupport.h"

#include "support/MouseEvents.h"
#include "ui/graphs/ColumnResizeDividerComponent.h"

namespace
{
class EditorColumnDividerTest : public EditorTest::EditorGuiTest
{
protected:
    /** A press on the divider and a drag of `distance` px to the right (negative: to the left). */
    static juce::MouseEvent dragEvent (juce::Component& divider, float distance)
    {
        const juce::Point<float> down { 3.0f, 100.0f };
        return TessaryTest::dragEventAt (divider, down, down.translated (distance, 0.0f));
    }
};

TEST_F (EditorColumnDividerTest, DragResizesTheRightColumnWithinItsLimitsAndStoresTheWidthOnRelease)
{
    state().setProperty ("ui_editor_right_column_width", 600, nullptr);
    openEditor();
    auto& e = mainEditor();
    e.setBounds (0, 0, 1200, 800);

    auto* divider = e.getColumnDivider();
    ASSERT_NE (divider, nullptr);
    EXPECT_EQ (divider->getParentComponent(), &e);
    EXPECT_FALSE (divider->isVisible()) << "no divider without the right column";

    e.setRightColumnOpen (true);
    ASSERT_TRUE (divider->isVisible());
    EXPECT_EQ (divider->getBounds(), juce::Rectangle<int> (590, 44, 6, 712));

    // Each drag starts from the width the last one left. The content is 1006 px wide, so the
    // column keeps 240 … 685 px (the main area and the divider keep 321).
    const struct
    {
        float distance;
        int width;
    } drags[] = { { -50.0f, 650 }, { 200.0f, 450 }, { -300.0f, 685 }, { 600.0f, 240 }, { 0.0f, 240 } };

    for (const auto& drag : drags)
    {
        const auto before = state().getProperty ("ui_editor_right_column_width");
        divider->mouseDown (dragEvent (*divider, 0.0f));
        divider->mouseDrag (dragEvent (*divider, drag.distance));

        EXPECT_EQ (e.getRightColumnWidth(), drag.width) << drag.distance;
        EXPECT_EQ (divider->getBounds(), juce::Rectangle<int> (1196 - drag.width - 6, 44, 6, 712)) << drag.distance;
        EXPECT_EQ (e.getLastLayout().column.getWidth(), drag.width) << drag.distance;
        EXPECT_EQ (state().getProperty ("ui_editor_right_column_width"), before) << "stored only on release";

        divider->mouseUp (dragEvent (*divider, drag.distance));
        EXPECT_EQ ((int) state().getProperty ("ui_editor_right_column_width"), drag.width) << drag.distance;
    }

    // A content area of 321 px or less has no right column, and the divider goes with it.
    e.setBounds (0, 0, 190 + 321 + 4, 800);
    EXPECT_FALSE (divider->isVisible());

    e.setRightColumnOpen (false);
    e.setBounds (0, 0, 1200, 800);
    EXPECT_FALSE (divider->isVisible());
}
} // namespace
