#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The skin of the navigation rail's overflow menu: a rounded dark menu with a purple-to-pink
    border, upper-case 14-pixel bold items on rounded plates, a two-tone separator, a drawn check
    mark and a filled submenu triangle. One process-wide instance (getShared). Message thread
    only. */
class VeskPopupMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VeskPopupMenuLookAndFeel();
    ~VeskPopupMenuLookAndFeel() override;

    /** The one instance, built on the first call. */
    static VeskPopupMenuLookAndFeel& getShared();

    /** The menu's rounded background with its gradient border. */
    static void drawRoundedPopupMenuBackground (juce::Graphics& g, int width, int height);

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                             const juce::PopupMenu::Options& options) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeskPopupMenuLookAndFeel)
};
