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
const juce::Identifier& backgroundBaseKey()
{
    static const juce::Identifier id ("theme_seed_background_base");
    return id;
}
const juce::Identifier& panelTintKey()
{
    static const juce::Identifier id ("theme_seed_panel_tint");
    return id;
}
const juce::Identifier& accentPrimaryKey()
{
    static const juce::Identifier id ("theme_seed_accent_primary");
    return id;
}
const juce::Identifier& accentSecondaryKey()
{
    static const juce::Identifier id ("theme_seed_accent_secondary");
    return id;
}
const juce::Identifier& pastelAmountKey()
{
    static const juce::Identifier id ("theme_seed_pastel_amount");
    return id;
}
const juce::Identifier& basePastelKey()
{
    static const juce::Identifier id ("theme_seed_sunlight_base_pastel");
    return id;
}
const juce::Identifier& stackedPastelKey()
{
    static const juce::Identifier id ("theme_seed_sunlight_stacked_pastel");
    return id;
}
const juce::Identifier& panelBackingKey()
{
    static const juce::Identifier id ("theme_seed_sunlight_panel_backing");
    return id;
}

float readNumber (const juce::ValueTree& state, const juce::Identifier& key, float low, float high)
{
    const auto text = state.getProperty (key, juce::var (0.0)).toString();
    return juce::jlimit (low, high, (float) Detail::parseLeadingNumber (text));
}
} // namespace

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
    if (newSeeds.matches (seeds))
        return;

    seeds = newSeeds;
    palette = ThemeEngine::buildPalette (seeds);
    applyPaletteToTemplateConstantsV2();
    sendChangeMessage();
}

void ThemeManager::saveToValueTree (juce::ValueTree& state) const
{
    if (! state.isValid())
        return;

    state.setProperty (backgroundBaseKey(), Detail::toRgbHex (seeds.backgroundBase), nullptr);
    state.setProperty (panelTintKey(), Detail::toRgbHex (seeds.panelTint), nullptr);
    state.setProperty (accentPrimaryKey(), Detail::toRgbHex (seeds.accentPrimary), nullptr);
    state.setProperty (accentSecondaryKey(), Detail::toRgbHex (seeds.accentSecondary), nullptr);
    state.setProperty (pastelAmountKey(), (double) seeds.pastelAmount, nullptr);
    state.setProperty (basePastelKey(), (double) seeds.sunlightBasePastel, nullptr);
    state.setProperty (stackedPastelKey(), (double) seeds.sunlightStackedPastel, nullptr);
    state.setProperty (panelBackingKey(), seeds.sunlightPanelBacking, nullptr);
}

juce::Colour ThemeManager::readColour (const juce::ValueTree& state, const juce::Identifier& key, juce::Colour fallback)
{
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
    result.backgroundBase = readColour (state, backgroundBaseKey(), factory.backgroundBase);
    result.panelTint = readColour (state, panelTintKey(), factory.panelTint);
    result.accentPrimary = readColour (state, accentPrimaryKey(), factory.accentPrimary);
    result.accentSecondary = readColour (state, accentSecondaryKey(), factory.accentSecondary);
    result.pastelAmount = readNumber (state, pastelAmountKey(), 0.0f, 1.0f);
    result.sunlightBasePastel = readNumber (state, basePastelKey(), -1.0f, 1.0f);
    result.sunlightStackedPastel = readNumber (state, stackedPastelKey(), -1.0f, 1.0f);
    result.sunlightPanelBacking = (bool) state.getProperty (panelBackingKey(), false);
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
    editorRoots.erase (std::remove_if (editorRoots.begin(), editorRoots.end(),
                                       [&editor] (const auto& root)
                                       { return root == nullptr || root.getComponent() == &editor; }),
                       editorRoots.end());
}
} // namespace Theme
