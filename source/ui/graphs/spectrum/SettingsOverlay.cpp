/*
 * Builds and runs a settings card over a host component, using captions and drop-downs that the
 * host owns and passes in as spans. The constructor adds the parts from back to front, wires the
 * two buttons, fills the texts and closes the card. A click on the gear or the close button
 * changes nothing on the card itself: it goes out through onOpenRequested, and the card follows
 * when the owner calls setOpen. Placement is separate from visibility, so a closed card can be
 * laid out too.
 */
#include "ui/graphs/spectrum/SettingsOverlay.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/SpectrumIcons.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/GearIcon.h"

SettingsOverlay::SettingsOverlay (juce::Component& hostToUse, const Setup& setupToUse,
                                  std::span<juce::Label> captionsToUse,
                                  std::span<RoundedDropDownContainer> dropDownsToUse)
    : host (hostToUse)
    , setup (setupToUse)
    , captions (captionsToUse)
    , dropDowns (dropDownsToUse)
{
    // The loops here run over the captions and use the same index for the drop-downs and the
    // locale keys, so the three must have equal lengths. The assertion checks this in debug
    // builds.
    jassert (captions.size() == dropDowns.size() && (size_t) setup.captionKeys.size() == captions.size());

    // From back to front: the panels, each caption with its drop-down, the gear, the close button.
    for (auto& panel : settingsPanels)
        host.addAndMakeVisible (panel);

    for (size_t i = 0; i < captions.size(); ++i)
    {
        auto& caption = captions[i];
        host.addAndMakeVisible (caption);
        caption.setFont (AppFont::plain (setup.captionFontHeight));
        caption.setJustificationType (juce::Justification::centred);

        host.addAndMakeVisible (dropDowns[i]);
        dropDowns[i].setFontHeight (setup.dropDownFontHeight);
    }

    settingsButton.setIconFromSvg (GearIcon::SVG);
    settingsButton.setIconPadding (GEAR_ICON_INSET);
    settingsButton.setClickingTogglesState (true);
    // A click flips the gear's toggle before onClick runs, so the state read here is already the
    // one the user asks for: on a closed card it is true.
    settingsButton.onClick = [this]
    {
        if (onOpenRequested)
            onOpenRequested (settingsButton.getToggleState());
    };
    host.addAndMakeVisible (settingsButton);

    closeButton.setDesignStyle (ToggleIconButtonComponent::outlineCircle);
    closeButton.setIconPadding (CLOSE_ICON_INSET);
    closeButton.setIconFromSvg (SpectrumIcons::CLOSE_SVG);
    closeButton.setClickingTogglesState (false);
    closeButton.onClick = [this]
    {
        if (onOpenRequested)
            onOpenRequested (false);
    };
    host.addAndMakeVisible (closeButton);

    refreshTexts();
    setOpen (false);
}

SettingsOverlay::~SettingsOverlay()
{
    // Both handlers capture this overlay, so they are dropped before its members are destroyed.
    settingsButton.onClick = nullptr;
    closeButton.onClick = nullptr;
}

void SettingsOverlay::setOpen (bool shouldBeOpen)
{
    open = shouldBeOpen;
    // Set without a notification, so matching the gear to the card does not count as another
    // request from the user.
    settingsButton.setToggleState (open, juce::dontSendNotification);

    for (auto& panel : settingsPanels)
        panel.setVisible (open);
    closeButton.setVisible (open);
    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setVisible (open);
        dropDowns[i].setVisible (open);
    }
}

void SettingsOverlay::placeGear (juce::Rectangle<int> bounds)
{
    settingsButton.setBounds (bounds);
    settingsButton.toFront (false);
}

void SettingsOverlay::placeCard (juce::Rectangle<int> card, juce::Rectangle<int> close,
                                 std::span<const juce::Rectangle<int>> captionBounds,
                                 std::span<const juce::Rectangle<int>> dropDownBounds)
{
    jassert (captionBounds.size() == captions.size() && dropDownBounds.size() == dropDowns.size());

    for (auto& panel : settingsPanels)
    {
        panel.setBounds (card);
        panel.toFront (false);
    }
    closeButton.setBounds (close);
    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setBounds (captionBounds[i]);
        dropDowns[i].setBounds (dropDownBounds[i]);
        captions[i].toFront (false);
        dropDowns[i].toFront (false);
    }
    // The captions and drop-downs were just raised above everything else, so the gear and then the
    // close button are raised again. Without this, a control that overlaps them would cover them
    // and take their clicks.
    settingsButton.toFront (false);
    closeButton.toFront (false);
}

void SettingsOverlay::refreshTexts()
{
    auto& locale = LocaleManager::getInstance();
    settingsButton.setTooltip (locale.getString (setup.settingsTooltipKey));
    closeButton.setTooltip (locale.getString (setup.closeTooltipKey));
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i].setText (locale.getString (setup.captionKeys[(int) i]), juce::dontSendNotification);

    refreshCaptionColours();
}

void SettingsOverlay::refreshThemeColours()
{
    refreshCaptionColours();
    settingsButton.refreshThemeColours();
    closeButton.refreshThemeColours();
    for (auto& dropDown : dropDowns)
        dropDown.refreshThemeColours();
}

void SettingsOverlay::refreshCaptionColours()
{
    // The captions follow the theme's primary text colour: the fixed white of the window
    // containers' control labels vanishes on the light card of a light theme.
    for (auto& caption : captions)
        caption.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
}
