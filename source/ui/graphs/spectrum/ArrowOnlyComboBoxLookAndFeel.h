#pragma once

#include "ui/widgets/AppLookAndFeelBase.h"

/**
    The skin of the spectrum views' small range pickers: the closed box is an outlined pill with a
    chevron and no text; the popup is a plain list on the pill popup colours. Colours are read from
    the palette as it draws.
*/
class ArrowOnlyComboBoxLookAndFeel : public AppLookAndFeelBase
{
public:
    ArrowOnlyComboBoxLookAndFeel() = default;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;

    /** The pill of a box of `width` × `height`: reduced by 1.2 on every side and 2 more at the top
        and bottom. */
    static juce::Rectangle<float> pillArea (int width, int height) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowOnlyComboBoxLookAndFeel)
};
