#pragma once

#include "theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** A capsule split into segments, one per text, with one selected segment. */
class SegmentedPillControl : public juce::Component, public juce::SettableTooltipClient, public Theme::ThemeRefreshable
{
public:
    SegmentedPillControl();

    /** Sets the texts; the selection is clamped to the new list. */
    void setItems (const juce::StringArray& newItems);

    /** Selects index (clamped) without calling onChange. */
    void setSelectedIndex (int index);

    /** One rectangle per item: natural text width plus padding, scaled or widened to the component's width. */
    std::vector<juce::Rectangle<float>> segmentRects() const;

    /** The width the texts need at their natural size. */
    int naturalWidth() const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void refreshThemeColours() override { repaint(); }

    juce::StringArray items;
    int selectedIndex = 0;
    int hoveredIndex = -1;
    float segmentFontHeight = 13.0f;
    int segmentPadding = 14;
    std::function<void (int)> onChange;

private:
    std::vector<int> naturalWidths() const;
    int segmentAt (juce::Point<float> p) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedPillControl)
};
