#include "ui/locale/LocaleManager.h"

#include "BinaryData.h"

#include <juce_events/juce_events.h>

namespace
{
const char* const OVERRIDE_FOLDER_NAME = "locales";

// The resources are named after their codes ("en" -> "en_json"); the codes are tried in the order
// of the current_language parameter and the first that matches (ignoring case) wins.
const char* findResource (const juce::String& languageCode, int& size)
{
    for (const auto& code : LocaleManager::getLanguageCodes())
        if (languageCode.equalsIgnoreCase (code))
            return BinaryData::getNamedResource ((code + "_json").toRawUTF8(), size);

    return nullptr;
}
} // namespace

LocaleManager& LocaleManager::getInstance()
{
    static LocaleManager instance;
    return instance;
}

LocaleManager::LocaleManager() = default;

const juce::StringArray& LocaleManager::getLanguageCodes()
{
    static const juce::StringArray codes { "en", "ru", "jp", "pt", "de", "es", "fr" };
    return codes;
}

void LocaleManager::initialize (const juce::String& languageCode)
{
    {
        const juce::ScopedLock lock (stringsLock);

        if (languageCode != fallbackLanguage)
        {
            // The override is always the fallback (English) file, whatever language is asked for.
            const auto overrideFile = juce::File::getSpecialLocation (juce::File::currentApplicationFile)
                                          .getParentDirectory()
                                          .getChildFile (OVERRIDE_FOLDER_NAME)
                                          .getChildFile (fallbackLanguage + ".json");

            if (overrideFile.existsAsFile())
                parseLocaleString (overrideFile.loadFileAsString(), fallbackStrings);
        }
    }

    loadLocale (languageCode);
}

void LocaleManager::loadLocale (const juce::String& languageCode)
{
    // Loads and notifications belong to the message thread, where listeners expect them; a load
    // from anywhere else (host automation, say) is handed over rather than run on that thread.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager != nullptr && ! messageManager->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([languageCode] { getInstance().loadLocaleOnMessageThread (languageCode); });
        return;
    }

    loadLocaleOnMessageThread (languageCode);
}

void LocaleManager::loadLocaleOnMessageThread (const juce::String& languageCode)
{
    {
        const juce::ScopedLock lock (stringsLock);

        int size = 0;
        const auto* data = findResource (languageCode, size);

        if (data == nullptr)
            return;

        StringTable loaded;

        if (! parseLocaleString (juce::String::createStringFromData (data, size), loaded))
            return;

        strings = std::move (loaded);
        currentLanguage = languageCode.toLowerCase(); // the code names files: one spelling
    }

    // The table lock is released before the listener lock is taken: a notification holds the
    // listener lock while listeners read texts, so nesting the two here would give the opposite
    // order.
    const juce::ScopedLock listenerLock (listenersLock);
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager != nullptr && ! messageManager->hasStopMessageBeenSent())
        juce::MessageManager::callAsync ([] { getInstance().notifyLocaleChanged(); });
}

bool LocaleManager::parseLocaleString (const juce::String& jsonText, StringTable& target)
{
    if (jsonText.isEmpty())
        return false;

    const auto parsed = juce::JSON::parse (jsonText);
    auto* object = parsed.getDynamicObject();

    if (! parsed.isObject() || object == nullptr)
        return false;

    target.clear();

    for (const auto& member : object->getProperties())
        if (member.value.isString())
            target[member.name.toString()] = member.value.toString();

    return true;
}

juce::String LocaleManager::text (const juce::String& key)
{
    return getInstance().getString (key);
}

juce::String LocaleManager::getString (const juce::String& key) const
{
    const juce::ScopedLock lock (stringsLock);

    if (const auto found = strings.find (key); found != strings.end())
        return found->second;

    if (currentLanguage != fallbackLanguage)
        if (const auto found = fallbackStrings.find (key); found != fallbackStrings.end())
            return found->second;

    return "[" + key + "]";
}

juce::String LocaleManager::getProductCopyrightString (const juce::String&) const
{
    return getString ("copyright_notice");
}

juce::String LocaleManager::getCurrentLanguage() const
{
    const juce::ScopedLock lock (stringsLock);
    return currentLanguage;
}

void LocaleManager::addLocaleListener (LocaleListener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock lock (listenersLock);

    if (std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void LocaleManager::removeLocaleListener (LocaleListener* listener)
{
    const juce::ScopedLock lock (listenersLock);

    const auto found = std::find (listeners.begin(), listeners.end(), listener);

    if (found == listeners.end())
        return;

    const auto removedIndex = static_cast<size_t> (std::distance (listeners.begin(), found));
    listeners.erase (found);

    // A walk under way points at the next listener to call; a removal before that point shifts the
    // list down by one, so the walk's position moves with it instead of skipping a listener.
    for (auto* position : activeWalkPositions)
        if (removedIndex < *position)
            --*position;
}

void LocaleManager::notifyLocaleChanged()
{
    const juce::ScopedLock lock (listenersLock);

    struct WalkPosition
    {
        WalkPosition (std::vector<size_t*>& activeToUse)
            : active (activeToUse)
        {
            active.push_back (&next);
        }
        ~WalkPosition() { active.erase (std::find (active.begin(), active.end(), &next)); }

        std::vector<size_t*>& active;
        size_t next = 0;
    };

    WalkPosition walk (activeWalkPositions);

    while (walk.next < listeners.size())
    {
        auto* listener = listeners[walk.next++];

        if (listener != nullptr)
            listener->localeChanged();
    }
}
