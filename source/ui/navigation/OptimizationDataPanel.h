#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class OptimizationPanel;
class TargetRegistry;
class DrawerCloseButton;
class VESKLimiterAudioProcessor;

/** The performance data drawer: a title and a close button above the hosted OptimizationPanel.
    Message thread (prepareToShow and localeChanged re-post themselves from elsewhere). */
class OptimizationDataPanel : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    static constexpr int MARGIN = 12;
    static constexpr int HEADER_HEIGHT = 34;

    OptimizationDataPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor);
    ~OptimizationDataPanel() override;

    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** Refreshes the hosted panel at once, so the drawer shows current values from its first
        frame. */
    void prepareToShow();

    /** Registers the drawer's demo targets (only when the editor holds a registry). */
    void registerDemoTargets (TargetRegistry& registry);

    /** Called by the close button; the editor hides the drawer. */
    std::function<void()> onClose;

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    DrawerCloseButton* getCloseButton() const noexcept { return closeButton.get(); }
    OptimizationPanel* getPanel() const noexcept { return panel.get(); }

private:
    juce::AudioProcessorValueTreeState& parameters;
    juce::Label titleLabel;
    std::unique_ptr<DrawerCloseButton> closeButton;
    std::unique_ptr<OptimizationPanel> panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationDataPanel)
};
