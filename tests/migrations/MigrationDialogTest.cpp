/*
 * Exercises the migration dialog through real button clicks and pumped messages, checking texts,
 * pixel bounds and what each run received. The fixture holds a parent window, a registry and a
 * list of run records; the definitions that add() puts into the registry write to that list and
 * read one shared pending count. open() refreshes detection, parents the dialog and rebuilds it,
 * after which a test clicks, pumps messages and looks at the cards again. Button clicks and dialog
 * closing are handled through the message loop, so a check made without pumping would see the old
 * state. Cards are replaced when the registry changes, so card pointers have to be fetched again
 * after that.
 */
#include "migrations/MigrationDialog.h"
#include "migrations/MigrationFileStore.h"
#include "processor/PathConstants.h"
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"

#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using Migration::Definition;
using Migration::Item;

namespace
{
// Items sharing a group key are listed under one header row. Each starts ticked, so a fresh card
// counts all of its items: a and b in g plus c in h give "Refresh 3".
Item presetItem (const std::string& id, const std::string& group, bool copy = false)
{
    Item i;
    i.id = id;
    i.label = "Preset " + id;
    i.groupKey = group;
    i.groupTitle = "Library " + group;
    i.selectedByDefault = true;
    i.offersCopy = copy;
    return i;
}

/** A registry with definitions of every kind; each keeps what its runs received. */
class MigrationDialogTest : public TessaryTest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The assertions compare English texts, so the language is fixed before any dialog is
        // built.
        LocaleManager::getInstance().loadLocale ("en");
        // Large enough for the tallest layout tested here (450 px), so a dialog keeps its natural
        // size unless a test shrinks the window.
        window.setSize (900, 800);
    }

    void TearDown() override
    {
        // Posted steps of a test may still refer to its registry: let them run first.
        TessaryTest::pumpMessages (20);
        GuiTest::TearDown();
    }

    /** A manual definition that stays pending while `remaining` > 0. */
    Definition& add (const std::string& id, int runMode = 2)
    {
        Definition d;
        d.id = id;
        d.titleKey = "migration_settings_button";
        d.descriptionKey = "migration_settings_description";
        d.runMode = runMode;
        // Read at each detection, so a test changes whether a card is pending by setting the count
        // and refreshing.
        d.detect = [this] { return remaining; };
        // Taken by a card without item rows. It clears the shared count, so the definition is no
        // longer pending afterwards.
        d.run = [this, id] (Migration::RunProgress&)
        {
            runs.push_back (id + ":all");
            remaining = 0;
            return Migration::Result { 1, 0, 0, { "ran " + id } };
        };
        // Taken by a card with item rows. It leaves the pending count alone, so the card is still
        // there after the run. The record is the id, the ticked items, a bar, then the items whose
        // copies are kept: "presets:a,|a," means a was run and its copy kept.
        d.runSelected = [this, id] (Migration::RunProgress&, const Migration::Selection& selection)
        {
            std::string what = id + ":";

            for (const auto& itemId : selection.itemIds)
                what += itemId + ",";

            what += "|";

            for (const auto& itemId : selection.keepCopyItemIds)
                what += itemId + ",";

            runs.push_back (what);
            return Migration::Result { static_cast<int> (selection.itemIds.size()), 0, 0, { "selected" } };
        };
        registry.definitions.push_back (std::move (d));
        // The reference points into the registry's container, which may move its elements as it
        // grows, so finish setting up one definition before adding the next.
        return registry.definitions.back();
    }

    // The caller owns the dialog; the window only refers to it as a child. The rebuild comes after
    // parenting because the dialog's size and position depend on the parent's.
    std::unique_ptr<MigrationDialog> open()
    {
        registry.refreshDetection();
        auto dialog = std::make_unique<MigrationDialog> (registry, juce::String(), juce::String());
        window.addAndMakeVisible (*dialog);
        dialog->rebuild();
        return dialog;
    }

    // triggerClick() only posts the click, so messages are pumped for the handler to run before
    // the caller checks its effect. A handler that changes the registry can delete the button, so
    // don't use the reference after this returns.
    static void click (juce::Button& button)
    {
        button.triggerClick();
        TessaryTest::pumpMessages (10);
    }

    juce::Component window;
    Migration::Registry registry;
    // Shared by every definition of a test: a run that zeroes it ends the pending state of all of
    // them.
    int remaining = 3;
    std::vector<std::string> runs;
};

TEST_F (MigrationDialogTest, AnEmptyRegistryShowsNothingToMigrate)
{
    const auto dialog = open();

    EXPECT_EQ (dialog->getWidth(), 520);
    // 58 px above the content, 20 for the label and 52 for the button row: 32 px buttons with 20
    // px below them.
    EXPECT_EQ (dialog->getHeight(), 130);
    EXPECT_EQ (dialog->getBounds().getCentre(), window.getLocalBounds().getCentre());
    EXPECT_TRUE (dialog->getNoneLabel().isVisible());
    EXPECT_EQ (dialog->getNoneLabel().getText(), "Nothing to migrate.");
    EXPECT_EQ (dialog->getNoneLabel().getBounds(), juce::Rectangle<int> (20, 58, 480, 20));
    EXPECT_FALSE (dialog->getLogToggle().isEnabled());
    EXPECT_EQ (dialog->getLogToggle().getButtonText(), "Show log");
    EXPECT_EQ (dialog->getCloseButton().getButtonText(), "Close");
    // Right edge at 390 + 110 = 500, which leaves a 20 px margin in the 520 px width. The log
    // button ends at 380, 10 px before it.
    EXPECT_EQ (dialog->getCloseButton().getBounds(), juce::Rectangle<int> (390, 78, 110, 32));
    EXPECT_EQ (dialog->getLogToggle().getBounds(), juce::Rectangle<int> (250, 78, 130, 32));
    EXPECT_FALSE (dialog->getLogView().isVisible());

    const auto image =
        dialog->createComponentSnapshot (dialog->getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    // Comparing a pixel with its own opaque version passes only if its alpha is already close to
    // 255.
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (260, 100).withAlpha (static_cast<juce::uint8> (255)),
                                          image.getPixelAt (260, 100)))
        << "the card is filled";
    EXPECT_FALSE (
        WidgetTest::findPixels (image, { 20, 20, 200, 30 }, [] (juce::Colour c) { return c.getBrightness() > 0.8f; })
            .isEmpty())
        << "the title is drawn";
}

TEST_F (MigrationDialogTest, TheOpenerCentresItInTheTopLevelComponentAndDeletesItAfterClose)
{
    juce::Component opener;
    window.setSize (400, 100);
    window.addAndMakeVisible (opener);
    std::unique_ptr<MigrationDialog> slot;

    // The dialog goes into the window, the opener's topmost parent, while the caller's slot owns
    // it.
    MigrationDialog::openFor (opener, registry, slot);

    ASSERT_NE (slot, nullptr);
    EXPECT_EQ (slot->getParentComponent(), &window);
    EXPECT_EQ (slot->getBounds(), juce::Rectangle<int> (16, 16, 368, 68)) << "the parent less 32 px, centred";

    // A SafePointer becomes null when its component is deleted, which proves the deletion itself
    // and not just that the slot was emptied.
    juce::Component::SafePointer<MigrationDialog> shown (slot.get());
    slot->getCloseButton().triggerClick();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return shown == nullptr; }));
    EXPECT_EQ (slot, nullptr);

    // A dialog that replaced a closing one before its close was handled stays.
    MigrationDialog::openFor (opener, registry, slot);
    // The close is still waiting in the message queue when the second openFor() fills the slot
    // again. Handling it must not delete the new dialog.
    slot->close();
    MigrationDialog::openFor (opener, registry, slot);
    juce::Component::SafePointer<MigrationDialog> replacement (slot.get());
    TessaryTest::pumpMessages (20);
    EXPECT_NE (replacement, nullptr);
    EXPECT_EQ (slot.get(), replacement.getComponent());
    slot.reset();

    // A close whose opener has gone deletes nothing (the slot went with it).
    auto opener2 = std::make_unique<juce::Component>();
    window.addAndMakeVisible (*opener2);
    auto slot2 = std::make_unique<std::unique_ptr<MigrationDialog>>();
    MigrationDialog::openFor (*opener2, registry, *slot2);
    // Taking the dialog out of the slot keeps it alive while its opener and slot are destroyed.
    // The pending close is then pumped with both of them gone.
    auto dialog = std::move (*slot2);
    dialog->close();
    opener2.reset();
    slot2.reset();
    TessaryTest::pumpMessages (20);
    EXPECT_NE (dialog, nullptr);
}

TEST_F (MigrationDialogTest, RunsTheTickedItemsWithTheChosenCopies)
{
    auto& d = add ("presets");
    d.listItems = [] {
        return std::vector<Item> { presetItem ("a", "g", true), presetItem ("b", "g"), presetItem ("c", "h", true) };
    };
    auto dialog = open();

    // Rows come in list order with a header before each group: 0 is g, 1 is a, 2 is b, 3 is h and
    // 4 is c.
    auto* card = dialog->findCard ("presets");
    ASSERT_NE (card, nullptr);
    EXPECT_EQ (card->primaryButton.getButtonText(), "Refresh 3, no copies");
    EXPECT_EQ (card->secondaryButton.getButtonText(), "Refresh 3, keep copies");
    EXPECT_TRUE (card->secondaryButton.isVisible());

    // Untick b: its header unticks, the counts follow; the tick survives a registry notification.
    click (card->rows[2]->check);
    EXPECT_FALSE (card->rows[0]->check.getToggleState()) << "header of g";
    EXPECT_EQ (card->primaryButton.getButtonText(), "Refresh 2, no copies");
    registry.notify();
    card = dialog->findCard ("presets");
    EXPECT_FALSE (card->rows[2]->check.getToggleState()) << "b stays unticked after a rebuild";

    // Untick the whole of h through its header: nothing of it runs.
    click (card->rows[3]->check);
    EXPECT_FALSE (card->rows[4]->check.getToggleState());

    click (card->secondaryButton);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! runs.empty(); }));
    // With b and all of h unticked only a is left, and the secondary button asks for its copy to
    // be kept, so a stands on both sides of the bar.
    ASSERT_EQ (runs, (std::vector<std::string> { "presets:a,|a," }));

    // Still pending: the card comes back with its ticks and the run's line below.
    TessaryTest::pumpMessages (20);
    card = dialog->findCard ("presets");
    ASSERT_NE (card, nullptr);
    EXPECT_EQ (card->statusLabel.getText(), "Ready to migrate.");
    EXPECT_TRUE (card->rows[1]->check.getToggleState());
    EXPECT_FALSE (card->rows[2]->check.getToggleState());
    ASSERT_EQ (dialog->getResultLabels().size(), 2u);
    // The migrated count is the number of selected items the run returned, here 1.
    EXPECT_TRUE (dialog->getResultLabels()[0]->getText().endsWith ("1 migrated, 0 skipped, 0 failed"));
    EXPECT_TRUE (dialog->getLogToggle().isEnabled());

    click (dialog->getLogToggle());
    EXPECT_TRUE (dialog->getLogView().isVisible());
    EXPECT_EQ (dialog->getLogView().getText().trim(), "selected");
}

TEST_F (MigrationDialogTest, ACardWithoutRowsRunsEverythingAndDisappears)
{
    add ("whole");
    auto dialog = open();
    auto* card = dialog->findCard ("whole");
    ASSERT_NE (card, nullptr);
    EXPECT_EQ (card->primaryButton.getButtonText(), "Migrate");
    EXPECT_EQ (card->primaryButton.getWidth(), 110);

    // This run removes its own card, so the pointer must not be used after the click.
    card->primaryButton.triggerClick();
    TessaryTest::pumpMessages (5);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return runs.size() == 1; }));
    EXPECT_EQ (runs[0], "whole:all");
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return dialog->getCards().empty(); }));
    EXPECT_TRUE (dialog->getNoneLabel().isVisible());
}

TEST_F (MigrationDialogTest, ASyncOnAnotherThreadGoesBeforeTheRun)
{
    std::vector<std::thread> syncThreads;
    bool syncSucceeds = false;
    auto& d = add ("synced");
    d.syncBeforeRun = [&] (std::function<void (bool)> done)
    {
        // The outcome is copied when the sync starts, so changing the flag later affects only the
        // next sync. The callback arrives on a worker thread, not on the message thread.
        syncThreads.emplace_back (
            [done, ok = syncSucceeds]
            {
                // Keeps the sync pending long enough for the checks right after the click to see
                // the syncing state.
                juce::Thread::sleep (30);
                done (ok);
            });
    };

    auto dialog = open();
    click (dialog->findCard ("synced")->primaryButton);
    // The expected text ends in a non-ASCII ellipsis, so it has to be passed as UTF-8 explicitly.
    EXPECT_EQ (dialog->findCard ("synced")->statusLabel.getText(),
               juce::String (juce::CharPointer_UTF8 ("Syncing with your account first\xe2\x80\xa6")));
    EXPECT_FALSE (dialog->findCard ("synced")->primaryButton.isEnabled());

    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return dialog->findCard ("synced")->statusLabel.getText().startsWith ("Could not sync"); }));
    EXPECT_TRUE (dialog->findCard ("synced")->primaryButton.isEnabled()) << "it can be run again";
    EXPECT_TRUE (runs.empty());

    syncSucceeds = true;
    click (dialog->findCard ("synced")->primaryButton);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return runs.size() == 1; }));

    // Closed while syncing: the run is dropped when the sync completes.
    remaining = 2;
    registry.refreshDetection();
    click (dialog->findCard ("synced")->primaryButton);
    dialog.reset();

    // After the joins every callback has been made, so the pump below handles whatever they
    // posted. Destroying a thread that is still joinable would end the process.
    for (auto& t : syncThreads)
        t.join();

    TessaryTest::pumpMessages (50);
    EXPECT_EQ (runs.size(), 1u);
}

TEST_F (MigrationDialogTest, ARunRefusedByAnotherProgramsLockReturnsTheCardToReady)
{
    registry.store = std::make_shared<Migration::FileStore> ("Brelmont Tessary 2");
    auto& d = add ("shared");
    d.scope = 1;

    // Another program holds the lock: its file is fresh.
    const auto lock = PathConstants::getSharedDirectory().getChildFile ("state/migrations.lock");
    ASSERT_TRUE (lock.getParentDirectory().createDirectory());
    // "now" is not a usable time; what makes this lock current is that the file has just been
    // written.
    ASSERT_TRUE (lock.replaceWithText ("{\"product\": \"Another Program\", \"acquiredAt\": \"now\"}"));

    auto dialog = open();
    click (dialog->findCard ("shared")->primaryButton);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return dialog->findCard ("shared")->statusLabel.getText() == "Ready to migrate."; }))
        << "never stuck on Migrating";
    EXPECT_TRUE (dialog->findCard ("shared")->primaryButton.isEnabled());
    EXPECT_TRUE (runs.empty());
    // A refused run leaves no record, so it doesn't appear as a result of this session.
    EXPECT_TRUE (registry.sessionRecords.empty());
    EXPECT_TRUE (lock.existsAsFile()) << "the other program's lock stays";
}

TEST_F (MigrationDialogTest, APreconditionRemedyRunsAfterItsClick)
{
    bool signedIn = false;
    int remedies = 0;
    auto& d = add ("account");
    // Holds the test for being met, the hint's text key, the button's text key and the remedy. The
    // lambdas refer to locals of this test, so the dialog must not use them after it ends.
    d.preconditions.push_back ({ [&] { return signedIn; }, "migration_needs_sign_in", "migration_settings_button",
                                 [&]
                                 {
                                     // Changes the registry, which rebuilds the dialog and deletes this button.
                                     ++remedies;
                                     signedIn = true;
                                     registry.refreshDetection();
                                 } });

    auto dialog = open();
    auto* card = dialog->findCard ("account");
    ASSERT_NE (card, nullptr);
    EXPECT_TRUE (card->blocked);
    EXPECT_TRUE (card->hintLabel.isVisible());
    EXPECT_EQ (card->statusLabel.findColour (juce::Label::textColourId), TemplateConstantsV2::Status::ATTENTION);
    // A blocked card offers the remedy's button in place of its run button.
    EXPECT_FALSE (card->primaryButton.isVisible());
    EXPECT_EQ (dialog->getHeight(), 58 + 20 + 20 + 74 + 52);

    card->preconditionButton.triggerClick();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return remedies == 1; }));
    // The lookup is checked for null on each poll because the card may be absent while the dialog
    // is being rebuilt.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return dialog->findCard ("account") != nullptr && ! dialog->findCard ("account")->blocked; }));
    EXPECT_TRUE (dialog->findCard ("account")->primaryButton.isVisible());
}

TEST_F (MigrationDialogTest, LaysOutRowsAndShrinksIntoASmallParent)
{
    auto& d = add ("many");
    d.listItems = []
    {
        std::vector<Item> items;

        for (int i = 0; i < 12; ++i)
            items.push_back (presetItem (std::to_string (i), "g"));

        return items;
    };

    auto dialog = open();
    auto* card = dialog->findCard ("many");
    ASSERT_NE (card, nullptr);
    // One header and 12 items at 24 px need 312 px, so the list is capped at 240 and scrolls.
    EXPECT_EQ (card->rowsViewport.getHeight(), 240);
    EXPECT_TRUE (card->rowsViewport.isVerticalScrollBarShown());
    EXPECT_EQ (card->rowsViewport.getWidth(), 480);
    EXPECT_EQ (card->rows[0]->check.getBounds(), juce::Rectangle<int> (0, 0, 470, 24)) << "10 px for the scroll bar";
    // Item rows are indented by 12 px under their header, which leaves 470 - 12 = 458.
    EXPECT_EQ (card->rows[1]->check.getBounds(), juce::Rectangle<int> (12, 24, 458, 24));
    EXPECT_EQ (card->primaryButton.getBounds().getWidth(), 190);
    const int height = 58 + 20 + 240 + 6 + 74 + 52;
    EXPECT_EQ (dialog->getHeight(), height);

    window.setSize (500, 300);
    // The new parent size is applied by this rebuild. The natural 450 px doesn't fit into 300, so
    // the dialog takes the parent less 16 px on each side: 468 by 268.
    dialog->rebuild();
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (16, 16, 468, 268));
}

TEST_F (MigrationDialogTest, RendersCardsInBothThemesAndLanguages)
{
    auto& presets = add ("presets");
    presets.listItems = []
    {
        auto locked = presetItem ("c", "h");
        // An item that can't be ticked and gives a reason, so the images also cover a locked row.
        locked.selectable = false;
        locked.blockedReasonKey = "migration_needs_desktop";
        return std::vector<Item> { presetItem ("a", "g", true), presetItem ("b", "g"), locked };
    };
    auto& account = add ("account");
    // Never met, so this card is drawn in its blocked form beside the ready one.
    account.preconditions.push_back (
        { [] { return false; }, "migration_needs_sign_in", "migration_settings_button", [] {} });
    // Added before the dialog opens, so a past run is part of the picture without running
    // anything.
    registry.sessionRecords.push_back ({ "presets", { 2, 0, 1, { "line one", "line two" } } });

    struct Row
    {
        const char* language;
        int themePreset;
        const char* file;
    };

    const Row rows[] = {
        { "en", 0, "migration-dialog-en-dark.png" },
        { "jp", 0, "migration-dialog-jp-dark.png" },
        { "en", 7, "migration-dialog-en-light.png" },
        { "jp", 7, "migration-dialog-jp-light.png" },
    };

    for (const auto& row : rows)
    {
        // Language and theme are set before the dialog is created, so each image is built from
        // scratch in its own combination.
        LocaleManager::getInstance().loadLocale (row.language);
        Theme::ThemeManager::getInstance().setSeeds (Theme::FactoryThemePresets::get (row.themePreset));
        TessaryTest::pumpMessages (20);

        auto dialog = open();
        dialog->refreshThemeColours();
        const auto image = dialog->createComponentSnapshot (dialog->getLocalBounds(), true, 1.0f)
                               .convertedToFormat (juce::Image::ARGB);
        EXPECT_TRUE (WidgetTest::savePng (image, row.file));

        for (const auto& card : dialog->getCards())
        {
            for (auto* label : { &card->titleLabel, &card->statusLabel })
            {
                // Ink: pixels far from the card's own colour just left of the label.
                const auto area = label->getBounds();
                // The background is sampled 4 px left of the label, so the check works in dark and
                // light themes alike. Label bounds serve directly as image coordinates, which
                // holds only while labels are positioned in the dialog's own space.
                const auto fill = image.getPixelAt (area.getX() - 4, area.getCentreY());
                EXPECT_FALSE (WidgetTest::findPixels (
                                  image, area, [&] (juce::Colour c) { return ! WidgetTest::nearlyEqual (c, fill, 60); })
                                  .isEmpty())
                    << row.file << ": text in " << label->getText();
            }
        }

        EXPECT_FALSE (dialog->getCloseButton().getButtonText().startsWith ("[")) << row.file;
    }

    // Both managers are shared by the whole process. SetUp() resets only the language, so a theme
    // left changed here would carry over into later tests.
    LocaleManager::getInstance().loadLocale ("en");
    Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
    TessaryTest::pumpMessages (20);
}
} // namespace
