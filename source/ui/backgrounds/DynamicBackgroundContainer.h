#pragma once

#include "analysis/SharedFFTBuffer.h"
#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/graphs/SharedVisualizationData.h"
#include "ui/widgets/CardBackdrop.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/widgets/PendingParameterValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** The background behind the editor's main area and many panels, drawers and detached windows.
    It owns one style, chosen by the parameter "backgroundStyle", keeps it at its own size, and
    follows "bgAnimationPaused": paused, it shows a still snapshot of the style (rendered again on
    every resize, theme refresh and content change) and keeps the style paused and invisible.

    A container built start-paused always shows the snapshot. Parameter changes may arrive on any
    thread: they wait in a pending-value inbox that a posted message applies (on the message thread)
    or the container's timer (from a host's audio or automation thread). */
class DynamicBackgroundContainer : public juce::Component,
                                   public CardBackdrop,
                                   public Theme::ThemeRefreshable,
                                   public juce::AudioProcessorValueTreeState::Listener,
                                   private SharedTimer
{
public:
    DynamicBackgroundContainer (juce::AudioProcessorValueTreeState& state, bool startPaused);
    ~DynamicBackgroundContainer() override;

    /** Replaces the style (any index outside 0 … 26 builds style 1). */
    void createBackground (int styleIndex);

    /** Copies the rounded-corner request into the style. */
    void applyRoundedCornersToBackground();

    /** Brings the live or snapshot display in line with the pause decision. */
    void syncSnapshotState();

    /** Renders the snapshot again while it is shown and the container has an area; a procedural
        style then gives up its frame image, which the snapshot replaces. */
    void refreshSnapshotCache();

    void pauseAnimation();
    void resumeAnimation();

    /** Used by owners that want rounded corners (the preset panel and the audio settings drawer
        pass true and 15). */
    void setRoundedCorners (bool enabled, float radius);

    /** Set by the editor on its main container: the visualisation engine's results and the
        processor's FFT ring, handed on to the audio-reactive styles. */
    void setVisualizationData (VESKVisualization::SharedVisualizationData* data);
    void setFftBuffer (SharedVisualization::SharedFFTBuffer* buffer);

    /** The snapshot, while one of the container's size shows (cards standing over it draw their
        part of it). */
    std::optional<Still> getStill() const override;
    const juce::Component& getBackdropComponent() const noexcept override { return *this; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The current style (the container's only child), or null. */
    juce::Component* getBackgroundComponent() const noexcept { return backgroundComponent.get(); }
    bool isSnapshotActive() const noexcept { return snapshotActive; }
    const juce::Image& getSnapshotImage() const noexcept { return snapshotImage; }
    int getCurrentStyleIndex() const noexcept { return currentStyleIndex.load(); }

    /** How often the container polls changes that arrived off the message thread. */
    static constexpr int POLL_INTERVAL_MS = 50;

private:
    bool isPausedByDecision() const;
    /** Whether the snapshot shows at the container's own size (then drawn straight, and drawn by
        the cards standing over it). */
    bool showsSnapshotAtOwnSize() const noexcept;
    void applyStyleChange (int index);
    void applyPauseChange();
    void timerCallback() override;

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<juce::Component> backgroundComponent;
    VESKVisualization::SharedVisualizationData* visualizationData = nullptr;
    SharedVisualization::SharedFFTBuffer* fftBuffer = nullptr;
    std::atomic<int> currentStyleIndex { 1 };
    bool startPaused;
    bool snapshotActive = false;
    bool roundedCornersEnabled = false;
    float cornerRadius = 15.0f;
    juce::Image snapshotImage;
    DeviceImageBlit::Spans snapshotSpans; // the snapshot's rows' runs, made with it
    juce::uint32 snapshotGeneration = 0;  // counts the snapshots rendered

    /** Opaque exactly while a snapshot of the container's size without a see-through pixel shows. */
    void followSnapshotOpacity();

    // Parameter changes from any thread, applied on the message thread.
    static constexpr size_t styleValue = 0, pausedValue = 1;
    PendingParameterValues<2> pendingChanges;
    void applyPendingChanges();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicBackgroundContainer)
};
