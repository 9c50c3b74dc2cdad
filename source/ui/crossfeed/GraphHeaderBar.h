#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/crossfeed/GraphHeaderLayout.h"
#include "ui/crossfeed/SegmentedPillControl.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <functional>
#include <memory>

/** The strip above a graph's plot: an optional icon slot, a view selector, L and R channel toggles and a
    title, in one row or two by its width. Its children take the clicks, never the bar itself. */
class GraphHeaderBar : public juce::Component, public Theme::ThemeRefreshable
{
public:
    GraphHeaderBar();
    ~GraphHeaderBar() override;

    /** The width below which the automatic mode uses two rows. */
    int fullLayoutMinimumWidth() const;

    /** The layout mode resolved for a width. */
    int resolvedMode (int width) const;

    /** The height an owner gives the bar in a resolved mode. */
    int preferredHeight (int resolvedMode) const;

    /** The title's text; shown only with showTitle. */
    void setTitle (const juce::String& text);

    void resized() override;
    void refreshThemeColours() override;

    int layoutMode = GraphHeaderLayout::MODE_AUTOMATIC;
    bool largeButtons = false;
    bool showViewSelector = true;
    bool showChannelButtons = true;
    bool showTitle = false;
    bool reserveIconSlot = true;
    int selectedView = 0;
    juce::Rectangle<int> iconSlotBounds;

    SegmentedPillControl viewSelector;
    std::unique_ptr<HorizontalButton> leftButton, rightButton;
    ScrollingNameLabel titleLabel;

    std::function<void (int)> onViewChanged;
    std::function<void (bool, bool)> onChannelsChanged;

private:
    GraphHeaderLayout::Flags flags() const;
    void channelClicked();

    juce::String titleText;
    juce::Colour lastTitleColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphHeaderBar)
};
