#pragma once

#include "analysis/SharedFFTBuffer.h"
#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/graphs/spectrum/SettingsOverlay.h"
#include "ui/graphs/spectrum/SpectrogramComponent.h"
#include "ui/graphs/spectrum/SpectrogramContainerLayout.h"
#include "ui/graphs/spectrum/SpectrogramViewControlFade.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/SafeComboBoxAttachment.h"
#include "ui/widgets/SafeSliderAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/**
    The unit every host places to show the spectrogram: the view at full size, a gear that opens a
    settings card of eleven drop-downs (analysis and display settings), and a translucent panel of
    five view-control sliders (yaw, pitch, roll, view depth, perspective) that fades in at the top
    right while the pointer is over the spectrogram and the card is closed.

    Every control is bound to its parameter, so all instances follow the same settings and they
    are saved with the processor state; a new container opens with the stored settings. Hosts feed
    it on their timers through processAvailableSamples. Message thread only, apart from
    localeChanged, which defers itself there.
*/
class SharedSpectrogramContainer : public juce::Component,
                                   public SharedTimer,
                                   public Theme::ThemeRefreshable,
                                   public LocaleListener
{
public:
    //==============================================================================
    /** The view-control sliders: a drag moves the value relative to where the press began,
        180 px across the whole range (818 px with Shift held). */
    class RelativeDragSlider : public juce::Slider
    {
    public:
        RelativeDragSlider() = default;
        ~RelativeDragSlider() override = default;

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseDoubleClick (const juce::MouseEvent& e) override;

        /** Pixels a drag takes to cross the whole range. */
        static constexpr double DRAG_SPAN_PX = 180.0;
        /** The same with Shift held: 180 / 0.22. */
        static constexpr double FINE_DRAG_SPAN_PX = 180.0 / 0.22;

        float dragStartX = 0.0f;
        double dragStartValue = 0.0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RelativeDragSlider)
    };

    /** Draws the view-control sliders as a thin track, an optional fill from a centre value and a
        two-disc thumb; everything at 45 % while disabled. Reads the slider properties
        "centeredFill" and "centerValue". */
    class MiniSliderLnF : public juce::LookAndFeel_V4
    {
    public:
        MiniSliderLnF() = default;

        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                               juce::Slider& slider) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MiniSliderLnF)
    };

    /** One labelled slider row with an editable value readout. */
    class SpectrogramViewControlRow : public juce::Component, public juce::SettableTooltipClient
    {
    public:
        SpectrogramViewControlRow (const juce::String& name, MiniSliderLnF& sliderLookAndFeel);
        ~SpectrogramViewControlRow() override;

        void mouseDoubleClick (const juce::MouseEvent& e) override;
        void resized() override;
        /** Sets the same tooltip on the row, its labels and its slider. */
        void setTooltip (const juce::String& text) override;

        /** Fills the track from `value` instead of from the left end. */
        void setCenterValue (double value);
        /** Shows the slider's value with `decimals` digits, unless the readout is being edited. */
        void updateValueText();
        /** Re-reads the palette colours of the labels. */
        void applyThemeColours();

        juce::Label nameLabel;
        juce::Label valueLabel;
        RelativeDragSlider slider;
        double resetValue = 0.0;
        int decimals = 1;

    private:
        void applyTypedValue();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramViewControlRow)
    };

    /** The translucent rounded panel that holds the rows. */
    class ViewControlPanel : public juce::Component
    {
    public:
        ViewControlPanel() = default;
        void paint (juce::Graphics& g) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewControlPanel)
    };

    //==============================================================================
    static constexpr int NUM_ITEMS = SpectrogramContainerLayout::NUM_ITEMS;
    static constexpr int NUM_ROWS = SpectrogramContainerLayout::NUM_ROWS;
    static constexpr int FADE_INTERVAL_MS = 55;

    /** The settings items, in the order of the card's grid. */
    enum Item
    {
        fftSizeItem = 0,
        windowItem,
        averageItem,
        releaseItem,
        historyItem,
        slicesItem,
        fadeItem,
        intensityItem,
        dbFloorItem,
        projectionItem,
        placementItem
    };

    /** The flags are not used. */
    explicit SharedSpectrogramContainer (juce::AudioProcessorValueTreeState& state, bool = false, bool = false);
    ~SharedSpectrogramContainer() override;

    /** Drains the consumer's cursor of the ring into the view's analysis (hosts call it on every
        tick, after enabling the view and passing the sample rate). */
    void processAvailableSamples (SharedVisualization::SharedFFTBuffer& ring,
                                  SharedVisualization::SharedFFTBuffer::Consumer consumer);

    /** The processor's sample rate for the analysis; ignored unless above 0. */
    void setSampleRate (double sampleRate) { view.setAnalysisSampleRate (sampleRate); }

    /** Shows or hides the settings card at once. */
    void setSettingsOverlayVisible (bool visible);
    bool isSettingsOverlayVisible() const noexcept { return settingsOverlay != nullptr && settingsOverlay->isOpen(); }

    /** The localised window names, in window-kind order. */
    juce::StringArray getWindowItems() const;

    /** One tick of the view-control panel's fade (or `ticks` of them at once), with whether the
        pointer is over the container. */
    void stepViewControlFade (bool pointerOver, int ticks = 1);

    const SpectrogramViewControlFade& getViewControlFade() const noexcept { return fade; }
    bool areViewControlsAllowed() const noexcept { return viewControlsAllowed; }

    //==============================================================================
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    /** Under a card, the view draws the card's part under it itself (this container paints
        nothing of its own there). */
    void parentHierarchyChanged() override;
    void resized() override;
    void timerCallback() override;
    void localeChanged() override;
    void refreshThemeColours() override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& parameterState;
    bool settingsOverlayEnabled = true;

    SpectrogramComponent view;
    MiniSliderLnF miniSliderLookAndFeel;
    std::unique_ptr<ViewControlPanel> viewControlPanel;
    std::array<juce::Label, NUM_ITEMS> settingsLabels;
    std::array<RoundedDropDownContainer, NUM_ITEMS> settingsDropDowns;
    /** The gear, the card and its close button; it shows, places and themes the labels and drop-downs above. */
    std::unique_ptr<SettingsOverlay> settingsOverlay;
    std::array<std::unique_ptr<SpectrogramViewControlRow>, NUM_ROWS> viewControlRows;

private:
    void setupSettingsOverlay();
    void configureViewControlSlider (SpectrogramViewControlRow& row, const juce::String& labelText, double minimum,
                                     double maximum, double interval, double defaultValue, int decimals);
    void applyStoredAnalysisSettings();

    /** The effects of the card's choices, by item position (out of range: the item's fallback). */
    void applyFftSizePosition (int position);
    void applyWindowPosition (int position);
    void applyAveragePosition (int position);
    void applyReleasePosition (int position);
    void applyHistoryPosition (int position);
    void applySlicesPosition (int position);
    void applyFadePosition (int position);
    void applyIntensityId (int id);
    void applyDbFloorPosition (int position);

    int choiceIndexOf (const juce::String& parameterID) const;
    int selectedPosition (Item item);

    /** Whether the pointer is over the container or any of its children, from the enter and exit
        events of all of them (asking the mouse source on each fade tick asks the window system
        where the pointer is). */
    struct PointerWatch : juce::MouseListener
    {
        void mouseEnter (const juce::MouseEvent&) override { inside = true; }
        void mouseExit (const juce::MouseEvent&) override { inside = false; }
        bool inside = false;
    };

    bool viewControlsAllowed = true;
    PointerWatch pointerWatch;
    SpectrogramViewControlFade fade;
    juce::Rectangle<int> viewControlPanelBounds;
    SpectrogramContainerLayout layout;

    std::array<std::unique_ptr<SafeComboBoxAttachment>, NUM_ITEMS> comboAttachments;
    std::array<std::unique_ptr<SafeSliderAttachment>, NUM_ROWS> sliderAttachments;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SharedSpectrogramContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedSpectrogramContainer)
};
