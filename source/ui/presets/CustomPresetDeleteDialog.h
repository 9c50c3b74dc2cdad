#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The DELETE / CANCEL card of a preset deletion. Its title and message are read in the current
    language on every paint; each button takes the card off screen and posts its callback once. */
class CustomPresetDeleteDialog : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    static constexpr int WIDTH = 450;
    static constexpr int HEIGHT = 250;

    explicit CustomPresetDeleteDialog (const juce::String& presetName);
    ~CustomPresetDeleteDialog() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void onDelete();
    void onCancel();

    /** The message as painted: the confirmation text with the preset's name in place. */
    juce::String getMessage() const;

    const juce::String presetName;
    juce::TextButton deleteButton;
    juce::TextButton cancelButton;
    std::function<void()> deleteCallback;
    std::function<void()> cancelCallback;

private:
    void deliver (std::function<void()>& chosen);

    PresetDialogPillButtonLookAndFeel pillLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPresetDeleteDialog)
};
