#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the spectrogram container puts the view-control panel with its five rows, the gear, the
    settings card, its close button and the card's eleven labelled drop-downs. */
struct SpectrogramContainerLayout
{
    static constexpr int NUM_ITEMS = 11;
    static constexpr int NUM_ROWS = 5;
    /** The item whose drop-down leaves room for the close button. */
    static constexpr size_t AVERAGE_ITEM = 2;

    juce::Rectangle<int> view;
    /** The container is large enough (360 × 260 or more) for the view-control panel. */
    bool viewControlsAllowed = false;
    /** Empty when not allowed. */
    juce::Rectangle<int> viewControlPanel;
    /** Yaw, pitch, roll, view depth, perspective, inside the panel. */
    std::array<juce::Rectangle<int>, NUM_ROWS> viewControlRows;

    juce::Rectangle<int> gear;
    /** The card (empty when the overlay is not enabled); its three layers share these bounds. */
    juce::Rectangle<int> card;
    juce::Rectangle<int> close;
    std::array<juce::Rectangle<int>, NUM_ITEMS> labels;
    std::array<juce::Rectangle<int>, NUM_ITEMS> dropDowns;

    static SpectrogramContainerLayout compute (int width, int height, bool overlayEnabled);

    /** A view-control row: name at the top left, value readout at the top right, the slider below. */
    struct Row
    {
        juce::Rectangle<int> name, value, slider;
    };

    /** The parts of a row of `width` × `height` whose readout text is `valueTextWidth` wide. */
    static Row computeRow (int width, int height, float valueTextWidth);
};
