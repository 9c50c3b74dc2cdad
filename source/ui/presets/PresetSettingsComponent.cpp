/*
 * Shows the settings card with the drive mode drop-down and keeps it in step with the parameter
 * both ways. A choice in the drop-down is sent to the host as a parameter change. A change from
 * elsewhere shows at once on the message thread, while on other threads it is stored until the
 * next timer tick. The constructor builds the children, then registers, fills in texts and
 * colours, and starts the timer last. The frosted background is captured separately, once the card
 * sits in its overlay.
 */
#include "ui/presets/PresetSettingsComponent.h"

#include "presets/PresetService.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/AppFont.h"

namespace
{
namespace T = TemplateConstantsV2;

// Used to add and remove the listener and to look up the parameter, so these calls cannot drift
// apart.
constexpr const char* DRIVE_MODE_ID = "factory_drive_mode";
constexpr int SETTINGS_FROST_BLUR_RADIUS = 24;
constexpr float SETTINGS_CORNER_RADIUS = 15.0f;
constexpr float BORDER_WIDTH = 1.4f;
constexpr int PANEL_BORDER_GRADIENT = 1;
constexpr int FALLBACK_FROM_TEXT_COLOUR = 1;
// Typed as a byte so that withAlpha takes it as a channel value, not a fraction: 0xD9 is 217 of
// 255, about 85 % opaque.
constexpr juce::uint8 CAPTION_ALPHA = 0xD9;

constexpr const char* SETTINGS_CLOSE_ICON_SVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<rect width=\"24\" height=\"24\" fill=\"none\"/>"
    "<path fill=\"#FFFFFF\" d=\"M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 "
    "17.59 13.41 12z\"/></svg>";
} // namespace

PresetSettingsComponent::PresetSettingsComponent (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state)
{
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);

    frostCard.setBlurRadius (SETTINGS_FROST_BLUR_RADIUS);
    frostCard.setTintColour (T::Button::TRANSPARENT_BG);
    frostCard.setCornerRadius (SETTINGS_CORNER_RADIUS);
    frostCard.setBorderWidth (BORDER_WIDTH);
    frostCard.setBorderGradientStyle (PANEL_BORDER_GRADIENT);
    frostCard.setFallbackColourMode (FALLBACK_FROM_TEXT_COLOUR);
    // Names the card itself as what to hide while capturing, so that it does not end up in its own
    // background.
    frostCard.setHideDuringCapture (this);

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    // The button is a plain push button; a click must not leave it switched on.
    closeButton->setClickingTogglesState (false);
    closeButton->setIconFromSvg (SETTINGS_CLOSE_ICON_SVG);
    closeButton->setDesignStyle (ToggleIconButtonComponent::outlineCircle);
    closeButton->onClick = [weak = juce::WeakReference<PresetSettingsComponent> (this)]
    {
        // The owner deletes the card later; this handler only asks.
        if (weak != nullptr && weak->onClose)
            weak->onClose();
    };
    addAndMakeVisible (*closeButton);

    titleLabel.setFont (AppFont::bold (18.0f));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);

    driveLabel.setFont (AppFont::bold (12.0f));
    driveLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (driveLabel);

    modeDropdown = std::make_unique<RoundedDropDownContainer>();
    modeDropdown->setFontHeight (13.0f);
    modeDropdown->scheduleAsyncComboThemeSync();
    modeDropdown->addListener (this);
    addAndMakeVisible (*modeDropdown);

    descriptionLabel.setFont (AppFont::plain (12.5f));
    descriptionLabel.setJustificationType (juce::Justification::topLeft);
    descriptionLabel.setMinimumHorizontalScale (0.9f);
    addAndMakeVisible (descriptionLabel);

    // From here on parameterChanged can be called, also from other threads. A value posted before
    // the timer starts waits for its first tick.
    valueTreeState.addParameterListener (DRIVE_MODE_ID, this);
    updateLocalizedText();
    showCurrentMode();
    applyThemeColours();
    // Calls resized(), so it comes after the children exist.
    setSize (WIDTH, HEIGHT);
    startTimer (FOLLOW_INTERVAL_MS);
}

// The locale manager and the parameter state hold plain pointers to this object, so both
// registrations must end here. The state is held by reference and must outlive the card.
PresetSettingsComponent::~PresetSettingsComponent()
{
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    valueTreeState.removeParameterListener (DRIVE_MODE_ID, this);
}

void PresetSettingsComponent::showCurrentMode()
{
    if (modeDropdown == nullptr)
        return;

    // The mode is used directly as the item index, so the order of the items in
    // updateLocalizedText() must match the mode numbers: baseline 0, neutral 1, personalized 2.
    modeDropdown->setSelectedItemIndex (PresetService::getFactoryDriveMode (valueTreeState));
    modeDropdown->syncComboThemeColours();
    modeDropdown->scheduleAsyncComboThemeSync();
}

void PresetSettingsComponent::updateLocalizedText()
{
    const auto localized = [this] (const char* const* table)
    { return LocaleStrings::getLocalizedText (table, valueTreeState); };

    titleLabel.setText (localized (LocaleStrings::presetsettings_title), juce::dontSendNotification);
    driveLabel.setText (localized (LocaleStrings::presetsettings_factory_drive_label), juce::dontSendNotification);
    descriptionLabel.setText (localized (LocaleStrings::presetsettings_factory_drive_desc), juce::dontSendNotification);
    closeButton->setTooltip (localized (LocaleStrings::presetsettings_close_tooltip));

    modeDropdown->setItems ({ localized (LocaleStrings::presetsettings_mode_baseline),
                              localized (LocaleStrings::presetsettings_mode_neutral),
                              localized (LocaleStrings::presetsettings_mode_personalized) });
    modeDropdown->setTooltip (localized (LocaleStrings::presetsettings_factory_drive_label));
    // Replacing the items can lose the selection, so the current mode is selected again.
    showCurrentMode();
}

// The labels keep copies of the colours, so this must run again after each theme change; a repaint
// alone would show the old ones.
void PresetSettingsComponent::applyThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, T::Text::PRIMARY);
    driveLabel.setColour (juce::Label::textColourId, T::Text::PRIMARY.withAlpha (CAPTION_ALPHA));
    descriptionLabel.setColour (juce::Label::textColourId, T::Text::HINT);
    closeButton->refreshThemeColours();
    modeDropdown->refreshThemeColours();
    repaint();
}

void PresetSettingsComponent::refreshThemeColours()
{
    applyThemeColours();
}

void PresetSettingsComponent::localeChanged()
{
    // Labels and drop-down may only be touched on the message thread. A call from another thread
    // is posted there and ends here.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    updateLocalizedText();
    repaint();
}

void PresetSettingsComponent::dropdownChanged (RoundedDropDownContainer* source, int selectedIndex)
{
    // Only the three modes, 0 to 2, reach the parameter; an index of -1 for no selection is
    // dropped.
    if (source != modeDropdown.get() || selectedIndex < 0 || selectedIndex > 2)
        return;

    // Hosts expect a value from 0 to 1, so the index is first converted through the parameter's
    // own range.
    if (auto* parameter = valueTreeState.getParameter (DRIVE_MODE_ID))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) selectedIndex));
}

void PresetSettingsComponent::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != DRIVE_MODE_ID)
        return;

    // Hosts automate on their audio thread: nothing is posted from there, the timer picks it up.
    if (juce::MessageManager::existsAndIsCurrentThread())
        showCurrentMode();
    else
        pendingMode.post (0, newValue);
}

void PresetSettingsComponent::timerCallback()
{
    // The stored value only signals a change: showCurrentMode() reads the mode afresh, so the
    // latest one shows even after several changes between two ticks.
    pendingMode.apply ([this] (size_t, float) { showCurrentMode(); });
}

// Needs the card to be inside an overlay that has a parent itself; otherwise it does nothing. Call
// it after the card has been positioned, since the captured area comes from its bounds.
void PresetSettingsComponent::captureBackground()
{
    auto* overlay = getParentComponent();

    if (overlay == nullptr || overlay->getParentComponent() == nullptr)
        return;

    auto* top = getTopLevelComponent();
    // getBounds() is relative to the overlay, so the overlay is the source of the conversion. The
    // part outside the top-level component is cut off, as there is nothing to capture there.
    const auto area = top->getLocalArea (overlay, getBounds()).getIntersection (top->getLocalBounds());

    if (area.isEmpty())
        return;

    frostCard.setBounds (0, 0, getWidth(), getHeight());
    frostCard.captureBackgroundForArea (top, area);
}

void PresetSettingsComponent::paint (juce::Graphics& g)
{
    frostCard.setBounds (getLocalBounds());
    frostCard.paint (g);
}

// Rows are cut from the top of the area inside a 20-px margin. At 440 × 268 that area is 400 ×
// 228; header, gaps, caption and drop-down take 114 px, which leaves 114 for the description.
void PresetSettingsComponent::resized()
{
    frostCard.setBounds (getLocalBounds());
    auto area = getLocalBounds().reduced (20);
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));

    auto header = area.removeFromTop (30);

    // The area's right edge is still that of the full content, as only its top was cut. At the
    // default size the button lands at x 396, y 23.
    if (closeButton != nullptr)
        closeButton->setBounds (area.getRight() - 24, 20 + (header.getHeight() - 24) / 2, 24, 24);

    // Keeps 32 px free for the close button: its 24 and a gap of 8. A narrower card gives the
    // title no width.
    titleLabel.setBounds (header.withWidth (area.getWidth() < 32 ? 0 : area.getWidth() - 32));

    area.removeFromTop (14);
    driveLabel.setBounds (area.removeFromTop (18));
    area.removeFromTop (6);

    if (modeDropdown != nullptr)
        modeDropdown->setBounds (area.removeFromTop (34));

    area.removeFromTop (12);
    descriptionLabel.setBounds (area);
}
