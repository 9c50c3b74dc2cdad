#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The transparent layer over the preset browser on which its cards appear. It lets the mouse
    through while it is empty and swallows every click outside a card while it hosts one (except
    where its owner lets one through), and it keeps its cards centred (shrinking them to fit, never
    growing them back). It owns no card. */
class DialogOverlayLayer : public juce::Component
{
public:
    DialogOverlayLayer();
    ~DialogOverlayLayer() override;

    void paint (juce::Graphics&) override {}
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void childrenChanged() override;

    /** Hit while it hosts a card. Decided from the children themselves, because a layer that is
        not showing hears of no removal. */
    bool hitTest (int x, int y) override;
    void resized() override;

    /** Where the layer lets a click through to what lies below although it hosts a card (layer
        coordinates; empty: nowhere). The browser lets its gear through while the settings card is
        the only card, so that the gear that opened the card also closes it. */
    std::function<bool (juce::Point<int>)> letsClickThrough;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogOverlayLayer)
};
