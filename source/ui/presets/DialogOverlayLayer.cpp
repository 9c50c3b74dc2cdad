/*
 * Turns mouse handling on and off by whether the layer has children, and centres them again
 * through DialogCard whenever its size changes.
 */
#include "ui/presets/DialogOverlayLayer.h"

#include "ui/presets/DialogCard.h"

DialogOverlayLayer::DialogOverlayLayer()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

DialogOverlayLayer::~DialogOverlayLayer() = default;

void DialogOverlayLayer::childrenChanged()
{
    const auto hosting = getNumChildComponents() > 0;
    setInterceptsMouseClicks (hosting, hosting);
}

void DialogOverlayLayer::resized()
{
    for (auto* child : getChildren())
        DialogCard::centreInParent (*child, getWidth(), getHeight());
}

bool DialogOverlayLayer::hitTest (int x, int y)
{
    // The callback is asked only while a card is present, and a true answer makes this point miss.
    return getNumChildComponents() > 0 && ! (letsClickThrough != nullptr && letsClickThrough ({ x, y }));
}
