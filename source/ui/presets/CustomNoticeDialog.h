#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A notice card of the preset browser: a title, a message and OK. Its owner keeps it in a slot;
    OK takes the card off screen and posts okCallback (the card is never deleted in its click). */
class CustomNoticeDialog : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    static constexpr int WIDTH = 450;
    static constexpr int HEIGHT = 230;

    CustomNoticeDialog (const juce::String& title, const juce::String& message);
    ~CustomNoticeDialog() override;

    /** Builds the card, presents it on the parent and returns it; onOk is kept only when set. */
    static std::unique_ptr<CustomNoticeDialog> show (juce::Component* parent, const juce::String& title,
                                                     const juce::String& message, std::function<void()> onOk = {});

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** OK's click. */
    void onOk();

    const juce::String title;
    const juce::String message;
    juce::TextButton okButton;
    std::function<void()> okCallback;

private:
    PresetDialogPillButtonLookAndFeel pillLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomNoticeDialog)
};
