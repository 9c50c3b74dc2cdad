#include "ui/crossfeed/FilterGraphPanel.h"

#include "ui/crossfeed/BlendedComponentImage.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"

#include <cmath>

namespace
{
constexpr float GRAPH_CARD_BORDER_WIDTH = 1.4f;
constexpr float MAX_PLOT_CLIP_RADIUS = 15.0f;
constexpr float MAX_DRAWN_HZ = 20000.0f;
constexpr float CURVE_WIDTH = 1.6f;
constexpr juce::uint8 CURVE_ALPHA = 204;
constexpr juce::uint8 FILL_TOP_ALPHA = 128;
constexpr juce::uint8 FILL_BOTTOM_ALPHA = 3;
constexpr juce::uint8 LABEL_ALPHA = 199;
const char* const RESPONSE_NAME = "Target Correction";

juce::Colour labelColour()
{
    return TemplateConstantsV2::Text::PRIMARY.withAlpha (LABEL_ALPHA);
}

/** The stroke and fill of one channel's curve over the plot. */
struct CurvePaths
{
    juce::Path stroke, fill;
    bool started = false;
    float lastX = 0.0f;

    void add (float x, float y, float bottom)
    {
        if (! started)
        {
            stroke.startNewSubPath (x, y);
            fill.startNewSubPath (x, bottom);
            fill.lineTo (x, y);
            started = true;
        }
        else
        {
            stroke.lineTo (x, y);
            fill.lineTo (x, y);
        }
        lastX = x;
    }
};
} // namespace

FilterGraphPanel::FilterGraphPanel (juce::AudioProcessorValueTreeState& tree)
    : parameters (tree)
{
    setBorderWidth (GRAPH_CARD_BORDER_WIDTH);
    setFillSuppressed (false);
    setBackingEnabled (false);

    grid = std::make_unique<GridComponent>();
    addAndMakeVisible (*grid);
    BlendedComponentImage::attachTo (*grid);
    grid->showPlotBackground = true;

    header = std::make_unique<GraphHeaderBar>();
    header->showViewSelector = false;
    header->resized();
    header->showChannelButtons = false;
    header->resized();
    header->showTitle = false;
    header->resized();
    header->reserveIconSlot = true;
    header->resized();
    header->onViewChanged = [this] (int view)
    {
        currentView = view;
        updateCurrentDisplay();
    };
    header->onChannelsChanged = [this] (bool left, bool right) { setVisibleChannels (left, right); };
    addAndMakeVisible (*header);

    LocaleManager::getInstance().addLocaleListener (this);
    localeChanged();

    grid->unitLabel = "dB";
    grid->setInitialRange (-2.0f, 10.0f, 2.0f);
    grid->autoLockOnAdjust = true;
    grid->labelColourOverride = labelColour();
    grid->xMin = 0.0f;
    grid->xMax = 20000.0f;
    grid->gridFrequencies = { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    grid->repaint();
}

FilterGraphPanel::~FilterGraphPanel()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    header->onViewChanged = nullptr;
    header->onChannelsChanged = nullptr;
}

void FilterGraphPanel::setResponseData (const std::vector<float>& frequencies, const std::vector<float>& left,
                                        const std::vector<float>& right)
{
    auto& set = dataSets[0];
    set.frequencies = frequencies;
    set.leftValues = left;
    set.rightValues = right;
    set.name = RESPONSE_NAME;
    set.hasData = ! frequencies.empty() && ! left.empty() && ! right.empty();

    if (currentView == 0)
        updateCurrentDisplay();
}

void FilterGraphPanel::updateCurrentDisplay()
{
    const auto found = dataSets.find (currentView);
    if (found == dataSets.end() || ! found->second.hasData)
    {
        displayedFrequencies.clear();
        displayedLeft.clear();
        displayedRight.clear();
        repaint();
        return;
    }

    displayedFrequencies = found->second.frequencies;
    displayedLeft = found->second.leftValues;
    displayedRight = found->second.rightValues;

    if (const auto request = axisFit.update (displayedLeft, displayedRight, grid->yAxisLocked, grid->rangeTouched))
        grid->setYAxisRange (request->first, request->second, false);

    repaint();
}

void FilterGraphPanel::setVisibleChannels (bool left, bool right)
{
    showLeft = left;
    showRight = right;
    header->leftButton->setToggleState (left, juce::dontSendNotification);
    header->rightButton->setToggleState (right, juce::dontSendNotification);
    repaint();
}

void FilterGraphPanel::setCurveColourOverride (juce::Colour colour)
{
    curveColourOverride = true;
    leftCurveColour = colour;
    rightCurveColour = colour;
    repaint();
}

juce::Colour FilterGraphPanel::getLeftCurveColour() const
{
    return curveColourOverride ? leftCurveColour : TemplateConstantsV2::Graph::LEFT_CHANNEL;
}

void FilterGraphPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Wheel motion outside the grid's own zones scrolls whatever encloses the panel.
    for (auto* ancestor = getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
        if (ancestor->isEnabled())
        {
            ancestor->mouseWheelMove (e.getEventRelativeTo (ancestor), wheel);
            return;
        }
}

void FilterGraphPanel::paint (juce::Graphics& g)
{
    RoundedPanelBase::paint (g);
}

void FilterGraphPanel::paintOverChildren (juce::Graphics& g)
{
    const auto plot = grid->plotBounds.translated (float (grid->getX()), float (grid->getY()));
    juce::Graphics::ScopedSaveState state (g);

    if (plot.getWidth() > 0.0f && plot.getHeight() > 0.0f)
    {
        if (plot.getWidth() <= 1.0f || plot.getHeight() <= 1.0f)
        {
            g.reduceClipRegion (plot.toNearestInt());
        }
        else
        {
            juce::Path clip;
            clip.addRoundedRectangle (
                plot, std::min (std::min (plot.getWidth(), plot.getHeight()) * 0.5f, MAX_PLOT_CLIP_RADIUS));
            g.reduceClipRegion (clip);
        }
    }

    const juce::Colour colours[2] = { getLeftCurveColour(), curveColourOverride
                                                                ? rightCurveColour
                                                                : TemplateConstantsV2::Graph::RIGHT_CHANNEL };
    const std::vector<float>* values[2] = { &displayedLeft, &displayedRight };
    const bool shown[2] = { showLeft, showRight };
    CurvePaths paths[2];

    for (size_t i = 0; i < displayedFrequencies.size(); ++i)
    {
        const float hz = displayedFrequencies[i];
        if (hz > MAX_DRAWN_HZ)
            continue;

        const float x = grid->frequencyToX (hz) + float (grid->getX());
        for (int c = 0; c < 2; ++c)
        {
            if (! shown[c] || i >= values[c]->size())
                continue;

            const float y = grid->valueToY ((*values[c])[i]) + float (grid->getY());
            if (plot.getY() <= y && y <= plot.getBottom())
                paths[c].add (x, y, plot.getBottom());
        }
    }

    for (int c = 0; c < 2; ++c)
    {
        if (! paths[c].started)
            continue;

        paths[c].fill.lineTo (paths[c].lastX, plot.getBottom());
        paths[c].fill.closeSubPath();
        g.setGradientFill (juce::ColourGradient (colours[c].withAlpha (FILL_TOP_ALPHA), 0.0f, plot.getY(),
                                                 colours[c].withAlpha (FILL_BOTTOM_ALPHA), 0.0f, plot.getBottom(),
                                                 false));
        g.fillPath (paths[c].fill);
    }

    for (int c = 0; c < 2; ++c)
    {
        if (! paths[c].started)
            continue;

        g.setColour (colours[c].withAlpha (CURVE_ALPHA));
        g.strokePath (paths[c].stroke,
                      juce::PathStrokeType (CURVE_WIDTH, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void FilterGraphPanel::resized()
{
    const int mode = header->resolvedMode (getWidth());
    // With every section hidden the bar takes no height from 16 px up, and 12 px below (two-row mode).
    const int headerHeight = header->preferredHeight (mode);
    header->setBounds (0, 0, getWidth(), headerHeight);

    grid->topMargin = headerHeight > 0 ? float (headerHeight + 2) : 24.0f;
    grid->bottomMargin = 30.0f;
    grid->axisWidth = 50.0f;
    grid->rightMargin = 20.0f;
    grid->lockButtonBounds = header->iconSlotBounds.getWidth() > 0 && header->iconSlotBounds.getHeight() > 0
                                 ? header->iconSlotBounds
                                 : juce::Rectangle<int> (3, 2, 18, 18);
    grid->setBounds (getLocalBounds());
    grid->resized();
}

void FilterGraphPanel::refreshThemeColours()
{
    setBorderWidth (GRAPH_CARD_BORDER_WIDTH);
    grid->labelColourOverride = labelColour();
    grid->repaint();
    header->refreshThemeColours();
    repaint();
}

void FilterGraphPanel::localeChanged()
{
    auto& locale = LocaleManager::getInstance();
    header->viewSelector.setItems ({ locale.getString ("convo_target_short"), locale.getString ("convo_filter_short"),
                                     locale.getString ("convo_hearing_test_short") });
    header->leftButton->setStateTexts (locale.getString ("graph_left_channel"),
                                       locale.getString ("graph_left_channel"));
    header->rightButton->setStateTexts (locale.getString ("graph_right_channel"),
                                        locale.getString ("graph_right_channel"));
    header->viewSelector.setSelectedIndex (currentView);
    resized();
    repaint();
}
