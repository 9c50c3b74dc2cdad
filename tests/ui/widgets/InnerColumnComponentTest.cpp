#include "ui/widgets/InnerColumnComponent.h"

#include "theme/TemplateConstantsV2.h"

#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace InnerColumnComponentTests
{
using Ids = std::vector<juce::String>;

class InnerColumnComponentTest : public WidgetTest::WidgetGuiTest
{
protected:
    /** A 200 × 300 column (defaults) with the knob, toggle and custom entries named. */
    RotaryKnobContainer* addKnob (InnerColumnComponent& column, const juce::String& id)
    {
        auto knob = std::make_unique<RotaryKnobContainer> (id);
        auto* raw = knob.get();
        column.addKnob (std::move (knob), id);
        return raw;
    }

    ToggleButtonContainer* addToggle (InnerColumnComponent& column, const juce::String& id)
    {
        auto toggle = std::make_unique<ToggleButtonContainer> (id);
        auto* raw = toggle.get();
        column.addToggle (std::move (toggle), id);
        return raw;
    }
};

TEST_F (InnerColumnComponentTest, TopToBottomOrderGapsAndMissingIds)
{
    InnerColumnComponent column;
    column.setBounds (0, 0, 200, 300);
    column.setTopToBottom (true);
    auto* a = addKnob (column, "a");
    auto* b = addToggle (column, "b");
    juce::Component label, rate, stray;
    column.addCustomComponent (label, "global_label", 20);
    column.addCustomComponent (rate, "rate", 30);
    column.addCustomComponent (stray, "stray", 30);
    stray.setBounds (1, 2, 3, 4);

    column.setLayoutOrder ({ "a", "b" });
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (5, 10, 70, 100));
    EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (5, 116, 190, 40));

    // Twice the gap after "global_label", none after the last id; an unknown id takes no space;
    // an entry the order does not name keeps its bounds.
    column.setLayoutOrder ({ "global_label", "nothing", "rate", "a" });
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (5, 10, 190, 20));
    EXPECT_EQ (rate.getBounds(), juce::Rectangle<int> (5, 42, 190, 30));
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (5, 78, 70, 100));
    EXPECT_EQ (stray.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (5, 116, 190, 40));
}

TEST_F (InnerColumnComponentTest, KnobsShowTheirNamesUnderASquareKnobArea)
{
    // A 70 × 100 slot: the knob area is 70 high and the name fills the 25 px under it (one line, or
    // two for a long name), so no name is hidden under the slider.
    InnerColumnComponent column;
    column.setBounds (0, 0, 100, 300);
    column.setTopToBottom (true);
    auto* gain = addKnob (column, "gain");
    auto* longName = addKnob (column, "frequency response");
    column.setLayoutOrder ({ "gain", "frequency response" });

    for (auto* knob : { gain, longName })
    {
        const auto name = knob->getNameLabel().getBounds();
        EXPECT_EQ (knob->getSlider().getBounds(), juce::Rectangle<int> (0, 0, 70, 70));
        EXPECT_EQ (name.getY(), 75);
        EXPECT_EQ (name.getWidth(), 70);
        EXPECT_GE (knob->getLocalBounds().getIntersection (name).getHeight(), 24) << "room for two lines";
    }
    EXPECT_EQ (longName->getNameLabel().getLayout().lines.size(), 2);
}

TEST_F (InnerColumnComponentTest, ShortColumnsAndSharedIds)
{
    InnerColumnComponent column;
    column.setBounds (0, 0, 120, 150);
    column.setTopToBottom (true);
    auto* knob = addKnob (column, "same");
    auto* twin = addToggle (column, "same");
    auto* toggle = addToggle (column, "t");
    juce::Component late;
    column.addCustomComponent (late, "late", 30);
    twin->setBounds (7, 7, 7, 7);

    // The knob is placed under the shared id, the toggle with it not touched. Once the column is
    // full the custom entry gets no height; the toggle still gets 40, the knob 70 × 100.
    column.setLayoutOrder ({ "same", "t", "late" });
    EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (5, 10, 70, 100));
    EXPECT_EQ (twin->getBounds(), juce::Rectangle<int> (7, 7, 7, 7));
    EXPECT_EQ (toggle->getBounds(), juce::Rectangle<int> (5, 116, 110, 40));
    EXPECT_EQ (late.getHeight(), 0);

    // Passing its own order changes nothing.
    column.setLayoutOrder ({ "late", "same" });
    const auto lateBounds = late.getBounds();
    column.setLayoutOrder ({ "late", "same" });
    EXPECT_EQ (late.getBounds(), lateBounds);

    // A null knob stores nothing, not even its id.
    column.addKnob (nullptr, "ghost");
    juce::Component ghostStandIn;
    column.addCustomComponent (ghostStandIn, "ghost", 25);
    column.setLayoutOrder ({ "ghost" });
    EXPECT_EQ (ghostStandIn.getBounds(), juce::Rectangle<int> (5, 10, 110, 25));
}

TEST_F (InnerColumnComponentTest, BottomToTopAndUnorderedStacks)
{
    InnerColumnComponent column;
    column.setBounds (0, 0, 200, 300);
    auto* knob = addKnob (column, "k");
    auto* toggle = addToggle (column, "t");
    juce::Component first, second;
    column.addCustomComponent (first, "first", 30);
    column.addCustomComponent (second, "second", 20);

    // No order: from the top knobs, toggles, then the others in the order added, flush with the
    // bottom margin (inner area 5..295, less one margin: the lowest ends at 290).
    EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (5, 270, 190, 20));
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (5, 234, 190, 30));
    EXPECT_EQ (toggle->getBounds(), juce::Rectangle<int> (5, 188, 190, 40));
    EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (5, 82, 70, 100));

    // Bottom to top: the first id lowest, its bottom a margin above the inner area's bottom.
    column.setLayoutOrder ({ "first", "k", "second" });
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (5, 260, 190, 30));
    EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (5, 154, 70, 100));
    EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (5, 128, 190, 20));
}

TEST_F (InnerColumnComponentTest, ComponentsDeletedByTheirOwnersAreSkipped)
{
    InnerColumnComponent column;
    column.setBounds (0, 0, 200, 300);
    column.setTopToBottom (true);
    juce::Component after;
    {
        juce::Component doomed;
        column.addCustomComponent (doomed, "fft", 30);
        column.addCustomComponent (after, "loudness", 30);
        column.setLayoutOrder ({ "fft", "loudness" });
        EXPECT_EQ (after.getY(), 46);
    }

    // The deleted one takes no space and is never touched again (AddressSanitizer watches).
    column.setBounds (0, 0, 200, 320);
    EXPECT_EQ (after.getBounds(), juce::Rectangle<int> (5, 10, 190, 30));
    column.setLayoutOrder ({});
    EXPECT_EQ (after.getBounds(), juce::Rectangle<int> (5, 280, 190, 30));

    // Clearing forgets them, takes them out of the column and deletes owned entries.
    auto* knob = addKnob (column, "k");
    juce::Component::SafePointer<juce::Component> watch (knob);
    column.clearComponents();
    EXPECT_EQ (watch, nullptr);
    EXPECT_EQ (after.getParentComponent(), nullptr);
    EXPECT_EQ (column.getNumChildComponents(), 0);
    column.clearComponents(); // on an empty column only a layout
}

TEST_F (InnerColumnComponentTest, PaintsItsCardWithAThickerBorder)
{
    InnerColumnComponent column;
    column.setBounds (0, 0, 120, 200);
    const auto image = WidgetTest::render (column, juce::Colours::black);
    WidgetTest::savePng (image, "tessary-inner-column.png");

    // The card: a fill inside, a border at the rim, nothing outside the rounded corner.
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::black);
    EXPECT_NE (image.getPixelAt (60, 100), juce::Colours::black);
    EXPECT_NE (image.getPixelAt (60, 0), image.getPixelAt (60, 100));
}
} // namespace InnerColumnComponentTests
