/*
 * Tests the dialog cards and the overlay that carries them, from colours and layout to answers,
 * translation and rendering. A card goes onto the overlay through its own show function or through
 * DialogCard::present, and while it is there the overlay catches clicks meant for what lies below.
 * Answering takes the card off at once, but the callback comes in a later message, so tests pump
 * the message loop before they read the answers. The locale is shared state, which the fixture
 * sets to English before and after a test.
 */
#include "ui/presets/CustomConfirmDialog.h"
#include "ui/presets/CustomNoticeDialog.h"
#include "ui/presets/CustomPresetDeleteDialog.h"
#include "ui/presets/CustomPresetResaveDialog.h"
#include "ui/presets/DialogCard.h"
#include "ui/presets/DialogOverlayLayer.h"

#include "support/MessageLoop.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/TemplateConstantsV2Default.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppTypefaceProvider.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace DialogLayerTests
{
/** A browser stand-in: a button under a full-size overlay, as the preset panel stacks them. */
struct Host : juce::Component
{
    // The children are added before setSize because that call triggers resized, which lays them
    // out.
    Host()
    {
        addAndMakeVisible (button);
        addAndMakeVisible (overlay);
        setSize (400, 200);
        setVisible (true);
    }

    void resized() override
    {
        // The button covers the point (10, 10) that the blocking test probes, while a card in this
        // host starts at (16, 16).
        button.setBounds (0, 0, 60, 30);
        overlay.setBounds (getLocalBounds());
        // Raised without taking the keyboard focus.
        overlay.toFront (false);
    }

    juce::TextButton button;
    DialogOverlayLayer overlay;
};

class DialogLayerTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetTest::WidgetGuiTest::SetUp();
        LocaleManager::getInstance().loadLocale ("en");
    }

    void TearDown() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        // Lets messages posted by the locale change arrive while the host still exists.
        TessaryTest::flushMessages();
        WidgetTest::WidgetGuiTest::TearDown();
    }

    Host host;
};

TEST_F (DialogLayerTest, ContrastRulePicksFactoryWhiteOrNearBlack)
{
    const auto light = TemplateConstantsV2Default::Text::PRIMARY.withAlpha ((juce::uint8) 255);
    const auto dark = TemplateConstantsV2Default::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 255);

    struct Case
    {
        juce::Colour background;
        juce::Colour expected;
    };

    const Case cases[] = {
        { juce::Colours::black, light },
        { juce::Colour (0x80101010), light },
        { juce::Colours::white, dark },
        // A grey's perceived brightness is its level: 140 / 255 lies below 0.55, 141 / 255 above.
        { juce::Colour (0xff8c8c8c), light },
        { juce::Colour (0xff8d8d8d), dark },
        { juce::Colour (0xff00ff00), dark }, // green weighs most
        { juce::Colour (0xff0000ff), light },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DialogCard::contrastColour (c.background), c.expected) << c.background.toDisplayString (true);
}

TEST_F (DialogLayerTest, OverlayBlocksTheBrowserOnlyWhileACardIsUp)
{
    const juce::Point<int> outsideCard (10, 10);
    // The overlay already covers the whole host and lies on top, so an empty one has to let the
    // hit test through to the button.
    EXPECT_EQ (host.getComponentAt (outsideCard), &host.button);

    int answers = 0;
    auto card = CustomNoticeDialog::show (&host.overlay, "Title", "Message", [&answers] { ++answers; });

    EXPECT_EQ (host.getComponentAt (outsideCard), &host.overlay) << "the click lands on the overlay, not the button";
    // The notice is 450 by 230 by nature, too large for this host, and is cut to the host less 16
    // on each side: 400 - 32 = 368 and 200 - 32 = 168.
    EXPECT_EQ (card->getBounds(), juce::Rectangle<int> (16, 16, 368, 168));

    card->okButton.triggerClick();
    // Both the click and the answer travel as messages, so neither has happened when triggerClick
    // returns.
    TessaryTest::pumpMessagesUntil ([&answers] { return answers > 0; }, 2000);

    EXPECT_EQ (card->getParentComponent(), nullptr);
    EXPECT_EQ (answers, 1);
    EXPECT_EQ (host.getComponentAt (outsideCard), &host.button);
}

TEST_F (DialogLayerTest, EveryCardDeliversOneAnswerAfterLeavingTheScreen)
{
    std::vector<juce::String> answers;

    auto confirm = CustomConfirmDialog::show (
        &host.overlay, "Q", "M", [&answers] (bool yes) { answers.push_back (yes ? "yes" : "no"); }, "Yes", "No");
    // Calling onClick directly runs the handlers at once, so the second button is pressed before
    // the first answer has been delivered. The first press decides and the second is dropped.
    confirm->confirmButton.onClick();
    confirm->cancelButton.onClick();
    EXPECT_EQ (confirm->getParentComponent(), nullptr);
    EXPECT_TRUE (answers.empty()) << "never inside the click";

    // This card and the next live on the stack, so they must stay in scope until the messages
    // below have been pumped.
    CustomPresetDeleteDialog deletion ("P");
    deletion.deleteCallback = [&answers] { answers.push_back ("delete"); };
    deletion.cancelCallback = [&answers] { answers.push_back ("delete-cancel"); };
    DialogCard::present (deletion, host.overlay);
    deletion.onDelete();
    deletion.onCancel();

    CustomPresetResaveDialog resave ("M");
    resave.confirmCallback = [&answers] { answers.push_back ("resave"); };
    resave.cancelCallback = [&answers] { answers.push_back ("resave-cancel"); };
    DialogCard::present (resave, host.overlay);
    // Cancel goes first here, the reverse of the cards above, to show that order decides and not
    // the kind of button.
    resave.onCancel();
    resave.onConfirm();

    // Shown without a callback: its dismissal must work and add nothing to the answers.
    auto notice = CustomNoticeDialog::show (&host.overlay, "T", "M");
    notice->onOk();

    TessaryTest::pumpMessages (50);
    // One answer for each card that has callbacks, in the order of the first presses.
    EXPECT_EQ (answers, (std::vector<juce::String> { "yes", "delete", "resave-cancel" }));
    EXPECT_EQ (host.overlay.getNumChildComponents(), 0);
}

TEST_F (DialogLayerTest, CardsAreCentredShrunkAndNeverGrownBack)
{
    auto card = CustomConfirmDialog::show (&host.overlay, "Q", "M", {}, "Yes", "No");
    EXPECT_EQ (card->getBounds(), juce::Rectangle<int> (16, 16, 368, 168));

    // The compact layout below 380 px.
    EXPECT_EQ (card->cancelButton.getBounds(), juce::Rectangle<int> (12, 108, 167, 40));
    // 368 less margins of 12 and a gap of 10 leaves 334, or 167 for each button, so the second
    // starts at 12 + 167 + 10 = 189.
    EXPECT_EQ (card->confirmButton.getBounds(), juce::Rectangle<int> (189, 108, 167, 40));

    host.setSize (1000, 800);
    // The card is centred again, (1000 - 368) / 2 = 316 and (800 - 168) / 2 = 316, but keeps its
    // reduced size although there is now room for more.
    EXPECT_EQ (card->getBounds(), juce::Rectangle<int> (316, 316, 368, 168));

    // Never put on an overlay, so it keeps its full size and the wide layout: 32 + 183 + 20 + 183
    // + 32 = 450.
    CustomConfirmDialog wide ("Q", "M", "Yes", "No");
    EXPECT_EQ (wide.cancelButton.getBounds(), juce::Rectangle<int> (32, 190, 183, 40));
    EXPECT_EQ (wide.confirmButton.getBounds(), juce::Rectangle<int> (235, 190, 183, 40));
}

TEST_F (DialogLayerTest, ButtonRowsOfTheOtherCards)
{
    CustomNoticeDialog notice ("T", "M");
    CustomPresetDeleteDialog deletion ("P");
    CustomPresetResaveDialog resave ("M");

    EXPECT_EQ (notice.getBounds(), juce::Rectangle<int> (0, 0, 450, 230));
    // A single button is centred, (450 - 120) / 2 = 165. Pairs sit 20 from either side, so Delete
    // starts at 450 - 20 - 120 = 310.
    EXPECT_EQ (notice.okButton.getBounds(), juce::Rectangle<int> (165, 170, 120, 40));
    EXPECT_EQ (deletion.cancelButton.getBounds(), juce::Rectangle<int> (20, 190, 120, 40));
    EXPECT_EQ (deletion.deleteButton.getBounds(), juce::Rectangle<int> (310, 190, 120, 40));
    EXPECT_EQ (resave.getBounds(), juce::Rectangle<int> (0, 0, 520, 240));
    EXPECT_EQ (resave.cancelButton.getBounds(), juce::Rectangle<int> (20, 180, 140, 40));
    EXPECT_EQ (resave.confirmButton.getBounds(), juce::Rectangle<int> (360, 180, 140, 40));
}

TEST_F (DialogLayerTest, BulletedMessagesAreLeftAligned)
{
    // A dash or bullet counts only at the start of a line that follows a break, which the last two
    // cases lack.
    const std::pair<const char*, bool> cases[] = {
        { "Plain message", false },
        { "Items:\n- one", true },
        { "Items:\n\xe2\x80\xa2 one", true },
        { "a - b", false },
        { "-leading dash without a break", false },
    };

    for (const auto& [message, bulleted] : cases)
        EXPECT_EQ (DialogCard::hasBulletedLine (juce::String::fromUTF8 (message)), bulleted) << message;
}

TEST_F (DialogLayerTest, LanguageChangeRelabelsTheLocalisedCards)
{
    CustomPresetDeleteDialog deletion ("P");
    CustomConfirmDialog confirm ("Q", "M", "Yes", "No");
    // Fetched before the switch, as the same call answers in German afterwards.
    const auto englishMessage = deletion.getMessage();

    LocaleManager::getInstance().loadLocale ("de");
    // The cards hear of the new language through the message loop, so their texts are read only
    // after this flush.
    TessaryTest::flushMessages();

    EXPECT_EQ (deletion.deleteButton.getButtonText(),
               LocaleManager::getInstance().getString ("presetdialog_delete_button"));
    EXPECT_NE (deletion.getMessage(), englishMessage);
    // The preset name has to survive the rebuilding of the message.
    EXPECT_TRUE (deletion.getMessage().contains ("\"P\""));
    EXPECT_EQ (confirm.confirmButton.getButtonText(), "Yes") << "a confirmation keeps the caller's texts";
}

TEST_F (DialogLayerTest, CardsRenderTheirPaletteAndTexts)
{
    // Japanese runs along with English because its characters are the ones a typeface is likely to
    // lack, which the check at the end of the loop would show.
    for (const auto* language : { "en", "jp" })
    {
        LocaleManager::getInstance().loadLocale (language);
        TessaryTest::flushMessages();

        CustomPresetDeleteDialog deletion ("Warm Room");
        CustomConfirmDialog confirm (LocaleManager::getInstance().getString ("presetpanel_factory_reset_title"),
                                     LocaleManager::getInstance().getString ("presetpanel_factory_reset_message"), "OK",
                                     "Cancel");
        CustomNoticeDialog notice ("Notice", "Line one\nLine two");

        // The base pointer type is spelled out because the three cards have different types, from
        // which no common one would be deduced.
        for (auto* card : std::initializer_list<juce::Component*> { &deletion, &confirm, &notice })
        {
            const auto image = WidgetTest::render (*card);
            // Below the radial wash's reach the card shows its background, the wash's edge over it.
            const auto cardColour = TemplateConstantsV2::DialogOverlay::BACKGROUND.overlaidWith (
                TemplateConstantsV2::DialogOverlay::RADIAL_EDGE);
            // Sampled 12 pixels in from the bottom left, clear of the card's border and texts.
            const auto corner = image.getPixelAt (12, card->getHeight() - 12);
            EXPECT_TRUE (WidgetTest::nearlyEqual (corner, cardColour, 12))
                << language << " " << corner.toDisplayString (true) << " " << cardColour.toDisplayString (true);
            // The band across the top is where the title belongs; this proves that something is
            // drawn there, not what it says.
            EXPECT_FALSE (WidgetTest::findInk (image, { 20, 15, card->getWidth() - 40, 35 }).isEmpty()) << language;
            WidgetTest::savePng (image, "presets-card-" + juce::String (language) + "-"
                                            + juce::String (card->getWidth()) + ".png");
        }

        const auto title = LocaleManager::getInstance().getString ("presetdialog_delete_title");
        EXPECT_TRUE (
            AppTypefaceProvider::getInstance().findMissingCharacters (title + deletion.getMessage(), true).isEmpty())
            << language;
        EXPECT_FALSE (deletion.getMessage().startsWith ("["));
    }
}
} // namespace DialogLayerTests
