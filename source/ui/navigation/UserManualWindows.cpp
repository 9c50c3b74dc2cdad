/*
 * Creates, lists and deletes the manual windows. open() puts each new window in one owned array
 * and returns a plain pointer that the array still owns; close() posts the removal, so the pointer
 * is dead once that message has run.
 */
#include "ui/navigation/UserManualWindows.h"

#include "services/PostToMessageThread.h"
#include "ui/navigation/ManualWebView.h"
#include "ui/navigation/UserManualDialog.h"
#include "ui/navigation/UserManualPages.h"
#include "ui/navigation/UserManualWindow.h"

JUCE_IMPLEMENT_SINGLETON (UserManualWindows)

UserManualWindows::UserManualWindows() = default;

UserManualWindows::~UserManualWindows()
{
    // Windows are destroyed while the singleton still resolves to this object; clearing it
    // afterwards prevents a dangling instance pointer.
    windows.clear();
    clearSingletonInstance();
}

UserManualWindow* UserManualWindows::open (const juce::String& interfaceLanguage)
{
    const auto code = UserManualPages::sanitiseLanguageCode (interfaceLanguage.isEmpty() ? "en" : interfaceLanguage);
    auto dialog = std::make_unique<UserManualDialog> ("en", viewFactory != nullptr ? viewFactory() : nullptr);
    auto* window = windows.add (std::make_unique<UserManualWindow> (std::move (dialog)));

    // The dialog starts in English, so "DE" becomes "de" and is selected here, while "en" or an
    // unknown code needs no second selection.
    if (auto* content = window->getDialog(); content != nullptr && code != content->getCurrentLanguage())
        content->selectLanguage (code);

    window->setVisible (true);
    window->toFront (true);
    return window;
}

void UserManualWindows::close (UserManualWindow* window)
{
    // Posted: the close button (or the dialog's Close) is still inside its click.
    postToMessageThread (window,
                         [] (UserManualWindow& closing)
                         {
                             // Looked up without creating, so a late message cannot bring a
                             // deleted owner back.
                             if (auto* owner = UserManualWindows::getInstanceWithoutCreating())
                                 owner->windows.removeObject (&closing);
                         });
}
