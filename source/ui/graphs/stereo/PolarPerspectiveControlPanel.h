#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/graphs/stereo/PolarPerspectiveControlRow.h"
#include "ui/graphs/stereo/PolarPerspectiveSliderLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

/** The floating card of the 3D polar sample view: Yaw, Pitch, Roll, a fixed View Depth and
    Perspective, each a row with a relative-drag slider. The four live rows drive the view's
    camera through `onAnglesChanged` and, once connected, mirror their parameters both ways. */
class PolarPerspectiveControlPanel : public juce::Component, public Theme::ThemeRefreshable
{
public:
    /** The rows, in order. */
    enum Row
    {
        yawRow = 0,
        pitchRow,
        rollRow,
        viewDepthRow,
        perspectiveRow,
        numRows
    };

    using AnglesCallback = std::function<void (float yaw, float pitch, float roll, float perspective)>;

    PolarPerspectiveControlPanel (float yaw, float pitch, float roll, float perspective,
                                  AnglesCallback onAnglesChanged);
    ~PolarPerspectiveControlPanel() override;

    /** Binds rows Yaw, Pitch, Roll and Perspective to their parameters; a parameter missing from
        the tree leaves its row unbound. */
    void connectToParameters (juce::AudioProcessorValueTreeState& state);

    PolarPerspectiveControlRow& getRow (Row row) noexcept { return *rows[(size_t) row]; }

    AnglesCallback onAnglesChanged;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;

private:
    void rowChanged();

    // Declared before the rows so that it outlives them.
    PolarPerspectiveSliderLookAndFeel sliderSkin;
    std::array<std::unique_ptr<PolarPerspectiveControlRow>, numRows> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarPerspectiveControlPanel)
};
