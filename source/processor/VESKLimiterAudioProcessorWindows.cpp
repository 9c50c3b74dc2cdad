#include "processor/VESKLimiterAudioProcessor.h"

#include "ui/graphs/windows/FFTWindow.h"
#include "ui/graphs/windows/LoudnessMeterWindow.h"
#include "ui/graphs/windows/MeteringWindow.h"
#include "ui/graphs/windows/PolarLevelWindow.h"
#include "ui/graphs/windows/PolarSampleWindow.h"
#include "ui/graphs/windows/SpectrogramWindow.h"
#include "ui/graphs/windows/VectorscopeWindow.h"
#include "ui/graphs/windows/WaveformWindow.h"

#include <cmath>

// The detached graph windows: the processor owns them, so they outlive the editor that opened them.
//
// Every open and close writes the window's button parameter, and while an editor exists that
// write reaches the window buttons synchronously, which open or close the same window again. The
// steps are ordered so that this re-entry is harmless: a window is stored before its parameter
// goes to 1, and its parameter goes to 0 before the window is taken out of its member, which is
// read again afterwards.

namespace
{
// A button parameter counts as on from here, and a write is skipped within this of the target.
constexpr float ON_THRESHOLD = 0.99f;
constexpr float CHANGE_TOLERANCE = 0.01f;
} // namespace

template <typename Window>
juce::TopLevelWindow* VESKLimiterAudioProcessor::openWindow (std::unique_ptr<Window>& slot,
                                                             void (VESKLimiterAudioProcessor::*close)())
{
    if (slot == nullptr)
    {
        slot = std::make_unique<Window> (*this, parameters);
        slot->windowStateCallback = [this] (const juce::String& id, bool visible) { applyWindowState (id, visible); };
        slot->closeCallback = [this, close] { (this->*close)(); };
    }

    slot->setVisible (true);
    slot->toFront (true);

    if (auto* parameter = parameters.getParameter (Window::BUTTON_PARAMETER_ID);
        parameter != nullptr && parameter->getValue() < ON_THRESHOLD)
        parameter->setValueNotifyingHost (1.0f);

    return slot.get();
}

template <typename Window>
void VESKLimiterAudioProcessor::closeWindow (std::unique_ptr<Window>& slot)
{
    if (slot == nullptr)
        return;

    if (auto* parameter = parameters.getParameter (Window::BUTTON_PARAMETER_ID);
        parameter != nullptr && parameter->getValue() > CHANGE_TOLERANCE)
        parameter->setValueNotifyingHost (0.0f);

    // The write above may already have closed the window through the window buttons.
    if (slot != nullptr)
        retireWindow (std::move (slot));
}

void VESKLimiterAudioProcessor::retireWindow (std::unique_ptr<VESKWindowing::VESKMeterWindow> window)
{
    if (window == nullptr || ! window->isReportingHidden())
        return; // deleted here

    // Closed from inside its own report of being hidden: it is deleted once that has returned.
    retiredWindows.push_back (std::move (window));
    juce::MessageManager::callAsync (
        [this, alive = aliveFlag]
        {
            if (alive->load (std::memory_order_acquire))
                deleteRetiredWindows();
        });
}

void VESKLimiterAudioProcessor::deleteRetiredWindows()
{
    auto doomed = std::move (retiredWindows);
    retiredWindows.clear();
    doomed.clear();
}

void VESKLimiterAudioProcessor::deleteAllWindows()
{
    loudnessMeterWindow.reset();
    meteringWindow.reset();
    waveformWindow.reset();
    spectrogramWindow.reset();
    fftWindow.reset();
    polarLevelWindow.reset();
    polarSampleWindow.reset();
    vectorscopeWindow.reset();
    deleteRetiredWindows();
}

void VESKLimiterAudioProcessor::applyWindowState (const juce::String& parameterId, bool visible)
{
    auto* parameter = parameters.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    const auto target = visible ? 1.0f : 0.0f;
    if (std::abs (parameter->getValue() - target) > CHANGE_TOLERANCE)
        parameter->setValueNotifyingHost (target);
}

//==============================================================================
juce::TopLevelWindow* VESKLimiterAudioProcessor::openVectorscopeWindow()
{
    return openWindow (vectorscopeWindow, &VESKLimiterAudioProcessor::closeVectorscopeWindow);
}

juce::TopLevelWindow* VESKLimiterAudioProcessor::openPolarSampleWindow()
{
    return openWindow (polarSampleWindow, &VESKLimiterAudioProcessor::closePolarSampleWindow);
}

juce::TopLevelWindow* VESKLimiterAudioProcessor::openPolarLevelWindow()
{
    return openWindow (polarLevelWindow, &VESKLimiterAudioProcessor::closePolarLevelWindow);
}

juce::TopLevelWindow* VESKLimiterAudioProcessor::openFFTWindow()
{
    return openWindow (fftWindow, &VESKLimiterAudioProcessor::closeFFTWindow);
}

juce::TopLevelWindow* VESKLimiterAudioProcessor::openSpectrogramWindow()
{
    return openWindow (spectrogramWindow, &VESKLimiterAudioProcessor::closeSpectrogramWindow);
}

juce::TopLevelWindow* VESKLimiterAudioProcessor::openWaveformWindow()
{
    return openWindow (waveformWindow, &VESKLimiterAudioProcessor::closeWaveformWindow);
}

juce::TopLevelWindow* VESKLimiterAudioProcessor::openMeteringWindow()
{
    return openWindow (meteringWindow, &VESKLimiterAudioProcessor::closeMeteringWindow);
}

juce::TopLevelWindow* VESKLimiterAudioProcessor::openLoudnessMeterWindow()
{
    return openWindow (loudnessMeterWindow, &VESKLimiterAudioProcessor::closeLoudnessMeterWindow);
}

void VESKLimiterAudioProcessor::closeVectorscopeWindow()
{
    closeWindow (vectorscopeWindow);
}

void VESKLimiterAudioProcessor::closePolarSampleWindow()
{
    closeWindow (polarSampleWindow);
}

void VESKLimiterAudioProcessor::closePolarLevelWindow()
{
    closeWindow (polarLevelWindow);
}

void VESKLimiterAudioProcessor::closeFFTWindow()
{
    closeWindow (fftWindow);
}

void VESKLimiterAudioProcessor::closeSpectrogramWindow()
{
    closeWindow (spectrogramWindow);
}

void VESKLimiterAudioProcessor::closeWaveformWindow()
{
    closeWindow (waveformWindow);
}

void VESKLimiterAudioProcessor::closeMeteringWindow()
{
    closeWindow (meteringWindow);
}

void VESKLimiterAudioProcessor::closeLoudnessMeterWindow()
{
    closeWindow (loudnessMeterWindow);
}
