#pragma once

#include "ui/widgets/ToggleIconButtonComponent.h"

/** The close button of every right-hand drawer: one size and one drawing (a thin ring with a
    cross, tinted by the theme), so that the cross stays put from one drawer to the next. It does
    not toggle; owners set its tooltip and what a click does, and place it with placeAtEndOf.
    Message thread only. */
class DrawerCloseButton final : public ToggleIconButtonComponent
{
public:
    /** The button's side. */
    static constexpr int SIZE_PX = 30;

    DrawerCloseButton();

    /** The button's bounds at the right end of a header row: SIZE_PX square (narrower only when
        the row is), centred on the row's height. */
    static juce::Rectangle<int> placeAtEndOf (juce::Rectangle<int> headerRow) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawerCloseButton)
};
