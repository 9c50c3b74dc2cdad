#pragma once

#include "standalone/AudioSelectorLookAndFeel.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/DrawerCloseButton.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>
#include <initializer_list>
#include <memory>

class DynamicBackgroundContainer;
class TargetRegistry;

/**
    The card in which the user picks the standalone application's audio devices and mutes its
    live input: a title with a round close button, the "Mute Audio Input" toggle, and JUCE's device
    selector on the holder's device manager in a viewport without scroll bars.

    Without the standalone window (the plug-in) the card holds neither selector nor mute toggle:
    what needs the window asks CustomStandaloneFilterWindow::getInstanceRef() at run time.
    In embedded mode the enclosing drawer supplies the card: no fill, border or background.
    Message thread only; mute and locale notifications from other threads are re-posted.
*/
class CompactAudioSettingsPanel : public RoundedPanelBase,
                                  public Theme::ThemeRefreshable,
                                  public LocaleListener,
                                  public CustomStandaloneFilterWindow::MuteInputListener
{
public:
    /** Identifiers under which the card registers its parts as demo targets; empty ones are
        skipped. */
    struct DemoTargetIds
    {
        juce::String panelId, closeButtonId, viewportId, deviceSelectorId, muteInputId, outputDeviceId, inputDeviceId,
            sampleRateId, bufferSizeId;
    };

    /** The device selector's look: themed combo boxes with a chevron, upper-case popup items, and
        group outlines with a gradient. */
    class CompactAudioLookAndFeel : public AudioSelectorLookAndFeel
    {
    public:
        CompactAudioLookAndFeel();

        /** Fills the colour table from the live palette. */
        void refreshThemeColours();
    };

    explicit CompactAudioSettingsPanel (juce::AudioProcessorValueTreeState& state);
    ~CompactAudioSettingsPanel() override;

    /** Embedded: the container draws the card, so this one draws no fill, border or background. */
    void setEmbeddedMode (bool embedded);
    bool isEmbeddedMode() const noexcept { return embeddedMode; }

    /** Called when the close button is clicked. */
    std::function<void()> onCloseRequested;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void muteInputStateChanged (bool isMuted) override;

    /** Registers the card's parts under the identifiers and keeps the registry for the choosers
        that the selector builds later. */
    void registerDemoTargets (TargetRegistry& registry, const DemoTargetIds& ids);

    /** Registers the four choosers (the combo boxes found by their labels). Nothing without a
        registry. */
    void refreshDynamicAudioSettingTargets();

    /** Runs refreshDynamicAudioSettingTargets once more after the pending messages. */
    void scheduleDynamicDemoTargetRefresh();

    /** Sets the look-and-feel on the component and all its descendants. */
    static void applyLookAndFeelRecursively (juce::Component* component, juce::LookAndFeel* lookAndFeel);

    /** Gives labels, toggles, combo boxes, lists, text buttons and groups the palette colours. */
    static void applyAudioSelectorThemeRecursively (juce::Component* component);

    /** Appends every descendant, depth first (pre-order). */
    static void collectDescendants (juce::Component* component, juce::Array<juce::Component*>& list);

    /** The first combo box whose nearest label on its left contains one of the keys (compared by
        letters and digits only, ignoring case), or null. */
    static juce::ComboBox* findComboBoxForLabel (juce::Component* root, std::initializer_list<const char*> keys);

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    DrawerCloseButton& getCloseButton() noexcept { return closeButton; }
    juce::ToggleButton& getMuteToggle() noexcept { return muteToggle; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::AudioDeviceSelectorComponent* getDeviceSelector() const noexcept { return deviceSelector.get(); }
    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }
    CompactAudioLookAndFeel& getCompactLookAndFeel() noexcept { return compactLookAndFeel; }

private:
    void applyColours();

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<DynamicBackgroundContainer> background;
    juce::Label titleLabel;
    DrawerCloseButton closeButton;
    juce::Viewport viewport;
    std::unique_ptr<juce::AudioDeviceSelectorComponent> deviceSelector;
    juce::ToggleButton muteToggle;
    bool embeddedMode = false;
    TargetRegistry* demoRegistry = nullptr;
    DemoTargetIds demoTargetIds;
    bool dynamicRefreshScheduled = false;
    CompactAudioLookAndFeel compactLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactAudioSettingsPanel)
};
