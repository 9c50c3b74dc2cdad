#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/graphs/stereo/PolarityLineDisplay.h"
#include "ui/graphs/stereo/StereoBalanceDisplay.h"
#include "ui/graphs/stereo/StereoContainerLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

class BorrowedCard;

/**
    What the stereo containers share: a title above their view, the correlation readout right of
    it and the balance readout below, and a timer that runs the readouts' smoothing and repaints
    while the container is visible. A container names its view, title, tick and layout; the host
    feeds the view and both readouts. Message thread only.
*/
class StereoReadoutContainer : public juce::Component, protected SharedTimer, public Theme::ThemeRefreshable
{
public:
    /** Where the children go for a size. */
    using LayoutFunction = StereoContainerLayout (*) (int width, int height) noexcept;

    ~StereoReadoutContainer() override;

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void refreshThemeColours() override;

    SharedMetering::PolarityLineDisplay correlationDisplay;
    SharedMetering::StereoBalanceDisplay balanceDisplay;
    juce::Label titleLabel;

protected:
    /** Starts the timer; the view, which a derived container owns, is not touched before
        addChildren. */
    StereoReadoutContainer (juce::Component& view, const juce::String& title, int tickMs, LayoutFunction layout);

    /** Adds the view, the readouts and the title, in that order, and has the view borrow the
        picture of the card the container stands on (the derived container's constructor calls it
        once its view exists). */
    void addChildren (BorrowedCard& viewBorrowedCard);

    /** Steps the readouts' smoothing and repaints. */
    void timerCallback() override;

    /** Repaints what a tick can change: the view, and where each readout's shown value moved its
        dot. The container draws nothing itself and its title stays as it is. */
    void repaintLiveParts();

    /** The same for a view that repaints what its own ticks change: the readouts alone. */
    void repaintReadouts();

private:
    juce::Component& viewComponent;
    BorrowedCard* viewCard = nullptr;
    const int tickMs;
    const LayoutFunction layoutFunction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoReadoutContainer)
};
