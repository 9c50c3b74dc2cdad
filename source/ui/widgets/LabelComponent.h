#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/widgets/PreferredHeightComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A small themed text label (section headings, readout captions). Its colour is tied to a
    palette role when it was given one, so a theme change re-colours it; it reports the height its
    text needs wrapped to a width, with "**" pairs switching bold on and off. Message thread only. */
class LabelComponent : public juce::Component, public PreferredHeightComponent, public Theme::ThemeRefreshable
{
public:
    /** 0 explicit colour; 1 Text::PRIMARY; 2 Text::SECONDARY; 3 Text::HINT; 4 Text::LABEL;
        5 CorePalette::ACCENT_PINK. */
    enum ColourRole : int
    {
        explicitColour = 0,
        primaryText,
        secondaryText,
        hintText,
        labelText,
        accentPink
    };

    LabelComponent();
    explicit LabelComponent (const juce::String& text);

    /** Shows the text; the same text again does nothing. */
    void setText (const juce::String& text);

    /** Sets the colour and recognises its palette role (opaque colours compared; the alpha is
        kept as the role's alpha). */
    void setTextColour (juce::Colour colour);

    /** Re-derives a role colour from the live palette; an explicit colour stays. */
    void refreshThemeColours() override;

    /** The wrapped text's height at this width, rounded up. */
    int getPreferredHeightForWidth (int width) const override;

    void resized() override;

    int getColourRole() const noexcept { return colourRole; }
    float getRoleAlpha() const noexcept { return roleAlpha; }
    juce::Colour getTextColour() const noexcept { return textColour; }
    const juce::Label& getLabel() const noexcept { return label; }

    /** The tooltip shown while the mouse is over the text. */
    void setTooltip (const juce::String& tooltip) { label.setTooltip (tooltip); }

    /** The wrapped layout for the current text at a width (built when needed). */
    const juce::TextLayout& getWrappedLayout (int width) const;

private:
    void initialise (const juce::String& text);
    void applyTextColour (juce::Colour colour);
    static juce::Colour roleColour (int role);

    juce::Label label;
    juce::Colour textColour;
    int colourRole = primaryText;
    float roleAlpha = 1.0f;
    juce::Justification justification { juce::Justification::centred };
    juce::Font font;
    float lineSpacingFactor = 1.45f;

    mutable juce::TextLayout cachedLayout;
    mutable juce::String cachedText;
    mutable int cachedWidth = -1;
    mutable bool layoutDirty = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelComponent)
};
