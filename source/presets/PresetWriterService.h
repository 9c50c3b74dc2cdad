#pragma once

#include "presets/PresetInfo.h"
#include "presets/PresetSaveResult.h"
#include "ui/graphs/GraphLayoutTypes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

/** A notice the preset browser shows: the locale key of its title and main message, and the texts
    built from the current language. */
struct PresetNotice
{
    juce::String titleKey;
    juce::String messageKey;
    juce::String title;
    juce::String message;
};

/** An overwrite question the preset browser asks before a save replaces a preset. */
struct PresetConfirmation
{
    juce::String titleKey;
    juce::String messageKey;
    juce::String title;
    juce::String message;
    juce::String confirmText;
    juce::String cancelText;
};

/** What a confirmed deletion removed. */
struct PresetDeletionOutcome
{
    /** True when the preset's own file was deleted. */
    bool deleted = false;

    /** The paths of the files removed (the preset, then its twin), for the browser's list. */
    juce::StringArray removedPaths;
};

/** The preset browser's file operations: saving parameter-group, full-state and graph-layout
    presets, resaving in place and deleting with the deletion log.

    The browser owns one and stays a thin caller: every operation ends in exactly one notice (handed
    to onNotice) or one overwrite question (handed to onConfirmationRequested, whose answer may come
    later), and a successful write or delete calls onPresetListChanged. Every file it writes or
    deletes lies inside the preset folders; a new file is written completely before an older file
    of the same preset is removed. Message thread only. */
class PresetWriterService
{
public:
    /** Answer to an overwrite question: true to overwrite. */
    using ConfirmationResult = std::function<void (bool)>;

    PresetWriterService (juce::AudioProcessorValueTreeState& mainTree,
                         juce::AudioProcessorValueTreeState* crossfeedTree);
    ~PresetWriterService();

    /** Shows a notice; the browser keeps only the latest. */
    std::function<void (const PresetNotice&)> onNotice;

    /** Asks an overwrite question. Without a handler the question counts as declined. */
    std::function<void (const PresetConfirmation&, ConfirmationResult)> onConfirmationRequested;

    /** Rescan the preset folders and rebuild the tables. */
    std::function<void()> onPresetListChanged;

    /** The last notice shown, if any. */
    const std::optional<PresetNotice>& getCurrentNotice() const noexcept { return currentNotice; }

    /** The outcome of the last mirrored copy written for a limiter-slot save or resave. A copy that
        was not written (for instance because a preset of the user's own under that name in the
        other slot's folder is never replaced) also adds a line to the save's notice. */
    const std::optional<PresetSaveResult>& getLastMirrorResult() const noexcept { return lastMirrorResult; }

    /** Clears the last notice (its OK button). */
    void clearNotice() noexcept { currentNotice.reset(); }

    /** The save dialog's request: validates the name and dispatches by type. */
    void performSavePreset (const juce::String& name, const juce::String& type, const juce::String& description,
                            bool useFirstColumn);

    /** A parameter-group save that asks before overwriting a preset of the same name. */
    void saveParameterGroupPreset (const juce::String& name, const juce::String& groupId,
                                   const juce::String& description);

    /** A full-state save that asks before overwriting a preset of the same name. */
    void saveFullStatePreset (const juce::String& name, const juce::String& description);

    /** A graph-layout save ("GRAPHS_FULL" or "GRAPHS_SPLIT") that asks before overwriting. */
    void saveGraphsPreset (const juce::String& name, const juce::String& description, const juce::String& category);

    /** Writes a parameter-group preset now. */
    PresetSaveResult performParameterGroupSave (const juce::String& name, const juce::String& groupId,
                                                const juce::String& description);

    /** Writes a full-state preset now. */
    PresetSaveResult performFullStateSave (const juce::String& name, const juce::String& description);

    /** Writes a graph-layout preset of the panel now. */
    PresetSaveResult performGraphsSave (const juce::String& name, const juce::String& description,
                                        GraphLayout::PanelMode mode);

    /** Rewrites a user preset in place with the current values. */
    void performResave (const PresetInfo& preset);

    /** The browser's refusals before a deletion is confirmed: a notice, or nothing when the
        preset may be deleted. */
    std::optional<PresetNotice> checkDeletable (const PresetInfo& preset) const;

    /** The confirmed deletion: deletes the preset and, for a limiter slot, its twin in the sibling
        slot's folder, then logs the UUIDs of the files actually removed. */
    PresetDeletionOutcome executePresetDeletion (const PresetInfo& preset);

private:
    void showNotice (const juce::String& titleKey, const juce::String& messageKey, const juce::String& message);
    void askToOverwrite (const juce::String& prefixKey, const juce::String& name, std::function<void()> onConfirmed);
    void saveParameterGroupPresetMirrored (const juce::String& name, const juce::String& groupId,
                                           const juce::String& description, bool mirror);
    PresetSaveResult writeParameterGroupPreset (const juce::String& name, const juce::String& groupId,
                                                const juce::String& description, bool mirror);

    /** Writes the sibling slot's copy of a limiter-slot preset; the locale key of what the notice
        adds when the copy was not written, or nullptr. */
    const char* writeMirroredCopy (const juce::String& name, const juce::String& groupId);

    /** The notice of a successful write, with the line of a copy that was not written. */
    void showSavedNotice (const char* titleKey, const char* messageKey, const juce::String& message,
                          const char* mirrorKey, const juce::String& name);

    juce::AudioProcessorValueTreeState& mainTree;
    juce::AudioProcessorValueTreeState* crossfeedTree;
    std::optional<PresetNotice> currentNotice;
    std::optional<PresetSaveResult> lastMirrorResult;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetWriterService)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetWriterService)
};
