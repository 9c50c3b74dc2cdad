#pragma once

#include "theme/ThemePalette.h"
#include "theme/ThemeSeeds.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Theme
{
/** The one owner of the process's theme: the seeds, the palette derived from them and the open
    editors. Every effective seed change rewrites the live palette constants and then broadcasts
    a change (asynchronously, so several changes in a row reach a listener once).
    Message thread only. */
class ThemeManager : public juce::ChangeBroadcaster
{
public:
    ~ThemeManager() override;

    /** The process-wide instance; the first call builds the palette from the factory seeds and
        rewrites the live palette constants, without a change message. */
    static ThemeManager& getInstance();

    /** The seeds exactly as last given to setSeeds. */
    const ThemeSeeds& getSeeds() const noexcept { return seeds; }

    /** The palette derived from the seeds (light-mode values on a light background). */
    const ThemePalette& getPalette() const noexcept { return palette; }

    /** Stores the seeds, rebuilds the palette and the live constants and sends a change message;
        does nothing when the seeds match the current ones (numbers within 0.0001). */
    void setSeeds (const ThemeSeeds& newSeeds);

    /** Writes the eight seed properties into a processor's state tree (no undo manager). */
    void saveToValueTree (juce::ValueTree& state) const;

    /** A "#RRGGBB" colour property, or the fallback when it is missing or does not parse.
        A missing property gives the fallback made opaque. */
    static juce::Colour readColour (const juce::ValueTree& state, const juce::Identifier& key, juce::Colour fallback);

    /** The seeds stored in a state tree: missing colours give the factory colours, missing numbers
        0 and a missing flag false; numbers are clamped to their ranges. */
    static ThemeSeeds readSeedsFromValueTree (const juce::ValueTree& state);

    /** The theme steps of opening an editor on a processor's state tree: the first editor of the
        process restores the seeds from the tree and then from the theme file's "current" entry;
        every later editor writes the current seeds into its tree. An unreadable theme file is
        silently ignored. */
    void prepareEditorState (juce::ValueTree& state, const juce::File& themeFile);

    /** Same, with the theme file in the product's state folder. */
    void prepareEditorState (juce::ValueTree& state);

    /** Whether the first editor of the process has restored the theme. */
    bool hasPersistedSeedsLoaded() const noexcept { return persistedSeedsLoaded; }

    /** Overrides the restored flag (so a test can act as the first editor of a process). */
    void setPersistedSeedsLoaded (bool loaded) noexcept { persistedSeedsLoaded = loaded; }

    /** Drops editor roots whose component no longer exists; the others keep their order. */
    void pruneEditorRoots();

    /** Prunes, then appends the component unless it is already a root. */
    void addEditorRoot (juce::Component& editor);

    /** Removes the component and every dead entry, keeping the order of the others (an editor's
        destructor calls this). */
    void removeEditorRoot (juce::Component& editor);

    /** The open editors, in the order they were opened (may hold dead entries until pruned). */
    const std::vector<juce::Component::SafePointer<juce::Component>>& getEditorRoots() const noexcept
    {
        return editorRoots;
    }

    /** Rewrites the live palette constants from the seeds and palette (dark theme), then the
        onboarding ramp, then the light-mode overrides when the background seed is light. */
    void applyPaletteToTemplateConstantsV2();

    /** Rewrites the onboarding colours from the text and accent constants as they stand. */
    void applyOnboardingRamp (bool fromLightMode);

    /** Rewrites the constants and the palette with the light scheme. */
    void applyLightModeOverrides();

private:
    ThemeManager();

    ThemeSeeds seeds;
    ThemePalette palette;
    bool persistedSeedsLoaded = false;
    std::vector<juce::Component::SafePointer<juce::Component>> editorRoots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThemeManager)
};
} // namespace Theme
