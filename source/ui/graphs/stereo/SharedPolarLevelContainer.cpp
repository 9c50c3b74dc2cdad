#include "ui/graphs/stereo/SharedPolarLevelContainer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/StereoContainerLayout.h"
#include "ui/widgets/AppFont.h"

namespace
{
constexpr int TICK_MS = 33;
}

SharedPolarLevelContainer::SharedPolarLevelContainer (juce::AudioProcessorValueTreeState& state, bool)
    : parameters (state)
{
    juce::ignoreUnused (parameters);

    for (auto* child :
         std::initializer_list<juce::Component*> { &view, &correlationDisplay, &balanceDisplay, &titleLabel })
        addAndMakeVisible (child);

    titleLabel.setFont (AppFont::plain (15.0f));
    titleLabel.setText ("Polar Level", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);

    startTimer (TICK_MS);
}

SharedPolarLevelContainer::~SharedPolarLevelContainer()
{
    stopTimer();
}

void SharedPolarLevelContainer::visibilityChanged()
{
    if (isVisible())
        startTimer (TICK_MS);
    else
        stopTimer();
}

void SharedPolarLevelContainer::resized()
{
    const auto layout = StereoContainerLayout::forHalfDiscView (getWidth(), getHeight());
    titleLabel.setBounds (layout.title);
    view.setBounds (layout.view);
    correlationDisplay.setBounds (layout.correlation);
    balanceDisplay.setBounds (layout.balance);
}

void SharedPolarLevelContainer::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    repaint();
}

void SharedPolarLevelContainer::timerCallback()
{
    correlationDisplay.step();
    balanceDisplay.step();
    repaint();
}
