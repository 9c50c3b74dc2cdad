#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    How the standalone application's audio settings draw JUCE's device selector, in the editor's
    drawer card and in the separate dialog alike: pill combo boxes with a chevron, upper-case popup
    items, labels and items in the product's typeface, and group outlines with a gradient. The two
    places differ only in the sizes of Metrics and in the few colours each sets on top of
    applySelectorColours.
*/
class AudioSelectorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    struct Metrics
    {
        /** Height of the popup items, combo box texts (bold) and labels (plain). */
        float itemFontHeight;
        /** The chevron's right end, this far from the combo box's right edge. */
        float chevronRightInset;
        /** Half the chevron's width. */
        float chevronHalfWidth;
        /** Height of a group's title. */
        float groupTextHeight;
        /** Top of a group's outline; the outline ends 3 px above the group's bottom. */
        float groupOutlineTop;
    };

    explicit AudioSelectorLookAndFeel (Metrics sizes)
        : metrics (sizes)
    {
    }

    /** The colours both forms share, from the live palette; popup menus get the background alpha. */
    void applySelectorColours (juce::uint8 popupBackgroundAlpha);

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getLabelFont (juce::Label&) override;
    void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text,
                                    const juce::Justification&, juce::GroupComponent&) override;

    const Metrics& getMetrics() const noexcept { return metrics; }

private:
    const Metrics metrics;
};
