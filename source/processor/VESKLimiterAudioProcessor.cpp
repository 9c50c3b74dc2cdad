#include "processor/VESKLimiterAudioProcessor.h"

VESKLimiterAudioProcessor::VESKLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

VESKLimiterAudioProcessor::~VESKLimiterAudioProcessor() = default;

void VESKLimiterAudioProcessor::prepareToPlay (double, int) {}
void VESKLimiterAudioProcessor::releaseResources() {}

bool VESKLimiterAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void VESKLimiterAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

juce::AudioProcessorEditor* VESKLimiterAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool VESKLimiterAudioProcessor::hasEditor() const { return true; }
const juce::String VESKLimiterAudioProcessor::getName() const { return JucePlugin_Name; }
bool VESKLimiterAudioProcessor::acceptsMidi() const { return false; }
bool VESKLimiterAudioProcessor::producesMidi() const { return false; }
bool VESKLimiterAudioProcessor::isMidiEffect() const { return false; }
double VESKLimiterAudioProcessor::getTailLengthSeconds() const { return 0.0; }
int VESKLimiterAudioProcessor::getNumPrograms() { return 1; }
int VESKLimiterAudioProcessor::getCurrentProgram() { return 0; }
void VESKLimiterAudioProcessor::setCurrentProgram (int) {}
const juce::String VESKLimiterAudioProcessor::getProgramName (int) { return {}; }
void VESKLimiterAudioProcessor::changeProgramName (int, const juce::String&) {}
void VESKLimiterAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void VESKLimiterAudioProcessor::setStateInformation (const void*, int) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VESKLimiterAudioProcessor();
}
