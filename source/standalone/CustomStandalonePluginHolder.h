#pragma once

#include "standalone/RecursivePriorityMutex.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <memory>
#include <mutex>

class VESKLimiterAudioProcessor;

/**
    The audio host of the standalone application: owns the one processor, the audio device
    manager and the input mute, runs processBlock in the device callback, keeps the processor
    prepared for whatever device is open, and keeps the device setup and the processor state in
    the product's state folder between runs.

    Everything but the device callback runs on the message thread.
*/
class CustomStandalonePluginHolder : public juce::AudioIODeviceCallback,
                                     private juce::Timer,
                                     private juce::Value::Listener
{
public:
    /** Creates the state folder, the processor, opens the saved (or default) audio device and
        applies the saved processor state. */
    CustomStandalonePluginHolder();

    /** Deletes the processor, saves the device setup when one was chosen or restored or the input
        mute was changed, and closes the device. */
    ~CustomStandalonePluginHolder() override;

    /** Replaces the processor by a new one in its default state (not prepared). The caller has
        released the old one. */
    void createProcessor();

    /** Prepares the processor for the device; the caller holds audioLock. */
    void prepareProcessorForDevice (juce::AudioIODevice* device);

    /** Ends the processor's preparation, if any, under audioLock. */
    void releaseProcessor()
    {
        const std::scoped_lock lock (audioLock);
        releaseProcessorLocked();
    }

    /** Releases and prepares the processor again for the device manager's current device. */
    void prepareForCurrentDevice()
    {
        const std::scoped_lock lock (audioLock);
        releaseProcessorLocked();
        prepareProcessorForDevice (deviceManager.getCurrentAudioDevice());
    }

    /** Writes the processor's state to plugin_state.bin. A write that fails (a full disk) leaves
        the previous file whole; the quit that calls this has no one to tell. */
    juce::Result savePluginState();

    /** The folder or file the state file dialogs start at: the last chosen file, or the user's
        documents folder. */
    juce::File getLastFile() const;

    /** Remembers the chooser's result in window_state.xml. */
    void setLastFile (const juce::FileChooser& chooser) { setLastFile (chooser.getResult()); }

    /** Remembers the file in window_state.xml, keeping the file's other attributes. */
    void setLastFile (const juce::File& chosenFile);

    /** Asks for a file and writes the processor's state to it. */
    void askUserToSaveState();

    /** Asks for a file and applies its content as the processor's state. */
    void askUserToLoadState();

    /** Writes the processor's state to a chosen file and remembers it; shows the error box when
        the file cannot be written. */
    void saveStateToFile (const juce::File& file);

    /** Applies a chosen file's content (even an empty one) as the processor's state and
        remembers it; shows the error box when the file cannot be read. */
    void loadStateFromFile (const juce::File& file);

    /** Opens the framework's audio and MIDI device settings in a dialog window. */
    void openAudioSettingsDialog();

    /** The error box of the last failed save or load, or null. */
    juce::AlertWindow* getErrorBox() const noexcept { return errorBox.get(); }

    /** Whether the processor is prepared (prepareToPlay called, releaseResources not yet). */
    bool isProcessorPrepared() const noexcept { return processorPrepared; }

    /** Sample rate of the last preparation; 0 when released. */
    double getPreparedSampleRate() const noexcept { return preparedSampleRate; }

    /** Block size of the last preparation; 0 when released. */
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    //==============================================================================
    /** The framework's device selector with the input-mute toggle below it. */
    class SettingsComponent : public juce::Component
    {
    public:
        SettingsComponent (CustomStandalonePluginHolder& owner, int maxInputChannels, int maxOutputChannels);

        void paint (juce::Graphics& g) override;
        void resized() override;

    private:
        CustomStandalonePluginHolder& owner;
        juce::AudioDeviceSelectorComponent deviceSelector;
        juce::Label feedbackLabel;
        juce::ToggleButton muteToggle;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsComponent)
    };

    //==============================================================================
    /** The one processor; empty only while the window replaces it. */
    std::unique_ptr<VESKLimiterAudioProcessor> processor;

    /** Opens and runs the audio device and the MIDI inputs. */
    juce::AudioDeviceManager deviceManager;

    /** Whether the processor has both input and output channels, so that playing the input
        through it may feed back. */
    bool feedbackLoopPossible = true;

    /** Copy of shouldMuteInput for the device thread. */
    std::atomic<bool> inputMuteFlag { true };

    /** The user's input-mute setting; saved in audio_device_state.xml. */
    juce::Value shouldMuteInput;

    /** Held by the device callback for the whole block and by every preparation and release. */
    RecursivePriorityMutex audioLock;

private:
    void releaseProcessorLocked();
    void restoreAudioDevice();
    void restoreProcessorState();
    void writeAudioDeviceState();
    void showErrorBox (const juce::String& title, const juce::String& message);
    int getMainBusChannelCount (bool isInput) const;
    int getProcessorChannelCount (bool isInput) const;

    void valueChanged (juce::Value& value) override;
    void timerCallback() override {}

    juce::AudioBuffer<float> processBuffer;
    juce::MidiMessageCollector midiCollector;
    bool processorPrepared = false;
    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;
    bool muteAtStart = true; ///< the input mute as the saved device state left it
    [[maybe_unused]] bool autoEnableMidiInputs = false;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<juce::AlertWindow> errorBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandalonePluginHolder)
};
