#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

class NavigationPanel;

/**
    The plain rounded frame of the editor's left column. It owns nothing: it shows the editor's
    navigation panel as its only child, filling it, and keeps the editor's window-button panel
    hidden. Message thread only.
*/
class NavigationMasterPanel : public RoundedPanelBase, public Theme::ThemeRefreshable
{
public:
    /** Both may be null; the editor owns them and keeps them alive while this panel exists. */
    NavigationMasterPanel (NavigationPanel* navigationPanel, juce::Component* windowButtonPanel);

    void resized() override;
    void refreshThemeColours() override;

private:
    NavigationPanel* navigationPanel = nullptr;
    juce::Component* windowButtonPanel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationMasterPanel)
};
