#pragma once

#include "ui/crossfeed/GridMapping.h"
#include "ui/widgets/LockButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

/** The plot surface of a filter graph: a warped log frequency axis from 20 Hz to 20 kHz, a dB value axis,
    their labels, and every interaction with the plot. Dragging the value-axis column pans the range, the
    wheel there zooms it, the padlock freezes the owner's automatic ranging, and the wheel over the small
    warp strip at the bottom left moves the 1 kHz point. The owner draws its curves over this component
    with the same mappings. Message thread only. */
class GridComponent : public juce::Component, private juce::Slider::Listener
{
public:
    GridComponent();
    ~GridComponent() override;

    /** The x pixel of hz on the current plot and warp. */
    float frequencyToX (float hz) const noexcept;

    /** The y pixel of v on the current plot and range. */
    float valueToY (float v) const noexcept;

    /** Sets the value range; snapped outwards to the chosen step unless fine. Non-finite bounds are ignored. */
    void setYAxisRange (float minimum, float maximum, bool fine);

    /** The grid step for a value span on the current plot height. */
    float chooseDbGridStep (float span, bool fine) const noexcept;

    /** Draws the grid lines (called by paint inside the plot's clip). */
    void drawGrid (juce::Graphics& g);

    /** Sets the range and step directly; the range still counts as untouched. */
    void setInitialRange (float minimum, float maximum, float step);

    /** Sets or clears the padlock without notification, as a click would. */
    void setAxisLocked (bool locked);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    float yMin = -2.0f, yMax = 10.0f, yStep = 2.0f;
    juce::String unitLabel { "dB" };
    float xMin = 0.0f, xMax = 20000.0f;
    // The axis starts at 20 Hz: its first line and label stand at that edge.
    std::vector<float> gridFrequencies { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    juce::Rectangle<float> plotBounds;
    float axisWidth = 50.0f, topMargin = 24.0f, bottomMargin = 30.0f, rightMargin = 20.0f;
    float warpAmount = 0.0f;
    bool rangeTouched = false;
    bool yAxisLocked = false;
    bool autoLockOnAdjust = true;
    bool showPlotBackground = true;
    std::optional<juce::Colour> labelColourOverride;
    bool hoverAxis = false, hoverWarpStrip = false, dragging = false;
    float dragStartY = 0.0f, dragStartMin = 0.0f, dragStartMax = 0.0f;
    juce::Rectangle<int> lockButtonBounds { 3, 2, 18, 18 };

    LockButtonComponent& getLockButton() noexcept { return lockButton; }
    juce::Slider& getWarpSlider() noexcept { return warpSlider; }

    /** One frequency label as painted: its text and the box it is centred in. */
    struct FrequencyLabel
    {
        juce::String text;
        juce::Rectangle<int> box;
    };

    /** The frequency labels paint draws: one per grid frequency within the axis range, under its
        line; a label whose text would run into one kept before it (the ends and the decades go
        first) is left out. */
    std::vector<FrequencyLabel> frequencyLabels() const;

    /** The warp strip: a 100 x 20 area under the left end of the plot. */
    juce::Rectangle<int> warpStripBounds() const noexcept;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    bool inAxisColumn (juce::Point<int> p) const noexcept;
    void applyAdjustedRange (const std::optional<GridMapping::ValueRange>& range);
    void autoLock();
    void setHoverAxis (bool hover);
    void setHoverWarpStrip (bool hover);
    void lockToggled();

    LockButtonComponent lockButton;
    juce::Slider warpSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridComponent)
};
