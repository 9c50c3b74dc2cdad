#pragma once

#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <span>

/**
    The settings card of a spectrum view's container, laid over the view: a gear that opens and
    closes it, three stacked rounded panels as its background, a close button in its corner and a
    grid of captioned drop-downs.

    The container owns the captions and drop-downs (it fills them, binds them to parameters and
    handles their choices); the overlay gives them their look, shows and hides them with the card,
    places them where the container's layout says, and keeps their captions, the tooltips and the
    colours in step with the language and the theme.

    Every part is a child of the container itself, not of a component of the overlay's own: the
    view keeps its axis labels clear of the controls lying over it, and a holder over the whole
    view with a control inside would count as one control over all of it. Message thread only.
*/
class SettingsOverlay
{
public:
    /** What differs between the containers' cards. */
    struct Setup
    {
        const char* settingsTooltipKey = "";
        const char* closeTooltipKey = "";
        /** One locale key a caption, in the order of the captions. */
        juce::StringArray captionKeys;
        float captionFontHeight = 11.0f;
        float dropDownFontHeight = 12.0f;
    };

    /** Adds the parts, `captions` and `dropDowns` (one of each a setting, in the same order) to
        `host`, over its children so far; host, captions and drop-downs must outlive the overlay.
        The card starts closed. */
    SettingsOverlay (juce::Component& host, const Setup& setup, std::span<juce::Label> captions,
                     std::span<RoundedDropDownContainer> dropDowns);
    ~SettingsOverlay();

    /** Asked with the state the user wants (the gear's new toggle state, or false from the close
        button); the owner decides and answers with setOpen. */
    std::function<void (bool open)> onOpenRequested;

    /** Shows or hides the card at once (no fade) and sets the gear's toggle to match. */
    void setOpen (bool open);
    bool isOpen() const noexcept { return open; }

    /** Places the gear, in the host's coordinates, and brings it to the front. */
    void placeGear (juce::Rectangle<int> bounds);

    /** Places the card's panels, its close button and each caption and drop-down, and brings them
        to the front: the panels, each caption with its drop-down, the gear, the close button. */
    void placeCard (juce::Rectangle<int> card, juce::Rectangle<int> close,
                    std::span<const juce::Rectangle<int>> captionBounds,
                    std::span<const juce::Rectangle<int>> dropDownBounds);

    /** Reads the tooltips and captions again in the current language. */
    void refreshTexts();

    /** Puts the palette's colours on the captions, the buttons and the drop-downs. */
    void refreshThemeColours();

    //==============================================================================
    ToggleIconButtonComponent settingsButton;
    ToggleIconButtonComponent closeButton;
    /** Laid over one another at the card's bounds, so the card shows their three translucent
        layers combined. */
    std::array<RoundedPanelBase, 3> settingsPanels;

private:
    static constexpr float GEAR_ICON_INSET = 4.0f;
    static constexpr float CLOSE_ICON_INSET = 6.0f;

    void refreshCaptionColours();

    juce::Component& host;
    Setup setup;
    std::span<juce::Label> captions;
    std::span<RoundedDropDownContainer> dropDowns;
    bool open = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsOverlay)
};
