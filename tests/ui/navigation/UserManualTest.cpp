/*
 * Drives the manual viewer from the lookup of its HTML files to the finished window, on disk
 * folders made for the test. The fixture puts a login home beneath the test's home and points an
 * environment variable at it, so a manual can lie in either place. Page content is then looked up,
 * given a search script and written to a private temporary folder, whose address goes to a web
 * view. A fake view stands in for the browser and keeps the addresses, which is how the dialog
 * tests see loads and searches. Opening in an outside browser is tested with a recording opener
 * and then with the real one running a harmless script.
 */
#include "processor/PathConstants.h"
#include "services/XdgOpener.h"
#include "support/RecordingOpener.h"
#include "support/TemporaryHome.h"
#include "theme/TemplateConstantsV2.h"
#include "standalone/XErrorTolerance.h"
#include "ui/navigation/NavigationTestSupport.h"
#include "ui/navigation/ProductLinks.h"
#include "ui/navigation/UserManualDialog.h"
#include "ui/navigation/UserManualPages.h"
#include "ui/navigation/UserManualWindow.h"
#include "ui/navigation/UserManualWindows.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace UserManualTests
{
/** A web view that records where it is sent. */
class FakeWebView : public ManualWebView
{
public:
    void navigateTo (const juce::String& address) override { addresses.add (address); }

    // Kept in order of arrival and with repeats, so tests can count navigations as well as read
    // the last one.
    juce::StringArray addresses;
};

class UserManualTest : public NavigationTest::NavigationGuiTest
{
protected:
    void SetUp() override
    {
        NavigationGuiTest::SetUp();
        TessaryTest::tolerateXErrors(); // windows on a display without a window manager
        temporaryRoot = home().getChildFile ("tmp");
        ASSERT_TRUE (temporaryRoot.createDirectory());
        loginHome = home().getChildFile ("login");
        ASSERT_TRUE (loginHome.createDirectory());
        // Read before the override that follows, because TearDown needs the earlier value to put
        // back.
        previousLoginHome = juce::SystemStats::getEnvironmentVariable (TessaryTest::LOGIN_HOME_ENV, {});
        ::setenv (TessaryTest::LOGIN_HOME_ENV, loginHome.getFullPathName().toRawUTF8(), 1);
    }

    // The environment belongs to the whole process, so without the restore later tests would look
    // for manuals in this test's login home.
    void TearDown() override
    {
        ::setenv (TessaryTest::LOGIN_HOME_ENV, previousLoginHome.toRawUTF8(), 1);
        NavigationGuiTest::TearDown();
    }

    // Both homes hold the product folder under the same relative path, so a home form and a login
    // form differ only in the root passed in.
    static juce::File manualFolderUnder (const juce::File& homeFolder)
    {
        return homeFolder.getChildFile ("Music/brelmont/product/TESSARY_V2/data/manual");
    }

    /** Writes a manual page of a language in the home (or login-home) form of the product folder. */
    void writeManual (const juce::String& code, const juce::String& body, bool inLoginHome = false) const
    {
        const auto file = manualFolderUnder (inLoginHome ? loginHome : home())
                              .getChildFile (UserManualPages::getManualFileName (code));
        // A failed ASSERT here leaves only this helper; the failure is recorded, but the calling
        // test carries on with its next line.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (
            file.replaceWithText ("<html><head><title>" + code + "</title></head><body>" + body + "</body></html>"));
    }

    // The dialog owns the fake view. The pointer handed back through the reference is only
    // borrowed and dies with the dialog, or with the window the dialog is moved into.
    std::unique_ptr<UserManualDialog> makeDialog (const juce::String& code, FakeWebView*& view) const
    {
        auto fake = std::make_unique<FakeWebView>();
        // Taken before the move below, after which fake is empty.
        view = fake.get();
        auto dialog = std::make_unique<UserManualDialog> (code, std::move (fake));
        return dialog;
    }

    juce::File temporaryRoot, loginHome;
    juce::String previousLoginHome;
};

// Steps through the states of the disk: no file, a home file, both files, then a folder in place
// of the login file. The login form wins only while it is a real file; otherwise the home form is
// the answer, even when it does not exist, so callers get a path in every case.
TEST_F (UserManualTest, ManualFilePrefersTheLoginHomeFormAndChecksTheCode)
{
    const auto homeForm = manualFolderUnder (home()).getChildFile ("Crossfeed_UserManual_de_Embed.html");
    const auto loginForm = manualFolderUnder (loginHome).getChildFile ("Crossfeed_UserManual_de_Embed.html");

    EXPECT_EQ (PathConstants::getManualFileForLanguage ("de"), homeForm); // neither exists
    writeManual ("de", "home");
    EXPECT_EQ (PathConstants::getManualFileForLanguage ("de"), homeForm);
    writeManual ("de", "login", true);
    EXPECT_EQ (PathConstants::getManualFileForLanguage ("de"), loginForm);

    // A folder of the file's name is not a manual.
    ASSERT_TRUE (loginForm.deleteFile());
    ASSERT_TRUE (loginForm.createDirectory());
    EXPECT_EQ (PathConstants::getManualFileForLanguage ("de"), homeForm);

    // Codes are names of files: folded to lower case, anything else reads as English.
    EXPECT_EQ (PathConstants::getManualFileForLanguage ("DE"), homeForm);

    // The code is judged as a whole: "de/../en" begins with a known code and still does not give
    // the German file. Only file names are compared, so the result does not depend on which home
    // was chosen.
    for (const auto* code : { "xx", "../../etc/passwd", "", "de/../en", "EN " })
        EXPECT_EQ (PathConstants::getManualFileForLanguage (code).getFileName(), "Crossfeed_UserManual_en_Embed.html")
            << code;
}

// The fallback runs one way. A request for Japanese is served by an English file, but a request
// for English is not served by a Japanese one and gets the not-installed page.
TEST_F (UserManualTest, ContentFallsBackToEnglishThenToTheNotInstalledPage)
{
    struct Case
    {
        const char* files; // languages with a manual file
        const char* code;
        const char* expected; // the body, or "missing"
    };

    const Case cases[] = {
        { "jp en", "jp", "jp" }, { "en", "jp", "en" }, { "jp", "en", "missing" },
        { "", "ru", "missing" }, { "en", "en", "en" }, { "fr", "FR", "fr" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.files) + " / " + c.code);
        // Files of the case before must not answer for this one. The second case leaves an English
        // manual behind, and with it the third would find "manual en" where "missing" is expected.
        manualFolderUnder (home()).deleteRecursively();

        // An empty list gives no tokens, so such a case writes no file at all.
        for (const auto& code : juce::StringArray::fromTokens (c.files, " ", {}))
            writeManual (code, "manual " + code);

        const auto content = UserManualPages::getManualContent (c.code);

        // Wrapped in a juce::String because comparing two char pointers would compare addresses,
        // not text.
        if (juce::String (c.expected) == "missing")
        {
            // The manuals from writeManual begin with the html tag and no doctype, so this also
            // proves the text is not one of them.
            EXPECT_TRUE (content.startsWith ("<!DOCTYPE html>"));
            EXPECT_TRUE (content.contains ("Manual Not Installed"));
            // The expected path names the requested language's file.
            EXPECT_TRUE (content.contains (UserManualPages::getManualFileName (juce::String (c.code).toLowerCase())));
        }
        else
        {
            EXPECT_TRUE (content.contains ("manual " + juce::String (c.expected))) << content;
        }
    }
}

TEST_F (UserManualTest, NotInstalledPageFollowsItsRulesAndEscapesThePath)
{
    // A login home whose name would break out of the page if it went in raw.
    const auto hostile = home().getChildFile ("a<script>alert('x')</script>&\"b");
    // The slash in the closing script tag splits the name into two nested folders. createDirectory
    // makes both levels, and the full path still spells the text in one piece.
    ASSERT_TRUE (hostile.createDirectory());
    ::setenv (TessaryTest::LOGIN_HOME_ENV, hostile.getFullPathName().toRawUTF8(), 1);

    const auto page = UserManualPages::buildNotInstalledPage ("ru");

    EXPECT_TRUE (page.startsWith ("<!DOCTYPE html>"));
    EXPECT_TRUE (page.contains ("<title>Brelmont Tessary 2 User Manual</title>"));
    EXPECT_TRUE (page.contains ("border: 2px solid #4A90E2"));
    EXPECT_TRUE (page.contains ("a.btn { display: inline-block; background: #4A90E2"));
    EXPECT_TRUE (page.contains ("a.btn:hover { background: #407DC4; }"));
    EXPECT_TRUE (
        page.contains ("background: " + TemplateConstantsV2::toCssHex (TemplateConstantsV2::CorePalette::DARK_BG)));
    EXPECT_TRUE (page.contains ("<h2>Manual Not Installed</h2>"));
    EXPECT_TRUE (
        page.contains ("target=\"_blank\" href=\"" + ProductLinks::getOnlineManualUrl() + "\">Open Manual Online</a>"));
    // The path shown lies under the login home, although the lookup answers with the home form
    // when neither file exists.
    EXPECT_TRUE (page.contains ("Expected path: <code>"));
    // The exact text also catches double escaping: if the ampersand were replaced after the angle
    // brackets, "&lt;" would turn into "&amp;lt;".
    EXPECT_TRUE (page.contains ("a&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;b"));
    // Besides the escaping, this shows that the page is built without the search script, which
    // insertSearchScript would add in a plain script tag.
    EXPECT_FALSE (page.contains ("<script>"));
    EXPECT_TRUE (page.contains ("Crossfeed_UserManual_ru_Embed.html</code>"));
}

TEST_F (UserManualTest, ScriptGoesBeforeEveryHeadEndAndPagesAreWrittenWithCrLf)
{
    // The second head sits inside a template so that a replacement stopping at the first match
    // would fail.
    const auto twice = UserManualPages::insertSearchScript ("<head></head><template><head></head></template>");
    const juce::String inserted = "\n<script>" + UserManualPages::getSearchScript() + "</script>\n</head>";
    EXPECT_EQ (twice, "<head>" + inserted + "<template><head>" + inserted + "</template>");
    // With no closing head tag there is nowhere to insert, and the text comes back unchanged.
    EXPECT_EQ (UserManualPages::insertSearchScript ("<html><body>x</body></html>"), "<html><body>x</body></html>");

    const auto folder = UserManualPages::getTemporaryFolder (temporaryRoot);
    ASSERT_NE (folder, juce::File());
    const auto file = folder.getChildFile ("page.html");
    ASSERT_TRUE (UserManualPages::writePage (file, juce::String::fromUTF8 ("a\nb\r\nc ü")));
    juce::MemoryBlock bytes;
    // Read as raw bytes, since loading it as a string would skip a byte-order mark and hide it
    // from the check below. The input mixes a bare line feed with a full CR LF pair; each must end
    // up with one CR, where a blind replacement would double the second.
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), juce::String::fromUTF8 ("a\r\nb\r\nc ü"));
    // The cast matters: where char is signed, the byte 0xEF reads as -17, which never equals 239,
    // and the check would pass whatever the file held.
    EXPECT_NE ((unsigned char) bytes[0], 0xEF); // no byte-order mark
    EXPECT_FALSE (UserManualPages::writePage (juce::File(), "x"));
}

TEST_F (UserManualTest, TemporaryFolderIsPrivateAndRefusedWhenItIsALinkOrNotAFolder)
{
    const auto folder = UserManualPages::getTemporaryFolder (temporaryRoot);
    ASSERT_NE (folder, juce::File());
    // The effective user id in the name gives users who share a temporary root separate folders.
    EXPECT_EQ (folder.getFileName(), "brelmont-" + juce::String ((int) ::geteuid()));
    // This defines a zeroed variable called info, not a new type. The struct keyword is needed
    // because stat is also the name of the function called below.
    struct stat info
    {
    };
    ASSERT_EQ (::stat (folder.getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file-type bits that stat returns along with the permissions; 0700 leaves
    // access to the owner alone.
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    // Made readable by others: put back to private.
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0755), 0);
    // The second call finds the folder in place, returns the same path and tightens its mode from
    // 0755 back to 0700.
    EXPECT_EQ (UserManualPages::getTemporaryFolder (temporaryRoot), folder);
    ASSERT_EQ (::stat (folder.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    // A link planted where the folder belongs, or a plain file there, is refused.
    const auto elsewhere = home().getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    ASSERT_TRUE (folder.deleteRecursively());
    // The receiver is what the link points to, and the argument is where the link is created.
    ASSERT_TRUE (elsewhere.createSymbolicLink (folder, true));
    EXPECT_EQ (UserManualPages::getTemporaryFolder (temporaryRoot), juce::File());
    // Deletes the link itself, not the folder it leads to, which frees the name for the plain
    // file.
    ASSERT_TRUE (folder.deleteFile());
    // This file stays where it is, so the dialog below cannot get its folder either.
    ASSERT_TRUE (folder.replaceWithText ("x"));
    EXPECT_EQ (UserManualPages::getTemporaryFolder (temporaryRoot), juce::File());

    // The viewer then takes its write-failure path.
    FakeWebView* view = nullptr;
    auto dialog = makeDialog ("en", view);
    dialog->temporaryRoot = temporaryRoot;
    dialog->loadManualForLanguage ("fr");
    // Only the last address is compared, because anything the dialog navigated to earlier is in
    // the list too.
    EXPECT_EQ (view->addresses.strings.getLast(), UserManualPages::getLoadErrorAddress ("fr"));
    // Checked against literal words as well, since the comparison above would still hold if the
    // address builder changed its message.
    EXPECT_TRUE (view->addresses.strings.getLast().contains ("Could not load manual content for language: fr"));
}

TEST_F (UserManualTest, SearchFragmentEncodesEveryCharacterButTheUnreservedOnes)
{
    const struct
    {
        // Some terms are split into two literals because a hex escape takes in every hex digit
        // that follows: "\xa8" directly before "ar" would swallow the "a". Encoding works on UTF-8
        // bytes, so one "ö" (C3 B6) becomes "%C3%B6".
        const char* term;
        const char* encoded;
    } cases[] = {
        { "gain", "gain" },
        { "a \"quoted\" term", "a%20%22quoted%22%20term" },
        { "back\\slash", "back%5Cslash" },
        { "line\r\nbreak", "line%0D%0Abreak" },
        { "sep\xe2\x80\xa8"
          "ar\xe2\x80\xa9",
          "sep%E2%80%A8ar%E2%80%A9" },
        { "100%", "100%25" },
        { "#hash", "%23hash" },
        { "Gr\xc3\xb6\xc3\x9f"
          "e \xe6\x97\xa5\xe6\x9c\xac",
          "Gr%C3%B6%C3%9Fe%20%E6%97%A5%E6%9C%AC" },
        { "a-b.c_d~e(f)", "a-b.c_d~e%28f%29" },
    };

    // The terms hold UTF-8 bytes beyond ASCII, so they are decoded explicitly and not through the
    // plain char constructor.
    for (const auto& c : cases)
        EXPECT_EQ (UserManualPages::percentEncode (juce::String::fromUTF8 (c.term)), c.encoded) << c.encoded;

    // A fragment already on the address is replaced, not extended, so repeated searches do not
    // pile up.
    EXPECT_EQ (UserManualPages::getSearchAddress ("file:///tmp/p.html#tessary-search=1:old", 2, "new"),
               "file:///tmp/p.html#tessary-search=2:new");
}

TEST_F (UserManualTest, DialogNavigatesEnglishFirstThenTheInterfaceLanguageAndSearchesByFragment)
{
    writeManual ("en", "english");
    writeManual ("jp", "japanese");
    UserManualWindows::getInstance()->viewFactory = [] { return std::make_unique<FakeWebView>(); };

    // The code is given in upper case and comes out below as "jp". The window, dialog and view
    // pointers are borrowed, and nothing touches them after the close button is clicked.
    auto* window = UserManualWindows::getInstance()->open ("JP");
    auto* dialog = window->getDialog();
    ASSERT_NE (dialog, nullptr);
    auto* view = dynamic_cast<FakeWebView*> (dialog->getWebView());
    ASSERT_NE (view, nullptr);

    // A dialog opened this way is not given the fixture's temporaryRoot, so its pages are looked
    // up under the default root.
    const auto tempFolder = UserManualPages::getTemporaryFolder();
    const auto pageOf = [&tempFolder] (const char* code)
    { return juce::URL (tempFolder.getChildFile (UserManualPages::getViewFileName (code))).toString (false); };

    ASSERT_EQ (view->addresses.size(), 2);
    EXPECT_EQ (view->addresses[0], pageOf ("en"));
    EXPECT_EQ (view->addresses[1], pageOf ("jp"));
    EXPECT_EQ (dialog->getCurrentLanguage(), "jp");
    EXPECT_EQ (dialog->languageCombo.getText(), juce::String::fromUTF8 ("日本語 (JP)"));
    EXPECT_TRUE (
        tempFolder.getChildFile (UserManualPages::getViewFileName ("jp")).loadFileAsString().contains ("japanese"));

    // The language already shown does not reload; another one does.
    dialog->languageCombo.setSelectedItemIndex (4, juce::sendNotificationSync);
    // Item 4 is the Japanese already on show since open. The notification is synchronous, so its
    // handler has run by now and the count can be checked at once.
    EXPECT_EQ (view->addresses.size(), 2);
    // No French manual was written in this test, yet the view is still sent to the page named for
    // French.
    dialog->languageCombo.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (view->addresses.strings.getLast(), pageOf ("fr"));

    // An empty term navigates nowhere; every search is a new fragment of the shown page.
    const int before = view->addresses.size();
    dialog->performSearch ({});
    EXPECT_EQ (view->addresses.size(), before);
    dialog->searchEditor.setText ("a \"b\"");
    dialog->searchButton.triggerClick();
    // triggerClick only posts the click. Without this flush the direct search below would run
    // first and take number 1.
    TessaryTest::flushMessages();
    dialog->performSearch ("a \"b\"");
    ASSERT_EQ (view->addresses.size(), before + 2);
    EXPECT_EQ (view->addresses[before], pageOf ("fr") + "#tessary-search=1:a%20%22b%22");
    // The same term gets a new number each time. With equal addresses the second search would not
    // change the fragment, and a page sees no event when its fragment stays the same.
    EXPECT_EQ (view->addresses[before + 1], pageOf ("fr") + "#tessary-search=2:a%20%22b%22");

    // Close posts the window's deletion.
    ASSERT_EQ (UserManualWindows::getInstance()->getNumWindows(), 1);
    dialog->closeButton.triggerClick();
    TessaryTest::pumpMessagesUntil ([] { return UserManualWindows::getInstance()->getNumWindows() == 0; });
    // Asked again because the wait above can also end by running out of time.
    EXPECT_EQ (UserManualWindows::getInstance()->getNumWindows(), 0);
    // The instance is shared and outlives the test, so the fake factory must not stay for later
    // ones.
    UserManualWindows::getInstance()->viewFactory = nullptr;
}

TEST_F (UserManualTest, OpenInBrowserHandsTheOpenerExactlyThePlainCopy)
{
    writeManual ("en", "english");
    // The dialog is never handed this object, yet its calls arrive here, so it has to be alive
    // when openInBrowser runs.
    TessaryTest::RecordingOpener opener;
    FakeWebView* view = nullptr;
    auto dialog = makeDialog ("de", view);
    dialog->temporaryRoot = temporaryRoot;
    juce::StringArray alerts;
    dialog->showAlert = [&alerts] (const juce::String& title, const juce::String&, bool) { alerts.add (title); };

    // Only an English manual exists, so the copy is named for German and holds the English text.
    dialog->openInBrowser();
    const auto folder = UserManualPages::getTemporaryFolder (temporaryRoot);
    const auto copy = folder.getChildFile ("BrelmontLimiter_UserManual_de.html");
    const auto calls = opener.getCalls();
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].kind, TessaryTest::RecordingOpener::Kind::fileInFolder);
    EXPECT_EQ (calls[0].target, copy.getFullPathName());
    EXPECT_TRUE (calls[0].accepted);
    EXPECT_FALSE (copy.loadFileAsString().contains ("juceSearchManual"));
    EXPECT_TRUE (copy.loadFileAsString().contains ("english"));
    EXPECT_TRUE (alerts.isEmpty());

    // No private folder: nothing is opened and the user is told.
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.replaceWithText ("x"));
    dialog->openInBrowser();
    // The one call is the earlier success; the failed attempt adds none.
    EXPECT_EQ (opener.getCalls().size(), 1u);
    EXPECT_EQ (alerts, juce::StringArray { "Manual Not Available" });
}

TEST_F (UserManualTest, TheRealOpenerRefusesAnythingButTheManualsOwnFiles)
{
    const auto folder = UserManualPages::getTemporaryFolder (temporaryRoot);
    const auto record = home().getChildFile ("opened.txt");
    const auto script = home().getChildFile ("fake-xdg-open");
    // The script appends each argument it gets as a line to the record. The last argument asks for
    // plain line feeds, because replaceWithText writes CR LF by default and a CR after "/bin/sh"
    // would spoil the interpreter line.
    ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record.getFullPathName() + "'\n",
                                         false, false, "\n"));
    ASSERT_TRUE (script.setExecutePermission (true));

    const auto page = folder.getChildFile ("BrelmontLimiter_UserManual_en.html");
    ASSERT_TRUE (UserManualPages::writePage (page, "<html></html>"));
    const auto outside = home().getChildFile ("other.html");
    ASSERT_TRUE (outside.replaceWithText ("<html></html>"));

    {
        XdgOpener opener (script.getFullPathName());
        EXPECT_FALSE (opener.openAddress (juce::URL ("http://brelmont.com/manual")));
        // A target starting with a dash could be read as an option by the program that is run.
        EXPECT_FALSE (opener.openAddress (juce::URL ("-https://brelmont.com")));
        EXPECT_FALSE (opener.openFileInFolder (outside, folder));
        // getChildFile resolves the two dots itself, so the opener receives a path directly in
        // temporaryRoot, beside the folder and not in it.
        EXPECT_FALSE (opener.openFileInFolder (folder.getChildFile ("../other.html"), folder));
        EXPECT_TRUE (opener.openFileInFolder (page, folder));
        // The script runs as a separate process, so its output has to be waited for.
        TessaryTest::pumpMessagesUntil ([&record] { return record.loadFileAsString().isNotEmpty(); });
    }

    // One path and nothing else: a refused target that still reached the script would have left a
    // line of its own. The trim drops the line feed that printf adds.
    EXPECT_EQ (record.loadFileAsString().trim(), page.getFullPathName());
}

TEST_F (UserManualTest, DialogAndWindowLayout)
{
    FakeWebView* view = nullptr;
    auto dialog = makeDialog ("en", view);
    ASSERT_EQ (dialog->getBounds(), juce::Rectangle<int> (0, 0, 1000, 700));

    // The right-hand buttons are placed from the right edge with gaps of 10: at width 1000, Close
    // starts at 1000 - 10 - 80 = 910, Open at 910 - 10 - 120 = 780 and Search at 780 - 10 - 80 =
    // 690. The left controls do not move with the width. The web view takes what lies below 40
    // less a margin of 10, so 700 gives a height of 650.
    const struct
    {
        int width, height;
        juce::Rectangle<int> close, open, search, field, label, combo, web;
    } cases[] = {
        { 1000,
          700,
          { 910, 5, 80, 30 },
          { 780, 5, 120, 30 },
          { 690, 5, 80, 30 },
          { 10, 5, 200, 30 },
          { 220, 5, 70, 30 },
          { 295, 5, 150, 30 },
          { 10, 40, 980, 650 } },
        // At the window's minimum the strip still fits: the left controls end at 445, the right ones
        // start at 490.
        { 800,
          600,
          { 710, 5, 80, 30 },
          { 580, 5, 120, 30 },
          { 490, 5, 80, 30 },
          { 10, 5, 200, 30 },
          { 220, 5, 70, 30 },
          { 295, 5, 150, 30 },
          { 10, 40, 780, 550 } },
    };

    for (const auto& c : cases)
    {
        dialog->setSize (c.width, c.height);
        EXPECT_EQ (dialog->closeButton.getBounds(), c.close) << c.width;
        EXPECT_EQ (dialog->openBrowserButton.getBounds(), c.open) << c.width;
        EXPECT_EQ (dialog->searchButton.getBounds(), c.search) << c.width;
        EXPECT_EQ (dialog->searchEditor.getBounds(), c.field) << c.width;
        EXPECT_EQ (dialog->languageLabel.getBounds(), c.label) << c.width;
        EXPECT_EQ (dialog->languageCombo.getBounds(), c.combo) << c.width;
        EXPECT_EQ (view->getBounds(), c.web) << c.width;
    }

    // Close and Open in Browser are dark pills with pink labels; Search keeps the plain pill.
    const auto strip = dialog->createComponentSnapshot ({ 0, 0, dialog->getWidth(), 40 });
    WidgetTest::savePng (strip, "tessary-manual-strip.png");
    // The strip starts at the dialog's origin, so button bounds serve directly as image areas. The
    // inset of 6 keeps a button's edge out of the search, and the tolerance of 8 allows for slight
    // colour differences.
    const auto pinkInk = [&strip] (juce::Rectangle<int> area)
    {
        return ! WidgetTest::findPixels (
                     strip, area.reduced (6),
                     [] (juce::Colour c)
                     { return WidgetTest::nearlyEqual (c, TemplateConstantsV2::Button::TEXT_PINK, 8); })
                     .isEmpty();
    };
    EXPECT_TRUE (pinkInk (dialog->closeButton.getBounds()));
    EXPECT_TRUE (pinkInk (dialog->openBrowserButton.getBounds()));
    EXPECT_FALSE (pinkInk (dialog->searchButton.getBounds()));

    // The move leaves dialog null, and the window owns it from here on.
    UserManualWindow window (std::move (dialog));
    EXPECT_EQ (window.getName(), "Brelmont Tessary 2 - User Manual");
    // The last case left the dialog at 800 by 600, so the window does not simply take over the
    // size it finds.
    EXPECT_EQ (window.getWidth(), 1000);
    EXPECT_EQ (window.getHeight(), 700);
    ASSERT_NE (window.getConstrainer(), nullptr);
    EXPECT_EQ (window.getConstrainer()->getMinimumWidth(), 800);
    EXPECT_EQ (window.getConstrainer()->getMinimumHeight(), 600);
    EXPECT_EQ (window.getConstrainer()->getMaximumWidth(), 1400);
    EXPECT_EQ (window.getConstrainer()->getMaximumHeight(), 1000);
    EXPECT_TRUE (window.isResizable());
}
} // namespace UserManualTests
