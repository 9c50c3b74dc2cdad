#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/navigation/ManualDialogLookAndFeel.h"
#include "ui/navigation/ManualWebView.h"
#include "ui/widgets/HorizontalButton.h"

#include <functional>
#include <memory>

/**
    The manual viewer's content: a strip of controls (search field, language label and selector,
    Search, Open in Browser, Close) above the web view. A shown page is the manual of the selected
    language with a search script added, written into the user's private temporary folder; a
    search navigates to the same page with a search fragment. Open in Browser writes a plain copy
    and hands it to the desktop's opener. Message thread (localeChanged re-posts itself).
*/
class UserManualDialog : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    static constexpr int DEFAULT_WIDTH = 1000;
    static constexpr int DEFAULT_HEIGHT = 700;

    /** Shows the manual of the code. A null view gives the system's web view. */
    explicit UserManualDialog (const juce::String& initialLanguage, std::unique_ptr<ManualWebView> view = nullptr);
    ~UserManualDialog() override;

    /** Shows the manual of a code; neither the current language nor the selector changes. */
    void loadManualForLanguage (const juce::String& languageCode);

    /** The page text of a code (its file, else English, else the Not Installed page). */
    juce::String getManualContentForLanguage (const juce::String& languageCode) const;

    /** Highlights the term in the page shown; an empty term does nothing. */
    void performSearch (const juce::String& term);

    /** Switches the manual language as the selector does (the same language does nothing). */
    void selectLanguage (const juce::String& languageCode);

    /** Writes the browser copy and opens it (the Open in Browser button). */
    void openInBrowser();

    void applyThemeColours();
    void refreshThemeColours() override;
    void localeChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::String& getCurrentLanguage() const noexcept { return currentLanguage; }
    ManualWebView* getWebView() const noexcept { return webBrowser.get(); }

    /** Shows an alert (title, message, whether it is a warning); an AlertWindow unless a test
        replaces it. */
    std::function<void (const juce::String&, const juce::String&, bool)> showAlert;

    /** Where the pages go (the system's temporary folder unless a test gives another). */
    juce::File temporaryRoot = juce::File::getSpecialLocation (juce::File::tempDirectory);

    ManualDialogLookAndFeel manualLookAndFeel;
    std::unique_ptr<ManualWebView> webBrowser;
    HorizontalButton closeButton, openBrowserButton;
    juce::TextEditor searchEditor;
    HorizontalButton searchButton;
    juce::ComboBox languageCombo;
    juce::Label languageLabel;

private:
    void setupLanguageCombo();
    void applyLocaleTexts();
    void closeWindow();

    juce::String currentLanguage;
    juce::StringArray availableLanguages;
    juce::String shownPageAddress;
    int searchCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserManualDialog)
};
