#pragma once

#include "ui/widgets/SafeButtonAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The small padlock toggle beside a gain control, bound to a lock parameter (such as
    "input_lock"): while it is on, loading a preset keeps the guarded value. This widget only
    shows and switches the parameter. Message thread only. */
class LockButtonComponent : public juce::Component, public juce::SettableTooltipClient, private juce::Button::Listener
{
public:
    /** Draws the toggle as a padlock tinted by state and hover. */
    class LockButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

        /** The padlock's tint for a state. */
        static juce::Colour tintFor (bool on, bool highlighted);

        /** The square the padlock is drawn in for a button size: the smaller side less 5 % on
            each side, centred. */
        static juce::Rectangle<float> padlockArea (float width, float height);

    private:
        std::unique_ptr<juce::Drawable> padlock;
    };

    LockButtonComponent();
    ~LockButtonComponent() override;

    /** Binds the toggle to the tree's parameter with this id, replacing any earlier binding. */
    void setParameterAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    void resized() override;
    void paint (juce::Graphics&) override {}

    juce::ToggleButton& getToggle() noexcept { return toggle; }

private:
    void buttonClicked (juce::Button* button) override;

    std::unique_ptr<LockButtonLookAndFeel> lookAndFeel;
    juce::ToggleButton toggle { "LockToggleButton" };
    std::unique_ptr<SafeButtonAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LockButtonComponent)
};
