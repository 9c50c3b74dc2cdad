/*
 * Drives a view and two readouts from one timer: a tick advances both readouts' smoothing, then
 * requests the repaints that show it. The constructor only stores the reference to the view, so a
 * derived class has to call addChildren once that view is built. Hiding the container stops the
 * timer and with it the smoothing.
 */
#include "ui/graphs/stereo/StereoReadoutContainer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/BorrowedCard.h"

StereoReadoutContainer::StereoReadoutContainer (juce::Component& view, const juce::String& title, int tickMsToUse,
                                                LayoutFunction layout)
    : viewComponent (view)
    , tickMs (tickMsToUse)
    , layoutFunction (layout)
{
    titleLabel.setFont (AppFont::plain (15.0f));
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);

    startTimer (tickMs);
}

StereoReadoutContainer::~StereoReadoutContainer()
{
    stopTimer();
}

void StereoReadoutContainer::addChildren (BorrowedCard& viewBorrowedCard)
{
    viewCard = &viewBorrowedCard;

    for (auto* child :
         std::initializer_list<juce::Component*> { &viewComponent, &correlationDisplay, &balanceDisplay, &titleLabel })
        addAndMakeVisible (child);
}

void StereoReadoutContainer::visibilityChanged()
{
    if (isVisible())
        startTimer (tickMs);
    else
        stopTimer();
}

void StereoReadoutContainer::parentHierarchyChanged()
{
    // The card is null until addChildren has run; a hierarchy change before that is ignored.
    if (viewCard != nullptr)
        viewCard->followParentCardOf (*this);
}

void StereoReadoutContainer::resized()
{
    const auto layout = layoutFunction (getWidth(), getHeight());
    titleLabel.setBounds (layout.title);
    viewComponent.setBounds (layout.view);
    correlationDisplay.setBounds (layout.correlation);
    balanceDisplay.setBounds (layout.balance);
}

void StereoReadoutContainer::refreshThemeColours()
{
    // The label keeps its own copy of the colour, so a new palette has to be written into it
    // again.
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    repaint();
}

void StereoReadoutContainer::timerCallback()
{
    // Both steps come before the repaints, so the dots are taken from this tick's values and not
    // the previous one's.
    correlationDisplay.step();
    balanceDisplay.step();
    repaintLiveParts();
}

void StereoReadoutContainer::repaintLiveParts()
{
    viewComponent.repaint();
    repaintReadouts();
}

void StereoReadoutContainer::repaintReadouts()
{
    correlationDisplay.repaintShownValue();
    balanceDisplay.repaintShownValue();
}
