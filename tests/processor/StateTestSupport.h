#pragma once

#include "processor/ProcessorTestSupport.h"
#include "processor/StateBlob.h"
#include "processor/TextClipboard.h"

#include <functional>
#include <thread>

namespace TessaryTest
{
/** Keeps what the processor puts on the clipboard. */
class FakeTextClipboard final : public TextClipboard
{
public:
    explicit FakeTextClipboard (juce::StringArray& copiesToFill)
        : copies (copiesToFill)
    {
    }
    void copyText (const juce::String& text) override { copies.add (text); }

private:
    juce::StringArray& copies;
};

/** Counts what the processor tells its host. */
class HostRecorder final : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changedParameterIndices.add (index);
        lastValues.set (index, value);
    }

    void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
        {
            ++latencyChanges;
            lastLatency = processor->getLatencySamples();
        }
    }

    juce::Array<int> changedParameterIndices;
    juce::HashMap<int, float> lastValues;
    int latencyChanges = 0;
    int lastLatency = -1;
};

/** The saved state of a processor. */
inline juce::MemoryBlock saveState (VESKLimiterAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

inline void restoreState (VESKLimiterAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

/** The XML inside a blob of the current form (JUCE's own reader). */
inline std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& blob)
{
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

/** A binary-XML blob around an element (JUCE's own writer). */
inline juce::MemoryBlock blobOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (xml, blob);
    return blob;
}

/** A processor's saved state, changed by an edit of its XML before it is written again. */
inline juce::MemoryBlock editedState (VESKLimiterAudioProcessor& processor,
                                      const std::function<void (juce::XmlElement&)>& edit)
{
    auto xml = xmlOf (saveState (processor));
    edit (*xml);
    return blobOf (*xml);
}

/** The main tree's element inside a saved state's XML. */
inline juce::XmlElement& mainElementOf (juce::XmlElement& stateXml)
{
    auto* main = stateXml.getChildByName ("Parameters");
    jassert (main != nullptr);
    return *main;
}

/** The PARAM element of a parameter inside a tree's XML. */
inline juce::XmlElement* paramElement (juce::XmlElement& treeXml, const juce::String& id)
{
    return treeXml.getChildByAttribute ("id", id);
}

/** Runs a call on a thread of its own and waits for it. */
inline void runOnOtherThread (const std::function<void()>& call)
{
    std::thread worker (call);
    worker.join();
}

/** The current index of a main-tree choice parameter. */
inline int choiceIndex (VESKLimiterAudioProcessor& processor, const juce::String& id)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter (id));
    return choice != nullptr ? choice->getIndex() : -1;
}

/** The real value of a parameter of either tree. */
inline float parameterValue (VESKLimiterAudioProcessor& processor, const juce::String& id)
{
    if (auto* value = processor.parameters.getRawParameterValue (id))
        return value->load();
    return processor.crossfeedState->getRawParameterValue (id)->load();
}
} // namespace TessaryTest
