/*
 * Wraps a graph panel in a rounded card, passing size and theme changes on to it.
 */
#include "ui/graphs/GraphInspectorPanel.h"

namespace
{
constexpr float INSPECTOR_CARD_CORNER = 15.0f;
constexpr float INSPECTOR_CARD_BORDER = 1.4f;
constexpr int PANEL_INSET_PX = 5;
} // namespace

GraphInspectorPanel::GraphInspectorPanel (std::unique_ptr<GraphPanel> panelToHold)
    : panel (std::move (panelToHold))
{
    cornerRadius = INSPECTOR_CARD_CORNER;
    setBorderWidth (INSPECTOR_CARD_BORDER);
    // Dereferenced at once, so the caller must hand over a non-null panel.
    addAndMakeVisible (*panel);
    setVisible (false);
}

GraphInspectorPanel::~GraphInspectorPanel() = default;

void GraphInspectorPanel::resized()
{
    // A 200 by 100 card leaves 190 by 90; below 10 px the size clamps to 0.
    panel->setBounds (PANEL_INSET_PX, PANEL_INSET_PX, juce::jmax (getWidth() - 2 * PANEL_INSET_PX, 0),
                      juce::jmax (getHeight() - 2 * PANEL_INSET_PX, 0));
}

void GraphInspectorPanel::refreshThemeColours()
{
    panel->refreshThemeColours();
    repaint();
}
