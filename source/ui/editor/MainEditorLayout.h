#pragma once

#include "ui/editor/MainEditorRoute.h"

#include <juce_graphics/juce_graphics.h>

/**
    Where the main editor puts its panels, as a pure function of its size, its view flags and the
    panels it has. Top bar and bottom bar strips; the navigation column on the left; the content
    frame, optionally split by a draggable divider into the main area and a right column; a stack
    at the bottom of the main area (or of the right column when that exists) holding the help
    strip and the row meters; the floating column meters; and the one main panel.

    Every inset and gap is taken as min(available, gap), so nothing becomes negative at any size.
    A panel the editor does not have takes no room.
*/
struct MainEditorLayout
{
    static constexpr int TOP_BAR_HEIGHT = 40;
    static constexpr int BOTTOM_BAR_HEIGHT = 40;
    static constexpr int NAVIGATION_WIDTH = 180;
    static constexpr int MARGIN = 4;
    static constexpr int NAVIGATION_GAP = 6;
    static constexpr int DIVIDER_WIDTH = 6;
    static constexpr int HELP_HEIGHT = 60;
    static constexpr int ROW_METERS_HEIGHT = 80;
    static constexpr int COLUMN_METERS_WIDTH = 315;
    static constexpr int COLUMN_METERS_HEIGHT = 295;
    /** The main area keeps at least this much beside the right column (divider included). */
    static constexpr int MAIN_AREA_RESERVE = 321;
    static constexpr int RIGHT_COLUMN_MIN_WIDTH = 240;
    static constexpr int RIGHT_COLUMN_MAX_WIDTH = 700;
    static constexpr int RIGHT_COLUMN_DEFAULT_WIDTH = 600;

    /** What the layout depends on. */
    struct Input
    {
        int width = 0;
        int height = 0;

        bool hasTopBar = false;
        bool hasBottomBar = false;
        bool hasNavigation = false;
        bool hasHelpPanel = false;
        bool hasRowMeters = false;
        bool hasColumnMeters = false;
        bool hasCrossfeedPanel = false;
        bool hasGraphPanel = false;
        /** The right column's content (the graph inspector); without it no column opens. */
        bool hasInspector = false;

        MainEditorRoute route = MainEditorRoute::graphs;
        bool rightColumnOpen = false;
        int rightColumnWidth = RIGHT_COLUMN_DEFAULT_WIDTH;
        bool helpPanelVisible = false;
        bool meterContainerVisible = true;
        bool useRowMeters = true;
    };

    enum class MainPanel
    {
        none,
        crossfeed,
        graph
    };

    /** False for an empty size: then nothing below applies and the panels keep their bounds. */
    bool laidOut = false;

    juce::Rectangle<int> topBar, bottomBar, navigation;
    /** The content frame before the right column and the stack took their parts. */
    juce::Rectangle<int> content;
    /** The main area after the right column, the divider and (when the stack is here) the stack. */
    juce::Rectangle<int> mainArea;

    bool rightColumn = false;
    /** The right column after the stack took its part (the inspector's area). */
    juce::Rectangle<int> column;
    bool dividerVisible = false;
    juce::Rectangle<int> divider;

    bool helpVisible = false;
    juce::Rectangle<int> help;
    bool rowMetersVisible = false;
    juce::Rectangle<int> rowMeters;
    bool columnMetersVisible = false;
    juce::Rectangle<int> columnMeters;

    MainPanel mainPanel = MainPanel::none;
    bool inspectorVisible = false;

    /** The requested column width after this layout (lowered when the column does not fit). */
    int rightColumnWidth = RIGHT_COLUMN_DEFAULT_WIDTH;
    /** The content width measured with the right column open, else 0: the divider drag's limit. */
    int rightColumnAvailableWidth = 0;

    /** The layout for a size, flags and panels. */
    static MainEditorLayout compute (const Input& input);

    /** Which panel fills the main area: the one of the route when it exists, else the crossfeed
        panel, else the graph panel. */
    static MainPanel mainPanelFor (MainEditorRoute route, bool hasCrossfeedPanel, bool hasGraphPanel) noexcept;

    /** The column width while the divider is dragged by distance px (positive to the right) from
        a drag that started at startWidth: dragging left widens the column; with a measured content
        width the result stays within min(s, 240)..min(s, 700) for s = available − 321, and is 0
        when the content leaves no room. */
    static int dragRightColumnWidth (int startWidth, int distance, int availableWidth) noexcept;
};
