/*
 * Builds one waveform view, points it at a ring and a consumer mode, and binds its controls to
 * whichever parameters the state has. After that the container only sizes the view, passes on the
 * card it stands on, and repaints on its timer. Both constructors end in the one that takes a
 * ring.
 */
#include "ui/graphs/stereo/SharedWaveformContainer.h"

#include "processor/VESKLimiterAudioProcessor.h"

namespace
{
constexpr int WAVEFORM_REPAINT_MS = 16;
}

SharedWaveformContainer::SharedWaveformContainer (juce::AudioProcessorValueTreeState& state,
                                                  VESKLimiterAudioProcessor& processor, bool flag,
                                                  WaveformComponent::ConsumerMode mode)
    : SharedWaveformContainer (state, processor.waveformRing, flag, mode)
{
}

SharedWaveformContainer::SharedWaveformContainer (juce::AudioProcessorValueTreeState& state, WaveformRing& ring, bool,
                                                  WaveformComponent::ConsumerMode mode)
    : parameters (state)
{
    waveformView = std::make_unique<WaveformComponent>();
    auto& view = *waveformView;
    view.setConsumerMode (mode);
    view.setRingSource (&ring);
    view.setParameterState (&state);

    // A parameter the state lacks gives a null attachment, and its button stays unbound.
    const auto bind = [&state] (const char* id, juce::Button& button) {
        return state.getParameter (id) != nullptr ? std::make_unique<SafeButtonAttachment> (state, id, button)
                                                  : nullptr;
    };

    view.inputAttachment = bind ("waveformInputRaw", view.inputButton);
    view.outputAttachment = bind ("waveformOutput", view.outputButton);
    view.gainReductionAttachment = bind ("waveformGainReduction", view.gainReductionButton);
    view.powerAttachment = bind ("waveformON", view.powerButton);

    // The dB floor follows the parameter's value (or the slider's, without one).
    if (auto* range = dynamic_cast<juce::AudioParameterFloat*> (state.getParameter ("waveform_y_range")))
    {
        view.rangeAttachment = std::make_unique<SafeSliderAttachment> (*range, view.rangeSlider, state.undoManager);
        view.getModel().setYRange (range->get());
    }
    else
    {
        view.getModel().setYRange ((float) view.rangeSlider.getValue());
    }

    view.repaint();
    view.localeChanged();
    addAndMakeVisible (view);
    // Starts whatever the visibility is now; visibilityChanged() takes over at the next change.
    startTimer (WAVEFORM_REPAINT_MS);
}

// The timer stops first, so no tick arrives while the view is being destroyed.
SharedWaveformContainer::~SharedWaveformContainer()
{
    stopTimer();
    waveformView.reset();
}

void SharedWaveformContainer::visibilityChanged()
{
    // isVisible() is the component's own flag: hiding only a parent leaves the timer running.
    if (isVisible())
        startTimer (WAVEFORM_REPAINT_MS);
    else
        stopTimer();
}

void SharedWaveformContainer::parentHierarchyChanged()
{
    waveformView->getBorrowedCard().followParentCardOf (*this);
}

void SharedWaveformContainer::resized()
{
    waveformView->setBounds (getLocalBounds());
}

void SharedWaveformContainer::timerCallback()
{
    repaint();
}
