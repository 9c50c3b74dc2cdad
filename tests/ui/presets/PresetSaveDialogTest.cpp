/*
 * Drives CustomPresetSaveDialog inside an overlay and checks what it hands back. Choosing a type
 * enables saving, and a heading moves on to its first real item. A save or cancel ends the dialog,
 * and its result arrives through a posted callback, so tests look before and after flushing
 * messages. One check compares the offered groups with those the preset browser lists. The locale
 * is shared by the whole process, so the fixture resets it around each test.
 */
#include "ui/presets/CustomPresetSaveDialog.h"
#include "ui/presets/DialogOverlayLayer.h"
#include "ui/presets/PresetBrowserModel.h"
#include "ui/presets/PresetSaveTypes.h"

#include "support/MessageLoop.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace PresetSaveDialogTests
{
// One call of the save callback, with its arguments in the order in which they arrive.
struct Saved
{
    juce::String name, groupId, description;
    bool firstColumn = false;
};

class SaveDialogTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetTest::WidgetGuiTest::SetUp();
        LocaleManager::getInstance().loadLocale ("en");
        overlay.setSize (942, 600);
        dialog = std::make_unique<CustomPresetSaveDialog> ("Save Preset");
        dialog->saveCallback = [this] (const juce::String& name, const juce::String& group,
                                       const juce::String& description, bool first) {
            saved.push_back ({ name, group, description, first });
        };
        overlay.addAndMakeVisible (*dialog);
    }

    void TearDown() override
    {
        // The dialog goes first, so the locale reset finds no dialog to retitle; English is
        // restored because one test leaves German loaded. The flush then drains whatever was still
        // posted.
        dialog.reset();
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::flushMessages();
        WidgetTest::WidgetGuiTest::TearDown();
    }

    // The synchronous notification runs the combo's change handler inside the call; the flush then
    // lets posted follow-ups, such as a heading's redirect, take place.
    void choose (int id)
    {
        dialog->typeCombo.setSelectedId (id, juce::sendNotificationSync);
        TessaryTest::flushMessages();
    }

    DialogOverlayLayer overlay;
    std::unique_ptr<CustomPresetSaveDialog> dialog;
    std::vector<Saved> saved;
};

TEST_F (SaveDialogTest, TypeTableMapsTextsToGroupsAndColumnRows)
{
    struct Case
    {
        int id;
        const char* text;
        const char* group;
    };

    const Case cases[] = {
        { 2, "CROSSFEED", "CROSSFEED" },
        { 151, "GRAPHS FULL PANEL", "GRAPHS_FULL" },
        { 152, "GRAPHS SPLIT PANEL", "GRAPHS_SPLIT" },
    };

    for (const auto& c : cases)
    {
        choose (c.id);
        EXPECT_EQ (dialog->typeCombo.getText(), c.text);
        EXPECT_EQ (PresetSaveTypes::groupIdForText (c.text), c.group);
        // These types have no use for the column row, so it stays hidden and the fields and
        // buttons keep the same bounds for all three.
        EXPECT_FALSE (dialog->limiterColumnToggle.isVisible()) << c.text;
        EXPECT_FALSE (dialog->sourceColumnLabel.isVisible()) << c.text;
        EXPECT_EQ (dialog->descriptionEditor.getBounds(), juce::Rectangle<int> (20, 235, 460, 60)) << c.text;
        EXPECT_EQ (dialog->saveButton.getBounds(), juce::Rectangle<int> (310, 340, 80, 40)) << c.text;
        EXPECT_EQ (dialog->cancelButton.getBounds(), juce::Rectangle<int> (400, 340, 80, 40)) << c.text;
        EXPECT_TRUE (dialog->saveButton.isEnabled());
    }

    // A text that is not in the table comes back unchanged as its own group id.
    EXPECT_EQ (PresetSaveTypes::groupIdForText ("UNLISTED"), "UNLISTED");

    std::vector<int> order;
    // Entries with id 0 are skipped, as a combo box cannot select that id. Of the rest, 1 and 150
    // are headings, and each comes directly before its items.
    for (const auto& entry : PresetSaveTypes::all())
        if (entry.id != 0)
            order.push_back (entry.id);
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 150, 151, 152 }));
}

// A preset saved under a group that the browser does not list is one the user cannot find again.
TEST_F (SaveDialogTest, OffersOnlyGroupsTheBrowserLists)
{
    PresetBrowserModel browser;
    browser.buildMasterCategoryRows();
    juce::StringArray listed;

    for (const auto& category : browser.categoryRows)
    {
        // The sub-category rows depend on the selected category, so each category is selected in
        // turn to collect every label.
        browser.selectedCategory = category.label;
        browser.populateSubcategories();

        for (const auto& subcategory : browser.subcategoryRows)
            listed.add (subcategory.label);
    }

    juce::StringArray offered;
    // A redirectId other than 0 marks a heading, which cannot be saved under and so offers no
    // group.
    for (const auto& entry : PresetSaveTypes::all())
        if (entry.id != 0 && entry.redirectId == 0)
            offered.add (entry.groupId);

    // Guards the loop below, which would pass without checking anything if the list were empty.
    EXPECT_TRUE (offered.contains ("CROSSFEED"));

    for (const auto& group : offered)
        EXPECT_TRUE (listed.contains (group)) << group << " is not among " << listed.joinIntoString (", ");

    // The reverse direction: whatever the combo shows is either a heading starting with "---" or
    // maps to an offered group.
    for (int i = 0; i < dialog->typeCombo.getNumItems(); ++i)
    {
        const auto text = dialog->typeCombo.getItemText (i);
        EXPECT_TRUE (text.startsWith ("---") || offered.contains (PresetSaveTypes::groupIdForText (text))) << text;
    }
}

TEST_F (SaveDialogTest, HeadingsRedirectToTheirFirstItem)
{
    EXPECT_FALSE (dialog->saveButton.isEnabled()) << "nothing chosen on opening";
    EXPECT_EQ (dialog->typeCombo.getSelectedId(), 0);

    for (const auto& [heading, firstItem] : { std::pair { 1, 2 }, std::pair { 150, 151 } })
    {
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        const int expected = firstItem;
        choose (heading);
        // The redirect happens after the change handler has returned, so the id is polled until
        // the first item replaces the heading.
        TessaryTest::pumpMessagesUntil ([&] { return dialog->typeCombo.getSelectedId() == expected; }, 2000);
        EXPECT_EQ (dialog->typeCombo.getSelectedId(), expected);
        EXPECT_TRUE (dialog->saveButton.isEnabled());
    }
}

TEST_F (SaveDialogTest, SavePostsTrimmedNameGroupAndUntrimmedDescription)
{
    dialog->nameEditor.setText ("   ", false);
    choose (152);
    dialog->onSave();
    TessaryTest::flushMessages();
    EXPECT_TRUE (saved.empty()) << "a blank name posts nothing";
    // A refused save leaves the dialog in the overlay, so the user can still enter a name.
    EXPECT_EQ (dialog->getParentComponent(), &overlay);

    dialog->nameEditor.setText ("  Night Drive ", false);
    dialog->descriptionEditor.setText (" as typed \n", false);
    dialog->onSave();
    // The dialog leaves the overlay at once, but the callback is only posted, so the receiver
    // never runs inside the dialog's own click handler.
    EXPECT_EQ (dialog->getParentComponent(), nullptr);
    EXPECT_TRUE (saved.empty()) << "never inside the click";
    TessaryTest::flushMessages();

    ASSERT_EQ (saved.size(), 1u);
    EXPECT_EQ (saved[0].name, "Night Drive");
    EXPECT_EQ (saved[0].groupId, "GRAPHS_SPLIT");
    EXPECT_EQ (saved[0].description, " as typed \n");
    // The toggle was not touched, so this is its initial value.
    EXPECT_TRUE (saved[0].firstColumn);

    dialog->onSave();
    TessaryTest::flushMessages();
    EXPECT_EQ (saved.size(), 1u) << "one result per dialog";
}

TEST_F (SaveDialogTest, CancelPostsOnlyTheCancel)
{
    int cancels = 0;
    dialog->cancelCallback = [&cancels] { ++cancels; };
    choose (2);
    dialog->onCancel();
    // The first result wins: a save after the cancel is ignored, even though a type is chosen.
    dialog->onSave();
    TessaryTest::flushMessages();
    EXPECT_EQ (cancels, 1);
    EXPECT_TRUE (saved.empty());
}

TEST_F (SaveDialogTest, LanguageChangeRetitlesAndKeepsTheTypeItems)
{
    choose (2);
    LocaleManager::getInstance().loadLocale ("de");
    TessaryTest::flushMessages();

    // Compared with the manager's current string, so the check holds whatever the German wording
    // is. The type text stays the same, since groupIdForText looks groups up by it.
    EXPECT_EQ (dialog->title, LocaleManager::getInstance().getString ("presetdialog_save_title"));
    EXPECT_EQ (dialog->sourceColumnLabel.getText(),
               LocaleManager::getInstance().getString ("presetdialog_column_label"));
    EXPECT_EQ (dialog->typeCombo.getText(), "CROSSFEED");
}

TEST_F (SaveDialogTest, RendersTitleAndFields)
{
    choose (2);
    const auto image = WidgetTest::render (*dialog);
    WidgetTest::savePng (image, "presets-save-dialog.png");
    // The buttons end at y = 340 + 40 = 380, so a pixel at 390 shows bare background; 12 is the
    // tolerance allowed for the colour.
    EXPECT_TRUE (
        WidgetTest::nearlyEqual (image.getPixelAt (250, 390), TemplateConstantsV2::DialogOverlay::BACKGROUND, 12));
    // The strip from y 15 to 50 has to contain drawn pixels, which is where the title is painted.
    EXPECT_FALSE (WidgetTest::findInk (image, { 20, 15, 460, 35 }).isEmpty());
}
} // namespace PresetSaveDialogTests
