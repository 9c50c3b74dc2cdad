#pragma once

#include "ui/widgets/AppLookAndFeelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    A small arrow button pointing up or down. By default a toggle whose state sets the direction
    (on: up, off: down); once fixed to a direction it acts as a plain button whose clicks still
    toggle the inner button but no longer turn the arrow. Owners may listen to the inner button.
*/
class ArrowButtonComponent : public juce::Component, public juce::SettableTooltipClient, public juce::Button::Listener
{
public:
    /** Draws the inner button: the arrow icon, recoloured from the palette and rotated. */
    class ArrowButtonLookAndFeel : public AppLookAndFeelBase
    {
    public:
        explicit ArrowButtonLookAndFeel (ArrowButtonComponent& owner);

        void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

        /** The square the arrow is fitted into, for a button of the size. */
        static juce::Rectangle<float> getArrowSquare (float width, float height);

    private:
        ArrowButtonComponent& owner;
        std::unique_ptr<juce::Drawable> arrowDrawable;
    };

    /** The 24 × 24 icon: a black arrow pointing right on an invisible frame. */
    static const char* const ARROW_SVG;

    ArrowButtonComponent();
    ~ArrowButtonComponent() override;

    /** Fixes the direction: 0 up, anything else down. There is no way back to following the
        toggle state. */
    void setFixedDirection (int direction);

    /** Whether the arrow points up now. */
    bool isPointingUp() const;

    /** The clickable inner toggle button. */
    juce::ToggleButton& getButton() noexcept { return arrowButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    std::unique_ptr<ArrowButtonLookAndFeel> arrowLookAndFeel;
    juce::ToggleButton arrowButton;
    bool hasFixedDirection = false;
    int fixedDirection = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowButtonComponent)
};
