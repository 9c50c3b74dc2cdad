/*
 * Stretches the borrowed navigation panel over the whole frame on each layout, hides the
 * window-button panel again, and passes theme changes on to the navigation panel.
 */
#include "ui/navigation/NavigationMasterPanel.h"

#include "ui/navigation/NavigationPanel.h"

namespace
{
constexpr float FRAME_BORDER_WIDTH = 1.4f;
}

NavigationMasterPanel::NavigationMasterPanel (NavigationPanel* navigation, juce::Component* windowButtons)
    : navigationPanel (navigation)
    , windowButtonPanel (windowButtons)
{
    borderWidth = FRAME_BORDER_WIDTH;
    backingEnabled = true;

    if (navigationPanel != nullptr)
        addAndMakeVisible (*navigationPanel);
}

void NavigationMasterPanel::resized()
{
    if (navigationPanel != nullptr)
    {
        navigationPanel->setBounds (0, 0, juce::jmax (0, getWidth()), getHeight());
        navigationPanel->setVisible (true);
    }

    if (windowButtonPanel != nullptr)
        windowButtonPanel->setVisible (false);
}

void NavigationMasterPanel::refreshThemeColours()
{
    // Told directly, because repaint() alone would redraw the panel without calling its
    // refreshThemeColours().
    if (navigationPanel != nullptr)
        navigationPanel->refreshThemeColours();

    repaint();
}
