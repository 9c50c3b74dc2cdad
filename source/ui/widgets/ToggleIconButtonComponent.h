#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The small round (or card-shaped) icon button of the editor: one of seven fixed looks, a tinted
    SVG icon or a short text, an optional pink ripple pulsing from its centre, and re-tinting on
    theme changes. Owners choose the style and icon inset right after construction and listen to
    clicks or bind the toggle state (SafeButtonAttachment). Message thread only. */
class ToggleIconButtonComponent : public juce::Button, public Theme::ThemeRefreshable, private SharedTimer
{
public:
    /** The look painted; any other value paints like toggleCircle. */
    enum DesignStyle : int
    {
        toggleCircle = 0,  ///< dark disc; pink gradient disc when on
        graphCircle = 1,   ///< disc in graph colours with rings; dimmed content while off
        panelCard = 2,     ///< rounded card in the panel colours
        outlineCircle = 3, ///< thin ring in the primary text colour
        accentCircle = 4,  ///< pink disc in every state; the ring tells on from off
        plainCircle = 5,   ///< dark disc, neutral ring, icon only
        flat = 6           ///< no background; faint highlight on hover and press
    };

    /** The ripple's size and opacity at a phase. */
    struct RippleShape
    {
        float radius = 0.0f;
        float alpha = 0.0f;
    };

    static constexpr int RIPPLE_INTERVAL_MS = 16;
    static constexpr float RIPPLE_STEP = 0.0167f;
    static constexpr int RIPPLE_PAUSE_TICKS = 30;

    ToggleIconButtonComponent();
    ~ToggleIconButtonComponent() override;

    /** Called with the new index after a click in multi-state mode. */
    std::function<void (int)> onStateIndexChanged;

    /** Tints and shows the SVG icon; the same text again does nothing, an empty one keeps the
        current icon, one that does not parse leaves no icon. */
    void setIconFromSvg (const juce::String& svgText);

    /** Starts (from phase 0) or stops the ripple. */
    void setRippleEnabled (bool enabled);

    void setDesignStyle (DesignStyle newStyle);
    void setIconPadding (float padding);

    /** Rebuilds the tinted icons from their SVG texts and repaints. */
    void refreshThemeColours() override;

    /** Whether the button shows its on look: a state above 0 in multi-state mode, else the toggle
        state. */
    bool isOn() const noexcept;

    /** The ripple of a button this wide at phase t (0 to 1). */
    static RippleShape rippleAt (float width, float t) noexcept;

    /** One ripple timer tick, or `ticks` of them at once (the timer's intervals due); returns
        whether the button repaints. */
    static bool advanceRipple (float& progress, int& pauseTicks, int ticks = 1) noexcept;

    DesignStyle designStyle = toggleCircle;
    std::unique_ptr<juce::Drawable> currentIcon;
    juce::String iconSvgText;
    float iconPadding = 5.0f;
    juce::String offText;
    juce::String onText;
    bool multiStateEnabled = false;
    int stateIndex = 0;
    std::vector<std::unique_ptr<juce::Drawable>> stateIcons;
    std::vector<juce::String> stateIconSvgs;
    bool hasCustomIconColour = false;
    juce::Colour customIconColour { juce::Colours::white };
    bool rippleEnabled = false;
    float rippleProgress = 0.0f;
    int ripplePauseTicks = 0;

protected:
    using juce::Button::clicked; // keeps the overload taking the modifier keys visible
    void clicked() override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void timerCallback() override;
    juce::Colour getIconColour() const;
    void paintContent (juce::Graphics& g, juce::Colour colour);
    void paintIcon (juce::Graphics& g, juce::Colour colour);
    void paintRipple (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleIconButtonComponent)
};
