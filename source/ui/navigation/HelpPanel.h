#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/navigation/TooltipTextTarget.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VESKLimiterAudioProcessor;

/**
    The editor's hover-help strip: a title on the left and a read-only text area that shows the
    tooltip of the control under the pointer, or a default message asking the user to hover over a
    parameter. It never looks for tooltips itself; the editor's relay pushes them. Both texts follow
    the "current_language" parameter. The owner decides visibility and bounds. Message thread only.
*/
class HelpPanel : public RoundedPanelBase,
                  public Theme::ThemeRefreshable,
                  public LocaleListener,
                  public TooltipTextTarget
{
public:
    static constexpr int TITLE_COLUMN_WIDTH = 80;

    HelpPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor);
    ~HelpPanel() override;

    void resized() override;
    void paintContent (juce::Graphics& g) override;
    void localeChanged() override;
    void refreshThemeColours() override;

    /** Shows a non-empty tooltip text in the primary text colour. */
    void showTooltipText (const juce::String& text) override;

    /** Shows the default message of the current language. */
    void clearTooltip() override;

    void applyThemeColours();
    void refreshLookAndFeelColours();

    /** The title of the current language. */
    juce::String getTitleText() const;

    juce::TextEditor& getTextArea() noexcept { return helpText; }
    AppDesLookAndFeel& getHelpLookAndFeel() noexcept { return helpLookAndFeel; }

private:
    void showDefaultMessage();
    void applyTextColour();

    juce::AudioProcessorValueTreeState& parameters;
    VESKLimiterAudioProcessor& processor;
    AppDesLookAndFeel helpLookAndFeel;
    juce::TextEditor helpText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpPanel)
};
