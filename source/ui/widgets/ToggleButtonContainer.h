#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/widgets/CaptionLabel.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A labelled on/off switch: a 25 × 25 icon toggle beside an upper-case caption set in the largest
    bold size that fits on one line, or in two short lines. Owners bind getButton() to a parameter
    (SafeButtonAttachment), deleting the attachment before the container. Message thread only. */
class ToggleButtonContainer : public juce::Component,
                              public juce::SettableTooltipClient,
                              public Theme::ThemeRefreshable,
                              private juce::Button::Listener
{
public:
    static constexpr int BUTTON_SIZE = 25;
    static constexpr float CAPTION_START_HEIGHT = 16.0f;

    explicit ToggleButtonContainer (const juce::String& caption);
    ~ToggleButtonContainer() override;

    /** A new caption (shown in capitals), laid out afresh. */
    void setLabelText (const juce::String& text);

    /** The same tooltip on the container, the button and the caption. */
    void setTooltip (const juce::String& newTooltip) override;

    void refreshThemeColours() override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Where button and caption sit: 3, 4 or 5 puts the button on the right; 4 left-aligns the
        caption and 8 right-aligns it (a two-line caption then hangs 1 px below the top). */
    void setLabelPlacement (int placement);

    /** Multiplies every caption size tried. */
    void setLabelScale (float scale);

    ToggleIconButtonComponent& getButton() noexcept { return button; }
    const CaptionLabel& getLabel() const noexcept { return label; }

private:
    void buttonClicked (juce::Button* clicked) override;
    void updateLabelLayout();

    CaptionLabel label { "ButtonLabel" };
    ToggleIconButtonComponent button;
    juce::Colour labelColour;
    int labelPlacement = 1;
    float labelScale = 1.0f;
    juce::String captionText; ///< the upper-case caption every layout starts from

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButtonContainer)
};
