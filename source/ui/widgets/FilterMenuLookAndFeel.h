#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The skin of the preset browser's category filter menu: the overflow menu's geometry in the
    browser's popup colours, which stay dark in every theme (so does its light text). The preset
    panel keeps its one instance. Message thread only. */
class FilterMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    FilterMenuLookAndFeel();
    ~FilterMenuLookAndFeel() override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterMenuLookAndFeel)
};
