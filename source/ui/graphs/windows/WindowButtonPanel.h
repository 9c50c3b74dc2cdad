#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class AppDesLookAndFeel;
class ArrowButtonComponent;
class GraphButtonPopup;
class HorizontalButton;
class VESKLimiterAudioProcessor;

/**
    A compact card with a "GRAPHS" toggle and an arrow that show or hide the window-button popup
    next to it. The editor owns one for its whole life (its popup's bindings open and close the
    detached windows) and never puts it on screen. When it is destroyed with the editor it first
    writes every window's button parameter from whether that window is shown, so the next editor
    finds them in step. Message thread only.
*/
class WindowButtonPanel : public RoundedPanelBase,
                          public Theme::ThemeRefreshable,
                          public juce::Button::Listener,
                          public LocaleListener
{
public:
    /** The popup's size. */
    static constexpr int POPUP_WIDTH = 200;
    static constexpr int POPUP_HEIGHT = 238;
    /** The gap between the panel and the popup. */
    static constexpr int POPUP_GAP = 4;

    /** Where the children go for a size. */
    struct Layout
    {
        juce::Rectangle<int> graphsButton, arrowButton;
    };

    WindowButtonPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor);
    ~WindowButtonPanel() override;

    static Layout computeLayout (int width, int height) noexcept;

    /** Where the popup opens for the panel's bounds in the popup parent's coordinates and that
        parent's width: right of the panel, its bottom 4 px above the panel's top, pushed left (not
        past 0) where it would leave the parent, and not above 0. */
    static juce::Rectangle<int> computePopupBounds (juce::Rectangle<int> panelInParent, int parentWidth) noexcept;

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** What the editor does whenever it lays out: popup hidden, toggle off without notification,
        arrow closed. */
    void collapse();

    bool isExpanded() const noexcept { return expanded; }
    HorizontalButton& getGraphsButton() const noexcept { return *graphsButton; }
    ArrowButtonComponent& getArrowButton() const noexcept { return *arrowButton; }
    GraphButtonPopup& getPopup() const noexcept { return *graphButtonPopup; }

private:
    void pinArrow();

    std::unique_ptr<HorizontalButton> graphsButton;
    std::unique_ptr<ArrowButtonComponent> arrowButton;
    std::unique_ptr<GraphButtonPopup> graphButtonPopup;
    bool expanded = false;
    juce::AudioProcessorValueTreeState& parameters;
    VESKLimiterAudioProcessor& processor;
    std::unique_ptr<AppDesLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowButtonPanel)
};
