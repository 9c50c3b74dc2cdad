/*
 * Checks a drop-down box that shows its items in capitals, tells its listeners about the user's
 * choices and opens a styled popup. A choice travels as an asynchronous combo box notification, so
 * the tests pump the message loop before they look at what a listener recorded. Selections made
 * from code take another path and must stay silent. The remaining tests cover the text label
 * inside the combo box, the popup's options and background, and a box deleted while a message is
 * pending.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "support/ImageDifference.h"
#include "support/MessageLoop.h"
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <gtest/gtest.h>

namespace RoundedDropDownContainerTests
{
namespace T = TemplateConstantsV2;

struct CountingListener final : RoundedDropDownContainer::Listener
{
    // Keeps the indices in order of arrival, so a test sees a double notification as well as a
    // wrong index.
    void dropdownChanged (RoundedDropDownContainer*, int index) override { indices.push_back (index); }
    std::vector<int> indices;
};

juce::Label* textLabelOf (juce::ComboBox& box)
{
    // A JUCE combo box shows its text in a child label. The result is null if there is none, and
    // JUCE makes a new label on a look-and-feel change, so the pointer should not be kept across
    // one.
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** What the user's choice in the popup does: select the id and notify asynchronously. */
void chooseInPopup (RoundedDropDownContainer& dropDown, int itemId)
{
    dropDown.getComboBox().setSelectedId (itemId);
    TessaryTest::pumpMessages (20);
}

class DropDown : public TessaryTest::ThemedWidgetTest
{
protected:
    // Belongs to the fixture and so outlives the boxes that a test creates as locals and adds to
    // it.
    juce::Component parent;
    const juce::StringArray items { "Crossfeed", "Graphs Full", "graphs split" };
};

TEST_F (DropDown, SelectionsFromCodeNeverNotify)
{
    RoundedDropDownContainer dropDown ("Category");
    parent.addAndMakeVisible (dropDown);
    CountingListener listener;
    dropDown.addListener (&listener);
    EXPECT_EQ (dropDown.getBounds(), juce::Rectangle<int> (0, 0, 200, 30));
    EXPECT_TRUE (dropDown.getName().isEmpty());

    // An empty list leaves no selection, while a filled one selects its first item by itself.
    dropDown.setItems ({});
    EXPECT_EQ (dropDown.getComboBox().getSelectedItemIndex(), -1);
    EXPECT_TRUE (dropDown.getComboBox().getText().isEmpty());

    dropDown.setItems (items);
    EXPECT_EQ (dropDown.getComboBox().getSelectedItemIndex(), 0);
    dropDown.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (dropDown.getComboBox().getSelectedItemIndex(), 2);
    // Index 5 is past the three items: the selection is cleared, not moved to the last item.
    dropDown.setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_EQ (dropDown.getComboBox().getSelectedItemIndex(), -1);
    // Gives a notification that was posted by mistake the chance to arrive; without it the empty
    // list would prove little.
    TessaryTest::pumpMessages (20);
    EXPECT_TRUE (listener.indices.empty());
}

TEST_F (DropDown, AChoiceReachesEachListenerOnceWhileTheBoxHasAParent)
{
    RoundedDropDownContainer dropDown ("Category");
    dropDown.setItems (items);
    CountingListener first, second;
    dropDown.addListener (&first);
    // Adding the same listener again or a null one must change nothing: first still hears of the
    // choice once.
    dropDown.addListener (&first);
    dropDown.addListener (nullptr);
    dropDown.addListener (&second);

    chooseInPopup (dropDown, 2); // no parent yet: nobody is told
    EXPECT_TRUE (first.indices.empty());

    parent.addAndMakeVisible (dropDown);
    chooseInPopup (dropDown, 3);
    // Item ids count from 1 and listeners get the index, so id 3 arrives as 2. The single entry
    // also shows that the earlier choice, id 2, was not delivered late.
    EXPECT_EQ (first.indices, std::vector<int> { 2 });
    EXPECT_EQ (second.indices, std::vector<int> { 2 });
}

// Upper-casing the label's text made JUCE report no selection for any item not written in
// capitals: after a resize, a look-and-feel change or a theme change the owners read -1, the
// popup ticked nothing.
TEST_F (DropDown, MixedCaseItemsStaySelectedThroughResizeLookAndFeelAndThemeChanges)
{
    RoundedDropDownContainer dropDown ("Category");
    parent.setBounds (0, 0, 400, 100);
    parent.addAndMakeVisible (dropDown);
    dropDown.setItems (items);
    dropDown.setSelectedItemIndex (1);

    // Each event below may rebuild or repaint the label, so the selection is checked after every
    // one of them and not just at the end.
    auto& box = dropDown.getComboBox();
    const auto expectSelected = [&box] (const char* after)
    {
        EXPECT_EQ (box.getSelectedItemIndex(), 1) << after;
        EXPECT_EQ (box.getSelectedId(), 2) << after << ": the popup ticks the item with this id";
        EXPECT_EQ (box.getText(), "Graphs Full") << after;
    };

    dropDown.setBounds (10, 10, 220, 34);
    expectSelected ("resize");
    box.sendLookAndFeelChange();
    expectSelected ("look-and-feel change");
    setTheme (Theme::FactoryThemePresets::get (7));
    dropDown.refreshThemeColours();
    TessaryTest::pumpMessages (20);
    expectSelected ("theme change");
    render (dropDown);
    expectSelected ("paint");

    // Shown in capitals all the same: the same pixels as an item written in capitals.
    RoundedDropDownContainer capitals ("Category");
    // Filling the list selects its only item, so this box shows the same word without a call to
    // select it. Equal bounds make the two pictures comparable pixel by pixel.
    capitals.setItems ({ "GRAPHS FULL" });
    capitals.setBounds (dropDown.getBounds());
    parent.addAndMakeVisible (capitals);
    const auto a = render (dropDown), b = render (capitals);
    EXPECT_EQ (TessaryTest::compareImages (a, b).differing, 0);
}

TEST_F (DropDown, FontHeightReachesTheClosedTextAndThePopup)
{
    RoundedDropDownContainer dropDown ("Category");
    parent.addAndMakeVisible (dropDown);
    dropDown.setItems (items);
    dropDown.setFontHeight (13.0f);
    dropDown.setBounds (0, 0, 180, 30);
    auto* label = textLabelOf (dropDown.getComboBox());
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getFont(), AppFont::bold (13.0f));
    EXPECT_EQ (dropDown.getDropDownLookAndFeel().getPopupMenuFont(), AppFont::bold (13.0f));
    // In a box of 180 by 30 the text starts at 8 and ends at 160, which leaves 20 pixels on the
    // right, with one pixel free above and below.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (8, 1, 152, 28));
}

TEST_F (DropDown, PopupsOpenInsideTheWindowWithTheStyleBackground)
{
    juce::Component window;
    window.setBounds (0, 0, 600, 400);
    window.addAndMakeVisible (parent);
    RoundedDropDownContainer dropDown ("Category");
    parent.addAndMakeVisible (dropDown);
    dropDown.setItems (items);
    auto& look = dropDown.getDropDownLookAndFeel();
    auto& box = dropDown.getComboBox();

    // By default the popup belongs to the outermost component, here the window, although the box
    // sits in parent. After setPopupInParentComponent it goes to the direct parent instead.
    auto options = look.getOptionsForComboBoxPopupMenu (box, *textLabelOf (box));
    EXPECT_EQ (options.getParentComponent(), &window);
    EXPECT_EQ (options.getTargetComponent(), &box);
    EXPECT_EQ (options.getStandardItemHeight(), 28);
    dropDown.setPopupInParentComponent (true);
    EXPECT_EQ (look.getOptionsForComboBoxPopupMenu (box, *textLabelOf (box)).getParentComponent(), &parent);

    const auto centreOfBackground = [&look]
    {
        juce::Image image (juce::Image::ARGB, 120, 80, true);
        juce::Graphics g (image);
        look.drawRoundedPopupMenuBackground (g, 120, 80);
        return image.getPixelAt (60, 40);
    };
    // The background is slightly see-through in both styles: an alpha of 217 is about 85 per cent,
    // 242 about 95.
    EXPECT_TRUE (WidgetTest::nearlyEqual (centreOfBackground(), T::Dropdown::POPUP_BG.withAlpha ((juce::uint8) 217)));
    dropDown.setStyle (RoundedDropDownContainer::darkPill);
    EXPECT_TRUE (WidgetTest::nearlyEqual (centreOfBackground(),
                                          T::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 242)));
}

TEST_F (DropDown, ADeletedBoxIgnoresItsPendingColourSync)
{
    auto dropDown = std::make_unique<RoundedDropDownContainer> ("Category");
    dropDown->setItems (items);
    // The refresh posts its work, and the box is deleted before the loop runs. Pumping first would
    // deliver the message to a living box and miss the case. Getting to the end without a crash is
    // the whole check.
    dropDown->refreshThemeColours();
    dropDown.reset();
    TessaryTest::pumpMessages (20); // the posted syncs find nothing
    SUCCEED();
}
} // namespace RoundedDropDownContainerTests
