/*
 * Owns the process's current seeds and passes each change on: setSeeds rebuilds the palette,
 * rewrites the live constants and then announces the change. Seeds travel to and from a
 * processor's state tree through the ThemeSeeds::getFields table, with colours as text.
 * prepareEditorState decides the direction: the first editor loads the theme, later ones receive
 * it. Open editors are tracked through safe pointers, so a destroyed component leaves a null entry
 * until the list is pruned.
 */
#include "theme/ThemeManager.h"

#include "theme/ThemeCssHex.h"
#include "theme/ThemeEngine.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeNumberText.h"

#include <algorithm>

namespace Theme
{
namespace
{
float readClampedNumber (const juce::ValueTree& state, const juce::Identifier& key, float low, float high)
{
    // Going through text lets a property stored as a number and one stored as a string be read
    // alike.
    const auto text = state.getProperty (key, juce::var (0.0)).toString();
    return juce::jlimit (low, high, (float) Detail::parseLeadingNumber (text));
}
} // namespace

// Seeds are declared before palette in the class, so they are ready when buildPalette reads them
// here.
ThemeManager::ThemeManager()
    : seeds (ThemeSeeds::factory())
    , palette (ThemeEngine::buildPalette (seeds))
{
    applyPaletteToTemplateConstantsV2();
}

ThemeManager::~ThemeManager() = default;

ThemeManager& ThemeManager::getInstance()
{
    static ThemeManager instance;
    return instance;
}

void ThemeManager::setSeeds (const ThemeSeeds& newSeeds)
{
    // Seeds that match within the tolerance are dropped entirely, so the old values stay stored
    // and no listener is called.
    if (newSeeds.matches (seeds))
        return;

    seeds = newSeeds;
    // The palette has to be rebuilt before the constants, since the dark pass reads it and the
    // light pass overwrites parts of it.
    palette = ThemeEngine::buildPalette (seeds);
    applyPaletteToTemplateConstantsV2();
    sendChangeMessage();
}

void ThemeManager::saveToValueTree (juce::ValueTree& state) const
{
    if (! state.isValid())
        return;

    for (const auto& field : ThemeSeeds::getFields())
    {
        const juce::Identifier key (field.stateKey);

        if (field.colour != nullptr)
            state.setProperty (key, Detail::toRgbHex (seeds.*field.colour), nullptr);
        else if (field.number != nullptr)
            state.setProperty (key, (double) (seeds.*field.number), nullptr);
        else
            state.setProperty (key, seeds.*field.flag, nullptr);
    }
}

juce::Colour ThemeManager::readColour (const juce::ValueTree& state, const juce::Identifier& key, juce::Colour fallback)
{
    // A missing property falls back to the fallback's own hex text and takes the same parsing
    // route as a stored one.
    const auto text = state.getProperty (key, Detail::toRgbHex (fallback)).toString();
    auto colour = fallback;

    if (Detail::parseCssHex (text, colour))
        return colour;

    return fallback;
}

ThemeSeeds ThemeManager::readSeedsFromValueTree (const juce::ValueTree& state)
{
    const auto factory = ThemeSeeds::factory();

    ThemeSeeds result;

    for (const auto& field : ThemeSeeds::getFields())
    {
        const juce::Identifier key (field.stateKey);

        if (field.colour != nullptr)
            result.*field.colour = readColour (state, key, factory.*field.colour);
        else if (field.number != nullptr)
            result.*field.number = readClampedNumber (state, key, field.low, field.high);
        else
            result.*field.flag = (bool) state.getProperty (key, false);
    }

    return result;
}

void ThemeManager::prepareEditorState (juce::ValueTree& state, const juce::File& themeFile)
{
    if (persistedSeedsLoaded)
    {
        // A later editor follows the theme of the process rather than its own stored seeds.
        saveToValueTree (state);
        return;
    }

    // The tree's seeds are applied first so that they stand when the file gives none; a usable
    // file then wins and is written back to the tree.
    persistedSeedsLoaded = true;
    setSeeds (readSeedsFromValueTree (state));

    ThemeSeeds fromFile;

    if (ThemeFile::readCurrentSeeds (themeFile, fromFile))
    {
        setSeeds (fromFile);
        saveToValueTree (state);
    }
}

void ThemeManager::prepareEditorState (juce::ValueTree& state)
{
    prepareEditorState (state, ThemeFile::getThemeFile());
}

void ThemeManager::pruneEditorRoots()
{
    editorRoots.erase (
        std::remove_if (editorRoots.begin(), editorRoots.end(), [] (const auto& root) { return root == nullptr; }),
        editorRoots.end());
}

void ThemeManager::addEditorRoot (juce::Component& editor)
{
    pruneEditorRoots();

    const auto known = std::any_of (editorRoots.begin(), editorRoots.end(),
                                    [&editor] (const auto& root) { return root.getComponent() == &editor; });

    if (! known)
        editorRoots.emplace_back (&editor);
}

void ThemeManager::removeEditorRoot (juce::Component& editor)
{
    // Matching null entries as well prunes the list in the same sweep.
    editorRoots.erase (std::remove_if (editorRoots.begin(), editorRoots.end(),
                                       [&editor] (const auto& root)
                                       { return root == nullptr || root.getComponent() == &editor; }),
                       editorRoots.end());
}
} // namespace Theme
