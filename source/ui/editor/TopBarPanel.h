#pragma once

#include "processor/AudioSettingsDialogController.h"
#include "processor/MuteInputSource.h"
#include "processor/ProductState.h"
#include "theme/ThemeRefreshable.h"
#include "ui/editor/TopBarLayout.h"
#include "ui/editor/TopBarPresetCatalog.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/SafeButtonAttachment.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class LibraryPanel;
class PresetPanel;
class TargetRegistry;
class VESKLimiterAudioProcessor;

/**
    The strip across the top of the main editor: the maker's logo, the edition title, the preset
    pill (category menu, previous and next preset, the product-state slots A to D, copy, undo and
    redo), the bypass button and, in the standalone application, the input-mute indicator and the
    audio settings button at the right edge.

    The pill shows the browsed category and, when the loaded preset belongs to it, the preset's
    name; its arrows step through that category's preset files (factory and user, sorted by name).
    The slots drive the processor's product state through ProductStateActions.

    The audio settings button asks the owner's onAudioSettingsRequested to open the settings; a bar
    hosted without that callback opens the standalone application's own audio settings dialog
    through the AudioSettingsDialogController the application's factory makes. The mute indicator
    follows the current MuteInputSource (the standalone main window); in the plug-in there is
    neither, and the bar shows no mute and opens no dialog.

    Message thread; the listener callbacks that may arrive elsewhere re-post themselves with a
    SafePointer and do nothing once the bar is gone.
*/
class TopBarPanel : public RoundedPanelBase,
                    public juce::Button::Listener,
                    public RoundedDropDownContainer::Listener,
                    public juce::ValueTree::Listener,
                    public Theme::ThemeRefreshable,
                    public ProductState::ActionStateListener,
                    public LocaleListener,
                    public MuteInputSource::Listener
{
public:
    using PresetEntry = TopBarPresetCatalog::PresetEntry;

    /** The skin of the category menu: a dark rounded card with a gradient border, rounded item
        pills, bold capitals. */
    class PresetCategoryMenuLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        PresetCategoryMenuLookAndFeel();
        ~PresetCategoryMenuLookAndFeel() override = default;

        /** Sets the four menu colours from the live palette. */
        void refreshColours();

        void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
        void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                 const juce::PopupMenu::Options& options) override;
        void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                         const juce::String& sectionName) override;
        juce::Font getPopupMenuFont() override;

        void drawRoundedPopupMenuBackground (juce::Graphics& g, int width, int height);
    };

    TopBarPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor);
    ~TopBarPanel() override;

    /** Called when the audio settings button is switched on. */
    std::function<void()> onAudioSettingsRequested;
    /** Called when the audio settings button is switched off or becomes unavailable. */
    std::function<void()> onAudioSettingsClosed;
    /** Called when the pill's body is clicked (the editor toggles its preset browser). */
    std::function<void()> onPresetOverlayRequested;

    /** The preset browser: its source filter chooses the presets the arrows step through, and
        without onPresetOverlayRequested a click on the pill shows or hides it. Held weakly. */
    void setPresetPanel (PresetPanel* panel);
    /** The library overlay a click on the pill opens on its presets page when the owner installed
        no onPresetOverlayRequested. Held weakly. */
    void setLibraryPanel (LibraryPanel* panel);

    /** Sets the audio settings button's state without notification; re-posts itself off the
        message thread. Nothing without the button. */
    void setAudioSettingsButtonToggled (bool toggled);
    /** Switches the audio settings button off (and tells onAudioSettingsClosed) when it is on but
        hidden or disabled. */
    void closeAudioSettingsPanelIfUnavailable();
    /** Rebuilds the logo in the primary text colour. */
    void refreshLogoImage();

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void dropdownChanged (RoundedDropDownContainer* source, int selectedIndex) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void productStateActionStateChanged() override;
    void localeChanged() override;
    void refreshThemeColours() override;
    void muteInputStateChanged (bool isMuted) override;

    //==============================================================================
    // Presets and categories
    void openPresetOverlay();
    void setupPresetCategoryDropdown();
    juce::String toTitleCaseCategory (const juce::String& key) const;
    std::vector<PresetEntry> collectPresetsForCategory (const juce::String& key) const;
    void stepPreset (int delta);
    void updatePresetButtonText();
    void showPresetCategoryPopupMenu();
    /** The category menu's result: item n (1-based) chooses menu key n - 1; 0 is a dismissal. */
    void handleCategoryMenuResult (int result, const juce::StringArray& menuKeys);
    /** The categories the menu lists, upper-cased, in item order. */
    juce::StringArray getCategoryMenuKeys() const;
    /** The upper-cased key of the selected category, "CROSSFEED" when nothing valid is selected. */
    juce::String getSelectedCategoryKey() const;

    //==============================================================================
    // Product state
    /** What a press of one of the pill's seven product-state buttons does. */
    void handleProductStateAction (int button);
    void updateProductStateActionButtonStates();

    //==============================================================================
    // Read by tests
    bool isStandaloneApplication() const noexcept { return standalone; }
    bool isCategoryMenuOpen() const noexcept { return presetCategoryMenuOpen; }
    bool isCopyArmed() const noexcept { return productStateCopyArmed; }
    const TopBarLayout& getLastLayout() const noexcept { return lastLayout; }
    HorizontalButtonWDualToggle* getPresetButton() const noexcept { return presetButton.get(); }
    ToggleIconButtonComponent* getBypassButton() const noexcept { return bypassButton.get(); }
    ToggleIconButtonComponent* getAudioSettingsButton() const noexcept { return audioSettingsButton.get(); }
    juce::DrawableImage* getLogo() const noexcept { return logoImage.get(); }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& getMuteIndicator() const noexcept { return muteIndicatorLabel; }
    RoundedDropDownContainer* getCategoryDropdown() const noexcept { return presetCategoryDropdown.get(); }
    const juce::StringArray& getCategoryLabels() const noexcept { return presetCategoryLabels; }
    /** How many times the shown product state was pushed into the pill (one per changed value). */
    int getShownStatePushCount() const noexcept { return shownStatePushCount; }
    /** The open audio settings dialog of a bar without the drawer callbacks, or null. */
    juce::DialogWindow* getNativeAudioDialog() const
    {
        return nativeAudioDialog != nullptr ? nativeAudioDialog->getDialog() : nullptr;
    }
    /** The look-and-feel of that dialog, or null before the first one opened. */
    juce::LookAndFeel* getNativeAudioLookAndFeel() const
    {
        return nativeAudioDialog != nullptr ? nativeAudioDialog->getLookAndFeel() : nullptr;
    }

    /** Where the audio settings dialog registers its parts for demonstrations; null (nothing
        registered) unless an owner sets it. */
    TargetRegistry* targetRegistry = nullptr;

private:
    void selectCategoryKey (const juce::String& upperKey);
    void openNativeAudioSettingsDialog();
    int currentSourceFilter() const;
    void applyMuteState (bool muted);
    int languageIndex() const;
    juce::String getStateString (const char* property) const;

    juce::AudioProcessorValueTreeState& apvts;
    VESKLimiterAudioProcessor& processor;
    const bool standalone;

    juce::Label titleLabel;
    std::unique_ptr<juce::DrawableImage> logoImage;
    std::unique_ptr<ToggleIconButtonComponent> bypassButton;
    std::unique_ptr<RoundedDropDownContainer> presetCategoryDropdown;
    std::unique_ptr<HorizontalButtonWDualToggle> presetButton;
    juce::Component::SafePointer<juce::Component> presetPanel;
    juce::Component::SafePointer<juce::Component> libraryPanel;
    std::unique_ptr<SafeButtonAttachment> bypassAttachment;
    std::unique_ptr<ToggleIconButtonComponent> audioSettingsButton;
    /** Made on the first request; its destruction takes the dialog down. */
    std::unique_ptr<AudioSettingsDialogController> nativeAudioDialog;
    juce::Label muteIndicatorLabel;

    bool productStateCopyArmed = false;
    bool shownStateValid = false;
    bool shownCopyArmed = false;
    int shownActiveSlot = -2;
    std::array<bool, ProductState::NUM_SLOTS> shownSlotFilled {};
    int shownStatePushCount = 0;

    juce::StringArray presetCategoryKeys;
    juce::StringArray presetCategoryLabels;
    bool presetCategoryMenuOpen = false;
    std::unique_ptr<PresetCategoryMenuLookAndFeel> presetCategoryMenuLookAndFeel;

    TopBarLayout lastLayout;
    float logoAspect = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarPanel)
};
