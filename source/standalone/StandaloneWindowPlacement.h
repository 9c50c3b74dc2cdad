#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

/**
    Where the main window goes on start-up: centred on the primary display without a saved
    position, otherwise on the display that holds most of the saved rectangle, pulled into that
    display's user area (the part not taken by system bars); and which corner is saved at the end.
*/
class StandaloneWindowPlacement
{
public:
    /** One attached display as the desktop reports it. */
    struct DisplayArea
    {
        juce::Rectangle<int> totalArea;
        juce::Rectangle<int> userArea;
    };

    /** The stored value of windowX or windowY that means "no position". */
    static constexpr int NO_POSITION = -100;

    /** The window's top-left corner for a window of width by height.
        @param displays         the desktop's displays in the desktop's order
        @param primaryUserArea  the primary display's user area, used for centring
        @param savedPosition    the saved top-left corner, or none (also when either value is
                                NO_POSITION) */
    static juce::Point<int> computePosition (const std::vector<DisplayArea>& displays,
                                             juce::Rectangle<int> primaryUserArea,
                                             std::optional<juce::Point<int>> savedPosition, int width, int height);

    /** The top-left corner of the window manager's frame to save for a window whose content lies
        at `contentPosition` inside `frame` (empty when no frame is known). A window manager
        announces the frame before the move that places the window comes back: while a frame is
        known, no placement has been seen and the content still lies where it was shown
        (`positionWhenShown`), the window is on its way to the corner it asked for,
        `requestedCorner`, and that is saved. */
    static juce::Point<int> savedFrameCorner (juce::Point<int> contentPosition, juce::BorderSize<int> frame,
                                              juce::Point<int> positionWhenShown, juce::Point<int> requestedCorner,
                                              bool placementSeen);

private:
    StandaloneWindowPlacement() = delete;
};
