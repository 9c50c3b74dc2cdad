#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The CONFIRM / CANCEL card of a resave: the caller's message, a title read on every paint, and
    one answer posted after the card has left the screen. */
class CustomPresetResaveDialog : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    static constexpr int WIDTH = 520;
    static constexpr int HEIGHT = 240;

    explicit CustomPresetResaveDialog (const juce::String& message);
    ~CustomPresetResaveDialog() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void onConfirm();
    void onCancel();

    const juce::String message;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;
    std::function<void()> confirmCallback;
    std::function<void()> cancelCallback;

private:
    void deliver (std::function<void()>& chosen);

    PresetDialogPillButtonLookAndFeel pillLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPresetResaveDialog)
};
