#include "ui/graphs/stereo/SharedPolarSampleContainer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/StereoContainerLayout.h"
#include "ui/widgets/AppFont.h"

namespace
{
constexpr int TICK_MS = 16;
constexpr double MIN_REPAINT_SECONDS = 0.016;
} // namespace

SharedPolarSampleContainer::SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& state, bool)
{
    for (auto* child :
         std::initializer_list<juce::Component*> { &view, &correlationDisplay, &balanceDisplay, &titleLabel })
        addAndMakeVisible (child);

    startTimer (TICK_MS);

    // The 3D switch follows its parameter; a saved 3D state opens the view in 3D.
    if (auto* parameter = state.getParameter ("polar_sample_3d"))
    {
        view.threeDButton.setToggleState (parameter->convertFrom0to1 (parameter->getValue()) >= 0.5f,
                                          juce::dontSendNotification);
        view.threeDAttachment =
            std::make_unique<SafeButtonAttachment> (*parameter, view.threeDButton, state.undoManager);
        view.applyDisplayMode (view.threeDButton.getToggleState() ? 1 : 0);
    }

    if (auto* panel = view.getPerspectivePanel())
        panel->connectToParameters (state);

    titleLabel.setFont (AppFont::plain (15.0f));
    titleLabel.setText ("Polar Sample", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
}

SharedPolarSampleContainer::~SharedPolarSampleContainer()
{
    stopTimer();
}

void SharedPolarSampleContainer::visibilityChanged()
{
    if (isVisible())
        startTimer (TICK_MS);
    else
        stopTimer();
}

void SharedPolarSampleContainer::resized()
{
    const auto layout = StereoContainerLayout::forHalfDiscView (getWidth(), getHeight());
    titleLabel.setBounds (layout.title);
    view.setBounds (layout.view);
    correlationDisplay.setBounds (layout.correlation);
    balanceDisplay.setBounds (layout.balance);
}

void SharedPolarSampleContainer::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    repaint();
}

void SharedPolarSampleContainer::timerCallback()
{
    correlationDisplay.step();
    balanceDisplay.step();

    if (! isVisible())
        return;

    const auto now = juce::Time::currentTimeMillis();
    if ((double) (now - lastRepaintMs) * 0.001 < MIN_REPAINT_SECONDS)
        return;

    repaint();
    lastRepaintMs = juce::Time::currentTimeMillis();
}
