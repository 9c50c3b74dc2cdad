// The graph panel's arrangement picker: made in full mode only, it sits at the start of the
// selector bar's first row, names the arrangement Auto chose and pins the one the user picks.

#include "ui/graphs/GraphPanel.h"

#include "ui/graphs/GraphSelectorBar.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <algorithm>

namespace
{
// The picker's fixed width. With the 8 px gap it makes the 176 px that pickerRoom() reports, and
// placeMacroPicker() needs a slot at least this wide to show it.
constexpr int PICKER_WIDTH_PX = 168;
/** The picker's room at the start of the selector bar's first row, and its gap to the buttons. */
constexpr int PICKER_ROOM_PX = PICKER_WIDTH_PX + 8;
/** The bar keeps that room only while at least one button fits beside it. */
constexpr int PICKER_MIN_BAR_INNER_PX = PICKER_ROOM_PX + GraphSelectorBar::MIN_BUTTON_WIDTH_PX;
constexpr int PICKER_HEIGHT_PX = 24;
constexpr int PICKER_STYLE = 2;
constexpr float PICKER_FONT_HEIGHT = 10.5f;
} // namespace

// Leaves macroPicker null when there is no choice to offer, that is, with one arrangement or none;
// the other picker methods test for that null. The picker is added hidden, and placeMacroPicker()
// shows it once it has a slot.
void GraphPanel::createMacroPicker()
{
    if (layoutState.macroPreference().size() <= 1)
        return;

    macroPicker = std::make_unique<RoundedDropDownContainer> ("graphLayoutPicker");
    macroPicker->setStyle (PICKER_STYLE);
    macroPicker->setFontHeight (PICKER_FONT_HEIGHT);
    macroPicker->setPopupInParentComponent (false);
    addChildComponent (*macroPicker);
    updateMacroPickerItems();
    // The callback holds a SafePointer instead of a bare this, so a change delivered after the
    // panel is gone does nothing.
    macroPicker->getComboBox().onChange = [safe = juce::Component::SafePointer<GraphPanel> (this)]
    {
        if (safe != nullptr)
            safe->macroPickerChanged();
    };
}

int GraphPanel::pickerRoom() const
{
    // The picker sits in the selector bar beside the buttons: over a tile it would hide the
    // labels and captions along the tile's lower edge.
    const auto barInner = getWidth() - 2 * GraphPanelQueries::PANEL_INSET_PX - 2 * GraphSelectorBar::INNER_MARGIN_PX;
    // Room is given only with a picker, at least one tile and a wide enough bar; in the other
    // cases it is 0 and the buttons start at the edge.
    return macroPicker != nullptr && ! tiles.empty() && barInner >= PICKER_MIN_BAR_INNER_PX ? PICKER_ROOM_PX : 0;
}

void GraphPanel::placeMacroPicker()
{
    if (macroPicker == nullptr)
        return;

    const auto slot = selectorBar != nullptr ? selectorBar->getLeadingArea() : juce::Rectangle<int>();
    // Without a selector bar the slot is an empty rectangle, which fails both tests and hides the
    // picker. Past the return below, selectorBar is therefore known to be non-null.
    macroPicker->setVisible (slot.getHeight() >= PICKER_HEIGHT_PX && slot.getWidth() >= PICKER_WIDTH_PX);

    if (! macroPicker->isVisible())
        return;

    // While an arrangement is pinned, the last result shows the user's choice and not Auto's, so
    // the remembered name stays as it was. The items are rebuilt only when Auto's choice is new or
    // has changed.
    if (! layoutState.pinned && (! autoMacroKnown || autoMacro != lastResult.macro))
    {
        autoMacro = lastResult.macro;
        autoMacroKnown = true;
        updateMacroPickerItems();
    }

    // The slot is in the bar's coordinates but the picker is a child of the panel, so the bar's
    // position is added to the centre.
    macroPicker->setBounds (juce::Rectangle<int> (PICKER_WIDTH_PX, PICKER_HEIGHT_PX)
                                .withCentre (slot.getCentre() + selectorBar->getPosition()));
    macroPicker->toFront (false);
}

void GraphPanel::updateMacroPickerItems()
{
    if (macroPicker == nullptr)
        return;

    const auto macroName = [this] (GraphLayout::MacroId macro) -> juce::String
    {
        switch (macro)
        {
            case GraphLayout::MacroId::heroColumnBands:
                return LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_hero_column_bands, parameters);
            case GraphLayout::MacroId::heroOverBandsFullColumn:
                return LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_hero_over_bands_full_column,
                                                        parameters);
            case GraphLayout::MacroId::stack: return "stack";
            default: return {};
        }
    };

    juce::StringArray items;
    auto automatic = LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_auto, parameters);
    // Until a first automatic layout has been seen, the entry is plain Auto without a name in
    // brackets.
    if (autoMacroKnown)
        automatic << " (" << macroName (autoMacro) << ")";
    items.add (automatic);

    // Item 0 is Auto and item n + 1 is preference[n]. selectPickerItemForLayout() and
    // macroPickerChanged() convert with the same offset of one, so the order must stay the same in
    // all three.
    const auto& preference = layoutState.macroPreference();
    for (const auto macro : preference)
        items.add (macroName (macro));

    macroPicker->setItems (items);
    macroPicker->setTooltip (
        LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_picker_tooltip, parameters));
    selectPickerItemForLayout();
}

void GraphPanel::selectPickerItemForLayout()
{
    if (macroPicker == nullptr)
        return;

    // Falls back to item 0, Auto, when nothing is pinned or the pinned arrangement is not in the
    // preference list. Pinned to the second preference, the distance is 1 and the wanted item is
    // 2.
    auto wanted = 0;
    if (layoutState.pinned)
    {
        const auto& preference = layoutState.macroPreference();
        const auto found = std::find (preference.begin(), preference.end(), layoutState.macro);
        wanted = found != preference.end() ? 1 + static_cast<int> (std::distance (preference.begin(), found)) : 0;
    }

    if (macroPicker->getComboBox().getSelectedItemIndex() != wanted)
    {
        // No notification is sent, because a selection made from the state must not come back
        // through macroPickerChanged() as if the user had picked it.
        macroPicker->setSelectedItemIndex (wanted, juce::dontSendNotification);
        macroPicker->syncComboThemeColours();
        macroPicker->scheduleAsyncComboThemeSync();
    }
}

void GraphPanel::macroPickerChanged()
{
    if (macroPicker == nullptr)
        return;

    const auto i = macroPicker->getComboBox().getSelectedItemIndex();
    const auto& preference = layoutState.macroPreference();

    // Item 2 pins preference[1]. Item 0 goes to the other branch, as does the -1 a combo box
    // reports without a selection; both hand the choice back to Auto.
    if (i >= 1 && i <= static_cast<int> (preference.size()))
    {
        layoutState.pinned = true;
        layoutState.macro = preference[(size_t) (i - 1)];
    }
    else
    {
        layoutState.pinned = false;
    }

    resized();
    repaint();
    commitLayout();
}
