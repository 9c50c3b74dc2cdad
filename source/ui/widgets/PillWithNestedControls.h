#pragma once

#include "services/CallCopy.h"
#include "theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A pill button that carries small controls of its own inside its outline. A press on a control
    goes to that control and never presses, toggles or clicks the pill; a release over a control
    never clicks it either. Elsewhere the pill is an ordinary JUCE button (clicking toggles it).

    A pill says which control lies under a point (its rectangles come from its last paint) and
    what a press on one does; it draws itself with the frame helpers below, so that every such
    pill has the same insets, border and opacities. Message thread only.
*/
class PillWithNestedControls : public juce::Button, public Theme::ThemeRefreshable
{
public:
    /** No control: the pill itself. */
    static constexpr int NO_CONTROL = -1;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;

    /** The control the mouse was last seen over, NO_CONTROL for none. */
    int getHoverControl() const noexcept { return hoverControl; }

    /** The label's (preferred) height; repaints. */
    void setFontSize (float newSize);
    float getFontSize() const noexcept { return fontSize; }

protected:
    /** The name is also the initial text. */
    PillWithNestedControls (const juce::String& name, float initialFontSize);

    /** The control at a point in the pill, NO_CONTROL where there is none. */
    virtual int findControlAt (juce::Point<float> position) const = 0;

    /** A press that began on `control`; the pill has not seen it. */
    virtual void pressControl (int control) = 0;

    bool isOverControl (juce::Point<float> position) const { return findControlAt (position) != NO_CONTROL; }

    /** Calls a copy of `callback` (its owner may delete the pill from it), then repaints the pill
        if it still exists. */
    template <typename Callback, typename... Args>
    void callThenRepaint (const Callback& callback, Args&&... args)
    {
        juce::Component::SafePointer<PillWithNestedControls> safeThis (this);
        callCopy (callback, std::forward<Args> (args)...);

        if (safeThis != nullptr)
            repaint();
    }

    //==============================================================================
    static constexpr float INNER_INSET = 0.7f;
    static constexpr float BORDER_THICKNESS = 1.4f;

    /** The pill's opacity: half while it is disabled, 0.8 while it is held down (a press on a
        control does not count), else full. */
    static float opacityFor (bool enabled, bool down, bool overControl) noexcept;

    /** A gradient from the area's top-left to its bottom-right corner. */
    static juce::ColourGradient diagonal (juce::Colour from, juce::Colour to, juce::Rectangle<float> area);

    /** The area shrunk by `by` on every side, never below empty. */
    static juce::Rectangle<float> inset (juce::Rectangle<float> area, float by) noexcept;

    /** The pill's outline over `area`: the active border when on, else the normal one. */
    static void strokeBorder (juce::Graphics& g, juce::Rectangle<float> area, float radius, bool on);

    /** A copy of the icon, recoloured, drawn centred in the area; nothing for no icon or an empty
        area. */
    static void drawTintedCopy (juce::Graphics& g, const juce::Drawable* icon, juce::Colour colour,
                                juce::Rectangle<float> area);

    /** Draws at an opacity below 1 through a transparency layer, inside a saved graphics state. */
    class ScopedOpacity
    {
    public:
        ScopedOpacity (juce::Graphics& g, float opacity);
        ~ScopedOpacity();

    private:
        juce::Graphics::ScopedSaveState state;
        juce::Graphics& graphics;
        const bool layered;

        JUCE_DECLARE_NON_COPYABLE (ScopedOpacity)
    };

private:
    int hoverControl = NO_CONTROL;
    float fontSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PillWithNestedControls)
};
