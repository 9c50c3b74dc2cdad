#include "ui/graphs/stereo/SharedVectorscopeContainer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/StereoContainerLayout.h"
#include "ui/widgets/AppFont.h"

namespace
{
constexpr int TICK_MS = 33;
}

SharedVectorscopeContainer::SharedVectorscopeContainer (juce::AudioProcessorValueTreeState& state, bool)
    : parameters (state)
{
    juce::ignoreUnused (parameters);

    for (auto* child :
         std::initializer_list<juce::Component*> { &view, &correlationDisplay, &balanceDisplay, &titleLabel })
        addAndMakeVisible (child);

    titleLabel.setFont (AppFont::plain (15.0f));
    titleLabel.setText ("Lissajous", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);

    startTimer (TICK_MS);
}

SharedVectorscopeContainer::~SharedVectorscopeContainer()
{
    stopTimer();
}

void SharedVectorscopeContainer::visibilityChanged()
{
    if (isVisible())
        startTimer (TICK_MS);
    else
        stopTimer();
}

void SharedVectorscopeContainer::resized()
{
    const auto layout = StereoContainerLayout::forSquareView (getWidth(), getHeight());
    titleLabel.setBounds (layout.title);
    view.setBounds (layout.view);
    correlationDisplay.setBounds (layout.correlation);
    balanceDisplay.setBounds (layout.balance);
}

void SharedVectorscopeContainer::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    repaint();
}

void SharedVectorscopeContainer::timerCallback()
{
    correlationDisplay.step();
    balanceDisplay.step();
    repaint();
}
