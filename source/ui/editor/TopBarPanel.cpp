/*
 * Builds the top bar's widgets and keeps them in step with the language, the theme, the parameter
 * state tree, the product state slots and the input mute. The selected category is held as the
 * index of presetCategoryDropdown, which serves as a model here and is not added as a child; the
 * pill shows it as text. A menu choice writes a property of apvts.state, and the tree listener
 * then moves the dropdown and rebuilds that text. Geometry comes from TopBarLayout in resized, so
 * a change of a measured text has to be followed by resized. Notifications are re-posted when they
 * arrive off the message thread.
 */
#include "ui/editor/TopBarPanel.h"

#include "BinaryData.h"
#include "ui/editor/TopBarIcons.h"
#include "presets/PresetService.h"
#include "processor/ProductStateActions.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/presets/LibraryPages.h"
#include "ui/presets/LibraryPanel.h"
#include "ui/presets/PresetLoading.h"
#include "ui/presets/PresetPanel.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/GearIcon.h"

namespace
{
constexpr float TOP_BAR_BORDER_WIDTH = 1.4f;
constexpr float ICON_PADDING = 6.0f;
constexpr float CATEGORY_FONT_HEIGHT = 14.0f;
constexpr float PILL_TEXT_HEIGHT = 16.0f;
constexpr float MUTE_FONT_HEIGHT = 12.0f;
constexpr int MENU_MIN_WIDTH = 180;

// selectedPresetCategory is written here by the category menu and the dropdown, while the
// currentPreset properties are only read here. The two categories can differ, for example after
// another category was picked but no preset of it loaded yet.
const juce::Identifier selectedPresetCategoryId { "selectedPresetCategory" };
const juce::Identifier currentPresetCategoryId { "currentPresetCategory" };
const juce::Identifier currentPresetNameId { "currentPresetName" };
const juce::Identifier currentPresetFilePathId { "currentPresetFilePath" };
const juce::Identifier currentPresetDirtyId { "currentPresetDirty" };

// Puts path data into a complete 24 × 24 document with a white fill. The string goes in unescaped,
// so it must be valid content for a quoted d attribute.
juce::String iconSvg (const char* pathData)
{
    return juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
                         "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path d=\"")
           + pathData + "\" fill=\"white\"/></svg>";
}
} // namespace

//==============================================================================
TopBarPanel::TopBarPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& owner)
    : apvts (parameters)
    , processor (owner)
    , standalone (owner.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
{
    setFillSuppressed (true);
    LocaleManager::getInstance().addLocaleListener (this);

    // The drawable has to exist before refreshLogoImage runs, because that method returns at once
    // without it and would leave logoAspect unset by this call.
    logoImage = std::make_unique<juce::DrawableImage>();
    refreshLogoImage();
    logoImage->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*logoImage);

    addAndMakeVisible (titleLabel);
    titleLabel.setText (LocaleManager::getInstance().getString ("topbarpanel_plugin_title_crossfeed"),
                        juce::dontSendNotification);
    titleLabel.setFont (AppFont::bold (TopBarLayout::TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setBorderSize ({});
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    titleLabel.setInterceptsMouseClicks (false, false);

    bypassButton = std::make_unique<ToggleIconButtonComponent>();
    addAndMakeVisible (*bypassButton);
    bypassButton->setName ("BYPASS");
    bypassButton->setIconFromSvg (iconSvg (TopBarIcons::BYPASS_SVG));
    bypassButton->setIconPadding (ICON_PADDING);
    bypassButton->setClickingTogglesState (true);
    bypassAttachment = std::make_unique<SafeButtonAttachment> (apvts, "bypass", *bypassButton);

    setBorderWidth (TOP_BAR_BORDER_WIDTH);

    presetCategoryDropdown = std::make_unique<RoundedDropDownContainer>();
    presetCategoryDropdown->setFontHeight (CATEGORY_FONT_HEIGHT);
    presetCategoryDropdown->addListener (this);

    presetCategoryMenuLookAndFeel = std::make_unique<PresetCategoryMenuLookAndFeel>();
    // Fills presetCategoryKeys, which updatePresetButtonText below reads through
    // getSelectedCategoryKey. With the keys still empty, the pill would name CROSSFEED whatever
    // category the state holds.
    setupPresetCategoryDropdown();

    const auto presetText = LocaleManager::getInstance().getString ("topbarpanel_preset");
    presetButton = std::make_unique<HorizontalButtonWDualToggle> (presetText);
    presetButton->upArrowSvg = iconSvg (TopBarIcons::CHEVRON_UP_SVG);
    presetButton->downArrowSvg = iconSvg (TopBarIcons::CHEVRON_DOWN_SVG);
    presetButton->menuButtonSvg = iconSvg (TopBarIcons::CATEGORY_ARROW_SVG);
    // The slots A to D draw their letters and carry no icon.
    presetButton->actionButtonSvgs[HorizontalButtonWDualToggle::copy] = iconSvg (TopBarIcons::COPY_SVG);
    presetButton->actionButtonSvgs[HorizontalButtonWDualToggle::undo] = iconSvg (TopBarIcons::UNDO_SVG);
    presetButton->actionButtonSvgs[HorizontalButtonWDualToggle::redo] = iconSvg (TopBarIcons::REDO_SVG);
    presetButton->refreshThemeColours();
    addAndMakeVisible (*presetButton);
    presetButton->setButtonText (presetText);
    presetButton->setFontSize (PILL_TEXT_HEIGHT);
    // The pill is a plain push button: a click reaches buttonClicked, which opens or closes the
    // preset overlay, and leaves no toggle state behind.
    presetButton->setClickingTogglesState (false);
    presetButton->setArrowButtonsEnabled (true);
    presetButton->setActionButtonsEnabled (true);
    presetButton->addListener (this);
    presetButton->setMenuButtonEnabled (true);

    // The callbacks below hold a weak pointer, since the work they start can end in the panel's
    // deletion. That is why they test it again after the call and before they touch the button.
    juce::Component::SafePointer<TopBarPanel> weakThis (this);
    // Acts on the switch to on and then switches the button off again, so it behaves like a
    // momentary button. The menu opens asynchronously, so the button is already off while the menu
    // is still showing.
    presetButton->onMenuButton = [weakThis] (bool on)
    {
        if (weakThis == nullptr || ! on)
            return;
        weakThis->showPresetCategoryPopupMenu();
        if (weakThis != nullptr && weakThis->presetButton != nullptr && weakThis->presetButton->menuButtonOn)
            weakThis->presetButton->setMenuButtonOn (false);
    };
    presetButton->onUpArrow = [weakThis] (bool on)
    {
        if (weakThis == nullptr || ! on)
            return;
        weakThis->stepPreset (-1);
        if (weakThis != nullptr && weakThis->presetButton != nullptr && weakThis->presetButton->upArrowOn)
            weakThis->presetButton->setUpArrowOn (false);
    };
    presetButton->onDownArrow = [weakThis] (bool on)
    {
        if (weakThis == nullptr || ! on)
            return;
        weakThis->stepPreset (+1);
        if (weakThis != nullptr && weakThis->presetButton != nullptr && weakThis->presetButton->downArrowOn)
            weakThis->presetButton->setDownArrowOn (false);
    };
    presetButton->onProductStateAction = [weakThis] (HorizontalButtonWDualToggle::ProductStateActionButton button)
    {
        if (weakThis != nullptr)
            weakThis->handleProductStateAction ((int) button);
    };

    // ValueTree listeners belong to the ValueTree object and not to the data it shares with its
    // copies. Registration therefore goes to apvts.state itself, and the destructor removes the
    // panel from that same member.
    apvts.state.addListener (this);
    processor.productStateActionListeners.add (this);

    updatePresetButtonText();
    updateProductStateActionButtonStates();

    // Outside the standalone application audioSettingsButton stays null and the mute label stays
    // empty, which the layout takes as both being absent. Code that uses the button has to test it
    // for null.
    if (standalone)
    {
        const auto audioText = LocaleManager::getInstance().getString ("top_bar_audio_settings_button1");
        audioSettingsButton = std::make_unique<ToggleIconButtonComponent>();
        audioSettingsButton->setName (audioText);
        audioSettingsButton->setTooltip (audioText);
        audioSettingsButton->setClickingTogglesState (true);
        audioSettingsButton->setIconFromSvg (GearIcon::SVG);
        audioSettingsButton->setIconPadding (ICON_PADDING);
        audioSettingsButton->onClick = [weakThis]
        {
            if (weakThis == nullptr || weakThis->audioSettingsButton == nullptr)
                return;

            // The click has already flipped the toggle state when onClick runs, so on means that
            // the settings are to open. An installed onAudioSettingsRequested takes precedence
            // over the native dialog.
            if (weakThis->audioSettingsButton->getToggleState())
            {
                if (weakThis->onAudioSettingsRequested)
                    callCopy (weakThis->onAudioSettingsRequested);
                else
                    weakThis->openNativeAudioSettingsDialog();
            }
            else
            {
                weakThis->setAudioSettingsButtonToggled (false);
                callCopy (weakThis->onAudioSettingsClosed);
            }
        };
        addAndMakeVisible (*audioSettingsButton);

        muteIndicatorLabel.setFont (AppFont::plain (MUTE_FONT_HEIGHT));
        muteIndicatorLabel.setJustificationType (juce::Justification::centredRight);
        muteIndicatorLabel.setBorderSize ({});
        muteIndicatorLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Status::ATTENTION);
        muteIndicatorLabel.setInterceptsMouseClicks (false, false);
        // Added without being made visible: applyMuteState and resized decide when it shows.
        // Placed at the back, it cannot cover the sibling widgets.
        addChildComponent (muteIndicatorLabel);
        muteIndicatorLabel.toBack();

        // Registration covers later changes, so the present state is read once here. No resized
        // call is needed at this point, because localeChanged at the end of the constructor does
        // the layout.
        if (auto* muteInput = MuteInputSource::getCurrent())
        {
            muteInput->addMuteInputListener (this);
            applyMuteState (muteInput->isInputMuted());
        }
    }

    // The texts of the current language, without waiting for a language notification.
    localeChanged();
}

// Unregisters the panel from its notifiers while its members still exist, so that no notification
// can reach a half-destroyed object. The registrations made in the constructor each need their
// counterpart here.
TopBarPanel::~TopBarPanel()
{
    processor.productStateActionListeners.remove (this);
    LocaleManager::getInstance().removeLocaleListener (this);

    if (standalone)
        if (auto* muteInput = MuteInputSource::getCurrent())
            muteInput->removeMuteInputListener (this);

    nativeAudioDialog.reset();
    setLookAndFeel (nullptr);

    apvts.state.removeListener (this);

    if (presetButton != nullptr)
    {
        presetButton->onMenuButton = nullptr;
        presetButton->onUpArrow = nullptr;
        presetButton->onDownArrow = nullptr;
        presetButton->onProductStateAction = nullptr;
        presetButton->removeListener (this);
    }

    if (audioSettingsButton != nullptr)
        audioSettingsButton->onClick = nullptr;

    // An open category menu draws with presetCategoryMenuLookAndFeel, which this panel owns, so it
    // is told to close before the members go. The call dismisses any other active popup menu too.
    // The menu's result handler holds a weak pointer and does nothing once the panel is gone.
    if (presetCategoryMenuOpen)
        juce::PopupMenu::dismissAllActiveMenus();
}

int TopBarPanel::languageIndex() const
{
    return LocaleStrings::getCurrentLanguageIndex (apvts);
}

// A property that is not set reads as an empty string, which callers such as
// setupPresetCategoryDropdown take as the sign to use their fallback.
juce::String TopBarPanel::getStateString (const char* property) const
{
    return apvts.state.getProperty (property).toString();
}

//==============================================================================
void TopBarPanel::refreshLogoImage()
{
    if (logoImage == nullptr)
        return;

    const auto source =
        juce::ImageCache::getFromMemory (BinaryData::brelmont_wordmark_png, BinaryData::brelmont_wordmark_pngSize);

    // If the source cannot be decoded, the image stays invalid and the aspect 0. resized passes
    // that on, and the layout then gives the logo's room to the title.
    juce::Image tinted;
    logoAspect = 0.0f;

    if (source.isValid())
    {
        // The tint goes into a new, cleared image, because the source comes from the ImageCache
        // and shares its pixels with other users of the same picture.
        tinted = juce::Image (juce::Image::ARGB, source.getWidth(), source.getHeight(), true);
        const auto colour = TemplateConstantsV2::Text::PRIMARY;
        const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
        // Both pixel accessors end with this block, so the writing is finished before setImage
        // hands the picture on.
        juce::Image::BitmapData to (tinted, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < source.getHeight(); ++y)
            for (int x = 0; x < source.getWidth(); ++x)
            {
                // Only the source's alpha counts, and its own colours are dropped: a pixel with
                // alpha 128 becomes the primary text colour at alpha 128. A picture without an
                // alpha channel counts as opaque and would give a filled rectangle.
                const auto alpha =
                    source.getFormat() == juce::Image::RGB ? (juce::uint8) 255 : from.getPixelColour (x, y).getAlpha();
                to.setPixelColour (x, y, alpha == 0 ? juce::Colours::transparentBlack : colour.withAlpha (alpha));
            }

        logoAspect = (float) source.getWidth() / (float) source.getHeight();
    }

    logoImage->setImage (tinted);
    repaint();
}

void TopBarPanel::paint (juce::Graphics& g)
{
    RoundedPanelBase::paint (g);
}

void TopBarPanel::resized()
{
    TopBarLayout::Input input;
    input.width = getWidth();
    input.height = getHeight();
    input.logoAspect = logoImage != nullptr && logoImage->getImage().isValid() ? logoAspect : 0.0f;
    // Measured at the full font height and not with the label's present font, which an earlier
    // pass may have shrunk. TopBarLayout scales down from this reference width, so measuring a
    // shrunk title would make it look as if it needed less room.
    input.titleTextWidth = AppFont::bold (TopBarLayout::TITLE_FONT_HEIGHT).getStringWidthFloat (titleLabel.getText());
    input.hasMuteText = muteIndicatorLabel.getText().isNotEmpty();
    input.muteTextWidth =
        input.hasMuteText ? muteIndicatorLabel.getFont().getStringWidthFloat (muteIndicatorLabel.getText()) : 0.0f;
    input.hasAudioSettingsButton = audioSettingsButton != nullptr;

    lastLayout = TopBarLayout::compute (input);
    const auto& layout = lastLayout;

    if (logoImage != nullptr)
    {
        logoImage->setVisible (layout.logoVisible);
        if (layout.logoVisible)
            logoImage->setTransformToFit (layout.logo,
                                          juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid);
    }

    titleLabel.setVisible (layout.titleVisible);
    if (layout.titleVisible)
    {
        titleLabel.setFont (AppFont::bold (layout.titleFontHeight));
        titleLabel.setBounds (layout.title);
    }

    if (presetButton != nullptr)
        presetButton->setBounds (layout.pill);

    if (bypassButton != nullptr)
    {
        bypassButton->setVisible (layout.bypassVisible);
        if (layout.bypassVisible)
            bypassButton->setBounds (layout.bypass);
    }

    // The layout has the last word on visibility: a muted input still shows no indicator when the
    // bar is too narrow. That overrides the setVisible call in applyMuteState.
    muteIndicatorLabel.setVisible (layout.muteVisible);
    if (layout.muteVisible)
        muteIndicatorLabel.setBounds (layout.mute);

    if (audioSettingsButton != nullptr)
    {
        // The visibility must be set before the check in the else branch, since
        // closeAudioSettingsPanelIfUnavailable reads it from the button.
        audioSettingsButton->setVisible (layout.audioSettingsVisible);
        if (layout.audioSettingsVisible)
            audioSettingsButton->setBounds (layout.audioSettings);
        else
            closeAudioSettingsPanelIfUnavailable();
    }
}

//==============================================================================
void TopBarPanel::setAudioSettingsButtonToggled (bool toggled)
{
    // The pattern of the methods that may be called from other threads: off the message thread the
    // same call is handed on with its arguments captured by value, and this one ends here.
    if (repostUnlessOnMessageThread (this, [toggled] (auto& self) { self.setAudioSettingsButtonToggled (toggled); }))
        return;

    // Sent without a notification, so that changing the state from code does not run onClick and
    // open or close the settings a second time.
    if (audioSettingsButton != nullptr)
        audioSettingsButton->setToggleState (toggled, juce::dontSendNotification);
}

void TopBarPanel::openNativeAudioSettingsDialog()
{
    // Nothing to show outside a window or without the standalone application's dialog (and,
    // inside it, without its device manager); the button then only keeps its state.
    if (getParentComponent() == nullptr)
        return;

    // Created on first use and kept for later clicks. When create returns null, nothing opens and
    // the next click tries again.
    if (nativeAudioDialog == nullptr)
        nativeAudioDialog = AudioSettingsDialogController::create();

    if (nativeAudioDialog != nullptr)
        nativeAudioDialog->open (*this, &apvts, targetRegistry);
}

// Closes the settings when their button can no longer be used to close them, for example when the
// bar got too narrow for it. Does nothing while the button is toggled off, so repeated layouts do
// not repeat the callback.
void TopBarPanel::closeAudioSettingsPanelIfUnavailable()
{
    if (audioSettingsButton == nullptr || ! audioSettingsButton->getToggleState())
        return;

    // Visibility is the button's own flag, and a hidden parent does not count. The walk up the
    // parents looks at whether they are enabled and stops at the first one that is not.
    bool available = audioSettingsButton->isVisible();
    for (const juce::Component* c = audioSettingsButton.get(); c != nullptr && available; c = c->getParentComponent())
        available = c->isEnabled();

    if (available)
        return;

    // The button goes off before the callback runs. If the callback leads to another layout, this
    // method then returns at its first test instead of calling back again.
    setAudioSettingsButtonToggled (false);
    callCopy (onAudioSettingsClosed);
}

void TopBarPanel::muteInputStateChanged (bool isMuted)
{
    if (repostUnlessOnMessageThread (this, [isMuted] (auto& self) { self.muteInputStateChanged (isMuted); }))
        return;

    applyMuteState (isMuted);
    // The indicator's width moves the settings button and the limit for the pill, so a new mute
    // state needs a whole new layout and not just a new text.
    resized();
}

void TopBarPanel::applyMuteState (bool muted)
{
    // The empty text is what tells resized that there is no indicator, so unmuting has to clear
    // the text as well as hide the label.
    muteIndicatorLabel.setText (muted ? LocaleManager::getInstance().getString ("mute_input_indicator")
                                      : juce::String(),
                                juce::dontSendNotification);
    muteIndicatorLabel.setVisible (muted);

    if (audioSettingsButton != nullptr)
        audioSettingsButton->setRippleEnabled (muted);
}

//==============================================================================
void TopBarPanel::localeChanged()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    auto& locale = LocaleManager::getInstance();
    titleLabel.setText (locale.getString ("topbarpanel_plugin_title_crossfeed"), juce::dontSendNotification);

    if (bypassButton != nullptr)
        bypassButton->setName (LocaleStrings::getLocalizedText (LocaleStrings::topbarpanel_bypass_name, apvts));

    if (audioSettingsButton != nullptr)
    {
        const auto audioText = locale.getString ("top_bar_audio_settings_button1");
        audioSettingsButton->setName (audioText);
        audioSettingsButton->setTooltip (audioText);
    }

    if (muteIndicatorLabel.isVisible())
        muteIndicatorLabel.setText (locale.getString ("mute_input_indicator"), juce::dontSendNotification);

    if (presetButton != nullptr)
    {
        presetButton->setName (LocaleStrings::getLocalizedText (LocaleStrings::topbarpanel_preset_name, apvts));
        presetButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::topbar_preset, apvts));
        presetButton->menuButtonTooltip =
            TooltipStrings::getTooltipText (TooltipStrings::topbar_preset_category, apvts);
        presetButton->upArrowTooltip = TooltipStrings::getTooltipText (TooltipStrings::topbar_preset_previous, apvts);
        presetButton->downArrowTooltip = TooltipStrings::getTooltipText (TooltipStrings::topbar_preset_next, apvts);

        // The order must match the slot indices, with slot A at 0, because the loop uses one index
        // for the table and for the tooltips. The table needs an entry for each of the NUM_SLOTS
        // slots.
        const char* const* slotTables[] = { TooltipStrings::topbar_product_state_slot_a,
                                            TooltipStrings::topbar_product_state_slot_b,
                                            TooltipStrings::topbar_product_state_slot_c,
                                            TooltipStrings::topbar_product_state_slot_d };
        for (int i = 0; i < ProductState::NUM_SLOTS; ++i)
            presetButton->actionButtonTooltips[(size_t) i] = TooltipStrings::getTooltipText (slotTables[i], apvts);

        presetButton->actionButtonTooltips[HorizontalButtonWDualToggle::copy] =
            TooltipStrings::getTooltipText (TooltipStrings::topbar_product_state_copy, apvts);
        presetButton->actionButtonTooltips[HorizontalButtonWDualToggle::undo] =
            TooltipStrings::getTooltipText (TooltipStrings::topbar_product_state_undo, apvts);
        presetButton->actionButtonTooltips[HorizontalButtonWDualToggle::redo] =
            TooltipStrings::getTooltipText (TooltipStrings::topbar_product_state_redo, apvts);
    }

    if (bypassButton != nullptr)
        bypassButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::topbar_bypass, apvts));

    if (presetCategoryDropdown != nullptr)
        presetCategoryDropdown->setTooltip (
            TooltipStrings::getTooltipText (TooltipStrings::topbar_preset_category, apvts));

    updatePresetButtonText();
    setupPresetCategoryDropdown();

    // The title's and the mute text's widths changed with the language.
    resized();
    repaint();
}

void TopBarPanel::refreshThemeColours()
{
    if (titleLabel.findColour (juce::Label::textColourId) != TemplateConstantsV2::Text::PRIMARY)
        titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);

    muteIndicatorLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Status::ATTENTION);

    if (presetCategoryMenuLookAndFeel != nullptr)
        presetCategoryMenuLookAndFeel->refreshColours();

    if (presetCategoryDropdown != nullptr)
        presetCategoryDropdown->refreshThemeColours();
    if (presetButton != nullptr)
        presetButton->refreshThemeColours();
    if (bypassButton != nullptr)
        bypassButton->refreshThemeColours();
    if (audioSettingsButton != nullptr)
        audioSettingsButton->refreshThemeColours();

    if (nativeAudioDialog != nullptr)
        nativeAudioDialog->refreshThemeColours();

    // The logo's colour is baked into its pixels, so a new palette needs a new tinted picture. Its
    // aspect stays the same, which is why no new layout follows.
    refreshLogoImage();
    repaint();
}

//==============================================================================
juce::String TopBarPanel::toTitleCaseCategory (const juce::String& key) const
{
    return TopBarPresetCatalog::toTitleCaseCategory (key, languageIndex());
}

// Maps the dropdown's index to a key, which works because setupPresetCategoryDropdown fills the
// items and presetCategoryKeys in the same order, headers included. Without a valid selection the
// answer is CROSSFEED, so callers get a usable key.
juce::String TopBarPanel::getSelectedCategoryKey() const
{
    if (presetCategoryDropdown != nullptr)
    {
        const auto index = presetCategoryDropdown->getComboBox().getSelectedItemIndex();
        if (index >= 0 && index < presetCategoryKeys.size())
            return presetCategoryKeys[index].toUpperCase();
    }

    return TopBarPresetCatalog::CROSSFEED;
}

void TopBarPanel::setupPresetCategoryDropdown()
{
    if (presetCategoryDropdown == nullptr)
        return;

    // Has to be worked out before the keys are cleared: getSelectedCategoryKey looks the selection
    // up in presetCategoryKeys and would answer CROSSFEED for an empty list.
    auto wanted = getStateString ("currentPresetCategory").toUpperCase();
    if (wanted.isEmpty())
        wanted = getSelectedCategoryKey();

    presetCategoryKeys.clear();

    // A key that is not a graph category, including one the catalog does not know, ends up as
    // CROSSFEED.
    if (! TopBarPresetCatalog::isGraphCategory (wanted))
        wanted = TopBarPresetCatalog::CROSSFEED;

    presetCategoryKeys = TopBarPresetCatalog::getCategoryKeys();
    presetCategoryLabels.clear();
    for (const auto& key : presetCategoryKeys)
        presetCategoryLabels.add (toTitleCaseCategory (key));

    presetCategoryDropdown->setItems (presetCategoryLabels);
    selectCategoryKey (wanted);
}

void TopBarPanel::selectCategoryKey (const juce::String& upperKey)
{
    if (presetCategoryDropdown == nullptr)
        return;

    // The search is case-sensitive, hence the upper-case parameter. A key that is not in the list,
    // or an empty one, leaves the selection as it was.
    const auto index = presetCategoryKeys.indexOf (upperKey);
    if (index < 0)
        return;

    // No notification, because dropdownChanged would write the key back to selectedPresetCategory
    // although the user picked nothing.
    presetCategoryDropdown->setSelectedItemIndex (index, juce::dontSendNotification);
    presetCategoryDropdown->syncComboThemeColours();
    presetCategoryDropdown->scheduleAsyncComboThemeSync();
}

// Null is accepted: currentSourceFilter then answers allSources, and openPresetOverlay finds no
// browser to open.
void TopBarPanel::setPresetPanel (PresetPanel* panel)
{
    presetPanel = panel;
}

void TopBarPanel::setLibraryPanel (LibraryPanel* panel)
{
    libraryPanel = panel;
}

int TopBarPanel::currentSourceFilter() const
{
    if (auto* browser = dynamic_cast<PresetPanel*> (presetPanel.getComponent()))
        return (int) browser->sourceFilter;

    return TopBarPresetCatalog::allSources;
}

std::vector<TopBarPanel::PresetEntry> TopBarPanel::collectPresetsForCategory (const juce::String& key) const
{
    return TopBarPresetCatalog::collect (key, currentSourceFilter());
}

// Steps through the selected category, which need not be that of the loaded preset, and through
// the entries that pass the browser's source filter. An empty category changes nothing.
void TopBarPanel::stepPreset (int delta)
{
    const auto key = getSelectedCategoryKey();
    const auto entries = collectPresetsForCategory (key);
    if (entries.empty())
        return;

    // The catalog picks the neighbour from the loaded preset's name and path and loads it through
    // the callback, which reports success. A negative result means that nothing was loaded, and
    // the pill then keeps its text.
    const auto loaded = TopBarPresetCatalog::step (
        entries, getStateString ("currentPresetName"), getStateString ("currentPresetFilePath"), delta,
        [this, &key] (const PresetEntry& entry)
        {
            if (key == TopBarPresetCatalog::CROSSFEED)
                return PresetService::loadParameterGroupPreset (entry.file, "CROSSFEED", apvts,
                                                                processor.crossfeedState.get())
                    .success;

            // A graph layout loads as the preset browser loads it: it becomes its panel's layout.
            PresetInfo info;
            info.name = entry.name;
            info.filePath = entry.file.getFullPathName();
            info.isFactory = entry.isFactory;
            info.parameterGroup = key;
            return PresetLoading::loadListedPreset (info, apvts, processor.crossfeedState.get(),
                                                    processor.graphLayoutBroadcaster);
        });

    if (loaded >= 0)
        updatePresetButtonText();
}

// Composes the category's label and a colon, followed by the preset's name only if the loaded
// preset belongs to the selected category. With a CROSSFEED preset loaded and another category
// selected, the pill shows just that category's label and colon.
void TopBarPanel::updatePresetButtonText()
{
    const auto key = getSelectedCategoryKey();
    auto text = toTitleCaseCategory (key) + ":";

    if (getStateString ("currentPresetCategory").toUpperCase() == key
        && TopBarPresetCatalog::hasAnyPreset (key, currentSourceFilter()))
    {
        const auto name = getStateString ("currentPresetName");
        if (name.isNotEmpty())
            text << " " << name;
    }

    if (presetButton == nullptr)
        return;

    if (presetButton->getButtonText() != text)
    {
        presetButton->setButtonText (text);
        presetButton->repaint();
    }

    // A missing property counts as not dirty. The dimming is set even when the text is unchanged,
    // because a parameter edit can alter the dirty flag alone.
    presetButton->setLabelDimmed ((bool) apvts.state.getProperty (currentPresetDirtyId, false));
    presetButton->repaint();
}

void TopBarPanel::showPresetCategoryPopupMenu()
{
    // A second request while the menu is open closes it, so the menu button works as a toggle.
    if (presetCategoryMenuOpen)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        presetCategoryMenuOpen = false;
        return;
    }

    // Stays set until handleCategoryMenuResult runs, which also happens when the menu is dismissed
    // without a choice. The destructor relies on it to know whether a menu is open.
    presetCategoryMenuOpen = true;

    juce::PopupMenu menu;
    menu.setLookAndFeel (presetCategoryMenuLookAndFeel.get());

    const auto current = getSelectedCategoryKey();
    juce::StringArray menuKeys;

    for (int i = 0; i < presetCategoryKeys.size(); ++i)
    {
        const auto& key = presetCategoryKeys[i];
        const auto label = i < presetCategoryLabels.size() ? presetCategoryLabels[i] : toTitleCaseCategory (key);

        if (TopBarPresetCatalog::isHeaderKey (key))
        {
            menu.addSectionHeader (label);
            continue;
        }

        // The key is added first, so the list's new size is the item's id. Ids thus start at 1, as
        // PopupMenu keeps 0 for a dismissal, and headers use none up: for a header followed by two
        // categories the ids are 1 and 2.
        menuKeys.add (key.toUpperCase());
        menu.addItem (menuKeys.size(), label, true, key.toUpperCase() == current);
    }

    auto options = juce::PopupMenu::Options().withMinimumWidth (MENU_MIN_WIDTH).withMaximumNumColumns (1);
    if (presetButton != nullptr)
    {
        const auto pill = presetButton->getScreenBounds();
        // A strip one pixel high along the pill's lower edge, so that the menu is placed against
        // that edge at the pill's left and not over the pill.
        options = options.withTargetScreenArea ({ pill.getX(), pill.getBottom(), pill.getWidth(), 1 });
    }
    options = options.withParentComponent (getTopLevelComponent());

    juce::Component::SafePointer<TopBarPanel> weakThis (this);
    // Returns at once, so the handler keeps its own copy of menuKeys. The ids stay matched to the
    // keys the menu was built from even if the category list is rebuilt meanwhile.
    menu.showMenuAsync (options,
                        [weakThis, menuKeys] (int result)
                        {
                            if (weakThis != nullptr)
                                weakThis->handleCategoryMenuResult (result, menuKeys);
                        });
}

// Repeats the filter and order of showPresetCategoryPopupMenu, so position n - 1 here is the key
// of menu id n. A change to one has to be made in the other.
juce::StringArray TopBarPanel::getCategoryMenuKeys() const
{
    juce::StringArray menuKeys;
    for (const auto& key : presetCategoryKeys)
        if (! TopBarPresetCatalog::isHeaderKey (key))
            menuKeys.add (key.toUpperCase());
    return menuKeys;
}

void TopBarPanel::handleCategoryMenuResult (int result, const juce::StringArray& menuKeys)
{
    presetCategoryMenuOpen = false;

    // A result of 0 means dismissed and keeps the category. With two keys, result 2 picks
    // menuKeys[1], and 3 would be ignored.
    if (result >= 1 && result <= menuKeys.size())
    {
        // The tree listener moves the dropdown during this call, so the text built on the next
        // line already names the new category. The null undo manager keeps the choice out of any
        // undo history.
        apvts.state.setProperty (selectedPresetCategoryId, menuKeys[result - 1], nullptr);
        updatePresetButtonText();
    }
}

// Tries three ways in a fixed order and stops at the first that is available: the installed
// callback, the library panel, then the separate preset browser. If none is there, the click has
// no effect.
void TopBarPanel::openPresetOverlay()
{
    if (onPresetOverlayRequested)
    {
        callCopy (onPresetOverlayRequested);
        return;
    }

    if (auto* library = dynamic_cast<LibraryPanel*> (libraryPanel.getComponent()))
    {
        const auto& pages = library->getPages();
        // The range test covers a currentPage that points at no page, which would otherwise index
        // outside the list.
        const auto isPresetsPage = [&pages] (int index)
        { return index >= 0 && index < (int) pages.size() && pages[(size_t) index].id == LibraryPages::presets; };

        // Closes the library only if its presets page is in front. When it is open on another
        // page, the click turns to the presets page instead.
        if (library->isOpen && isPresetsPage (library->currentPage))
        {
            library->hide();
            return;
        }

        for (int index = 0; index < (int) pages.size(); ++index)
        {
            if (isPresetsPage (index))
            {
                library->setCurrentPage (index, true);
                break;
            }
        }

        library->show();
        return;
    }

    if (auto* browser = dynamic_cast<PresetPanel*> (presetPanel.getComponent()))
    {
        if (browser->isOpen)
            browser->closePanel();
        else
            browser->show();
    }
}

void TopBarPanel::buttonClicked (juce::Button* button)
{
    if (button == presetButton.get())
        openPresetOverlay();
}

void TopBarPanel::dropdownChanged (RoundedDropDownContainer* source, int selectedIndex)
{
    if (source != presetCategoryDropdown.get() || selectedIndex < 0 || selectedIndex >= presetCategoryKeys.size())
        return;

    const auto& key = presetCategoryKeys[selectedIndex];
    // Section headers are entries of the dropdown's list too, but they name no category and must
    // not be stored as the selected one.
    if (TopBarPresetCatalog::isHeaderKey (key))
        return;

    apvts.state.setProperty (selectedPresetCategoryId, key.toUpperCase(), nullptr);
    updatePresetButtonText();
}

// The tree argument is ignored, although changes in child trees are reported here as well; the
// property's name alone decides. A re-posted call reads the value when it runs, so it shows the
// state of that moment and not the one at the time of the change.
void TopBarPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (repostUnlessOnMessageThread (this, [property] (auto& self)
                                     { self.valueTreePropertyChanged (self.apvts.state, property); }))
        return;

    if (property == currentPresetNameId || property == currentPresetDirtyId)
    {
        updatePresetButtonText();
    }
    else if (property == currentPresetCategoryId || property == selectedPresetCategoryId)
    {
        // Takes the value of whichever property changed, so loading a preset of another category
        // moves the selection to that category. An empty or unknown value leaves the dropdown as
        // it is.
        selectCategoryKey (apvts.state.getProperty (property).toString().toUpperCase());
        updatePresetButtonText();
    }
}

//==============================================================================
void TopBarPanel::handleProductStateAction (int button)
{
    if (button < 0 || button >= HorizontalButtonWDualToggle::NUM_ACTION_BUTTONS)
        return;

    // Slot buttons and slots share their numbers, so the button's index goes to the actions as the
    // slot index without conversion.
    if (ProductState::isSlotIndex (button))
    {
        // Copying takes two clicks: the copy button arms it, and the next slot click pastes there
        // and disarms it. While it is not armed, the same click selects the slot.
        if (productStateCopyArmed)
        {
            ProductStateActions::pasteIntoSlot (processor, button);
            productStateCopyArmed = false;
        }
        else
        {
            ProductStateActions::selectSlot (processor, button);
        }
    }
    else if (button == HorizontalButtonWDualToggle::copy)
    {
        // A second press on copy cancels the armed state. If the copy itself reports failure,
        // nothing gets armed, and the next slot click is an ordinary selection.
        productStateCopyArmed = productStateCopyArmed ? false : ProductStateActions::copy (processor);
    }
    else if (button == HorizontalButtonWDualToggle::undo)
    {
        ProductStateActions::undo (processor);
    }
    else if (button == HorizontalButtonWDualToggle::redo)
    {
        ProductStateActions::redo (processor);
    }

    updateProductStateActionButtonStates();
}

// Compares the processor's state with the shown values, which record what the button was last
// given, and passes on just the differences. With four slots the first call makes six pushes, and
// a second call without a change makes none.
void TopBarPanel::updateProductStateActionButtonStates()
{
    if (presetButton == nullptr)
        return;

    const auto push = [this] { ++shownStatePushCount; };

    if (! shownStateValid || shownCopyArmed != productStateCopyArmed)
    {
        shownCopyArmed = productStateCopyArmed;
        presetButton->setCopyActive (productStateCopyArmed);
        push();
    }

    if (! shownStateValid || shownActiveSlot != processor.activeProductStateSlot)
    {
        shownActiveSlot = processor.activeProductStateSlot;
        presetButton->setActiveSlot (shownActiveSlot);
        push();
    }

    for (int i = 0; i < ProductState::NUM_SLOTS; ++i)
    {
        const bool filled = processor.productStateSlots[(size_t) i].isFilled();
        if (! shownStateValid || shownSlotFilled[(size_t) i] != filled)
        {
            shownSlotFilled[(size_t) i] = filled;
            presetButton->setSlotHasData (i, filled);
            push();
        }
    }

    // Set last, because the checks above use the false value to force the first push of each item,
    // even one that equals the member's initial value.
    shownStateValid = true;
}

void TopBarPanel::productStateActionStateChanged()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.productStateActionStateChanged(); }))
        return;

    // The category picked by the user comes before that of the loaded preset here, and if neither
    // is set the dropdown stays where it is. The selection is moved before the text is rebuilt,
    // since the text is made from it.
    auto wanted = getStateString ("selectedPresetCategory").toUpperCase();
    if (wanted.isEmpty())
        wanted = getStateString ("currentPresetCategory").toUpperCase();

    if (wanted.isNotEmpty())
        selectCategoryKey (wanted);

    updatePresetButtonText();
    updateProductStateActionButtonStates();
}
