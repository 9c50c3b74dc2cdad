/*
 * Checks the settings and about panels, and the close cross that five drawers share. A test builds
 * a panel on the fixture's processor, gives it a size and reads the bounds and texts of its child
 * components directly. Values travel both ways: a drop-down writes a parameter, a state property
 * or a stored choice, and a change made elsewhere has to come back to the drop-down. Whatever
 * arrives through the message queue needs a flush or a pump before it can be checked; the rest is
 * checked straight after the call.
 */
#include "migrations/MigrationDialog.h"
#include "services/AppConstants.h"
#include "standalone/CompactAudioSettingsPanel.h"
#include "support/ImageDifference.h"
#include "theme/ColorPanel.h"
#include "support/MouseEvents.h"
#include "support/RecordingOpener.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/navigation/FreeAccountPanelComponent.h"
#include "ui/navigation/NavigationTestSupport.h"
#include "ui/navigation/OptimizationDataPanel.h"
#include "ui/navigation/ProductLinks.h"
#include "ui/navigation/SettingsGeneralPanel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/TextCase.h"
#include "ui/widgets/DrawerCloseButton.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <thread>

namespace DrawerPanelsTests
{
namespace Palette = TemplateConstantsV2;

class DrawerPanelsTest : public NavigationTest::NavigationGuiTest
{
protected:
    /** Clicks a card away from its control. */
    static void clickCard (SettingCard& card) { card.mouseDown (TessaryTest::mouseEventAt (card, { 14.0f, 20.0f })); }
};

// Joins equal words with single spaces, so the text can only get longer as the count grows; a
// count of 0 gives an empty string.
juce::String repeatWords (int count)
{
    juce::StringArray words;

    for (int i = 0; i < count; ++i)
        words.add ("word");

    return words.joinIntoString (" ");
}

TEST_F (DrawerPanelsTest, SettingsRowsStackWithRulesAndExpandByTheirDescriptionLines)
{
    SettingsGeneralPanel panel (processor->parameters);
    panel.setSize (420, 700);

    EXPECT_EQ (panel.topDividerY, 6);
    EXPECT_EQ (panel.sectionDividerY, 138);
    EXPECT_EQ (panel.layoutRows (396, false), 262);
    // The viewport keeps 12 px free at the left, right and bottom: 420 - 2 * 12 = 396 wide and 700
    // - 56 - 12 = 632 high. The cards' bounds below are relative to the scrolled rows, not to the
    // panel.
    EXPECT_EQ (panel.rowsViewport.getBounds(), juce::Rectangle<int> (12, 56, 396, 632));

    const SettingCard* cards[] = { &panel.forceVolumeCard, &panel.graphLayoutCard, &panel.bufferDefenseCard,
                                   &panel.animationCard };
    // Within a group a row starts 6 px below the one before it: 40 + 40 + 6 = 86 and 172 + 40 + 6
    // = 218. The second pair starts lower because the section divider at 138 lies between.
    const int tops[] = { 40, 86, 172, 218 };

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (cards[i]->getBounds(), juce::Rectangle<int> (0, tops[i], 396, 40)) << i;
        EXPECT_TRUE (cards[i]->isVisible());
    }

    EXPECT_FALSE (panel.migrationsCard.isVisible());

    // The description label's text width in a 396 px card: 396 - 20 - 10.
    const auto font = panel.animationCard.descriptionLabel.getFont();
    // Finds the shortest text that wraps to two lines in the label's own font, so the expected
    // height doesn't depend on how wide that font turns out. The loop has no upper limit: it ends
    // because adding one word at a time must reach a second line.
    const auto twoLines = [&font]
    {
        for (int words = 1;; ++words)
        {
            juce::AttributedString text;
            text.setWordWrap (juce::AttributedString::byWord);
            text.append (repeatWords (words), font);
            juce::TextLayout layout;
            layout.createLayout (text, 366.0f);

            if (layout.getNumLines() == 2)
                return repeatWords (words);
        }
    }();

    const struct
    {
        juce::String description;
        // Height once expanded. Two lines give 77 and 200 words only 12 px more, so the height is
        // capped however long the text is. An empty description leaves the card at its collapsed
        // 40 px, although it still counts as expanded.
        int height;
    } cases[] = { { twoLines, 77 }, { repeatWords (200), 89 }, { {}, 40 } };

    for (const auto& c : cases)
    {
        auto& card = panel.animationCard;
        card.descriptionLabel.setText (c.description, juce::dontSendNotification);
        clickCard (card);
        ASSERT_TRUE (card.isExpanded());
        EXPECT_EQ (card.getHeight(), c.height) << c.description.length();
        EXPECT_EQ (card.descriptionLabel.isVisible(), c.description.isNotEmpty());
        clickCard (card);
        EXPECT_EQ (card.getHeight(), 40);
    }

    // The rows below an expanded card move down with it.
    clickCard (panel.forceVolumeCard);
    EXPECT_GT (panel.graphLayoutCard.getY(), 86);
    EXPECT_GT (panel.sectionDividerY, 138);
}

TEST_F (DrawerPanelsTest, AClickOnTheControlLeavesTheRowAlone)
{
    SettingsGeneralPanel panel (processor->parameters);
    panel.setSize (420, 700);
    auto& card = panel.bufferDefenseCard;
    // Bounds are in the parent's coordinates, so this centre serves as a position in the card. The
    // event goes straight to the card, which has to tell a click on its control from one beside
    // it.
    const auto onControl = card.getControl()->getBounds().getCentre().toFloat();
    card.mouseDown (TessaryTest::mouseEventAt (card, onControl));
    EXPECT_FALSE (card.isExpanded());
}

TEST_F (DrawerPanelsTest, SettingsRowsWriteWhereTheValueLivesAndFollowOutsideChanges)
{
    SettingsGeneralPanel panel (processor->parameters);
    panel.setSize (420, 700);
    auto& state = processor->parameters.state;

    auto& volume = panel.forceVolumeDropdown->getComboBox();
    EXPECT_EQ (volume.getSelectedItemIndex(), 1); // absent reads as Off
    // Item 0 is On and item 1 is Off. The synchronous notification runs the change handler before
    // the call returns, so the property can be read on the next line.
    volume.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_TRUE ((bool) state.getProperty ("force_volume_slider"));
    volume.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_FALSE ((bool) state.getProperty ("force_volume_slider"));

    // A preset or restore sets the property: the drop-down follows without writing back.
    int writes = 0;
    struct Counter : juce::ValueTree::Listener
    {
        int& count;
        explicit Counter (int& c)
            : count (c)
        {
        }
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override
        {
            if (id.toString() == "force_volume_slider")
                ++count;
        }
    } counter (writes);
    state.addListener (&counter);
    state.setProperty ("force_volume_slider", true, nullptr);
    EXPECT_EQ (volume.getSelectedItemIndex(), 0);
    TessaryTest::pumpMessages (60);
    // The one change counted is the setProperty call above. A second one, made at once or during
    // the pump, would mean the drop-down had answered an outside change by writing again.
    EXPECT_EQ (writes, 1);
    // The listener is a local object while the tree belongs to the processor, so it has to be
    // taken off before the locals are destroyed.
    state.removeListener (&counter);

    auto& layout = panel.graphLayoutDropdown->getComboBox();
    layout.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (GraphLayout::Store::getNewInstanceLayout(), GraphLayout::Store::NewInstanceLayout::empty);
    layout.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (GraphLayout::Store::getNewInstanceLayout(), GraphLayout::Store::NewInstanceLayout::lastUsed);

    // Choosing a system item writes its parameter; automation from another thread moves it later.
    auto& animation = panel.animationDropdown->getComboBox();
    animation.setSelectedItemIndex (0, juce::sendNotificationSync);
    // The parameter holds the paused state, so item 0, the running animation, is stored as 0 and
    // item 1 as 1.
    EXPECT_FLOAT_EQ (value ("bgAnimationPaused"), 0.0f);

    // The thread is joined before the pump starts: the parameter already has its new value, and
    // the wait is only for the message thread to update the drop-down.
    std::thread automation ([this] { set ("bgAnimationPaused", true); });
    automation.join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&animation] { return animation.getSelectedItemIndex() == 1; }));
}

TEST_F (DrawerPanelsTest, MigrationsRowCountsOnlyTheMigrationsThatWaitForTheUser)
{
    auto& registry = processor->migrationRegistry;
    std::vector<Migration::Definition> definitions (3);

    for (int mode = 0; mode < 3; ++mode)
        definitions[(size_t) mode].runMode = mode;

    SettingsGeneralPanel panel (processor->parameters);
    panel.setSize (420, 700);
    const auto savedPending = registry.pending;

    // Run modes 1 and 2 count and mode 0 doesn't: 2 + 3 = 5. Mode 0 has a count of 5 as well, so
    // this text alone can't tell which was counted; the next step, with only mode 0 pending,
    // settles it by expecting the row to vanish.
    registry.pending = { { &definitions[0], 5, {} }, { &definitions[1], 2, {} }, { &definitions[2], 3, {} } };
    registry.notify();
    EXPECT_TRUE (panel.migrationsRowShown);
    EXPECT_TRUE (panel.migrationsCard.isVisible());
    EXPECT_TRUE (panel.migrationsCard.descriptionLabel.getText().contains ("5"))
        << panel.migrationsCard.descriptionLabel.getText();
    EXPECT_EQ (panel.migrationsCard.getY(), 264);

    registry.pending = { { &definitions[0], 5, {} } };
    registry.notify();
    EXPECT_FALSE (panel.migrationsRowShown);
    EXPECT_FALSE (panel.migrationsCard.isVisible());

    // Opening the dialog twice replaces the first; it lives in the top-level component.
    juce::Component top;
    top.setSize (900, 800);
    top.addAndMakeVisible (panel);
    panel.migrationsButton->onClick();
    auto* first = panel.migrationDialog.get();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getParentComponent(), &top);
    panel.migrationsButton->onClick();
    EXPECT_NE (panel.migrationDialog.get(), nullptr);
    // The panel and a single dialog make two children; had the first dialog stayed, there would be
    // three. The pointers aren't compared, as a new dialog may be given the address of the deleted
    // one.
    EXPECT_EQ (top.getNumChildComponents(), 2);

    // The registry belongs to the processor, and its test entries point into the local
    // definitions, so they must be gone before that vector is.
    registry.pending = savedPending;
}

TEST_F (DrawerPanelsTest, SettingsTextsInEveryLanguageKeepTheSelection)
{
    SettingsGeneralPanel panel (processor->parameters);
    panel.setSize (420, 700);
    // The two drop-downs order their items differently: on is item 1 for buffer defense and item 0
    // for force volume. With both on, a text change that resets each to the same item shows up in
    // one of them.
    set ("buff_defense", true);
    panel.forceVolumeDropdown->getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);

    for (int index = 0; index < 7; ++index)
    {
        setLanguageIndex (index);
        panel.localeChanged();

        EXPECT_EQ (panel.forceVolumeDropdown->getComboBox().getSelectedItemIndex(), 0) << index;
        EXPECT_EQ (panel.bufferDefenseDropdown->getComboBox().getSelectedItemIndex(), 1) << index;

        for (auto* label : { &panel.preferencesLabel, &panel.systemLabel, &panel.animationCard.titleLabel,
                             &panel.forceVolumeCard.titleLabel })
        {
            EXPECT_FALSE (label->getText().isEmpty()) << index;
            EXPECT_FALSE (label->getText().startsWith ("[")) << label->getText();
        }

        // Capitals folded for every script (JUCE's own upper-casing leaves Cyrillic alone).
        EXPECT_EQ (panel.systemLabel.getText(), TextCase::toUpper (LocaleStrings::getLocalizedText (
                                                    LocaleStrings::mobilesettings_section_system, index)));
    }
}

TEST_F (DrawerPanelsTest, AboutPanelLayoutAtItsOwnSizeAndInADrawer)
{
    FreeAccountPanelComponent panel (&processor->parameters);
    ASSERT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 480, 500));

    EXPECT_EQ (panel.closeButton.getBounds(), juce::Rectangle<int> (436, 14, 30, 30));
    EXPECT_EQ (panel.contactHeader.getY(), 78);
    EXPECT_EQ (panel.emailLink.getY(), 108);
    EXPECT_EQ (panel.websiteLink.getY(), 134);
    EXPECT_EQ (panel.softwareHeader.getY(), 184);
    // The button starts at 234 and is at most 180 px wide. Here 232 px are free up to the right
    // margin; at a panel width of 420 only 420 - 14 - 234 = 172 are left, and it shrinks to that.
    EXPECT_EQ (panel.checkForUpdatesButton->getBounds(), juce::Rectangle<int> (234, 184, 180, 30));
    EXPECT_EQ (panel.versionLabel.getY(), 404);
    EXPECT_EQ (panel.copyrightLabel.getY(), 419);
    EXPECT_EQ (panel.vstNoticeLabel.getY(), 434);
    EXPECT_EQ (panel.asioNoticeLabel.getY(), 452);
    EXPECT_EQ (panel.versionLabel.getText(), "Version " + juce::String (AppConstants::VERSION_STRING));

    panel.setSize (420, 700);
    // Two equal columns with 8 px between them: (420 - 2 * 14 - 8) / 2 = 192, so the second starts
    // at 14 + 192 + 8 = 214.
    EXPECT_EQ (panel.emailLink.getBounds(), juce::Rectangle<int> (14, 108, 192, 22));
    EXPECT_EQ (panel.communityLink.getBounds(), juce::Rectangle<int> (214, 108, 192, 22));
    EXPECT_EQ (panel.softwareHeader.getBounds().withHeight (0), juce::Rectangle<int> (14, 184, 220, 0));
    EXPECT_EQ (panel.checkForUpdatesButton->getBounds(), juce::Rectangle<int> (234, 184, 172, 30));

    // Shorter than its rows: the footer keeps to the bottom and overlaps them.
    panel.setSize (420, 100);
    // At a height of 500 this line stood 96 px above the bottom, which would give y = 4 here; it
    // stops at the 14 px margin instead. The software header's row starts below the panel's end,
    // so it gets no height.
    EXPECT_EQ (panel.versionLabel.getY(), 14);
    EXPECT_EQ (panel.asioNoticeLabel.getHeight(), 18);
    EXPECT_EQ (panel.softwareHeader.getHeight(), 0);
}

TEST_F (DrawerPanelsTest, AboutLinksOpenThroughTheSystemOpenerAndButtonsCallTheHost)
{
    // Records the links for as long as it lives. It's passed to nobody, so it has to exist before
    // the first click.
    TessaryTest::RecordingOpener opener;
    FreeAccountPanelComponent panel (&processor->parameters);

    panel.emailLink.triggerClick();
    panel.communityLink.triggerClick();
    panel.websiteLink.triggerClick();
    TessaryTest::flushMessages();

    const auto calls = opener.getCalls();
    ASSERT_EQ (calls.size(), 3u);
    EXPECT_EQ (calls[0].target, "mailto:" + ProductLinks::getContactEmail());
    EXPECT_EQ (calls[1].target, ProductLinks::getCommunityUrl());
    EXPECT_EQ (calls[2].target, ProductLinks::getWebsiteUrl());

    for (const auto& call : calls)
        EXPECT_TRUE (call.accepted) << call.target;

    int checks = 0, closes = 0;
    panel.checkForUpdatesButton->triggerClick();
    TessaryTest::flushMessages(); // no callback set yet: nothing happens
    // Set only after the flush: a click still in the queue would find this callback, and the count
    // would end at 2.
    panel.onCheckForUpdates = [&checks] { ++checks; };
    panel.onClose = [&closes] { ++closes; };
    panel.checkForUpdatesButton->triggerClick();
    panel.closeButton.triggerClick();
    TessaryTest::flushMessages();
    EXPECT_EQ (checks, 1);
    EXPECT_EQ (closes, 1);
}

TEST_F (DrawerPanelsTest, AboutTextsChangeOnlyOncePlacedAndTransparentPaintsNothing)
{
    juce::Component drawer;
    FreeAccountPanelComponent panel (&processor->parameters);
    LocaleManager::getInstance().loadLocale ("ru");
    TessaryTest::flushMessages();
    EXPECT_EQ (panel.contactHeader.getText(), "CONTACT:"); // no parent yet

    drawer.setSize (420, 700);
    drawer.addAndMakeVisible (panel);
    LocaleManager::getInstance().loadLocale ("ru");
    TessaryTest::flushMessages();
    EXPECT_EQ (panel.contactHeader.getText(), LocaleManager::getInstance().getString ("accountpanel_contact"));
    EXPECT_NE (panel.contactHeader.getText(), "CONTACT:");

    auto image = WidgetTest::render (panel);
    WidgetTest::savePng (image, "about-panel-ru.png");
    EXPECT_NE (image.getPixelAt (240, 5).getAlpha(), 0);

    panel.transparentBackground = true;
    panel.setSize (420, 700);
    image = WidgetTest::render (panel);
    // No text lies on this point, so only the background could colour it. The header's ink is
    // checked next because leaving out the background mustn't leave out the texts.
    EXPECT_EQ (image.getPixelAt (200, 300).getAlpha(), 0);
    EXPECT_FALSE (WidgetTest::findInk (image, panel.contactHeader.getBounds()).isEmpty());
}
// Every drawer closes with the same round cross, of one size: nothing drawn in the corners of the
// button's square, a ring along its edge, the cross at its centre, and pixel for pixel the same
// picture in each drawer.
TEST_F (DrawerPanelsTest, EveryDrawerHasTheSameRoundCloseCross)
{
    FreeAccountPanelComponent about (&processor->parameters);
    SettingsGeneralPanel settings (processor->parameters);
    OptimizationDataPanel performance (processor->parameters, *processor);
    ColorPanel colour (processor->parameters);
    CompactAudioSettingsPanel audio (processor->parameters);

    const struct
    {
        const char* name;
        juce::Component& drawer;
        juce::Button* closeButton;
    } rows[] = {
        { "about", about, &about.closeButton },
        { "settings", settings, settings.closeButton.get() },
        { "performance", performance, performance.getCloseButton() },
        { "colour", colour, &colour.closeButton },
        { "audio settings", audio, &audio.getCloseButton() },
    };

    juce::Image first;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        row.drawer.setSize (420, 700);
        ASSERT_NE (row.closeButton, nullptr);
        EXPECT_EQ (row.closeButton->getBounds().getWidth(), DrawerCloseButton::SIZE_PX);
        EXPECT_EQ (row.closeButton->getBounds().getHeight(), DrawerCloseButton::SIZE_PX);
        EXPECT_GE (row.drawer.getWidth() - row.closeButton->getRight(), 12) << "at the drawer's right margin";

        const auto image = WidgetTest::render (*row.closeButton);
        // A circle that fills the square leaves about 0.207 w free along each corner's diagonal,
        // while a corner area of w / 8 reaches only 0.177 w, so a round button stays out of it.
        // For a 30 px button the area is 3 px wide, the least the check below accepts.
        const int w = image.getWidth(), h = image.getHeight(), corner = w / 8;
        ASSERT_GE (corner, 3);
        ASSERT_EQ (w, h);

        for (const auto& area : { juce::Rectangle<int> (0, 0, corner, corner),
                                  { w - corner, 0, corner, corner },
                                  { 0, h - corner, corner, corner },
                                  { w - corner, h - corner, corner, corner } })
            EXPECT_TRUE (WidgetTest::findInk (image, area, 8).isEmpty()) << area.toString();

        EXPECT_FALSE (WidgetTest::findInk (image, { w / 2 - 2, 0, 4, 3 }, 8).isEmpty()) << "the ring";
        EXPECT_FALSE (WidgetTest::findInk (image, { w / 2 - 2, h / 2 - 2, 4, 4 }, 8).isEmpty()) << "the cross";

        if (first.isNull())
            first = image;
        else
            EXPECT_EQ (TessaryTest::compareImages (image, first).differing, 0)
                << "the same cross as the about drawer's";
    }
}
} // namespace DrawerPanelsTests
