/*
 * Opens the editor at several sizes, meter layouts and help settings and checks that the mouse can
 * get to the crossfeed controls. For each case the test sets up the editor, confirms that the
 * panel fills the main area, collects the controls from the panel's columns and passes them one by
 * one to reachable(). That check scrolls the control's viewport, so positions are measured only
 * after the scroll.
 */
#include "ui/editor/EditorTestSupport.h"

#include "ui/crossfeed/CrossfeedPanel.h"

namespace
{
class MinimumSizeTest : public EditorTest::EditorGuiTest
{
protected:
    /** The part of each crossfeed control that takes the mouse (a knob's slider and value field
        both), named for the failure message. */
    static std::vector<std::pair<juce::String, juce::Component*>> crossfeedControls (CrossfeedPanel& panel)
    {
        std::vector<std::pair<juce::String, juce::Component*>> controls;

        // Only direct children of these three columns are looked at, and a child of another type
        // is skipped without a failure.
        for (int index = 0; index < 3; ++index)
            for (auto* child : panel.getColumn (index).getChildren())
            {
                if (auto* knob = dynamic_cast<RotaryKnobContainer*> (child))
                    controls.emplace_back (knob->getNameLabel().getText(), knob); // its slider and value field
                else if (auto* toggle = dynamic_cast<ToggleButtonContainer*> (child))
                    controls.emplace_back (toggle->getLabel().getText(), &toggle->getButton());
                else if (auto* dropDown = dynamic_cast<RoundedDropDownContainer*> (child))
                    controls.emplace_back (dropDown->getName(), &dropDown->getComboBox());
                else if (auto* button = dynamic_cast<juce::Button*> (child))
                    controls.emplace_back (button->getName(), button);
            }

        return controls;
    }

    /** True when the mouse can reach the control: scrolled into view where its card scrolls, it
        lies whole inside the window it is seen through, and the editor's own hit test at its
        centre lands on it (nothing covers it). */
    bool reachable (juce::Component& control)
    {
        juce::Component* window = control.findParentComponentOfClass<CrossfeedPanel>();

        if (auto* viewport = control.findParentComponentOfClass<juce::Viewport>())
        {
            const auto inContent = viewport->getViewedComponent()->getLocalArea (&control, control.getLocalBounds());
            // Centres the control vertically: a centre at 500 in a view 300 high gives 350. Near
            // the top the result is negative, and the viewport limits it to the content's range.
            viewport->setViewPosition (0, inContent.getCentreY() - viewport->getViewHeight() / 2);
            window = viewport;
        }

        const auto area = editor->getLocalArea (&control, control.getLocalBounds());

        if (! editor->getLocalArea (window, window->getLocalBounds()).contains (area))
            return false;

        auto* hit = editor->getComponentAt (area.getCentre());
        // The hit test returns the deepest component, often a child such as a knob's slider, so
        // descendants count too. A null hit gives false.
        return hit == &control || control.isParentOf (hit);
    }
};

TEST_F (MinimumSizeTest, EveryCrossfeedControlCanBeReached)
{
    enum class Meters
    {
        row,
        column,
        off
    };

    const struct
    {
        int width, height;
        Meters meters;
        bool help;
    } cases[] = {
        { 900, 560, Meters::row, false }, { 900, 560, Meters::column, false }, { 900, 560, Meters::off, false },
        { 900, 560, Meters::row, true },  { 960, 780, Meters::row, false },    { 1200, 800, Meters::row, true },
    };

    for (const auto& c : cases)
    {
        openEditor();
        editor->setVisible (true);
        auto& e = mainEditor();
        auto* panel = e.getCrossfeedPanel();
        ASSERT_NE (panel, nullptr);

        // Meters::row has no branch: it keeps the layout the editor opens with, from which one
        // toggle leads to the column.
        if (c.meters == Meters::off)
            e.setMeterContainerVisible (false);
        else if (c.meters == Meters::column)
            e.toggleMeterLayout();

        e.setHelpPanelShown (c.help);
        editor->setSize (c.width, c.height);

        const auto row = juce::String (c.width) + " x " + juce::String (c.height) + ", meters "
                         + juce::String ((int) c.meters) + (c.help ? ", help" : "");
        ASSERT_TRUE (panel->isVisible()) << row;
        ASSERT_EQ (panel->getBounds(), e.getLastLayout().mainArea) << row;

        const auto controls = crossfeedControls (*panel);
        // Without this count, an empty or shortened list would let the loop below pass unnoticed.
        // Adding or removing a control means changing the number.
        EXPECT_EQ (controls.size(), 15u) << row;

        for (const auto& [name, control] : controls)
            EXPECT_TRUE (reachable (*control)) << row << ": " << name;

        // Ends the case's editor so that its scroll position, meters and help do not carry over.
        // The panel and control pointers dangle from here on.
        editor.reset();
    }
}
} // namespace
