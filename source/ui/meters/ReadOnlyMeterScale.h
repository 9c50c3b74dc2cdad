#pragma once

#include "ui/meters/HorizontalLineSliderLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Turns a meter section without a parameter (the gain-reduction section of either meter panel)
    into a read-only tick scale: a slider of its own, laid out like a gain slider but drawn without
    a thumb and deaf to the mouse, and no value box. */
template <typename Section>
void showReadOnlyMeterScale (Section& section)
{
    section.showsExternalSlider = true;

    if (section.slider == nullptr)
    {
        section.slider = std::make_unique<juce::Slider>();
        section.setupSlider();
        section.addAndMakeVisible (*section.slider);
    }

    auto& slider = *section.slider;
    slider.getProperties().set (HorizontalLineSliderLookAndFeel::HIDE_THUMB_PROPERTY, true);
    slider.setVisible (true);
    slider.setEnabled (true);
    slider.setInterceptsMouseClicks (false, false);
    slider.setAlpha (1.0f);
    section.valueLabel.setVisible (false);
    section.resized();
    section.repaint();
}
