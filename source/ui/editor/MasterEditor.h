#pragma once

#include "services/DeferredCall.h"
#include "services/SharedTimer.h"
#include "ui/editor/CompactLayoutProvider.h"
#include "ui/editor/VESKLimiterAudioProcessorEditorV2.h"
#include "ui/graphs/windows/PluginEditorRef.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class VESKLimiterAudioProcessor;

/**
    The editor the processor hands out: the host or the standalone window shows, sizes and deletes
    it. It owns exactly one view, the main editor or the blackout view (a dark screen with a WAKE
    button); switching destroys the old view and builds the new one.

    It owns what concerns the window as a whole: resize limits that follow the display it is on,
    the saved main-view size (restored when it opens and on every return from the blackout view)
    and a debounced write of the current view's size into the state tree (at most one per 250 ms,
    only when the size changed, and only from the first layout pass on: before it the size is the
    host's). Its construction restores the theme for the first editor of the
    process and registers the editor as a theme root.

    Message thread; switchToMain and switchToBlackout may be called from any thread and then run
    later. Posted calls, delayed writes and the first-layout pass do nothing once it is deleted.
*/
class MasterEditor : public juce::AudioProcessorEditor,
                     public CompactLayoutProvider,
                     public juce::AudioProcessorValueTreeState::Listener,
                     public juce::ValueTree::Listener
{
public:
    enum class ActiveView
    {
        main = 0,
        blackout = 1
    };

    static constexpr int SIZE_WRITE_DELAY_MS = 250;

    explicit MasterEditor (VESKLimiterAudioProcessor& processor);
    ~MasterEditor() override;

    /** Shows the main view (built anew). Any thread. */
    void switchToMain();
    /** Shows the blackout view (the main view and its drawers are deleted). Any thread. */
    void switchToBlackout();
    /** The switch itself. Message thread. */
    void performViewSwitch (ActiveView view);

    bool isCompactMode() const override { return false; }

    /** Overwrites width and height with the saved main-view size when it is accepted. */
    void getSavedSizeForView (ActiveView view, int& width, int& height) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    void parameterChanged (const juce::String&, float) override {}
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}

    ActiveView getActiveView() const noexcept { return (ActiveView) activeView.load(); }
    VESKLimiterAudioProcessorEditorV2* getMainEditor() const noexcept { return mainEditor.get(); }
    juce::Component* getBlackoutView() const noexcept { return blackoutView.get(); }
    bool isInitialLayoutDone() const noexcept { return initialLayoutDone; }

    /** True when the size of a view inside a master editor was chosen by the user or the first
        layout pass, so that it may be saved; false before that pass, while the size is still the
        host's. A view outside any master editor always counts as chosen. */
    static bool isSizeChosen (const juce::Component& view);

private:
    void applyViewResizeLimits();
    void restoreSavedMainSize();
    void persistCurrentViewSize();
    void schedulePersistCurrentViewSize();
    void scheduleInitialLayoutSync();
    void runInitialLayoutSync();

    // Every font of the editor resolves to the product's typeface from the first line on.
    AppLookAndFeelBase::ScopedDefault productLookAndFeel;

    VESKLimiterAudioProcessor& ownerProcessor;
    std::atomic<int> activeView { (int) ActiveView::main };
    // Declared before the views so that it outlives them: the timers tick on this window's
    // vertical blank on every view, blackout included.
    SharedTimer::DisplayPacing displayPacing { *this };
    std::unique_ptr<VESKLimiterAudioProcessorEditorV2> mainEditor;
    std::unique_ptr<juce::Component> blackoutView;
    DeferredCall sizeWrite { [this] { persistCurrentViewSize(); } };
    int lastPersistedWidth[2] = { 0, 0 };
    int lastPersistedHeight[2] = { 0, 0 };
    bool layoutSyncPending = false;
    bool initialLayoutDone = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterEditor)
};
