#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the FFT container puts its gear, settings card, close button and the card's five rows
    (size, window, average, attack, release). */
struct FftContainerLayout
{
    static constexpr int NUM_ROWS = 5;

    juce::Rectangle<int> view;
    juce::Rectangle<int> gear;
    /** The card; its three layers share these bounds. */
    juce::Rectangle<int> card;
    juce::Rectangle<int> close;
    std::array<juce::Rectangle<int>, NUM_ROWS> captions;
    std::array<juce::Rectangle<int>, NUM_ROWS> dropDowns;

    static FftContainerLayout compute (int width, int height);
};
