/*
 * Checks the four user slots of the colour panel: their menu, their buttons and the theme file in
 * which they are kept. Tests pass menu results straight to handleUserSlotMenuResult in place of a
 * real click, then read both the panel and the file. Storing and clearing write the file at once,
 * while loading a slot changes the seeds and leaves the file to the save timer. Panels share that
 * one file, so a save has to respect what another panel wrote since. Slot indices count from 0,
 * the names on screen from 1.
 */
#include "ColorPanelTestSupport.h"

#include "standalone/XErrorTolerance.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"

namespace
{
using ColorPanelTest::PanelTest;

class ColorPanelUserSlots : public PanelTest
{
};

juce::StringArray itemTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    // Flattens the menu into "id text" entries, with "---" for a separator, so that ids, texts and
    // order are compared in one go.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        texts.add (item.isSeparator ? juce::String ("---") : juce::String (item.itemID) + " " + item.text);
    }

    return texts;
}

juce::var slotOfFile (int slot)
{
    const auto root = juce::JSON::parse (ColorPanel::getThemeFile().loadFileAsString());
    const auto* slots = root.getProperty ("userSlots", {}).getArray();
    // Keeps three outcomes apart: an object for a filled slot, a void value for one stored as
    // null, and the string "missing" if the array or the entry does not exist. A missing entry
    // thus fails isVoid as well as isObject.
    return slots != nullptr && slot < slots->size() ? slots->getReference (slot) : juce::var ("missing");
}

TEST_F (ColorPanelUserSlots, MenuOffersLoadAndClearOnlyForAFilledSlot)
{
    auto& panel = makePanel();
    EXPECT_EQ (itemTexts (panel.buildUserSlotMenu (0)), juce::StringArray ({ "2 Save current to User 1" }));

    panel.handleUserSlotMenuResult (0, ColorPanel::storeSlotItem);
    EXPECT_EQ (
        itemTexts (panel.buildUserSlotMenu (0)),
        juce::StringArray ({ "1 Load User 1", "2 Save current to User 1 (overwrite)", "---", "3 Clear User 1" }));
}

TEST_F (ColorPanelUserSlots, StoreAndClearWriteAtOnceAndMarkTheButtons)
{
    auto& panel = makePanel();
    panel.handleUserSlotMenuResult (1, ColorPanel::storeSlotItem);
    panel.handleUserSlotMenuResult (3, ColorPanel::storeSlotItem);

    juce::StringArray texts;
    for (auto& button : panel.userSlotButtons)
        texts.add (button.getButtonText());
    // The star marks a filled slot: indices 1 and 3 were stored, so U2 and U4 carry it.
    EXPECT_EQ (texts, juce::StringArray ({ "U1", "U2*", "U3", "U4*" }));

    // The factory seeds as the file's second slot.
    const auto second = slotOfFile (1);
    EXPECT_EQ (second.getProperty ("backgroundBase", {}).toString(), "#0A0A0A");
    EXPECT_EQ (second.getProperty ("panelTint", {}).toString(), "#4E198E");
    EXPECT_EQ (second.getProperty ("accentPrimary", {}).toString(), "#C315FF");
    EXPECT_EQ (second.getProperty ("accentSecondary", {}).toString(), "#511CE3");
    // The fallback 1.0 differs from the expected 0.0, so a property absent from the file fails
    // here instead of passing by default. The fallback true below works the same way.
    EXPECT_EQ ((double) second.getProperty ("pastelAmount", 1.0), 0.0);
    EXPECT_FALSE ((bool) second.getProperty ("sunlightPanelBacking", true));
    // An empty slot is written as null and not left out, which keeps the later slots at their
    // positions.
    EXPECT_TRUE (slotOfFile (0).isVoid());

    panel.handleUserSlotMenuResult (1, ColorPanel::clearSlotItem);
    EXPECT_EQ (panel.userSlotButtons[1].getButtonText(), "U2");
    EXPECT_TRUE (slotOfFile (1).isVoid());
    EXPECT_FALSE (panel.isTimerRunning()) << "written at once, nothing pending";
}

TEST_F (ColorPanelUserSlots, LoadChangesTheRowsAddsOneStepAndSavesLater)
{
    auto& panel = makePanel();
    panel.factoryPresetButtons[3].onClick();
    panel.handleUserSlotMenuResult (2, ColorPanel::storeSlotItem);
    // Moves away from the stored preset 3, so that loading the slot is a real change.
    panel.factoryPresetButtons[0].onClick();
    settle();
    // Clears the steps and the pending save left by the preset clicks, so the checks below see the
    // effect of the load alone.
    panel.history.clear();
    panel.stopTimer();

    const auto before = ColorPanel::getThemeFile().getLastModificationTime();
    panel.handleUserSlotMenuResult (2, ColorPanel::loadSlotItem);

    EXPECT_EQ (panel.primaryAccentRow.colour, juce::Colour (0xffeda11d));
    EXPECT_EQ (panel.history.size(), 1u);
    EXPECT_TRUE (panel.isTimerRunning()) << "the file follows through the save timer";
    EXPECT_EQ (ColorPanel::getThemeFile().getLastModificationTime(), before);

    // The timer stops once it has saved, so its end is the sign that the file can be read.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&panel] { return ! panel.isTimerRunning(); }, 3000));
    Theme::ThemeSeeds current;
    ASSERT_TRUE (Theme::ThemeFile::readCurrentSeeds (ColorPanel::getThemeFile(), current));
    EXPECT_TRUE (current.matches (Theme::FactoryThemePresets::get (3)));
}

TEST_F (ColorPanelUserSlots, TwoPanelsKeepEachOthersSlots)
{
    // Two editors (two plug-in instances, or plug-in and standalone) share the file.
    auto& first = makePanel();
    auto& second = makePanel();

    first.handleUserSlotMenuResult (0, ColorPanel::storeSlotItem);
    // The second panel was built while the file had no slots. It has to take in the first panel's
    // slot before it writes, or its own empty copy would erase it.
    second.handleUserSlotMenuResult (2, ColorPanel::storeSlotItem);
    EXPECT_TRUE (slotOfFile (0).isObject());
    EXPECT_TRUE (slotOfFile (2).isObject());

    // A colour edit's delayed save in the first panel keeps the slot the second one stored.
    first.pastelRow.slider.setValue (30, juce::sendNotificationSync);
    // Called directly, so the delayed save runs now and the test need not wait for the timer.
    first.timerCallback();
    EXPECT_TRUE (slotOfFile (2).isObject());

    // A clear in one panel is not undone by the other's next save.
    second.handleUserSlotMenuResult (0, ColorPanel::clearSlotItem);
    first.saveToFile();
    // The first panel still held slot 0 in memory when it saved. The file's null wins, and the
    // save also updates the panel's own copy, so its button loses the star.
    EXPECT_TRUE (slotOfFile (0).isVoid());
    EXPECT_EQ (first.userSlotButtons[0].getButtonText(), "U1");
}

TEST_F (ColorPanelUserSlots, SlotsAreReadAtConstructionAndUnreadableFilesAreKept)
{
    const auto file = ColorPanel::getThemeFile();
    file.getParentDirectory().createDirectory();
    // One entry for each case: null and the number 3 leave their slots empty, 7 is limited to 1.0,
    // and an unreadable colour falls back to the factory one. The fifth entry lies beyond the four
    // slots, and "extra" is a key the panel does not use.
    file.replaceWithText (R"({"userSlots":[null,{"pastelAmount":7},3,{"backgroundBase":"nothex"},{}],"extra":1})");

    auto& panel = makePanel();
    EXPECT_FALSE (panel.userSlots[0].has_value());
    ASSERT_TRUE (panel.userSlots[1].has_value());
    EXPECT_FLOAT_EQ (panel.userSlots[1]->pastelAmount, 1.0f);
    EXPECT_FALSE (panel.userSlots[2].has_value());
    ASSERT_TRUE (panel.userSlots[3].has_value());
    EXPECT_EQ (panel.userSlots[3]->backgroundBase, Theme::ThemeSeeds::factory().backgroundBase);

    panel.saveToFile();
    const auto root = juce::JSON::parse (file.loadFileAsString());
    // The save keeps the unknown key and writes four slots, so the surplus fifth entry is gone.
    EXPECT_EQ ((int) root.getProperty ("extra", 0), 1);
    EXPECT_EQ (root.getProperty ("userSlots", {}).size(), 4);

    // Text that is no JSON object: the slots in memory stay, the file is moved aside, not lost.
    file.replaceWithText ("[1, 2");
    panel.saveToFile();
    EXPECT_TRUE (panel.userSlots[1].has_value());
    // The file was written anew from memory, so slot 1 can be read again although the text before
    // it could not be parsed.
    EXPECT_TRUE (slotOfFile (1).isObject());
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.unreadable*").size(), 1);
}

TEST_F (ColorPanelUserSlots, AnswerAfterThePanelIsGoneIsIgnored)
{
    auto& panel = makePanel();
    auto answer = panel.makeUserSlotMenuCallback (1);
    answer (ColorPanel::storeSlotItem);
    EXPECT_TRUE (panel.userSlots[1].has_value()) << "answered while the panel lives";

    // Made while the panel lives and called after it is gone, as when a menu is answered late. The
    // callback has to notice this by itself.
    auto lateAnswer = panel.makeUserSlotMenuCallback (2);
    panels.clear();
    // The first answer has already written the file; with it deleted, a write by the late answer
    // would show as a new file.
    ColorPanel::getThemeFile().deleteFile();
    lateAnswer (ColorPanel::storeSlotItem);
    EXPECT_FALSE (ColorPanel::getThemeFile().exists());
}

TEST_F (ColorPanelUserSlots, MenuOpensOverThePanelsWindow)
{
    TessaryTest::tolerateXErrors();
    juce::Component window;
    window.setSize (480, 896);
    window.addToDesktop (0);
    window.setVisible (true);
    auto& panel = makePanel();
    // This takes no ownership: the panel stays in the fixture's list and outlives the window,
    // which merely detaches it when destroyed.
    window.addAndMakeVisible (panel);

    // The menu is a child of the panel's window; whether it stays open depends on the display's
    // focus, so only its opening is checked.
    panel.handleUserSlotClicked (1);
    // The panel itself and the menu.
    EXPECT_EQ (window.getNumChildComponents(), 2);
    juce::PopupMenu::dismissAllActiveMenus();
    // Lets the dismissed menu finish closing while its parent window still exists.
    TessaryTest::pumpMessages (30);
}

TEST_F (ColorPanelUserSlots, MenuLookDrawsTheHighlightedItemPink)
{
    auto& panel = makePanel();
    auto& look = *panel.userSlotMenuLookAndFeel;
    const juce::Rectangle<int> area (0, 0, 170, 28);

    const auto centreOf = [&] (bool highlighted, bool active)
    {
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        // Called directly, with no menu on screen. The flags after the area are separator, active
        // and highlighted, so active comes first here, unlike in the lambda's own parameters. The
        // text is empty, so no letter can cover the pixel read at the centre of the 170 x 28 item.
        look.drawPopupMenuItem (g, area, false, active, highlighted, false, false, {}, {}, nullptr, nullptr);
        return image.getPixelAt (85, 14);
    };

    EXPECT_TRUE (WidgetTest::nearlyEqual (centreOf (true, true), TemplateConstantsV2::CorePalette::ACCENT_PINK));
    EXPECT_FALSE (WidgetTest::nearlyEqual (centreOf (true, false), TemplateConstantsV2::CorePalette::ACCENT_PINK, 20))
        << "a disabled item is never highlighted";
    EXPECT_FALSE (WidgetTest::nearlyEqual (centreOf (false, true), TemplateConstantsV2::CorePalette::ACCENT_PINK, 20));
    EXPECT_EQ (look.getPopupMenuFont().getHeight(), 14.0f);
    EXPECT_TRUE (look.getPopupMenuFont().isBold());
}
} // namespace
