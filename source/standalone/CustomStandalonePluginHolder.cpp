/*
 * Hosts one audio processor in a standalone application. The constructor creates the processor,
 * opens the audio device, applies the saved state and then prepares, in that order; the destructor
 * takes the processor away before it saves the device setup. The device callback copies input into
 * processBuffer, runs the processor on it and copies the result out, but only while
 * processorPrepared is set. Preparing, releasing and swapping the processor happen under
 * audioLock, which the callback holds while it processes, so none of them overlaps a block. The
 * mute travels from shouldMuteInput through valueChanged to an atomic flag that the callback
 * reads.
 */
#include "standalone/CustomStandalonePluginHolder.h"

#include "processor/PathConstants.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "services/UserFileWriter.h"
#include "services/XmlGuard.h"
#include "standalone/StandaloneStateFiles.h"

#include <algorithm>

namespace
{
constexpr double DEFAULT_SAMPLE_RATE_HZ = 44100.0;
constexpr int DEFAULT_BLOCK_SIZE_SAMPLES = 512;

// A device restart that changes the rate by no more than this keeps the processor prepared:
// rates reported by some devices wobble by a fraction of a hertz.
constexpr double SAME_RATE_TOLERANCE_HZ = 1.0;

constexpr int MIN_PROCESSOR_CHANNELS = 2;
constexpr int SETTINGS_WIDTH_PX = 500;
constexpr int SETTINGS_HEIGHT_PX = 550;
constexpr float MUTE_TOGGLE_X_PROPORTION = 0.35f;
constexpr float MUTE_TOGGLE_WIDTH_PROPORTION = 0.60f;

const juce::Identifier SHOULD_MUTE_INPUT_ATTRIBUTE ("shouldMuteInput");
const juce::Identifier LAST_STATE_FILE_ATTRIBUTE ("lastStateFile");

// The root of audio_device_state.xml while the devices are the ones picked automatically: it keeps
// the input mute alone, so the next start picks the default devices again.
constexpr const char* DEFAULT_DEVICES_TAG = "DEFAULTDEVICES";
} // namespace

// The callback is registered before the device is opened, so blocks may already run with the
// processor's defaults while its state is being restored. The closing prepareForCurrentDevice
// releases first, which forces a full preparation that sees the restored state.
CustomStandalonePluginHolder::CustomStandalonePluginHolder()
{
    midiCollector.reset (DEFAULT_SAMPLE_RATE_HZ);
    PathConstants::ensureStateDirectoryExists();

    shouldMuteInput.addListener (this);
    // juce::Value tells its listeners asynchronously, so inputMuteFlag does not follow at once.
    // The flag starts as true, which keeps the input muted until the first valueChanged arrives.
    shouldMuteInput = true;

    createProcessor();

    deviceManager.addAudioCallback (this);
    deviceManager.addMidiInputDeviceCallback ({}, &midiCollector);

    restoreAudioDevice();
    // Taken after restoreAudioDevice, which may have replaced the true set above.
    // writeAudioDeviceState compares against it to see whether the mute changed during the run.
    muteAtStart = static_cast<bool> (shouldMuteInput.getValue());
    restoreProcessorState();
    prepareForCurrentDevice();
}

CustomStandalonePluginHolder::~CustomStandalonePluginHolder()
{
    stopTimer();
    releaseProcessor();

    // The pointer is emptied under the lock but the processor is destroyed outside it, so a
    // callback waits only for the move. Later callbacks find null and leave silence.
    std::unique_ptr<VESKLimiterAudioProcessor> old;
    {
        const std::scoped_lock lock (audioLock);
        old = std::move (processor);
    }
    old.reset();

    writeAudioDeviceState();

    deviceManager.removeMidiInputDeviceCallback ({}, &midiCollector);
    // If a device is running, this makes the device manager call audioDeviceStopped, which uses
    // audioLock and processBuffer, so it has to come before the members are destroyed.
    deviceManager.removeAudioCallback (this);
    shouldMuteInput.removeListener (this);
}

//==============================================================================
void CustomStandalonePluginHolder::createProcessor()
{
    // The shared code tells the application from a plug-in by the processor's wrapper type.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto created = std::make_unique<VESKLimiterAudioProcessor>();
    // The AudioProcessor constructor reads this setting, so it is put back at once; a processor
    // created later would otherwise count as standalone too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    created->disableNonMainBuses();
    created->setRateAndBufferSizeDetails (DEFAULT_SAMPLE_RATE_HZ, DEFAULT_BLOCK_SIZE_SAMPLES);

    // A full reset's re-preparation runs under the audio lock, as every preparation here does.
    created->setReprepareGuard (
        [this] (const std::function<void()>& prepare)
        {
            const std::scoped_lock lock (audioLock);
            prepare();
        });

    // The swap leaves processorPrepared alone. If it were still true from the old processor, the
    // callback would run the new one unprepared and prepareProcessorForDevice could return early,
    // which is why the caller must release first. The old processor is destroyed after the lock is
    // dropped, so its destructor does not hold up a block.
    std::unique_ptr<VESKLimiterAudioProcessor> old;
    {
        const std::scoped_lock lock (audioLock);
        old = std::exchange (processor, std::move (created));
    }
    old.reset();

    // Counted on the new processor, so this has to follow the swap. SettingsComponent shows the
    // mute toggle only when it is true.
    feedbackLoopPossible = getMainBusChannelCount (true) > 0 && getMainBusChannelCount (false) > 0;
}

// Counts the channels of the current layout and gives 0 without a processor or bus, unlike
// getProcessorChannelCount, which starts from the default layout and never goes below 2.
int CustomStandalonePluginHolder::getMainBusChannelCount (bool isInput) const
{
    if (processor == nullptr || processor->getBusCount (isInput) == 0)
        return 0;

    return processor->getChannelCountOfBus (isInput, 0);
}

// Gives the width at which a side is run: a default layout of 0, 1 or 2 channels gives 2, and 6
// stays 6. Where a bus exists, the result does not shift when prepareProcessorForDevice changes
// the current layout.
int CustomStandalonePluginHolder::getProcessorChannelCount (bool isInput) const
{
    if (processor == nullptr)
        return MIN_PROCESSOR_CHANNELS;

    int channels = 0;

    if (auto* bus = processor->getBus (isInput, 0))
        channels = bus->getDefaultLayout().size();
    else
        channels = isInput ? processor->getTotalNumInputChannels() : processor->getTotalNumOutputChannels();

    // A mono or absent side still runs as a stereo buffer, so a mono device can feed both channels.
    return channels < 3 ? MIN_PROCESSOR_CHANNELS : channels;
}

void CustomStandalonePluginHolder::prepareProcessorForDevice (juce::AudioIODevice* device)
{
    if (device == nullptr)
        return;

    const auto sampleRate = device->getCurrentSampleRate();
    const auto blockSize = device->getCurrentBufferSizeSamples();
    const auto processorInputs = getProcessorChannelCount (true);
    const auto processorOutputs = getProcessorChannelCount (false);

    // One buffer serves input and output, so it takes the wider side: 2 inputs and 6 outputs need
    // 6 channels. The last argument keeps the existing memory when it is large enough.
    processBuffer.setSize (std::max (processorInputs, processorOutputs), blockSize, false, false, true);

    if (! processBuffer.hasBeenCleared())
        processBuffer.clear();

    // The collector turns arrival times into sample positions, so it needs the new rate even when
    // the processor below stays prepared.
    midiCollector.reset (sampleRate);

    if (processor == nullptr)
        return;

    if (processorPrepared)
    {
        // The rate is compared with the last real preparation, so small drifts do not add up
        // unnoticed: after preparing at 44100.0, a device at 44100.6 changes nothing, but 44101.2
        // is 1.2 Hz away and prepares again. The block size must match exactly.
        if (blockSize == preparedBlockSize && std::abs (sampleRate - preparedSampleRate) <= SAME_RATE_TOLERANCE_HZ)
            return;

        processor->releaseResources();
        processorPrepared = false;
    }

    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);

    // A side whose total differs from the width it is run at gets a new layout: a mono input has 1
    // channel against 2, so its bus is asked to become stereo. The processor is released at this
    // point, and the layout has to be settled before prepareToPlay.
    if (processorInputs != processor->getTotalNumInputChannels())
        if (auto* bus = processor->getBus (true, 0))
            bus->setCurrentLayout (juce::AudioChannelSet::canonicalChannelSet (processorInputs));

    if (processorOutputs != processor->getTotalNumOutputChannels())
        if (auto* bus = processor->getBus (false, 0))
            bus->setCurrentLayout (juce::AudioChannelSet::canonicalChannelSet (processorOutputs));

    processor->disableNonMainBuses();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    // These three describe one preparation and change together under audioLock: the callback
    // checks the flag before processBlock, and the next call compares against the two values.
    processorPrepared = true;
    preparedSampleRate = sampleRate;
    preparedBlockSize = blockSize;
}

// The caller holds audioLock. Clearing the flag makes the callback give silence and makes the next
// prepareProcessorForDevice run in full, even for the same rate and block size.
void CustomStandalonePluginHolder::releaseProcessorLocked()
{
    if (processorPrepared && processor != nullptr)
        processor->releaseResources();

    processorPrepared = false;
    preparedSampleRate = 0.0;
    preparedBlockSize = 0;
}

//==============================================================================
void CustomStandalonePluginHolder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const std::scoped_lock lock (audioLock);
    prepareProcessorForDevice (device);
}

void CustomStandalonePluginHolder::audioDeviceStopped()
{
    const std::scoped_lock lock (audioLock);
    releaseProcessorLocked();
    // The next audioDeviceAboutToStart sizes the buffer again before blocks are processed.
    processBuffer.setSize (0, 0);
}

void CustomStandalonePluginHolder::audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                                                     int numInputChannels,
                                                                     float* const* outputChannelData,
                                                                     int numOutputChannels, int numSamples,
                                                                     const juce::AudioIODeviceCallbackContext&)
{
    // A negative count converted to size_t would become a huge length for fill_n and copy_n, so it
    // is held at 0 first.
    const auto sampleCount = static_cast<size_t> (std::max (0, numSamples));

    // Silence is written before any return, so a missing or unprepared processor does not leave
    // old samples in the device's buffers.
    for (int channel = 0; channel < numOutputChannels; ++channel)
        if (outputChannelData != nullptr && outputChannelData[channel] != nullptr)
            std::fill_n (outputChannelData[channel], sampleCount, 0.0f);

    const std::scoped_lock lock (audioLock);

    if (processor == nullptr || numSamples <= 0 || numOutputChannels <= 0 || ! processorPrepared)
        return;

    juce::MidiBuffer midi;
    midiCollector.removeNextBlockOfMessages (midi, numSamples);

    const auto processorInputs = getProcessorChannelCount (true);
    const auto processorOutputs = getProcessorChannelCount (false);
    // The buffer follows numSamples, which may differ from the size the device announced. A block
    // that fits the existing memory needs no allocation on the device thread.
    processBuffer.setSize (std::max (processorInputs, processorOutputs), numSamples, false, false, true);

    // Channels that get no input below must not carry the previous block's output, and a muted
    // input relies on this silence as well.
    if (! processBuffer.hasBeenCleared())
        processBuffer.clear();

    // Muting skips only the copy; the processor keeps running, on silence.
    if (inputChannelData != nullptr && numInputChannels > 0 && ! inputMuteFlag.load (std::memory_order_relaxed))
    {
        // With 2 processor inputs and 8 device inputs the first 2 are used; with 1 device input
        // only channel 0 is filled here.
        const auto copied = std::min (processorInputs, numInputChannels);

        for (int channel = 0; channel < copied; ++channel)
            if (inputChannelData[channel] != nullptr)
                processBuffer.copyFrom (channel, 0, inputChannelData[channel], numSamples);

        // A single device input is repeated on channel 1, so a mono microphone does not end up on
        // the left side alone.
        if (numInputChannels == 1 && inputChannelData[0] != nullptr && processBuffer.getNumChannels() > 1)
            processBuffer.copyFrom (1, 0, inputChannelData[0], numSamples);
    }

    processor->processBlock (processBuffer, midi);

    // With a 2-channel buffer, a mono device gets channel 0 alone, and on an 8-channel device
    // channels 2 to 7 keep the silence written at the start.
    const auto outputs = std::min (processBuffer.getNumChannels(), numOutputChannels);

    for (int channel = 0; channel < outputs; ++channel)
        if (outputChannelData != nullptr && outputChannelData[channel] != nullptr)
            std::copy_n (processBuffer.getReadPointer (channel), sampleCount, outputChannelData[channel]);

    // processBlock works on this same MIDI buffer, so whatever it leaves there is sent on. Without
    // a default MIDI output the events are dropped.
    if (! midi.isEmpty())
        if (auto* midiOutput = deviceManager.getDefaultMidiOutput())
            midiOutput->sendBlockOfMessagesNow (midi);
}

void CustomStandalonePluginHolder::valueChanged (juce::Value& value)
{
    // Relaxed order is enough because no other data is published through the flag; a change simply
    // takes effect in a later block.
    inputMuteFlag.store (static_cast<bool> (value.getValue()), std::memory_order_relaxed);
}

//==============================================================================
void CustomStandalonePluginHolder::restoreAudioDevice()
{
    const auto root = StandaloneStateFiles::readRootElement (StandaloneStateFiles::getAudioDeviceStateFile());

    // A file without the attribute counts as muted, and without a root element the constructor's
    // true stays.
    if (root != nullptr)
        shouldMuteInput = root->getBoolAttribute (SHOULD_MUTE_INPUT_ATTRIBUTE, true);

    auto inputsNeeded = getMainBusChannelCount (true);
    auto outputsNeeded = getMainBusChannelCount (false);

    // A MIDI effect may have no audio channels, yet the callback runs processBlock only when the
    // device has an output, so one is asked for.
    if (inputsNeeded == 0 && outputsNeeded == 0 && processor != nullptr && processor->isMidiEffect())
        outputsNeeded = 1;

    // A DEFAULTDEVICES root has already given its mute above and yields null here, so the device
    // manager picks the defaults. The pointer looks into root, which has to live until initialise
    // returns.
    const auto* savedSetup =
        (root != nullptr && root->getTagName().equalsIgnoreCase ("DEVICESETUP")) ? root.get() : nullptr;

    // The error text is not shown: a device that cannot be opened leaves the defaults, or no
    // device until the user picks one.
    [[maybe_unused]] const auto error = deviceManager.initialise (inputsNeeded, outputsNeeded, savedSetup, true);
}

void CustomStandalonePluginHolder::restoreProcessorState()
{
    const auto file = StandaloneStateFiles::getPluginStateFile();

    if (processor == nullptr || ! file.existsAsFile())
        return;

    // The blob's text goes through XmlGuard, and so does its size: a file far larger than any
    // state the processor writes is not read into memory at every start.
    juce::MemoryBlock data;
    // The size is tested first, so an oversized file is never loaded; loaded is then false and the
    // file is moved aside like an unreadable one.
    const auto loaded = file.getSize() <= XmlGuard::DEFAULT_MAX_FILE_BYTES && file.loadFileAsData (data);

    if (loaded && data.getSize() > 0)
        processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));

    // The processor keeps its defaults and writes them here at quit: a file it could not read is
    // kept for the user beside it.
    if (! loaded || processor->didLastStateRestoreFail())
        StandaloneStateFiles::moveAside (file);
}

juce::Result CustomStandalonePluginHolder::savePluginState()
{
    // Without a processor nothing is written and the result is still ok, so an earlier file stays
    // as it is.
    if (processor == nullptr)
        return juce::Result::ok();

    juce::MemoryBlock data;
    processor->getStateInformation (data);
    return UserFileWriter::replaceWithData (StandaloneStateFiles::getPluginStateFile(), data.getData(), data.getSize());
}

void CustomStandalonePluginHolder::writeAudioDeviceState()
{
    // The device manager has a state element only once a setup was restored or chosen. Without
    // one the devices were picked automatically and stay unnamed; a mute the user changed is a
    // choice all the same. A run that changed neither leaves the file alone.
    const auto muted = static_cast<bool> (shouldMuteInput.getValue());
    auto state = deviceManager.createStateXml();

    // For example, a run that starts muted on automatic devices and ends unmuted writes a
    // DEFAULTDEVICES element with the mute at 0. If the user switches the mute off and on again,
    // the values match and nothing is written.
    if (state == nullptr && muted != muteAtStart)
        state = std::make_unique<juce::XmlElement> (DEFAULT_DEVICES_TAG);

    if (state == nullptr)
        return;

    state->setAttribute (SHOULD_MUTE_INPUT_ATTRIBUTE, muted ? "1" : "0");
    StandaloneStateFiles::writeElement (*state, StandaloneStateFiles::getAudioDeviceStateFile());
}

//==============================================================================
juce::File CustomStandalonePluginHolder::getLastFile() const
{
    if (const auto root = StandaloneStateFiles::readRootElement (StandaloneStateFiles::getWindowStateFile()))
        if (root->hasAttribute (LAST_STATE_FILE_ATTRIBUTE))
        {
            const auto path = root->getStringAttribute (LAST_STATE_FILE_ATTRIBUTE);

            // A relative path is passed over, because juce::File expects an absolute one; the
            // documents folder is used instead. Whether the file still exists is not checked.
            if (juce::File::isAbsolutePath (path))
                return juce::File (path);
        }

    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

void CustomStandalonePluginHolder::setLastFile (const juce::File& chosenFile)
{
    const auto file = StandaloneStateFiles::getWindowStateFile();
    auto root = StandaloneStateFiles::readRootElementOrCreate (file, StandaloneStateFiles::WINDOW_STATE_TAG);
    root->setAttribute (LAST_STATE_FILE_ATTRIBUTE, chosenFile.getFullPathName());
    StandaloneStateFiles::writeElement (*root, file);
}

void CustomStandalonePluginHolder::askUserToSaveState()
{
    // The chooser is a member because launchAsync returns at once and the chooser has to live
    // until the user answers. Opening either state dialog replaces it.
    fileChooser =
        std::make_unique<juce::FileChooser> (juce::translate ("Save current state"), getLastFile(), juce::String());

    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [this] (const juce::FileChooser& chooser)
                              {
                                  // A cancelled dialog gives an empty File, and then nothing is
                                  // written or remembered.
                                  if (chooser.getResult() != juce::File())
                                      saveStateToFile (chooser.getResult());
                              });
}

void CustomStandalonePluginHolder::askUserToLoadState()
{
    fileChooser =
        std::make_unique<juce::FileChooser> (juce::translate ("Load a saved state"), getLastFile(), juce::String());

    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [this] (const juce::FileChooser& chooser)
                              {
                                  if (chooser.getResult() != juce::File())
                                      loadStateFromFile (chooser.getResult());
                              });
}

void CustomStandalonePluginHolder::saveStateToFile (const juce::File& file)
{
    if (processor == nullptr)
        return;

    // Remembered before the write, so the next dialog starts here even if this save fails.
    setLastFile (file);

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    if (UserFileWriter::replaceWithData (file, data.getData(), data.getSize()).failed())
        showErrorBox ("Error whilst saving", "Couldn't write to the specified file!");
}

void CustomStandalonePluginHolder::loadStateFromFile (const juce::File& file)
{
    if (processor == nullptr)
        return;

    // As with saving, the choice is remembered whatever comes of the read.
    setLastFile (file);

    juce::MemoryBlock data;

    // The state is applied without audioLock: the processor accepts a restore while it runs.
    if (file.existsAsFile() && file.loadFileAsData (data))
        processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
    else
        showErrorBox ("Error whilst loading", "Couldn't read from the specified file!");
}

void CustomStandalonePluginHolder::showErrorBox (const juce::String& title, const juce::String& message)
{
    // The box stays owned here, so the next one replaces it and the holder's destruction closes it.
    errorBox = std::make_unique<juce::AlertWindow> (juce::translate (title), juce::translate (message),
                                                    juce::MessageBoxIconType::WarningIcon);
    errorBox->addButton (juce::translate ("OK"), 1, juce::KeyPress (juce::KeyPress::returnKey));

    // OK or Escape ends the modal state; the box is then deleted from a posted call, never inside
    // its own callback. A box that is gone by then (replaced, or closed with the holder) is left
    // alone, and while it lives the holder that owns it does too.
    juce::Component::SafePointer<juce::AlertWindow> box (errorBox.get());
    // The final false leaves deletion to errorBox; with true the modal manager would also delete a
    // box that the unique_ptr owns.
    errorBox->enterModalState (true,
                               juce::ModalCallbackFunction::create (
                                   [this, box] (int)
                                   {
                                       postToMessageThread (box,
                                                            [this] (juce::AlertWindow& shown)
                                                            {
                                                                if (errorBox.get() == &shown)
                                                                    errorBox.reset();
                                                            });
                                   }),
                               false);
}

void CustomStandalonePluginHolder::openAudioSettingsDialog()
{
    // The default layout sets the most channels the user can enable in the selector; a missing bus
    // gives 0.
    const auto maxInputs = processor != nullptr && processor->getBus (true, 0) != nullptr
                               ? processor->getBus (true, 0)->getDefaultLayout().size()
                               : 0;
    const auto maxOutputs = processor != nullptr && processor->getBus (false, 0) != nullptr
                                ? processor->getBus (false, 0)->getDefaultLayout().size()
                                : 0;

    auto content = std::make_unique<SettingsComponent> (*this, maxInputs, maxOutputs);
    content->setSize (SETTINGS_WIDTH_PX, SETTINGS_HEIGHT_PX);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = juce::translate ("Audio/MIDI Settings");
    options.dialogBackgroundColour = content->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    // The dialog takes ownership and content is null from here on, so its size and colour are
    // dealt with above. The component keeps a reference to this holder, which has to outlive the
    // window.
    options.content.setOwned (content.release());
    options.launchAsync();
}

//==============================================================================
CustomStandalonePluginHolder::SettingsComponent::SettingsComponent (CustomStandalonePluginHolder& holder,
                                                                    int maxInputChannels, int maxOutputChannels)
    : owner (holder)
    , deviceSelector (holder.deviceManager, 0, maxInputChannels, 0, maxOutputChannels, true,
                      holder.processor != nullptr && holder.processor->producesMidi(), true, false)
    , feedbackLabel ("Feedback Loop:", "Feedback Loop:")
    , muteToggle ("Mute audio input")
{
    // An opaque component promises to cover its whole area, which paint does with fillAll.
    setOpaque (true);
    addAndMakeVisible (deviceSelector);

    if (owner.feedbackLoopPossible)
    {
        muteToggle.setClickingTogglesState (true);
        // The toggle shares the holder's value instead of copying it, so it shows the restored
        // mute and a click reaches the callback through valueChanged.
        muteToggle.getToggleStateValue().referTo (owner.shouldMuteInput);
        addAndMakeVisible (muteToggle);
        addAndMakeVisible (feedbackLabel);
        // The attached label sits to the left of the toggle and follows it, so resized does not
        // place it.
        feedbackLabel.attachToComponent (&muteToggle, true);
    }
}

void CustomStandalonePluginHolder::SettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void CustomStandalonePluginHolder::SettingsComponent::resized()
{
    auto bounds = getLocalBounds();

    if (owner.feedbackLoopPossible)
    {
        const auto itemHeight = deviceSelector.getItemHeight();
        // At a width of 500 the toggle starts at 175 and is 300 wide, which leaves room for the
        // label on its left. With an item height of 24 it spans 12 to 36, and the strips of 24 and
        // 12 removed below make the selector start at 36.
        muteToggle.setBounds (
            static_cast<int> (MUTE_TOGGLE_X_PROPORTION * static_cast<float> (bounds.getWidth())), itemHeight / 2,
            static_cast<int> (MUTE_TOGGLE_WIDTH_PROPORTION * static_cast<float> (bounds.getWidth())), itemHeight);
        bounds.removeFromTop (itemHeight);
        bounds.removeFromTop (std::min (itemHeight / 2, bounds.getHeight()));
    }

    deviceSelector.setBounds (bounds);
}
