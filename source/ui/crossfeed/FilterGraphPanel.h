#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/crossfeed/FilterGraphAxisFit.h"
#include "ui/crossfeed/GraphHeaderBar.h"
#include "ui/crossfeed/GridComponent.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <vector>

/** One frequency-response curve inside a themed card: keeps the data, fits the grid's value axis to it
    unless the user locked or moved that axis, and strokes the curve over a soft gradient fill. Message
    thread only. */
class FilterGraphPanel : public RoundedPanelBase, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    using GraphDataType = int;

    /** One stored response. */
    struct GraphDataSet
    {
        std::vector<float> frequencies, leftValues, rightValues;
        juce::String name;
        bool hasData = false;
    };

    explicit FilterGraphPanel (juce::AudioProcessorValueTreeState& parameters);
    ~FilterGraphPanel() override;

    /** Stores the response data and refreshes the display. */
    void setResponseData (const std::vector<float>& frequencies, const std::vector<float>& left,
                          const std::vector<float>& right);

    /** Which channel curves are drawn. */
    void setVisibleChannels (bool left, bool right);

    /** Draws both curves in this colour instead of the palette's channel colours. */
    void setCurveColourOverride (juce::Colour colour);

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    GridComponent& getGrid() noexcept { return *grid; }
    GraphHeaderBar& getHeader() noexcept { return *header; }
    const FilterGraphAxisFit& getAxisFit() const noexcept { return axisFit; }
    const std::vector<float>& getDisplayedLeft() const noexcept { return displayedLeft; }
    juce::Colour getLeftCurveColour() const;

private:
    void updateCurrentDisplay();

    [[maybe_unused]] juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<GridComponent> grid;
    std::unique_ptr<GraphHeaderBar> header;
    std::map<GraphDataType, GraphDataSet> dataSets;
    int currentView = 0;
    std::vector<float> displayedFrequencies, displayedLeft, displayedRight;
    bool showLeft = true, showRight = true;
    bool curveColourOverride = false;
    juce::Colour leftCurveColour, rightCurveColour;
    FilterGraphAxisFit axisFit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterGraphPanel)
};
