#pragma once

#include "services/SharedTimer.h"
#include "ui/graphs/PaintedLabels.h"
#include "ui/graphs/spectrum/ArrowOnlyComboBoxLookAndFeel.h"
#include "ui/graphs/spectrum/FftPlotPainter.h"
#include "ui/graphs/spectrum/FftSpectrumAnalyser.h"
#include "ui/graphs/spectrum/FftViewLayout.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/widgets/BorrowedCard.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/SafeButtonAttachment.h"
#include "ui/widgets/SafeComboBoxAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/**
    The spectrum graph: five channel buttons choose which curves are drawn, a small box chooses the
    bottom of the dB axis, a title names the graph, and the plot shows one filled, glowing curve per
    chosen channel over a logarithmic grid from 20 Hz to 20 kHz.

    Hosts feed it on the message thread: setSampleRate and setAnalysisEnabled (true) before each drain,
    then pushSample for every ring entry. Its container binds the buttons and the box to
    parameters and the ballistics to the parameter listener, which may be called on any thread.
*/
class FFTComponent : public juce::Component,
                     public SharedTimer,
                     public juce::Button::Listener,
                     public juce::AudioProcessorValueTreeState::Listener,
                     public LocaleListener,
                     public PaintedLabels
{
public:
    /** The skin of the dB range box, shared with the spectrogram. */
    using ArrowOnlyComboBoxLookAndFeel = ::ArrowOnlyComboBoxLookAndFeel;

    static constexpr int NUM_CHANNELS = FftSpectrumAnalyser::NUM_CHANNELS;
    static constexpr int REPAINT_INTERVAL_MS = 16;

    FFTComponent();
    ~FFTComponent() override;

    //==============================================================================
    /** Takes one stereo sample of the processed output (message thread). */
    void pushSample (float left, float right) noexcept;
    /** A block of stereo samples, as that many pushSample calls. */
    void pushSamples (const float* left, const float* right, int count) noexcept;

    /** Switches the analysis on or off: a change clears the curves; enabling (re)starts the
        repaint timer at 16 ms, disabling stops it. */
    void setAnalysisEnabled (bool shouldBeEnabled);

    /** The card whose part under the view the view draws itself, when the card leaves it out
        (see CardLending::addBorrower). For a card with nothing drawn between its body and the
        view. */
    BorrowedCard& getBorrowedCard() noexcept { return borrowedCard; }

    /** The processor's sample rate, for the frequency axis; ignored unless above 0. */
    void setSampleRate (double sampleRate);

    /** Changes the FFT size (only the offered sizes are taken) with the window kind; the repaint
        timer then runs at the size's rate until the next enabling call. */
    void setFftSize (int size, int windowKind);

    /** Changes the window kind (an index outside the list gives Hann). */
    void setWindowKind (int kind);

    /** The ballistic times in seconds, with their coefficients (message thread). */
    void setAveragingTime (float seconds) noexcept { analyser.setAveragingTime (seconds); }
    void setAttackTime (float seconds) noexcept { analyser.setAttackTime (seconds); }
    void setReleaseTime (float seconds) noexcept { analyser.setReleaseTime (seconds); }

    /** The parameter tree of the localised button texts; null until the container sets it. */
    void setParameterState (juce::AudioProcessorValueTreeState* state) noexcept { parameterState = state; }

    /** The localised title in capitals ("FFT SPECTRUM"). */
    juce::String getSpectrumTitleText() const;

    /** The analysis, for its display levels and settings. */
    const FftSpectrumAnalyser& getAnalyser() const noexcept { return analyser; }

    /** The dB value at the bottom of the plot. */
    float getDbFloor() const noexcept { return dbFloor; }

    /** Re-reads the palette colours held by the buttons, the box and the title (the container
        calls it when the theme changes). */
    void refreshControlColours();

    /** The layout of the last resize. */
    const FftViewLayout& getLayout() const noexcept { return layout; }

    /** The plot's painter, for what its last redraw drew. */
    const FftPlotPainter& getPainter() const noexcept { return painter; }

    /** True while a frame analysed since the last paint waits to be shown. The repaint timers
        repaint only then: between frames the picture would not change. */
    bool hasUnpaintedFrame() const noexcept { return unpaintedFrame; }

    /** When a frame waits to be shown, shows it: repaints the part of the plot where its curves
        differ from the shown ones, the strokes' reach included (the controls, labels and title
        stay; the whole plot when there was no frame to compare with). Both repaint timers call it. */
    void repaintPlotIfFramePending();

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    /** Any thread: fft_averaging, fft_attack and fft_release as choice indexes. Off the message
        thread a value waits for the repaint timer or the next setAnalysisEnabled (a host's drain); a
        paint applies nothing. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;
    /** The axis labels' inks at the current size, floor and controls above. */
    std::vector<juce::Rectangle<int>> getPaintedLabelBoxes() const override;

    //==============================================================================
    /** Stereo, left, right, mid, side. */
    std::array<std::unique_ptr<HorizontalButton>, NUM_CHANNELS> channelButtons;
    juce::ComboBox dbRangeBox;
    juce::Label titleLabel;

    /** The container's bindings of the buttons and the box; released before them. */
    std::array<std::unique_ptr<SafeButtonAttachment>, NUM_CHANNELS> buttonAttachments;
    std::unique_ptr<SafeComboBoxAttachment> dbRangeAttachment;

private:
    enum BallisticParameter
    {
        averagingParameter = 0,
        attackParameter,
        releaseParameter,
        numBallisticParameters
    };

    /** The levels the plot shows. Taken from the analysis when a frame is shown, so that a paint
        of any part of the plot draws the frame the rest of it shows. */
    struct ShownFrame
    {
        std::array<std::vector<float>, NUM_CHANNELS> levels;
        std::array<bool, NUM_CHANNELS> hasFrame {};
        int pointCount = 0;
        /** The channels shown and the plot's floor when it was taken. */
        std::array<bool, NUM_CHANNELS> shown {};
        float floorDb = 0.0f;
    };

    void applyPendingParameters();
    void applyBallistic (size_t which, float choice);
    void applyRangeSelection();
    /** Shows the analysis's newest frame from the next paint on. */
    void takeFrame();
    /** The plot with its border, a pixel past its edge. */
    juce::Rectangle<int> getPlotArea() const;
    /** Where the curves of the shown frame differ from those of `before`, in columns of the plot. */
    juce::RectangleList<int> findChangedPlotArea (const ShownFrame& before);
    /** The paint covers the whole plot (a paint of part of it cannot show a new frame). */
    bool paintCoversPlot (juce::Graphics& g) const;

    FftSpectrumAnalyser analyser;
    FftPlotPainter painter;
    BorrowedCard borrowedCard { *this };
    FftViewLayout layout;
    float dbFloor = -100.0f;
    bool unpaintedFrame = false;
    ShownFrame shownFrame, previousFrame;
    std::vector<juce::Point<float>> shownCurve, previousCurve;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    PendingParameterValues<numBallisticParameters> pendingParameters;
    std::unique_ptr<ArrowOnlyComboBoxLookAndFeel> rangeLookAndFeel;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FFTComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTComponent)
};
