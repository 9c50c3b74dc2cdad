#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/graphs/PaintedLabels.h"
#include "ui/graphs/spectrum/ArrowOnlyComboBoxLookAndFeel.h"
#include "ui/widgets/BorrowedCard.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/graphs/spectrum/SpectrogramAnalyser.h"
#include "ui/graphs/spectrum/SpectrogramHistory.h"
#include "ui/graphs/spectrum/SpectrogramProjection.h"
#include "ui/graphs/spectrum/SpectrogramRenderer.h"
#include "ui/graphs/spectrum/SpectrogramViewLayout.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/**
    The spectrogram view: a header row (five channel buttons that choose the channel whose frames
    enter the history, a display-range picker, the title), an invisible wheel-driven control that
    bends the frequency axis, a 55 ms refresh timer and the listeners of its thirteen parameters.

    It owns the analysis, the frame history and the view settings the renderer draws with. Its
    container attaches the parameters, copies their values in and drains the FFT ring into it.
    Everything runs on the message thread except parameterChanged, which may arrive on any thread
    and leaves its values for the message thread.
*/
class SpectrogramComponent : public juce::Component,
                             public SharedTimer,
                             public juce::Button::Listener,
                             public juce::AudioProcessorValueTreeState::Listener,
                             public Theme::ThemeRefreshable,
                             public LocaleListener,
                             public PaintedLabels
{
public:
    using ArrowOnlyComboBoxLookAndFeel = ::ArrowOnlyComboBoxLookAndFeel;
    using ProjectionModel = SpectrogramProjection::ProjectionModel;
    using ViewPlacementMode = SpectrogramProjection::ViewPlacementMode;
    using SpectrogramProjectionContext = SpectrogramProjection::Context;

    static constexpr int NUM_CHANNELS = FftSpectrumAnalyser::NUM_CHANNELS;
    static constexpr int REFRESH_INTERVAL_MS = 55;
    static constexpr int NUM_PARAMETERS = 13;

    /** The parameters the view listens to, in the order the container registers and applies them. */
    static const std::array<const char*, NUM_PARAMETERS> PARAMETER_IDS;

    SpectrogramComponent();
    ~SpectrogramComponent() override;

    //==============================================================================
    /** Switches the analysis on or off. A change clears the analysis and the history, repaints
        and starts (55 ms) or stops the refresh timer; a repeated call changes nothing. */
    void setAnalysisEnabled (bool shouldBeEnabled);

    /** Clears the history to rows of the current point count at the floor. */
    void resetSpectrogramHistory();

    /** The processor's sample rate, for the frequency axis; ignored unless above 0. */
    void setAnalysisSampleRate (double sampleRate);

    /** Changes the analysis to 1024 or 2048 points with a window kind; anything else, or the size
        in effect, changes nothing. A change resets the history and restarts the refresh timer. */
    void setFftSize (int size, int windowKind);

    /** Removes the view as listener of its parameters in the state it was given. */
    void removeSpectrogramParameterListeners();

    /** Listens to the thirteen parameters of `state` (null: none). */
    void setParameterState (juce::AudioProcessorValueTreeState* state);

    /** The drawn level range: stored rows are held in it from now on, and it is drawn. */
    void setLevelRange (float floorDb, float ceilingDb);

    /** Applies one parameter's plain value as a change of it would (message thread). */
    void applyParameterValue (int parameterIndex, float value);

    //==============================================================================
    /** The tables of the choice parameters (index rounded half to even, clamped into the table). */
    static int historyFramesFromParameterValue (float value) noexcept;
    static int renderedSlicesFromParameterValue (float value) noexcept;
    static float fadeOpacityFromParameterValue (float value) noexcept;
    static float intensityAlphaFromParameterValue (float value) noexcept;

    /** The part of the view new rows can change: the convex hull of the projected box's corners
        grown by two pixels, as horizontal bands within the plot (the whole plot when the box's
        projection is not a plain perspective). A refresh for new rows repaints only this; the
        header, the labels, the empty corners of the box's bounds and the card around it stay as
        they are. */
    juce::RectangleList<int> getRowsRegion() const;

    /** The view's geometry, for a view of the current size. */
    SpectrogramProjectionContext buildProjectionContext() const;
    SpectrogramProjection::ProjectedPoint projectSpectrogramLocalPointForView (float x, float level, float z, int w,
                                                                               int h, float referenceLevel,
                                                                               float depthExtent) const;
    juce::Point<float> projectSpectrogramPointFast (float x, float level, float z,
                                                    const SpectrogramProjectionContext& context) const;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void refreshThemeColours() override;
    void localeChanged() override;
    /** The axis labels' inks at the current size and view settings. */
    std::vector<juce::Rectangle<int>> getPaintedLabelBoxes() const override;

    //==============================================================================
    /** The frame history and the analysis that fills it. */
    SpectrogramHistory history { 512 };
    SpectrogramAnalyser analyser { history };

    /** Stereo, left, right, mid, side: radio buttons choosing the analysed channel. */
    std::array<std::unique_ptr<HorizontalButton>, NUM_CHANNELS> channelButtons;
    juce::ComboBox rangeComboBox;
    juce::Slider gridWarpSlider;
    juce::Label titleLabel;

    /** The settings the projection and renderer draw with (yaw, pitch, roll, depth, perspective,
        model, placement, level range, plot scales) and the row settings. */
    SpectrogramProjection::ViewSettings viewSettings;
    int renderedSliceCount = 160;
    float fadeOpacity = 1.0f;
    float intensityAlpha = 1.0f;
    float sliceStrokeWidth = 0.45f;
    float gridWarp = 0.0f;
    bool gridWarpHovered = false;

    /** The renderer, for its record of what it drew. */
    const SpectrogramRenderer& getRenderer() const noexcept { return renderer; }

    /** The layout of the last resize. */
    const SpectrogramViewLayout& getLayout() const noexcept { return layout; }

    /** The card whose part under the view the view draws itself, when the card leaves it out
        (see CardLending::addBorrower); the renderer composes it under its fixed layer. For a
        card with nothing drawn between its body and the view. */
    BorrowedCard& getBorrowedCard() noexcept { return borrowedCard; }

private:
    /** What the renderer draws from, as the view stands. */
    SpectrogramRenderer::State rendererState() const;

    void applyPendingParameters();
    void applyRangeSelection();
    void applyGridWarpSlider();
    void applyControlColours();
    bool isInGridWarpStrip (juce::Point<int> position) const;

    std::unique_ptr<ArrowOnlyComboBoxLookAndFeel> rangeComboLookAndFeel;
    SpectrogramRenderer renderer;
    BorrowedCard borrowedCard { *this };
    SpectrogramViewLayout layout;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    PendingParameterValues<NUM_PARAMETERS> pendingParameters;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SpectrogramComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramComponent)
};
