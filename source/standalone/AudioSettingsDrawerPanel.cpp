/*
 * Puts the audio settings panel into a drawer and, in the standalone application, a slider for the
 * system output volume above it. A drag travels from the slider's onValueChange to
 * SystemVolumeControl, and changes made elsewhere come back through syncFromSystemState, which
 * runs on a timer, on messages from the device manager and when the drawer is about to show.
 * setSliderSilently keeps the two directions apart, so a level that was read is not written back.
 * Calls that may arrive on another thread repost themselves to the message thread before they
 * touch components.
 */
#include "standalone/AudioSettingsDrawerPanel.h"

#include "demo/LegacyDemoRegistration.h"
#include "demo/LegacyDemoTargetIds.h"
#include "demo/TargetRegistry.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "standalone/AudioSettingsLayout.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/OutputVolumeSync.h"
#include "standalone/SystemVolumeControl.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"

namespace
{
namespace TC = TemplateConstantsV2;

constexpr float SECTION_CORNER_RADIUS = 12.0f;
constexpr float DRAWER_TITLE_FONT_HEIGHT = 14.0f;
constexpr float DEVICE_FONT_HEIGHT = 11.0f;
const juce::Identifier FORCE_VOLUME_SLIDER ("force_volume_slider");

// Null when there is no standalone window or it has no plugin holder. Callers look the manager up
// each time instead of keeping the pointer, so they cope with a window that has gone.
juce::AudioDeviceManager* findDeviceManager()
{
    if (auto* window = CustomStandaloneFilterWindow::getInstanceRef())
        if (window->pluginHolder != nullptr)
            return &window->pluginHolder->deviceManager;

    return nullptr;
}

juce::String currentOutputDeviceName (juce::AudioDeviceManager& deviceManager)
{
    return deviceManager.getAudioDeviceSetup().outputDeviceName;
}
} // namespace

//==============================================================================
void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::VolumeSliderLookAndFeel::drawLinearSlider (
    juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider::SliderStyle,
    juce::Slider& slider)
{
    // The slider positions that JUCE passes in are ignored. The fill is worked out from the value
    // over the full width, as there is no thumb to leave room for.
    const auto radius = (float) height / 2.0f;
    const juce::Rectangle<float> track ((float) x, (float) y, (float) width, (float) height);
    g.setColour (TC::MobileUI::VOLUME_TRACK_GRAY);
    g.fillRoundedRectangle (track, radius);

    // In a range of 0 to 1, a value of 0.25 fills 50 px of a 200 px track. An empty range counts
    // as 0 instead of dividing by zero.
    const auto range = slider.getMaximum() - slider.getMinimum();
    const auto proportion =
        range > 0.0 ? juce::jlimit (0.0, 1.0, (slider.getValue() - slider.getMinimum()) / range) : 0.0;
    const auto fillWidth = (float) proportion * (float) width;

    if (fillWidth <= 0.0f)
        return;

    // Muting changes only the colour, so the level that will apply after unmuting stays visible.
    if (outputMuted)
        g.setColour (TC::MobileUI::TEXT_WHITE_15);
    else
        g.setGradientFill (juce::ColourGradient (TC::MobileUI::PINK_GRAD_1, (float) x, (float) y,
                                                 TC::MobileUI::PINK_GRAD_2, (float) x + fillWidth, (float) (y + height),
                                                 false));

    g.fillRoundedRectangle (track.withWidth (fillWidth), radius);
}

// Gives the slider the whole component and no text box, so that mouse positions map to the same
// width as the painted fill.
juce::Slider::SliderLayout AudioSettingsDrawerPanel::DesktopOutputVolumeSection::VolumeSliderLookAndFeel::
    getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

//==============================================================================
AudioSettingsDrawerPanel::DesktopOutputVolumeSection::DesktopOutputVolumeSection (
    juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state)
{
    titleLabel.setFont (AppFont::bold (DRAWER_TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    // Clicks on the text go to the section behind it.
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    deviceLabel.setFont (AppFont::plain (DEVICE_FONT_HEIGHT));
    deviceLabel.setJustificationType (juce::Justification::centredLeft);
    deviceLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (deviceLabel);

    // The slider only refers to its look-and-feel, which therefore has to outlive it; the
    // destructor releases them in the opposite order.
    sliderLookAndFeel = std::make_unique<VolumeSliderLookAndFeel>();
    volumeSlider = std::make_unique<juce::Slider>();
    volumeSlider->setLookAndFeel (sliderLookAndFeel.get());
    volumeSlider->setRange (0.0, 1.0, 0.01);
    // Turns the double-click reset off, so a double click cannot throw the system volume to the
    // middle.
    volumeSlider->setDoubleClickReturnValue (false, 0.5);
    volumeSlider->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The flag is up while the code itself moves the slider; only a change made through the slider
    // may reach the system.
    volumeSlider->onValueChange = [safeThis = juce::Component::SafePointer (this)]
    {
        if (safeThis != nullptr && ! safeThis->suppressSliderCallback && safeThis->volumeSlider != nullptr)
            SystemVolumeControl::setVolume (static_cast<float> (safeThis->volumeSlider->getValue()));
    };
    addAndMakeVisible (*volumeSlider);

    if (auto* deviceManager = findDeviceManager())
    {
        // Brings a switch of output device here as a change message, without waiting for the
        // timer.
        deviceManager->addChangeListener (this);
        outputDeviceName = currentOutputDeviceName (*deviceManager);
        // The target is named before the settable, mute and volume queries below, which depend on
        // the device chosen.
        SystemVolumeControl::setTargetDeviceName (outputDeviceName);
    }

    // A missing property counts as false. The value is kept, and syncFromSystemState uses it again
    // without another look at the state.
    forceVolumeSlider = static_cast<bool> (valueTreeState.state.getProperty (FORCE_VOLUME_SLIDER, false));
    volumeSettable = SystemVolumeControl::isVolumeSettable();
    setLastMuted (SystemVolumeControl::isMuted());
    volumeSlider->setEnabled (OutputVolumeSync::isSliderEnabled (volumeSettable, forceVolumeSlider));

    localeChanged();
    syncFromSystemState();
    refreshDeviceLabel();
    refreshThemeColours();
    updatePollTimer();
}

AudioSettingsDrawerPanel::DesktopOutputVolumeSection::~DesktopOutputVolumeSection()
{
    // The timer and the listener go first, so that neither calls into a section that is being
    // taken apart.
    stopTimer();

    if (auto* deviceManager = findDeviceManager())
        deviceManager->removeChangeListener (this);

    if (volumeSlider != nullptr)
    {
        volumeSlider->onValueChange = nullptr;
        // JUCE expects no component to use a look-and-feel that is being deleted, so the slider
        // lets go of it before both are released.
        volumeSlider->setLookAndFeel (nullptr);
    }

    volumeSlider.reset();
    sliderLookAndFeel.reset();
}

// Keeps two copies equal: lastMuted detects the next change, outputMuted picks the fill colour. It
// does not repaint; that is left to the caller.
void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::setLastMuted (bool muted)
{
    lastMuted = muted;

    if (sliderLookAndFeel != nullptr)
        sliderLookAndFeel->outputMuted = muted;
}

// For values that come from the system or have already been sent to it. Callers check first that
// the slider exists.
void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::setSliderSilently (double value)
{
    suppressSliderCallback = true;
    volumeSlider->setValue (value, juce::dontSendNotification);
    suppressSliderCallback = false;
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::syncFromSystemState()
{
    if (auto* deviceManager = findDeviceManager())
    {
        const auto name = currentOutputDeviceName (*deviceManager);
        // Repeated on every pass, so that the reads below concern the device in use now even if
        // the name has just changed.
        SystemVolumeControl::setTargetDeviceName (name);

        if (name != outputDeviceName)
        {
            outputDeviceName = name;
            deviceLabelIsFallback = name.isEmpty();
            refreshDeviceLabel();
        }
    }

    // Asked after the target is set, because another device may not allow its volume to be
    // changed.
    const auto settable = SystemVolumeControl::isVolumeSettable();

    if (settable != volumeSettable)
    {
        volumeSettable = settable;

        if (volumeSlider != nullptr)
            volumeSlider->setEnabled (OutputVolumeSync::isSliderEnabled (volumeSettable, forceVolumeSlider));
    }

    if (volumeSlider == nullptr)
        return;

    // A disabled slider keeps its last value; volume and mute are not read for it.
    if (! OutputVolumeSync::isSliderEnabled (volumeSettable, forceVolumeSlider))
    {
        volumeSlider->repaint();
        return;
    }

    // sliderTarget weighs the shown value against the reading. When it returns nothing, the slider
    // stays where it is.
    if (const auto target = OutputVolumeSync::sliderTarget (volumeSlider->getValue(), SystemVolumeControl::getVolume()))
        setSliderSilently (*target);

    const auto muted = SystemVolumeControl::isMuted();

    if (muted != lastMuted)
    {
        setLastMuted (muted);
        // A mute change leaves the slider's value alone, so setting the value would not cause a
        // repaint.
        volumeSlider->repaint();
    }
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::refreshDeviceLabel()
{
    if (outputDeviceName.isEmpty())
    {
        outputDeviceName = LocaleManager::getInstance().getString ("audio_settings_system_output_label");
        deviceLabelIsFallback = true;
    }

    deviceLabel.setText (outputDeviceName, juce::dontSendNotification);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::localeChanged()
{
    auto& locale = LocaleManager::getInstance();
    titleLabel.setText (locale.getString ("audio_settings_output_volume_title"), juce::dontSendNotification);

    if (outputDeviceName.isEmpty() || deviceLabelIsFallback)
    {
        outputDeviceName = locale.getString ("audio_settings_system_output_label");
        deviceLabelIsFallback = true;
        deviceLabel.setText (outputDeviceName, juce::dontSendNotification);
    }
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::setPollActive (bool active)
{
    pollActive = active;

    // Shows the current level at once instead of after the first timer tick.
    if (active)
        syncFromSystemState();

    updatePollTimer();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0F));
    g.fillRoundedRectangle (bounds, SECTION_CORNER_RADIUS);
    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x14));
    // Moving in by half a pixel puts the 1 px line on whole pixels inside the bounds.
    g.drawRoundedRectangle (bounds.reduced (0.5f), SECTION_CORNER_RADIUS, 1.0f);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::resized()
{
    const auto layout = AudioSettingsLayout::layoutVolumeSection (getWidth(), getHeight());
    titleLabel.setBounds (layout.title);
    deviceLabel.setBounds (layout.deviceLabel);

    if (volumeSlider != nullptr)
        volumeSlider->setBounds (layout.slider);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::visibilityChanged()
{
    // Being shown, hidden or moved to another parent changes whether polling makes sense, so the
    // timer is reconsidered in each case.
    updatePollTimer();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::parentHierarchyChanged()
{
    updatePollTimer();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::refreshThemeColours()
{
    // Labels store their colours and need them set again. The slider reads the palette while
    // painting, so a repaint is enough for it.
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    deviceLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xAD));

    if (volumeSlider != nullptr)
        volumeSlider->repaint();

    repaint();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::timerCallback()
{
    // isShowing also covers hidden parents, whose changes need not reach visibilityChanged. A tick
    // that finds nothing to show reads no volume and lets updatePollTimer decide about the timer.
    if (getParentComponent() != nullptr && pollActive && isShowing())
        syncFromSystemState();
    else
        updatePollTimer();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A true result means that the work is not to be done here: on another thread it is handed
    // over as a message, and this call ends.
    if (repostUnlessOnMessageThread (this, [] (DesktopOutputVolumeSection& section) { section.syncFromSystemState(); }))
        return;

    syncFromSystemState();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::registerDemoTargets (TargetRegistry& registry,
                                                                                const juce::String& sectionId,
                                                                                const juce::String& volumeId)
{
    // An empty id leaves out that target; the section and the slider are registered independently.
    if (sectionId.isNotEmpty())
        LegacyDemoRegistration::registerPanel (registry, sectionId, this, {});

    if (volumeSlider == nullptr || volumeId.isEmpty())
        return;

    // The registry may keep the getter and setter after the section is gone, so both go through a
    // pointer that turns null on deletion.
    const juce::Component::SafePointer<DesktopOutputVolumeSection> safeThis (this);
    RegisteredTarget target;
    target.component = volumeSlider.get();
    target.kind = "slider";
    target.description = "Adjust the desktop system output volume shown above the audio settings controls.";
    target.valueGetter = [safeThis]
    {
        // An empty var tells the caller that there is no value, as opposed to a volume of 0.
        if (safeThis == nullptr || safeThis->volumeSlider == nullptr)
            return juce::var();

        return juce::var (safeThis->volumeSlider->getValue());
    };
    target.valueSetter = [safeThis] (const juce::var& value)
    {
        // Clamped before use, so a request for 1.7 becomes 1.0 both in the system and on the
        // slider.
        const auto volume = juce::jlimit (0.0, 1.0, static_cast<double> (value));
        const auto apply = [volume] (DesktopOutputVolumeSection& section)
        {
            // Checked here rather than on entry, because a reposted call runs later, when things
            // may have changed.
            if (section.volumeSlider == nullptr)
                return;

            // The system is set directly and the slider then follows silently; letting it notify
            // would send the same volume a second time.
            SystemVolumeControl::setVolume (static_cast<float> (volume));
            section.setSliderSilently (volume);
        };

        if (safeThis == nullptr || repostUnlessOnMessageThread (safeThis.getComponent(), apply))
            return;

        apply (*safeThis);
    };
    registry.registerTarget (volumeId, target);
}

//==============================================================================
AudioSettingsDrawerPanel::AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state)
{
    // Paired with the removal in the destructor, as the locale manager holds a plain reference to
    // this drawer.
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    // Only the standalone application plays through a device whose volume the drawer can show.
    if (CustomStandaloneFilterWindow::getInstanceRef() != nullptr)
    {
        volumeSection = std::make_unique<DesktopOutputVolumeSection> (valueTreeState);
        addAndMakeVisible (*volumeSection);
    }

    compactPanel = std::make_unique<CompactAudioSettingsPanel> (valueTreeState);
    // Set before the panel is added and given its first texts and colours.
    compactPanel->setEmbeddedMode (true);
    compactPanel->onCloseRequested = [safeThis = juce::Component::SafePointer (this)]
    {
        // The owner may hide or delete the drawer from inside the callback.
        if (safeThis != nullptr)
            callCopy (safeThis->onCloseRequested);
    };
    addAndMakeVisible (*compactPanel);

    // Both run after the children exist, because they pass the texts and colours on to them.
    localeChanged();
    refreshThemeColours();
}

AudioSettingsDrawerPanel::~AudioSettingsDrawerPanel()
{
    // Comes first, so that a language change cannot reach children that are about to be deleted.
    LocaleManager::getInstance().removeLocaleListener (this);

    // Cuts the way from the panel's close request back into the drawer before the panel is
    // destroyed.
    if (compactPanel != nullptr)
        compactPanel->onCloseRequested = nullptr;

    volumeSection.reset();
    compactPanel.reset();
}

void AudioSettingsDrawerPanel::prepareToShow()
{
    if (repostUnlessOnMessageThread (this, [] (AudioSettingsDrawerPanel& drawer) { drawer.prepareToShow(); }))
        return;

    // Starts polling and thereby refreshes the slider at once. Without a volume section, opening
    // the drawer needs no preparation.
    if (volumeSection != nullptr)
        volumeSection->setPollActive (true);
}

void AudioSettingsDrawerPanel::prepareToHide()
{
    if (repostUnlessOnMessageThread (this, [] (AudioSettingsDrawerPanel& drawer) { drawer.prepareToHide(); }))
        return;

    // Stops the regular reads while the drawer is closed. Messages from the device manager still
    // reach the section.
    if (volumeSection != nullptr)
        volumeSection->setPollActive (false);
}

void AudioSettingsDrawerPanel::resized()
{
    // The layout is told whether there is a volume section, so that the panel can be placed
    // without one.
    const auto layout = AudioSettingsLayout::layoutDrawer (getWidth(), getHeight(), volumeSection != nullptr);

    if (volumeSection != nullptr)
    {
        volumeSection->setVisible (true);
        volumeSection->setBounds (layout.volumeSection);
    }

    if (compactPanel != nullptr)
        compactPanel->setBounds (layout.compactPanel);
}

void AudioSettingsDrawerPanel::refreshThemeColours()
{
    if (volumeSection != nullptr)
        volumeSection->refreshThemeColours();

    if (compactPanel != nullptr)
        compactPanel->refreshThemeColours();

    repaint();
}

void AudioSettingsDrawerPanel::localeChanged()
{
    // The children's labels may be changed only on the message thread, so the whole update is
    // reposted, not parts of it.
    if (repostUnlessOnMessageThread (this, [] (AudioSettingsDrawerPanel& drawer) { drawer.localeChanged(); }))
        return;

    if (volumeSection != nullptr)
        volumeSection->localeChanged();

    if (compactPanel != nullptr)
        compactPanel->localeChanged();
}

void AudioSettingsDrawerPanel::registerDemoTargets (TargetRegistry& registry)
{
    // Two ids lead to the same component, so demos written for the former dialog still find the
    // drawer.
    LegacyDemoRegistration::registerPanel (registry, LegacyDemoTargetIds::Panel::nativeAudioSettingsDrawer, this,
                                           "Desktop audio settings drawer opened from the top bar or bottom menu.");
    LegacyDemoRegistration::registerPanel (registry, LegacyDemoTargetIds::Panel::nativeAudioSettingsDialog, this,
                                           "Compatibility alias for the desktop audio settings drawer.");

    // The section knows no ids of its own; it registers whatever it is given here.
    if (volumeSection != nullptr)
        volumeSection->registerDemoTargets (registry, LegacyDemoTargetIds::Panel::nativeAudioSettingsOutputSection,
                                            LegacyDemoTargetIds::Control::nativeAudioSettingsOutputVolume);

    if (compactPanel == nullptr)
        return;

    // Only collects the ids; the panel registers its own controls under them.
    CompactAudioSettingsPanel::DemoTargetIds ids;
    ids.closeButtonId = LegacyDemoTargetIds::Button::nativeAudioSettingsClose;
    ids.viewportId = LegacyDemoTargetIds::Panel::nativeAudioSettingsViewport;
    ids.deviceSelectorId = LegacyDemoTargetIds::Panel::nativeAudioSettingsDeviceSelector;
    ids.muteInputId = LegacyDemoTargetIds::Control::nativeAudioSettingsMuteInput;
    ids.outputDeviceId = LegacyDemoTargetIds::Control::nativeAudioSettingsOutputDevice;
    ids.inputDeviceId = LegacyDemoTargetIds::Control::nativeAudioSettingsInputDevice;
    ids.sampleRateId = LegacyDemoTargetIds::Control::nativeAudioSettingsSampleRate;
    ids.bufferSizeId = LegacyDemoTargetIds::Control::nativeAudioSettingsBufferSize;
    compactPanel->registerDemoTargets (registry, ids);
}
