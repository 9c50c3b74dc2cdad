/*
 * Stacks knobs, toggles and components owned elsewhere in a single column. Knobs and toggles
 * belong to the column, while the others are only pointed to and may be deleted by their owners at
 * any time. Each list has a list of ids beside it, matched by index, so the two must grow and
 * empty together. Adding an entry or changing a setting ends in resized, which follows the layout
 * order if there is one and a fixed order otherwise. Both ways hand each entry to placeEntry,
 * which takes its height out of one shared remainder.
 */
#include "ui/widgets/InnerColumnComponent.h"

namespace
{
constexpr float COLUMN_BORDER_WIDTH = 1.4f;
const char* const DOUBLE_GAP_ID = "global_label";

// Tells placeEntry how to size an entry: knobs and toggles have rules of their own, the rest fill
// their slot.
enum EntryKind
{
    knobEntry,
    toggleEntry,
    customEntry
};

// Finds an entry by the index of its id. With duplicate ids the first one added wins, and an
// unknown id gives null.
template <typename Owned>
juce::Component* findOwned (const std::vector<std::unique_ptr<Owned>>& entries, const std::vector<juce::String>& ids,
                            const juce::String& id)
{
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id)
            return entries[i].get();

    return nullptr;
}
} // namespace

InnerColumnComponent::InnerColumnComponent()
{
    setBorderWidth (COLUMN_BORDER_WIDTH);
    repaint();
}

InnerColumnComponent::~InnerColumnComponent()
{
    // Also detaches the components owned elsewhere that are still alive. The layout it ends with
    // finds empty lists and places nothing.
    clearComponents();
}

void InnerColumnComponent::addKnob (std::unique_ptr<RotaryKnobContainer> knob, const juce::String& id)
{
    if (knob == nullptr)
        return;

    // Has to come before the move, which leaves the pointer null. The component itself stays at
    // the same address, so the parent link remains valid.
    addAndMakeVisible (*knob);
    knobs.push_back (std::move (knob));
    knobIds.push_back (id);
    resized();
}

void InnerColumnComponent::addToggle (std::unique_ptr<ToggleButtonContainer> toggle, const juce::String& id)
{
    if (toggle == nullptr)
        return;

    addAndMakeVisible (*toggle);
    toggles.push_back (std::move (toggle));
    toggleIds.push_back (id);
    resized();
}

void InnerColumnComponent::addCustomComponent (juce::Component& component, const juce::String& id, int height)
{
    addAndMakeVisible (component);
    customComponents.emplace_back (&component);
    customIds.push_back (id);
    // A height of zero or less selects the default, and one is stored in either case to keep the
    // three lists the same length.
    customHeights.push_back (height > 0 ? height : defaultHeight);
    resized();
}

void InnerColumnComponent::setLayoutOrder (const std::vector<juce::String>& order)
{
    // When the caller passes the column's own list there is nothing to copy, and only the layout
    // runs again.
    if (&order != &layoutOrder)
        layoutOrder = order;

    resized();
}

void InnerColumnComponent::setMargin (int newMargin)
{
    margin = newMargin;
    resized();
}

void InnerColumnComponent::setGap (int newGap)
{
    gap = newGap;
    resized();
}

void InnerColumnComponent::setToggleHeight (int newHeight)
{
    // Changes the slot reserved for a toggle and so the spacing; the toggle's own height stays
    // TOGGLE_BOUNDS_HEIGHT.
    toggleHeight = newHeight;
    resized();
}

void InnerColumnComponent::setTopToBottom (bool shouldFlowTopToBottom)
{
    topToBottom = shouldFlowTopToBottom;
    resized();
}

void InnerColumnComponent::clearComponents()
{
    // Deletes the last added first. A JUCE component takes itself off its parent when deleted, so
    // no removeChildComponent is needed here.
    while (! knobs.empty())
        knobs.pop_back();

    while (! toggles.empty())
        toggles.pop_back();

    // Components owned elsewhere leave the column too, so that it never shows one it forgot.
    for (auto& component : customComponents)
        if (auto* c = component.getComponent())
            removeChildComponent (c);

    customComponents.clear();
    // Until the ids are gone they outnumber the entries, and findOwned would read past the end, so
    // no layout may run before this point.
    knobIds.clear();
    toggleIds.clear();
    customIds.clear();
    customHeights.clear();
    layoutOrder.clear();
    resized();
}

//==============================================================================
void InnerColumnComponent::resized()
{
    // The sizes stop at zero, so a column smaller than its two margins gives an empty area and not
    // a negative one.
    const juce::Rectangle<int> inner (margin, margin, juce::jmax (0, getWidth() - 2 * margin),
                                      juce::jmax (0, getHeight() - 2 * margin));

    if (! layoutOrder.empty())
        layoutOrderedComponents (layoutOrder, inner, topToBottom);
    else
        layoutUnordered (inner);
}

int InnerColumnComponent::placeEntry (juce::Component& entry, int kind, int reserved, int x, int anchor,
                                      bool stackAbove, int width, int& remaining)
{
    // The remainder is lowered before the position is computed, which the upward case relies on.
    // With anchor 10 and 370 left, an entry of 120 leaves 250 and gets its top at 260, its bottom
    // at 380.
    const auto taken = juce::jmin (reserved, remaining);
    remaining -= taken;

    // Top to bottom the entry starts at the anchor (the running top); bottom to top it sits directly
    // above the entries placed before it.
    const auto entryTop = stackAbove ? anchor + remaining : anchor;

    if (kind == knobEntry)
    {
        // A knob never gets smaller than 70 × 100, even in a column that is too short.
        // The knob's own area is as high as the slot is wide, so that its name fits underneath.
        const auto k = taken > KNOB_MIN_HEIGHT ? taken : KNOB_MIN_HEIGHT;
        const juce::Rectangle<int> bounds (x, entryTop, k - KNOB_WIDTH_LESS_THAN_HEIGHT, k);
        if (auto* knob = dynamic_cast<RotaryKnobContainer*> (&entry))
        {
            // Compared before the setters below, after which the heights would always match.
            const bool heightsChanged =
                knob->getKnobHeight() != bounds.getWidth() || knob->getLabelHeight() != KNOB_LABEL_HEIGHT;
            knob->setKnobHeight (bounds.getWidth());
            knob->setLabelHeight (KNOB_LABEL_HEIGHT);
            // setBounds calls resized only when the size changes, so a knob already in place needs
            // this call to lay out its parts with the new heights.
            if (heightsChanged && knob->getBounds() == bounds)
                knob->resized();
        }
        entry.setBounds (bounds);
    }
    else if (kind == toggleEntry)
    {
        entry.setBounds (x, entryTop, width, TOGGLE_BOUNDS_HEIGHT);
        // setBounds does not repaint a component whose bounds stay the same, so the repaint is
        // requested here.
        entry.repaint();
    }
    else
    {
        entry.setBounds (x, entryTop, width, taken);
    }

    // Returns the space used up in the column, not the height given to the entry: a knob raised to
    // its minimum can reach beyond its slot.
    return taken;
}

void InnerColumnComponent::layoutOrderedComponents (const std::vector<juce::String>& order, juce::Rectangle<int> area,
                                                    bool flowTopToBottom)
{
    const auto x = area.getX();
    const auto width = area.getWidth();
    // The margin comes off a second time, on the side where the stack starts. In a column 400 high
    // with margin 10 the area is 380 and 370 remain: downwards the first entry starts at 20,
    // upwards it ends at 380.
    const auto reservedMargin = juce::jmin (margin, area.getHeight());
    auto remaining = area.getHeight() - reservedMargin;
    auto nextTop = flowTopToBottom ? area.getY() + reservedMargin : area.getY();

    // Upwards, the first id is the lowest entry. A child whose id is not listed keeps the bounds
    // it had.
    for (size_t i = 0; i < order.size(); ++i)
    {
        const auto& id = order[i];
        juce::Component* entry = nullptr;
        int kind = knobEntry, reserved = knobHeight;

        // Looks among the knobs, then the toggles, then the others, so an id used in two lists
        // finds the knob first.
        if ((entry = findOwned (knobs, knobIds, id)) == nullptr)
        {
            kind = toggleEntry;
            reserved = toggleHeight;

            if ((entry = findOwned (toggles, toggleIds, id)) == nullptr)
            {
                kind = customEntry;

                // Entries deleted by their owners are skipped: they take no space and no gap.
                for (size_t c = 0; c < customIds.size() && entry == nullptr; ++c)
                    if (customIds[c] == id && customComponents[c] != nullptr)
                    {
                        entry = customComponents[c].getComponent();
                        reserved = customHeights[c];
                    }
            }
        }

        if (entry == nullptr)
            continue;

        const auto taken = placeEntry (*entry, kind, reserved, x, nextTop, ! flowTopToBottom, width, remaining);

        if (flowTopToBottom)
            nextTop += taken;

        if (i + 1 != order.size())
        {
            // The double gap follows the entry with that id: a gap of 8 becomes 16. Limiting it to
            // the remainder keeps the remainder from going below zero.
            const auto g = juce::jmin (id == DOUBLE_GAP_ID ? 2 * gap : gap, remaining);
            remaining -= g;

            if (flowTopToBottom)
                nextTop += g;
        }
    }
}

void InnerColumnComponent::layoutUnordered (juce::Rectangle<int> area)
{
    // Bottom-up, flush with the bottom margin: the other components (last added lowest), then the
    // toggles, then the knobs, so that from the top the column reads knobs, toggles, the rest.
    struct Entry
    {
        juce::Component* component;
        int kind, reserved;
    };

    // Entries are collected first so that deleted components are already left out when the last
    // one, which gets no gap after it, is determined.
    std::vector<Entry> entries;

    // Testing before decrementing reaches index 0 and stops there, although the unsigned counter
    // cannot go below zero.
    for (auto c = customComponents.size(); c-- > 0;)
        if (auto* component = customComponents[c].getComponent())
            entries.push_back ({ component, customEntry, customHeights[c] });

    for (auto t = toggles.size(); t-- > 0;)
        entries.push_back ({ toggles[t].get(), toggleEntry, toggleHeight });

    for (auto k = knobs.size(); k-- > 0;)
        entries.push_back ({ knobs[k].get(), knobEntry, knobHeight });

    auto remaining = area.getHeight() - juce::jmin (margin, area.getHeight());

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& e = entries[i];
        // The margin serves as both x and anchor because resized starts the area at that point.
        // Stacking is upwards here, whatever topToBottom says.
        placeEntry (*e.component, e.kind, e.reserved, margin, margin, true, area.getWidth(), remaining);

        if (i + 1 != entries.size())
            remaining -= juce::jmin (gap, remaining);
    }
}
