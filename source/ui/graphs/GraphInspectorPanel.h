#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <memory>

/** The card of the editor's right column that holds the split-mode graph panel. It starts hidden;
    the editor shows it with the column. Message thread only. */
class GraphInspectorPanel : public RoundedPanelBase, public Theme::ThemeRefreshable
{
public:
    /** Takes the panel and shows it inside the card. */
    explicit GraphInspectorPanel (std::unique_ptr<GraphPanel> panelToHold);
    ~GraphInspectorPanel() override;

    GraphPanel& getPanel() const noexcept { return *panel; }

    void resized() override;
    void refreshThemeColours() override;

private:
    std::unique_ptr<GraphPanel> panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphInspectorPanel)
};
