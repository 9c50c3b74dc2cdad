/*
 * Drives the real UpdateDialog through its life: construction, placement, notes, language and
 * theme changes, download, dismissal and rendering. Downloads come from a local HTTP server into a
 * Downloads folder in the temporary home, and a RecordingOpener notes what would have been opened.
 * The dialog works through asynchronous messages and background jobs, so the tests pump the
 * message loop until a state is reached. A finished or failed download closes the dialog after a
 * delay, and tests that end one wait for this before they go on.
 */
#include "services/ServiceWaitLimit.h"
#include "services/UpdateDialog.h"
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"

#include "support/GuiTest.h"
#include "support/LocalHttpServer.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/RecordingOpener.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using TessaryTest::LocalHttpServer;
using R = juce::Rectangle<int>;

namespace
{
constexpr const char* NOTES = "Faster meters\nA new crossfeed curve\nFixes for the preset browser";

VersionCheckService::VersionInfo reply (const juce::String& notes = NOTES, bool forced = false)
{
    VersionCheckService::VersionInfo info;
    info.currentVersion = "1.0.0";
    info.releaseDate = "2025-03-01";
    info.releaseNotes = notes;
    info.forceUpdate = forced;
    // The one installer address that is set; it belongs to the x86_64 machine of intelPlugIn, so
    // clearing it leaves that machine with nothing to download.
    info.downloadUrlMacX86 = "https://brelmont.com/Setup.dmg";
    return info;
}

/** An Intel machine outside any bundle, with no companion application. */
InstallerDownload::Machine intelPlugIn()
{
    return { "x86_64", juce::File ("/nonexistent/plugin.so"), juce::File ("/nonexistent/VESK ONE.app") };
}

class UpdateDialogTest : public TessaryTest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Language and theme belong to the whole process, so each test starts from known ones.
        // Pumping delivers pending change messages before a dialog exists.
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (5);
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
        downloads = home().getChildFile ("Downloads");
        parent.setSize (1000, 700);
    }

    void TearDown() override
    {
        // Put back here and not in the tests, so that one which stops at a failed ASSERT does not
        // pass its language or theme on.
        LocaleManager::getInstance().loadLocale ("en");
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
        TessaryTest::pumpMessages (20);
        GuiTest::TearDown();
    }

    std::unique_ptr<UpdateDialog> show (const VersionCheckService::VersionInfo& info, bool manual = false)
    {
        auto dialog = std::make_unique<UpdateDialog> (info, manual, intelPlugIn(), downloads);
        // Has to come before positionInParent, which works from the parent's size. The parent does
        // not own the dialog: the caller holds the unique_ptr, and a JUCE component leaves its
        // parent when it is destroyed.
        parent.addAndMakeVisible (*dialog);
        dialog->positionInParent();
        return dialog;
    }

    /** Waits until the dialog has left its parent, as it does a while after its download ended:
        the delayed close has then run and outlives no test. */
    static bool closesItselfAfterTheDownload (const UpdateDialog& dialog)
    {
        return TessaryTest::pumpMessagesUntil ([&dialog] { return dialog.getParentComponent() == nullptr; },
                                               WAIT_LIMIT_MS);
    }

    // A fixture member, so it outlives the dialogs that the tests keep as locals.
    juce::Component parent;
    juce::File downloads;
};

TEST_F (UpdateDialogTest, OpensExpandedOnlyForAManualCheckWithNotes)
{
    struct Row
    {
        const char* what;
        juce::String notes;
        bool manual, forced;
        int height;
        bool toggle, expanded, dismiss;
        const char* caption;
    };

    // The height follows from the notes: 480 with them expanded, 220 otherwise. They start
    // expanded only when the check was manual and there are notes to show.
    const Row rows[] = {
        { "manual with notes", NOTES, true, false, 480, true, true, true, "Hide notes" },
        { "automatic with notes", NOTES, false, false, 220, true, false, true, "What's new" },
        { "manual without notes", {}, true, false, 220, false, false, true, "" },
        { "forced", NOTES, false, true, 220, true, false, false, "What's new" },
    };

    for (const auto& row : rows)
    {
        const UpdateDialog dialog (reply (row.notes, row.forced), row.manual, intelPlugIn(), downloads);
        EXPECT_EQ (dialog.getWidth(), 450) << row.what;
        EXPECT_EQ (dialog.getHeight(), row.height) << row.what;
        auto& d = const_cast<UpdateDialog&> (dialog);
        EXPECT_EQ (d.getNotesToggle() != nullptr, row.toggle) << row.what;
        EXPECT_EQ (d.isNotesExpanded(), row.expanded) << row.what;
        EXPECT_EQ (d.getDismissButton() != nullptr, row.dismiss) << row.what;
        EXPECT_EQ (d.getTitleLabel().getText(), "UPDATE AVAILABLE") << row.what;
        EXPECT_EQ (d.getVersionLabel().getText(), "Version 1.0.0 (2025-03-01)") << row.what;

        // Without notes there is no toggle, and getNotesToggle returns null, so the caption and
        // the viewport are checked only where one is expected.
        if (row.toggle)
        {
            EXPECT_EQ (d.getNotesToggle()->caption, row.caption) << row.what;
            EXPECT_EQ (d.getNotesViewport()->isVisible(), row.expanded) << row.what;
        }
    }

    // A forced update shows one centred button; with no installer for this machine it can still
    // be dismissed.
    auto forced = show (reply (NOTES, true));
    // Resizing lays the children out again: a 220 px button at (450 - 220) / 2 = 115, and in the
    // compact width a 180 px one at (352 - 180) / 2 = 86.
    forced->setSize (450, 220);
    EXPECT_EQ (forced->getDownloadButton().getBounds(), R (115, 160, 220, 40));
    forced->setSize (352, 220);
    EXPECT_EQ (forced->getDownloadButton().getBounds(), R (86, 160, 180, 40)) << "compact";

    auto stuck = reply (NOTES, true);
    stuck.downloadUrlMacX86 = {};
    auto noInstaller = show (stuck);
    ASSERT_NE (noInstaller->getDismissButton(), nullptr);
    // JUCE delivers triggerClick as a posted message, so the click takes effect only while
    // messages are pumped.
    noInstaller->getDownloadButton().triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_FALSE (noInstaller->isDownloadRunning()) << "nothing to download: the button does nothing";
}

TEST_F (UpdateDialogTest, PlacesItselfInItsParent)
{
    struct Row
    {
        int parentWidth, parentHeight;
        bool manual;
        std::optional<R> anchor;
        R expected;
    };

    // Repeats some cases of the pure layout through the component, where manual stands for tall
    // because the notes then start open: in a 300 px high parent that leaves 300 - 24 - 40 = 236
    // px. The empty anchor in the last row falls back to the parent's area below 24 px.
    const Row rows[] = {
        { 700, 300, false, std::nullopt, { 24, 40, 450, 220 } },
        { 700, 300, true, std::nullopt, { 24, 24, 450, 236 } },
        { 400, 600, false, std::nullopt, { 24, 340, 352, 220 } },
        { 1200, 900, false, R (100, 50, 800, 600), { 240, 62, 520, 220 } },
        { 700, 500, false, R (0, 0, 0, 0), { 90, 36, 520, 220 } },
    };

    for (const auto& row : rows)
    {
        parent.setSize (row.parentWidth, row.parentHeight);
        auto dialog = show (reply(), row.manual);
        // show has already placed the dialog without an anchor, so it must be placed again once
        // the anchor is set.
        dialog->anchorBounds = row.anchor;
        dialog->positionInParent();
        EXPECT_EQ (dialog->getBounds(), row.expected) << row.parentWidth << "x" << row.parentHeight;
    }

    // The provider is asked every time; the stored rectangle only says that there is an anchor.
    parent.setSize (1200, 900);
    auto dialog = show (reply());
    R live (100, 50, 800, 600);
    // Far too small for the dialog: had this rectangle been used, the bounds below could not reach
    // 520x220.
    dialog->anchorBounds = R (0, 0, 10, 10);
    dialog->anchorBoundsProvider = [&live] { return live; };
    dialog->positionInParent();
    EXPECT_EQ (dialog->getBounds(), R (240, 62, 520, 220));
    // Changed behind the dialog's back. The next placement must follow it, giving x = (600 - 520)
    // / 2 = 40 and y = 0 + 12 = 12.
    live = { 0, 0, 600, 400 };
    dialog->positionInParent();
    EXPECT_EQ (dialog->getBounds(), R (40, 12, 520, 220));
}

TEST_F (UpdateDialogTest, TheAccordionShowsAndHidesTheNotes)
{
    parent.setSize (1000, 700);
    // Forty lines need more than the 200 px of the viewport, which the scrolling checks below rely
    // on.
    auto dialog = show (reply (juce::String::repeatedString ("Line\n", 40)));
    auto* toggle = dialog->getNotesToggle();
    ASSERT_NE (toggle, nullptr);
    EXPECT_FALSE (toggle->expanded);

    // Called directly, so the toggle reacts at once and no messages need pumping.
    toggle->mouseDown (TessaryTest::mouseEventAt (*toggle, {}));

    EXPECT_TRUE (dialog->isNotesExpanded());
    EXPECT_TRUE (toggle->expanded);
    EXPECT_EQ (toggle->caption, "Hide notes");
    // Growing from 220 to 480 px keeps the 40 px bottom margin, so the top moves up to 700 - 480 -
    // 40 = 180.
    EXPECT_EQ (dialog->getBounds(), R (24, 180, 450, 480)) << "re-placed at the new height";
    EXPECT_EQ (dialog->getNotesViewport()->getBounds(), R (30, 164, 390, 200));
    EXPECT_EQ (dialog->getNotesLabel()->getWidth(), 382);
    EXPECT_GT (dialog->getNotesLabel()->getHeight(), 200) << "long notes scroll";

    // Asks for an offset in both directions. The label is 382 px wide in a viewport of 390, so
    // there is nothing to scroll sideways and x falls back to 0, while y keeps its 50.
    dialog->getNotesViewport()->setViewPosition (20, 50);
    EXPECT_EQ (dialog->getNotesViewport()->getViewPositionX(), 0);
    EXPECT_EQ (dialog->getNotesViewport()->getViewPositionY(), 50);

    toggle->onClick();
    EXPECT_FALSE (dialog->isNotesExpanded());
    EXPECT_EQ (toggle->caption, "What's new");
    EXPECT_EQ (dialog->getHeight(), 220);
    EXPECT_FALSE (dialog->getNotesViewport()->isVisible());
}

TEST_F (UpdateDialogTest, FollowsLanguageAndTheme)
{
    auto dialog = show (reply());
    // Reports a failed result without any transfer, to get a result text onto the button. It also
    // sets off the delayed close that the last line of this test waits for.
    dialog->onDownloadComplete (false);
    EXPECT_EQ (dialog->getDownloadButton().getButtonText(), "DOWNLOAD FAILED");

    LocaleManager::getInstance().loadLocale ("de");
    TessaryTest::pumpMessages (30);
    EXPECT_EQ (dialog->getTitleLabel().getText(), LocaleManager::getInstance().getString ("update_title"));
    // Guards the comparison above: if the locale had not changed, both sides could be the same
    // English text.
    EXPECT_NE (dialog->getTitleLabel().getText(), "UPDATE AVAILABLE");
    EXPECT_EQ (dialog->getDownloadButton().getButtonText(),
               LocaleManager::getInstance().getString ("update_download_button"))
        << "the result text gives way to the button's own";
    EXPECT_EQ (dialog->getNotesToggle()->caption, LocaleManager::getInstance().getString ("update_whats_new"));
    EXPECT_TRUE (dialog->getVersionLabel().getText().startsWith (
        LocaleManager::getInstance().getString ("update_version_prefix")));

    // Kept from before the theme change, so that the later comparison proves a new colour and not
    // just agreement with the constant.
    const auto darkTitle = dialog->getTitleLabel().findColour (juce::Label::textColourId);
    Theme::ThemeManager::getInstance().setSeeds (Theme::FactoryThemePresets::get (7)); // light
    TessaryTest::pumpMessages (30);
    EXPECT_EQ (dialog->getTitleLabel().findColour (juce::Label::textColourId), TemplateConstantsV2::Text::PRIMARY);
    EXPECT_NE (dialog->getTitleLabel().findColour (juce::Label::textColourId), darkTitle);
    EXPECT_EQ (dialog->getProgressBar().findColour (juce::ProgressBar::foregroundColourId),
               TemplateConstantsV2::CorePalette::PURPLE_MAGENTA);
    EXPECT_TRUE (closesItselfAfterTheDownload (*dialog));
}

TEST_F (UpdateDialogTest, DismissLeavesAtOnceAndIsDeletedByItsOwner)
{
    std::unique_ptr<UpdateDialog> dialog = show (reply());
    int dismissed = 0;
    // Acts as an owner that deletes the dialog from its own callback. The lambda is stored in the
    // dialog, so reset has to be its last statement, and the dialog may not touch its members
    // after the call.
    dialog->onDismiss = [&]
    {
        ++dismissed;
        dialog.reset();
    };

    dialog->getDismissButton()->triggerClick();
    // Leaving the parent and being deleted are waited for one after the other, since the removal
    // from the screen must not depend on the owner's callback.
    TessaryTest::pumpMessagesUntil ([&] { return parent.getNumChildComponents() == 0; });
    EXPECT_EQ (parent.getNumChildComponents(), 0) << "off the screen at once";
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return dialog == nullptr; }));
    EXPECT_EQ (dismissed, 1);
}

//==============================================================================
class UpdateDialogDownloadTest : public UpdateDialogTest
{
protected:
    /** A dialog whose installer address is the server's path. */
    std::unique_ptr<UpdateDialog> showFor (const std::string& path)
    {
        auto info = reply();
        info.downloadUrlMacX86 = server.url (path);
        auto dialog = show (info);
        // Counts the callback, so that tests can tell when it has come, or that it never did.
        dialog->onDownloadFinished = [this] { ++finished; };
        return dialog;
    }

    // Lists files of any name, so a leftover ".part" file shows up as well. A folder that was
    // never created gives an empty list.
    juce::StringArray filesInDownloads() const
    {
        juce::StringArray names;

        for (const auto& f : downloads.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (f.getFileName());

        return names;
    }

    LocalHttpServer server;
    // Takes the place of the system opener while the fixture lives, so a download in these tests
    // opens no real folder or browser.
    TessaryTest::RecordingOpener opener;
    int finished = 0;
};

TEST_F (UpdateDialogDownloadTest, ASuccessfulDownloadShowsTheFolderAndCloses)
{
    std::string body (300000, 'x');
    LocalHttpServer::Reply r;
    r.body = body;
    // 300000 bytes make five chunks, the last one of 37856 bytes. The pauses of 60 ms between them
    // stretch the transfer enough for the states in the middle to be seen.
    r.chunkBytes = 65536;
    r.chunkDelayMs = 60;
    server.setReply ("/files/Setup.dmg", r);
    auto dialog = showFor ("/files/Setup.dmg");

    dialog->getDownloadButton().triggerClick();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return dialog->isDownloadRunning(); }));
    // While the transfer runs neither button may be used, and the toggle gives its place to the
    // progress bar, which overlaps it in the collapsed layout.
    EXPECT_FALSE (dialog->getDownloadButton().isEnabled());
    EXPECT_FALSE (dialog->getDismissButton()->isEnabled());
    EXPECT_FALSE (dialog->getNotesToggle()->isVisible());
    EXPECT_TRUE (dialog->getProgressBar().isVisible());

    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&]
        {
            // Bounds that leave out 0 and 1 ask for a real value on the way, and also rule out the
            // negative one that stands for an unknown length.
            return dialog->getStatusLabel().getText().matchesWildcard ("DOWNLOADING *%", false)
                   && dialog->getDownloadProgress() > 0.0 && dialog->getDownloadProgress() < 1.0;
        }));
    WidgetTest::savePng (dialog->createComponentSnapshot (dialog->getLocalBounds(), true, 1.0f),
                         "update-dialog-downloading.png");

    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! dialog->isDownloadRunning(); }, 10000));
    // The close is due 1500 ms after the download ended, which was a pump step or (on a busy
    // machine) a few before this: the bound below leaves room for that and still tells a delayed
    // close from an immediate one.
    const auto done = juce::Time::getMillisecondCounter();
    EXPECT_EQ (dialog->getStatusLabel().getText(), "DOWNLOAD COMPLETE");
    EXPECT_EQ (dialog->getDownloadButton().getButtonText(), "DOWNLOAD COMPLETE");
    EXPECT_DOUBLE_EQ (dialog->getDownloadProgress(), 1.0);
    // The transfer writes to a ".part" file first, so the list must hold the final name alone.
    EXPECT_EQ (filesInDownloads(), juce::StringArray ("Setup.dmg")) << "no .part left";
    EXPECT_EQ (downloads.getChildFile ("Setup.dmg").loadFileAsString().toStdString(), body);

    const auto calls = opener.getCalls();
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].kind, TessaryTest::RecordingOpener::Kind::folder);
    EXPECT_EQ (calls[0].target, downloads.getFullPathName()) << "the folder, never the file itself";

    // onDownloadFinished comes with the delayed close and not with the end of the transfer, so the
    // elapsed time below measures that delay.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return finished == 1; }, WAIT_LIMIT_MS));
    EXPECT_GE (juce::Time::getMillisecondCounter() - done, 1000u);
    EXPECT_EQ (dialog->getParentComponent(), nullptr);
}

TEST_F (UpdateDialogDownloadTest, ABodyWithoutLengthShowsAnIndeterminateBar)
{
    LocalHttpServer::Reply r;
    r.body = std::string (200000, 'y');
    // Without a declared length there is no total to divide by, so no percentage can be shown.
    r.declaredLength = LocalHttpServer::Reply::NO_LENGTH;
    r.chunkBytes = 20000;
    // Ten chunks of 20000 bytes, 80 ms apart, last for about 0.8 s, so the 150 ms of pumping below
    // still fall within the transfer.
    r.chunkDelayMs = 80;
    server.setReply ("/Setup.dmg", r);
    auto dialog = showFor ("/Setup.dmg");

    dialog->getDownloadButton().triggerClick();
    // JUCE's progress bar shows a value outside 0 to 1 as an endless animation, and the dialog
    // uses a negative one for this.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return dialog->getDownloadProgress() < 0.0; }));
    TessaryTest::pumpMessages (150);
    EXPECT_EQ (dialog->getStatusLabel().getText(), "DOWNLOADING");
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! dialog->isDownloadRunning(); }, 10000));
    EXPECT_EQ (dialog->getStatusLabel().getText(), "DOWNLOAD COMPLETE");
    EXPECT_TRUE (closesItselfAfterTheDownload (*dialog));
}

TEST_F (UpdateDialogDownloadTest, FailuresOpenTheChosenAddressAndLeaveNoFile)
{
    LocalHttpServer::Reply missing;
    missing.status = 404;
    // An error page has a body too; it must not end up in Downloads as if it were the installer.
    missing.body = "<html>gone</html>";
    server.setReply ("/missing.dmg", missing);

    LocalHttpServer::Reply truncated;
    truncated.body = std::string (1000, 'z');
    // Announces 5000 bytes and sends 1000, so the connection ends 4000 bytes short and the partial
    // file has to be removed.
    truncated.declaredLength = 5000;
    server.setReply ("/truncated.dmg", truncated);

    // The probe takes "Location" as it stands: a relative one is no address to request, but the
    // browser resolves it against the chosen address, inside the policy.
    server.setReply ("/relative.dmg", LocalHttpServer::redirectTo ("/files/Setup.dmg"));

    for (const char* path : { "/missing.dmg", "/truncated.dmg", "/relative.dmg" })
    {
        // The opener lives as long as the fixture and collects calls over all three paths, so each
        // round compares with the count before it.
        const auto before = opener.getCalls().size();
        auto dialog = showFor (path);
        dialog->getDownloadButton().triggerClick();
        EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
            [&] { return dialog->getStatusLabel().getText() == "DOWNLOAD FAILED"; }, 10000))
            << path;
        EXPECT_EQ (dialog->getDownloadButton().getButtonText(), "DOWNLOAD FAILED") << path;
        EXPECT_TRUE (filesInDownloads().isEmpty()) << path;

        const auto calls = opener.getCalls();
        ASSERT_EQ (calls.size(), before + 1) << path;
        // After a failure the browser gets the address in place of the folder, so that the user
        // can still fetch the installer.
        EXPECT_EQ (calls.back().kind, TessaryTest::RecordingOpener::Kind::address) << path;
        EXPECT_EQ (calls.back().target, juce::String (server.url (path))) << path << ": the chosen address, no other";
        EXPECT_TRUE (closesItselfAfterTheDownload (*dialog)) << path;
    }
}

TEST_F (UpdateDialogDownloadTest, AnAddressOutsideThePolicyIsNeitherRequestedNorOpened)
{
    auto info = reply();
    // Plain http to another host is refused. The reserved ".invalid" ending also never resolves,
    // so the test cannot reach a real server.
    info.downloadUrlMacX86 = "http://example.invalid/Setup.dmg";
    auto dialog = show (info);

    dialog->getDownloadButton().triggerClick();
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return dialog->getStatusLabel().getText() == "DOWNLOAD FAILED"; }));
    // The recorder notes refused calls as well, so an empty list means that the opener was not
    // even asked.
    EXPECT_TRUE (opener.getCalls().empty());
    EXPECT_TRUE (closesItselfAfterTheDownload (*dialog));
}

// The browser, given the chosen address, would follow the same redirect to the refused address.
TEST_F (UpdateDialogDownloadTest, ARedirectOutsideThePolicyFailsAndOpensNothing)
{
    server.setReply ("/plain.dmg", LocalHttpServer::redirectTo ("http://example.invalid/Setup.dmg"));
    // Leads to the refused address in two steps, by way of "/plain.dmg", while the second path
    // gets there in one. Checking just the first redirect would let the longer chain through.
    server.setReply ("/start.dmg", LocalHttpServer::redirectTo (server.url ("/plain.dmg")));

    for (const char* path : { "/start.dmg", "/plain.dmg" })
    {
        auto dialog = showFor (path);
        dialog->getDownloadButton().triggerClick();
        EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
            [&] { return dialog->getStatusLabel().getText() == "DOWNLOAD FAILED"; }, 10000))
            << path;
        EXPECT_EQ (dialog->getDownloadButton().getButtonText(), "DOWNLOAD FAILED") << path;
        EXPECT_TRUE (filesInDownloads().isEmpty()) << path;
        EXPECT_TRUE (opener.getCalls().empty()) << path << ": opened with the result, if at all";
        EXPECT_TRUE (closesItselfAfterTheDownload (*dialog)) << path;
    }
}

TEST_F (UpdateDialogDownloadTest, DeletingTheDialogStopsTheTransfer)
{
    LocalHttpServer::Reply slow;
    // 2 MiB in chunks of 16 KiB are 128 chunks. At 40 ms each the transfer would need about 5 s,
    // so the deletion below surely comes in the middle of it.
    slow.body = std::string (2 << 20, 's');
    slow.chunkBytes = 16384;
    slow.chunkDelayMs = 40;
    server.setReply ("/slow.dmg", slow);
    auto dialog = showFor ("/slow.dmg");

    dialog->getDownloadButton().triggerClick();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return dialog->getDownloadProgress() > 0.0; }));
    // Shows that there is a partial file to clean up; without it the empty folder at the end would
    // prove nothing.
    EXPECT_TRUE (downloads.getChildFile ("slow.dmg.part").existsAsFile());

    const auto start = juce::Time::getMillisecondCounter();
    dialog.reset();

    const auto stopped = [] { return OneShotJobs::getInstance().getNumRunningJobs() == 0; };
    // Sleeps without pumping, so the job must be able to end without help from the message thread.
    // The cap of 2000 ms only keeps a stuck job from hanging the test; the limit that counts is
    // the 1000 ms below.
    while (! stopped() && juce::Time::getMillisecondCounter() - start < 2000)
        juce::Thread::sleep (5);

    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u) << "the job ends within 1 s";
    // Gives messages the job may still have posted a chance to arrive; they must neither reach the
    // deleted dialog nor call onDownloadFinished.
    TessaryTest::pumpMessages (50);
    EXPECT_TRUE (filesInDownloads().isEmpty());
    EXPECT_TRUE (opener.getCalls().empty());
    EXPECT_EQ (finished, 0);
}

/** A busy picture behind the dialog, so that its frosted card has something to blur. */
class StripedBackground : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1d3557), 0.0f, 0.0f, juce::Colour (0xffe63946),
                                                 static_cast<float> (getWidth()), static_cast<float> (getHeight()),
                                                 false));
        g.fillAll();
        g.setColour (juce::Colour (0xfff1faee));

        // Stripes 12 px wide every 40 px give sharp edges in one known colour, which the rendering
        // test then looks for inside the card.
        for (int x = 0; x < getWidth(); x += 40)
            g.fillRect (x, 0, 12, getHeight());
    }
};

TEST_F (UpdateDialogTest, RendersOverABackgroundInBothThemesAndLanguages)
{
    struct Row
    {
        const char* language;
        int themePreset;
        const char* file;
    };

    const Row rows[] = {
        { "en", 0, "update-dialog-en-dark.png" },
        { "jp", 0, "update-dialog-jp-dark.png" },
        { "en", 7, "update-dialog-en-light.png" },
        { "jp", 7, "update-dialog-jp-light.png" },
    };

    for (const auto& row : rows)
    {
        LocaleManager::getInstance().loadLocale (row.language);
        // Set before the dialog is built, as is the language, so each picture shows a fresh dialog
        // and not one that switched over.
        Theme::ThemeManager::getInstance().setSeeds (Theme::FactoryThemePresets::get (row.themePreset));
        TessaryTest::pumpMessages (20);

        // Declared before the dialog, so the dialog is destroyed first and never outlives its
        // parent.
        StripedBackground background;
        background.setSize (600, 560);
        auto dialog = std::make_unique<UpdateDialog> (reply(), true, intelPlugIn(), downloads);
        background.addAndMakeVisible (*dialog);
        dialog->positionInParent();
        // The capture is only scheduled here. The snapshot has to wait until the card holds its
        // background, or there would be no blur to check.
        dialog->scheduleFrostedBackgroundCapture();
        EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return dialog->getFrostedCard().hasBackground(); }))
            << row.file;

        const auto image = background.createComponentSnapshot (background.getLocalBounds(), true, 1.0f)
                               .convertedToFormat (juce::Image::ARGB);
        EXPECT_TRUE (WidgetTest::savePng (image, row.file));

        const auto bounds = dialog->getBounds();
        // A manual check opens with the notes shown, so the height is 480 and the top lies at 560
        // - 480 - 40 = 40.
        EXPECT_EQ (bounds, R (24, 40, 450, 480)) << row.file;

        // The card replaces the stripes with a soft blur: no pure stripe colour inside it.
        const auto stripesInside = WidgetTest::findPixels (
            image, bounds.reduced (40, 150).withHeight (20),
            [] (juce::Colour c) { return WidgetTest::nearlyEqual (c, juce::Colour (0xfff1faee), 3); });
        EXPECT_TRUE (stripesInside.isEmpty()) << row.file;

        // Text everywhere it should be: title, version line, notes and both buttons.
        const auto textColour = TemplateConstantsV2::Text::PRIMARY;
        // Child bounds are relative to the dialog but the image shows the whole background, so the
        // dialog's position has to be added.
        const auto titleArea = dialog->getTitleLabel().getBounds() + bounds.getPosition();
        EXPECT_FALSE (WidgetTest::findPixels (image, titleArea,
                                              [&] (juce::Colour c)
                                              { return WidgetTest::nearlyEqual (c, textColour, 40); })
                          .isEmpty())
            << row.file << ": the title in the theme's text colour";

        // The dismiss button exists because reply() is not a forced update here; the casts give
        // the three different types one common pointer type for the list.
        for (auto* child : { static_cast<juce::Component*> (&dialog->getDownloadButton()),
                             static_cast<juce::Component*> (dialog->getDismissButton()),
                             static_cast<juce::Component*> (dialog->getNotesViewport()) })
        {
            const auto area = child->getBounds() + bounds.getPosition();
            // Taken 2 px inside the left edge at half height, where the plain fill is expected.
            // Pixels that differ from it by more than 60 count as ink, and the reduced area keeps
            // the child's own edges out of the search.
            const auto reference = image.getPixelAt (area.getX() + 2, area.getCentreY());
            EXPECT_FALSE (WidgetTest::findPixels (image, area.reduced (8, 4),
                                                  [&] (juce::Colour c)
                                                  { return ! WidgetTest::nearlyEqual (c, reference, 60); })
                              .isEmpty())
                << row.file << ": ink in " << child->getName();
        }
    }
}
} // namespace
