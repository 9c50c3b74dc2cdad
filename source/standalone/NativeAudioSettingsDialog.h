#pragma once

#include "processor/AudioSettingsDialogController.h"
#include "standalone/AudioSelectorLookAndFeel.h"
#include "theme/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

class DynamicBackgroundContainer;
class TargetRegistry;

/**
    The standalone application's audio settings in a themed dialog window of their own: JUCE's
    device selector under an input-mute toggle, in a bordered scrolling wrapper. A top bar hosted
    without the drawer callbacks opens it from its audio settings button, through the Controller
    that the application's factory (createController) makes.

    The owner keeps a safe pointer to the open dialog and the look-and-feel that the dialog shares
    with its content; open() builds or focuses the dialog, cleanup() takes both down. The
    look-and-feel survives a closed dialog and serves the next one. Message thread only.
*/
struct NativeAudioSettingsDialog
{
    /** The dialog's look: pill buttons, chevron combo boxes, upper-case popup items, a gradient
        frame and title bar, and an "X" close button. */
    class NativeAudioLookAndFeel : public AudioSelectorLookAndFeel, public Theme::ThemeRefreshable
    {
    public:
        NativeAudioLookAndFeel();

        /** Fills the colour table from the live palette. */
        void applyThemeColours();
        void refreshThemeColours() override { applyThemeColours(); }

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                                   bool isHighlighted, bool isDown) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawResizableWindowBorder (juce::Graphics&, int width, int height, const juce::BorderSize<int>&,
                                        juce::ResizableWindow&) override;
        void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int width, int height, int titleSpaceX,
                                         int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
        juce::Button* createDocumentWindowButton (int buttonType) override;
        void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                            int titleBarH, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                            juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;
    };

    /** The mute toggle over the device selector. */
    class AudioSettingsContent : public juce::Component
    {
    public:
        /** Takes the selector over; the toggle starts in the given state. */
        AudioSettingsContent (std::unique_ptr<juce::AudioDeviceSelectorComponent> selector, bool initiallyMuted);

        void resized() override;

        std::unique_ptr<juce::AudioDeviceSelectorComponent> deviceSelector;
        juce::ToggleButton muteToggle;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsContent)
    };

    /** The dialog's content: an optional paused background and the content in a viewport with a
        margin. */
    class BorderedContentWrapper : public juce::Component
    {
    public:
        /** Takes the content over; with a parameter tree a paused background goes behind it. */
        BorderedContentWrapper (std::unique_ptr<juce::Component> content, juce::AudioProcessorValueTreeState* state);
        ~BorderedContentWrapper() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        std::unique_ptr<DynamicBackgroundContainer> background;
        std::unique_ptr<juce::Component> content;
        juce::Viewport viewport;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BorderedContentWrapper)
    };

    /** One owner's dialog and look-and-feel behind the editor's AudioSettingsDialogController:
        open() as above, the theme taken over into both, cleanup() when the controller goes. */
    class Controller : public AudioSettingsDialogController
    {
    public:
        Controller() = default;
        ~Controller() override;

        void open (juce::Component& owner, juce::AudioProcessorValueTreeState* state,
                   TargetRegistry* registry) override;
        void refreshThemeColours() override;
        juce::DialogWindow* getDialog() const override { return dialog.getComponent(); }
        juce::LookAndFeel* getLookAndFeel() const override { return lookAndFeel.get(); }

    private:
        juce::Component::SafePointer<juce::DialogWindow> dialog;
        std::unique_ptr<NativeAudioLookAndFeel> lookAndFeel;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Controller)
    };

    /** The standalone application's AudioSettingsDialogController factory: a Controller with no
        dialog open yet. */
    static std::unique_ptr<AudioSettingsDialogController> createController();

    /** Identifiers under which the dialog's parts are registered as demo targets. */
    struct DemoTargetIds
    {
        juce::String dialogId, viewportId, deviceSelectorId, muteInputId, outputDeviceId, inputDeviceId, sampleRateId,
            bufferSizeId;
    };

    /** Brings an open dialog to the front, or builds and launches a new one on the standalone
        holder's device manager, centred on the owner's window. Does nothing without the
        standalone window. With a registry the dialog's parts are registered as demo targets. */
    static void open (juce::Component& owner, juce::Component::SafePointer<juce::DialogWindow>& dialog,
                      std::unique_ptr<NativeAudioLookAndFeel>& lookAndFeel, juce::AudioProcessorValueTreeState* state,
                      TargetRegistry* registry);

    /** Deletes the dialog at once (closing its menus and modal state) and the look-and-feel 250 ms
        later, when nothing still paints with it. */
    static void cleanup (juce::Component::SafePointer<juce::DialogWindow>& dialog,
                         std::unique_ptr<NativeAudioLookAndFeel>& lookAndFeel);

    /** Sets the look-and-feel on the component and, over a copy of each child list, on every
        descendant still parented where it was. */
    static void applyLookAndFeelRecursively (juce::Component* component, juce::LookAndFeel* lookAndFeel);

    /** The root or the first descendant (depth first) with the component ID, or null. */
    static juce::Component* findChildByComponentId (juce::Component* root, const juce::String& componentId);

    /** Registers a "semantic" target; nothing for an empty identifier. */
    static void registerSemanticTarget (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                                        const juce::String& description);

    /** Registers the dialog's parts, found by their component IDs. */
    static void registerDemoTargets (TargetRegistry& registry, juce::DialogWindow* dialog, const DemoTargetIds& ids);

    /** The identifiers the top bar registers the dialog under. */
    static DemoTargetIds legacyDemoTargetIds();

    /** How long the look-and-feel outlives a deleted dialog. */
    static constexpr int LOOK_AND_FEEL_RELEASE_DELAY_MS = 250;

    NativeAudioSettingsDialog() = delete;
};
