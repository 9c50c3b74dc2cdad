/*
 * Turns a language code into a page on screen: the text comes from UserManualPages, is written to
 * a file in a private temporary folder, and the web view is sent to that file's address. That
 * address is kept in shownPageAddress, which ties loading to searching, because a search
 * re-navigates to it with a fragment added. The selector changes the language through
 * selectLanguage, which ends in the same load. Opening in the browser takes a separate path with
 * its own file and reports failures through showAlert. The interface locale changes the labels
 * around the page, not the manual's language.
 */
#include "ui/navigation/UserManualDialog.h"

#include "services/PostToMessageThread.h"
#include "services/SystemOpener.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/navigation/UserManualPages.h"
#include "ui/navigation/UserManualWindow.h"

namespace
{
constexpr int DIALOG_SIDE_MARGIN = 10;
constexpr int STRIP_HEIGHT = 40;
constexpr int CONTROL_TOP = 5;
constexpr int CONTROL_GAP = 10;
constexpr int LABEL_GAP = 5;
constexpr int CLOSE_WIDTH = 80;
constexpr int OPEN_BROWSER_WIDTH = 120;
constexpr int SEARCH_WIDTH = 80;
constexpr int SEARCH_FIELD_WIDTH = 200;
constexpr int LABEL_WIDTH = 70;
constexpr int COMBO_WIDTH = 150;
constexpr float STRIP_BUTTON_FONT_HEIGHT = 12.0f;
// Alpha values out of 255: 0xCC is 80 percent, 0x80 about half and 0xE6 about 90 percent.
constexpr juce::uint8 LABEL_ALPHA = 0xCC;
constexpr juce::uint8 PLACEHOLDER_ALPHA = 0x80;
constexpr juce::uint8 FOCUSED_OUTLINE_ALPHA = 0xE6;

} // namespace

// The order matters: the language is fixed before the selector is filled, because
// setupLanguageCombo selects it, and the view exists before the first load navigates it.
UserManualDialog::UserManualDialog (const juce::String& initialLanguage, std::unique_ptr<ManualWebView> view)
    : closeButton (LocaleManager::text ("manual_close"))
    , openBrowserButton (LocaleManager::text ("manual_open_browser"))
    , searchButton (LocaleManager::text ("manual_search"))
{
    languageLabel.setText (LocaleManager::text ("manual_language_label"), juce::dontSendNotification);
    // Sanitised before it is stored, so that the equality test in selectLanguage compares two
    // codes of the same form.
    currentLanguage = UserManualPages::sanitiseLanguageCode (initialLanguage);
    LocaleManager::getInstance().addLocaleListener (this);

    webBrowser = view != nullptr ? std::move (view) : ManualWebView::createSystemView();

    // The pointer form of addAndMakeVisible skips null, so the list also works without a web view;
    // the other methods that use the view test it for null themselves.
    for (auto* child :
         std::initializer_list<juce::Component*> { webBrowser.get(), &closeButton, &openBrowserButton, &searchEditor,
                                                   &searchButton, &languageCombo, &languageLabel })
        addAndMakeVisible (child);

    searchEditor.setTextToShowWhenEmpty (LocaleManager::text ("manual_search_placeholder"),
                                         TemplateConstantsV2::Text::PRIMARY.withAlpha (PLACEHOLDER_ALPHA));
    searchEditor.onReturnKey = [this] { performSearch (searchEditor.getText()); };

    for (auto* button : { &closeButton, &openBrowserButton, &searchButton })
    {
        button->setClickingTogglesState (false);
        button->setFontSize (STRIP_BUTTON_FONT_HEIGHT);
    }

    closeButton.setDarkStyle (true);
    openBrowserButton.setDarkStyle (true);

    // A component doesn't own its look and feel, so the destructor has to take this one off both
    // controls again.
    searchEditor.setLookAndFeel (&manualLookAndFeel);
    languageCombo.setLookAndFeel (&manualLookAndFeel);
    languageLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY.withAlpha (LABEL_ALPHA));

    applyThemeColours();
    setupLanguageCombo();

    closeButton.onClick = [this] { closeWindow(); };
    openBrowserButton.onClick = [this] { openInBrowser(); };
    searchButton.onClick = [this] { performSearch (searchEditor.getText()); };

    showAlert = [] (const juce::String& title, const juce::String& message, bool warning)
    {
        juce::AlertWindow::showMessageBoxAsync (
            warning ? juce::MessageBoxIconType::WarningIcon : juce::MessageBoxIconType::InfoIcon, title, message);
    };

    // This first load runs inside the constructor and so uses the default temporaryRoot; a root
    // assigned afterwards takes effect from the next load or browser copy.
    loadManualForLanguage (currentLanguage);
    // Sizing comes last because it calls resized, which places the children set up above.
    setSize (DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

UserManualDialog::~UserManualDialog()
{
    // Unregistered first, so that a later locale change is not sent to a dialog being torn down.
    LocaleManager::getInstance().removeLocaleListener (this);
    searchEditor.setLookAndFeel (nullptr);
    languageCombo.setLookAndFeel (nullptr);
}

void UserManualDialog::setupLanguageCombo()
{
    availableLanguages = UserManualPages::getLanguageCodes();
    languageCombo.clear (juce::dontSendNotification);

    // Item ids are the index plus 1, because a JUCE combo box keeps id 0 for "nothing selected":
    // the first language has id 1.
    for (int i = 0; i < availableLanguages.size(); ++i)
        languageCombo.addItem (UserManualPages::getDisplayName (availableLanguages[i]), i + 1);

    // indexOf gives -1 for a code that is not in the list; jmax turns that into 0, the first
    // entry.
    languageCombo.setSelectedItemIndex (juce::jmax (0, availableLanguages.indexOf (currentLanguage)),
                                        juce::dontSendNotification);

    // Works with the index, not the id, so it maps straight onto availableLanguages. The range
    // test drops the -1 that stands for no selection.
    languageCombo.onChange = [this]
    {
        const int index = languageCombo.getSelectedItemIndex();

        if (index >= 0 && index < availableLanguages.size())
            selectLanguage (availableLanguages[index]);
    };
}

void UserManualDialog::selectLanguage (const juce::String& languageCode)
{
    const auto code = UserManualPages::sanitiseLanguageCode (languageCode);

    // Picking the shown language again stops here, without rewriting the file or reloading the
    // page.
    if (code == currentLanguage)
        return;

    currentLanguage = code;
    // Moves the selector when the call came from code and not from the user. Without
    // dontSendNotification, onChange would call back into this method.
    languageCombo.setSelectedItemIndex (availableLanguages.indexOf (code), juce::dontSendNotification);
    loadManualForLanguage (code);
}

juce::String UserManualDialog::getManualContentForLanguage (const juce::String& languageCode) const
{
    return UserManualPages::getManualContent (languageCode);
}

// Writes the page with its search script and navigates to it. Each language code has its own file
// name, so loading a language again replaces its earlier page.
void UserManualDialog::loadManualForLanguage (const juce::String& languageCode)
{
    const auto code = UserManualPages::sanitiseLanguageCode (languageCode);
    const auto page = UserManualPages::insertSearchScript (getManualContentForLanguage (code));
    const auto folder = UserManualPages::getTemporaryFolder (temporaryRoot);
    // An empty folder means no usable private folder. The empty file it leads to is refused by
    // writePage, so this case ends in the error page below.
    const auto file =
        folder == juce::File() ? juce::File() : folder.getChildFile (UserManualPages::getViewFileName (code));

    if (webBrowser == nullptr)
        return;

    if (UserManualPages::writePage (file, page))
    {
        // Kept without a fragment, as the base to which each search adds its own.
        shownPageAddress = juce::URL (file).toString (false);
        webBrowser->navigateTo (shownPageAddress);
    }
    else
    {
        // The error page carries no search script, so clearing the address makes performSearch
        // return early until a load succeeds.
        shownPageAddress = {};
        webBrowser->navigateTo (UserManualPages::getLoadErrorAddress (code));
    }
}

void UserManualDialog::performSearch (const juce::String& term)
{
    if (webBrowser == nullptr || term.isEmpty() || shownPageAddress.isEmpty())
        return;

    // The counter makes each address new. Searching "gain" twice gives fragments ending in 1:gain
    // and 2:gain; with equal fragments the page would get no hashchange event and would not search
    // again.
    webBrowser->navigateTo (UserManualPages::getSearchAddress (shownPageAddress, ++searchCounter, term));
}

void UserManualDialog::openInBrowser()
{
    // Uses the text without the search script, and a file name different from the view's, so the
    // page on show is not overwritten.
    const auto content = getManualContentForLanguage (currentLanguage);
    const auto folder = UserManualPages::getTemporaryFolder (temporaryRoot);
    const auto file = folder == juce::File()
                          ? juce::File()
                          : folder.getChildFile (UserManualPages::getBrowserFileName (currentLanguage));

    // Empty text, an unusable folder and a failed write all end in the same notice, with the
    // language code put in place of {language}. It passes false and so gets the info icon.
    if (content.isEmpty() || ! UserManualPages::writePage (file, content))
    {
        if (showAlert != nullptr)
            showAlert (LocaleManager::text ("manual_not_available_title"),
                       LocaleManager::text ("manual_not_available_message").replace ("{language}", currentLanguage),
                       false);
        return;
    }

    if (file.existsAsFile())
        SystemOpener::getInstance().openFileInFolder (file, folder);
    else if (showAlert != nullptr)
        showAlert (LocaleManager::text ("manual_open_error_title"), LocaleManager::text ("manual_open_error_message"),
                   true);
}

// Looks for the window by walking up the parents, so the dialog needs no pointer to it. Outside a
// UserManualWindow the button does nothing.
void UserManualDialog::closeWindow()
{
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* window = dynamic_cast<UserManualWindow*> (parent))
        {
            window->closeButtonPressed();
            // Leaves at once, so the loop does not read the parent chain again after the window
            // has handled its closing.
            return;
        }
}

// At 1000 by 700 the row is 980 wide from x 10: Close starts at 910, Open in Browser at 780 and
// Search at 690, while the field starts at 10, the label at 220 and the selector at 295. The web
// view gets 980 by 650 below the strip.
void UserManualDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    const int strip = juce::jmin (h, STRIP_HEIGHT);
    juce::Rectangle<int> row (DIALOG_SIDE_MARGIN, CONTROL_TOP, juce::jmax (0, w - 2 * DIALOG_SIDE_MARGIN),
                              juce::jmax (0, strip - 2 * CONTROL_TOP));

    // The buttons are cut off first, and removeFromRight and removeFromLeft give no more than is
    // left. Below a width of 765 the selector therefore shrinks first, then the label and the
    // field.
    closeButton.setBounds (row.removeFromRight (CLOSE_WIDTH));
    row.removeFromRight (CONTROL_GAP);
    openBrowserButton.setBounds (row.removeFromRight (OPEN_BROWSER_WIDTH));
    row.removeFromRight (CONTROL_GAP);
    searchButton.setBounds (row.removeFromRight (SEARCH_WIDTH));
    row.removeFromRight (CONTROL_GAP);

    searchEditor.setBounds (row.removeFromLeft (SEARCH_FIELD_WIDTH));
    row.removeFromLeft (CONTROL_GAP);
    languageLabel.setBounds (row.removeFromLeft (LABEL_WIDTH));
    row.removeFromLeft (LABEL_GAP);
    languageCombo.setBounds (row.removeFromLeft (COMBO_WIDTH));

    if (webBrowser != nullptr)
        webBrowser->setBounds (DIALOG_SIDE_MARGIN, strip, juce::jmax (0, w - 2 * DIALOG_SIDE_MARGIN),
                               juce::jmax (0, juce::jmax (0, h - strip) - DIALOG_SIDE_MARGIN));
}

void UserManualDialog::paint (juce::Graphics& g)
{
    g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG);
}

void UserManualDialog::applyThemeColours()
{
    namespace Palette = TemplateConstantsV2;
    manualLookAndFeel.refreshThemeColours();
    const auto transparent = Palette::Button::TRANSPARENT_BG;

    searchEditor.setColour (juce::TextEditor::backgroundColourId, Palette::DialogOverlay::COMBO_FILL);
    searchEditor.setColour (juce::TextEditor::textColourId, Palette::Text::PRIMARY);
    searchEditor.setColour (juce::TextEditor::highlightedTextColourId, Palette::Text::PRIMARY);
    searchEditor.setColour (juce::TextEditor::outlineColourId, transparent);
    searchEditor.setColour (juce::TextEditor::focusedOutlineColourId,
                            Palette::Text::PRIMARY.withAlpha (FOCUSED_OUTLINE_ALPHA));
    searchEditor.setColour (juce::CaretComponent::caretColourId, Palette::Text::PRIMARY);
    // In a JUCE text editor a new text colour applies to text entered later; this recolours what
    // is already typed.
    searchEditor.applyColourToAllText (Palette::Text::PRIMARY);
    // The placeholder's colour is stored together with its text, so a theme change has to set both
    // again.
    searchEditor.setTextToShowWhenEmpty (LocaleManager::text ("manual_search_placeholder"),
                                         Palette::Text::PRIMARY.withAlpha (PLACEHOLDER_ALPHA));

    languageCombo.setColour (juce::ComboBox::backgroundColourId, Palette::DialogOverlay::COMBO_FILL);
    languageCombo.setColour (juce::ComboBox::textColourId, Palette::Text::PRIMARY);
    languageCombo.setColour (juce::ComboBox::arrowColourId, Palette::DialogOverlay::COMBO_ARROW);
    languageLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY.withAlpha (LABEL_ALPHA));
}

void UserManualDialog::refreshThemeColours()
{
    applyThemeColours();
    repaint();
}

void UserManualDialog::localeChanged()
{
    // When the work has been re-posted, this thread must not touch the components and returns.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.applyLocaleTexts(); }))
        return;

    applyLocaleTexts();
}

// Repeats the texts the constructor sets, so a new label with a locale key has to be added in both
// places. The language names in the selector do not come from the locale and stay as they are.
void UserManualDialog::applyLocaleTexts()
{
    const std::pair<HorizontalButton*, const char*> buttons[] = { { &closeButton, "manual_close" },
                                                                  { &openBrowserButton, "manual_open_browser" },
                                                                  { &searchButton, "manual_search" } };

    for (const auto& [button, key] : buttons)
        button->setStateTexts (LocaleManager::text (key), LocaleManager::text (key));

    languageLabel.setText (LocaleManager::text ("manual_language_label"), juce::dontSendNotification);
    searchEditor.setTextToShowWhenEmpty (LocaleManager::text ("manual_search_placeholder"),
                                         TemplateConstantsV2::Text::PRIMARY.withAlpha (PLACEHOLDER_ALPHA));
    repaint();
}
