#pragma once

#include "ui/locale/LocaleListener.h"

#include <juce_core/juce_core.h>

#include <unordered_map>
#include <vector>

/** The process-wide table of user-interface texts.

    Holds the texts of one language at a time, loaded from the built-in locale resources, answers
    lookups by key from any thread and tells every registered LocaleListener on the message thread
    when a language has been loaded (also when it is the language already loaded).
*/
class LocaleManager
{
public:
    /** A key-to-text table of one language. */
    using StringTable = std::unordered_map<juce::String, juce::String>;

    /** Returns the single instance, creating it on first use. */
    static LocaleManager& getInstance();

    /** Reads the optional English override file beside the program's bundle (only when the code is
        not "en"), then loads the language of the given code. */
    void initialize (const juce::String& languageCode);

    /** Loads the built-in table of the code ("en", "ru", "jp", "pt", "de", "es", "fr", compared
        ignoring case) and posts localeChanged() to every listener. An unknown code or a table that
        does not parse changes nothing. Called off the message thread, the load is handed to the
        message thread first. */
    void loadLocale (const juce::String& languageCode);

    /** Returns the text of a key in the current language, else the override text, else "[key]".
        Placeholders are left for the caller (see LocaleFormat). */
    juce::String getString (const juce::String& key) const;

    /** The text of a key in the current language: getInstance().getString (key). */
    static juce::String text (const juce::String& key);

    /** Returns the product's one-line notice ("copyright_notice"); the name is not used. */
    juce::String getProductCopyrightString (const juce::String& productName) const;

    /** Returns the code of the loaded language in lower case; "en" before any load. */
    juce::String getCurrentLanguage() const;

    /** Registers a listener once; null and duplicates are ignored. */
    void addLocaleListener (LocaleListener* listener);

    /** Unregisters a listener, keeping the order of the others; unknown pointers are ignored. Safe
        to call from inside localeChanged(): a notification under way neither calls the removed
        listener nor skips the one after it. */
    void removeLocaleListener (LocaleListener* listener);

    /** Parses a flat JSON object into the table: string members are kept under their names, other
        members are skipped. Returns false (and leaves the table untouched) for empty text, invalid
        JSON or a top level that is not an object. */
    static bool parseLocaleString (const juce::String& jsonText, StringTable& target);

    /** The language codes in the order of the current_language parameter. */
    static const juce::StringArray& getLanguageCodes();

private:
    LocaleManager();

    void loadLocaleOnMessageThread (const juce::String& languageCode);
    void notifyLocaleChanged();

    StringTable strings;
    StringTable fallbackStrings;
    juce::String currentLanguage { "en" };
    const juce::String fallbackLanguage { "en" };
    std::vector<LocaleListener*> listeners;
    std::vector<size_t*> activeWalkPositions;
    juce::CriticalSection stringsLock;
    juce::CriticalSection listenersLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocaleManager)
};
