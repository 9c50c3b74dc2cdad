#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A two-button question card (the factory reset, an overwrite): the answer is a bool, delivered
    once through the message queue after the card has left the screen. Its texts are the caller's,
    so it does not follow language changes. */
class CustomConfirmDialog : public juce::Component, public Theme::ThemeRefreshable
{
public:
    static constexpr int WIDTH = 450;
    static constexpr int HEIGHT = 250;

    CustomConfirmDialog (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                         const juce::String& cancelText);
    ~CustomConfirmDialog() override;

    /** Builds the card, presents it on the parent and returns it; onResult is kept only when set. */
    static std::unique_ptr<CustomConfirmDialog> show (juce::Component* parent, const juce::String& title,
                                                      const juce::String& message, std::function<void (bool)> onResult,
                                                      const juce::String& confirmText, const juce::String& cancelText);

    /** The skin every confirmation card shares, made on first use. */
    static DialogPillButtonLookAndFeel& getDialogLookAndFeel();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;

    /** Both buttons' click: confirm passes true, cancel false. */
    void onResult (bool confirmed);

    const juce::String title;
    const juce::String message;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;
    std::function<void (bool)> resultCallback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomConfirmDialog)
};
