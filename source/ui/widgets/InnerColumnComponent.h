#pragma once

#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/ToggleButtonContainer.h"

#include <memory>
#include <vector>

/**
    A rounded card that stacks knobs, toggles and other components in one column, in an order
    given by string ids. Knobs and toggles are owned; other components only referenced, through
    safe pointers, so one deleted before the column is skipped by the next layout.

    With a layout order, the named entries are placed in it (top to bottom, or bottom to top) and
    entries the order does not name keep their last bounds; without one, every entry is stacked
    flush with the bottom: knobs, then toggles, then the other components. Heights shrink (to 0
    at worst) once the column is full; knobs keep their 70 × 100 minimum and may then reach past it.
*/
class InnerColumnComponent : public RoundedPanelBase
{
public:
    InnerColumnComponent();
    ~InnerColumnComponent() override;

    /** Takes the knob (nothing happens for null) and lays the column out again. */
    void addKnob (std::unique_ptr<RotaryKnobContainer> knob, const juce::String& id);

    /** Takes the toggle (nothing happens for null) and lays the column out again. */
    void addToggle (std::unique_ptr<ToggleButtonContainer> toggle, const juce::String& id);

    /** Shows and places a component owned elsewhere; a height of 0 or less means the default. */
    void addCustomComponent (juce::Component& component, const juce::String& id, int height);

    void setLayoutOrder (const std::vector<juce::String>& order);
    void setMargin (int newMargin);
    void setGap (int newGap);
    void setToggleHeight (int newHeight);
    void setTopToBottom (bool shouldFlowTopToBottom);
    int getToggleHeight() const noexcept { return toggleHeight; }

    /** Deletes the knobs and toggles (last added first), forgets the other components and the
        order, and lays the column out again. */
    void clearComponents();

    void resized() override;

    /** Places the entries the order names inside the area. */
    void layoutOrderedComponents (const std::vector<juce::String>& order, juce::Rectangle<int> area, bool topToBottom);

    static constexpr int KNOB_MIN_HEIGHT = 100;
    static constexpr int KNOB_WIDTH_LESS_THAN_HEIGHT = 30;
    static constexpr int TOGGLE_BOUNDS_HEIGHT = 40;
    static constexpr int KNOB_LABEL_HEIGHT = 25;

private:
    /** Places one entry with its reserved height clamped to what is left; returns that height. */
    int placeEntry (juce::Component& entry, int kind, int reserved, int x, int anchor, bool stackAbove, int width,
                    int& remaining);
    void layoutUnordered (juce::Rectangle<int> area);

    std::vector<std::unique_ptr<RotaryKnobContainer>> knobs;
    std::vector<juce::String> knobIds;
    std::vector<std::unique_ptr<ToggleButtonContainer>> toggles;
    std::vector<juce::String> toggleIds;
    std::vector<juce::Component::SafePointer<juce::Component>> customComponents;
    std::vector<juce::String> customIds;
    std::vector<int> customHeights;
    std::vector<juce::String> layoutOrder;
    int margin = 5;
    int gap = 6;
    int knobHeight = 100;
    int toggleHeight = 40;
    int defaultHeight = 25;
    bool topToBottom = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InnerColumnComponent)
};
