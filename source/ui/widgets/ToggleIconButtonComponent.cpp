/*
 * Runs and paints a button that either flips between off and on or steps through a list of icons.
 * JUCE flips the toggle state on a click and then calls clicked(), which in multi-state mode moves
 * stateIndex on and makes the toggle state follow it. Icons are tinted when their SVG text is set
 * or the theme colours are refreshed, and paintIcon() retints a copy for the state being drawn.
 * While the ripple is enabled, timerCallback() moves rippleProgress, and paintRipple() turns that
 * phase into a fading circle.
 */
#include "ui/widgets/ToggleIconButtonComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/PausedCycle.h"
#include "ui/widgets/SvgIcon.h"
#include "ui/widgets/WidgetColours.h"

namespace
{
namespace T = TemplateConstantsV2;

// The outline width in pixels. paintButton() insets its outline by the literals 0.7 (half of this)
// and 1.4 (all of it), so they have to change together.
constexpr float STROKE = 1.4f;
constexpr float CARD_RADIUS = 15.0f;
constexpr float TEXT_HEIGHT = 14.0f;

const char* const POWER_ICON_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path d="M0 0h24v24H0z" fill="none"/>)"
    R"(<path fill="#FFFFFF" d="M13 3h-2v10h2V3zm4.83 2.17l-1.42 1.42C17.99 7.86 19 9.81 19 12c0 3.87-3.13 7-7 7s-7-3.13-7-7)"
    R"(c0-2.19 1.01-4.14 2.58-5.42L6.17 5.17C4.23 6.82 3 9.26 3 12c0 4.97 4.03 9 9 9s9-4.03 9-9c0-2.74-1.23-5.18-3.17-6.83z"/>)"
    R"(</svg>)";

// Replaces the colour's alpha instead of scaling it. The cast picks JUCE's byte overload, as the
// float overload expects 0 to 1; values must stay within 0 to 255, since 256 would wrap to 0.
juce::Colour withAlphaByte (juce::Colour colour, int alphaByte)
{
    return colour.withAlpha ((juce::uint8) alphaByte);
}

// A linear gradient from the top left to the bottom right corner of a w by h box at the origin, so
// the colours stretch with the button.
juce::ColourGradient boxDiagonal (juce::Colour first, juce::Colour second, float w, float h)
{
    return juce::ColourGradient (first, 0.0f, 0.0f, second, w, h, false);
}
} // namespace

ToggleIconButtonComponent::ToggleIconButtonComponent()
    : juce::Button ("PowerToggle")
{
    setClickingTogglesState (true);
    // JUCE keeps the painted button as an image and redraws it after repaint(). Code that writes a
    // public field such as offText or iconPadding directly must call repaint() for it to show.
    setBufferedToImage (true);
    setIconFromSvg (POWER_ICON_SVG);
}

ToggleIconButtonComponent::~ToggleIconButtonComponent()
{
    // Stops here, while the object is still whole, so that no tick can call timerCallback() on a
    // partly destroyed button.
    stopTimer();
}

void ToggleIconButtonComponent::setIconFromSvg (const juce::String& svgText)
{
    // A new colour with the same text does not get past this check; refreshThemeColours() is the
    // way to retint.
    if (svgText == iconSvgText)
        return;

    // Stored even when empty. refreshThemeColours() then skips this icon, so it keeps its old
    // tint, and setting the former text again counts as a change and rebuilds it.
    iconSvgText = svgText;
    if (iconSvgText.isEmpty())
        return;

    currentIcon = Theme::SvgIcon::createTintedDrawableFromSvg (iconSvgText, getIconColour());
    if (currentIcon != nullptr)
        repaint();
}

void ToggleIconButtonComponent::setRippleEnabled (bool enabled)
{
    // Enabling a ripple that already runs must not throw it back to phase 0.
    if (enabled == rippleEnabled)
        return;

    rippleEnabled = enabled;
    rippleProgress = 0.0f;
    if (enabled)
    {
        startTimer (RIPPLE_INTERVAL_MS);
    }
    else
    {
        stopTimer();
        // With the timer stopped no further tick would repaint, so this wipes the last circle
        // drawn.
        repaint();
    }
}

void ToggleIconButtonComponent::setDesignStyle (DesignStyle newStyle)
{
    designStyle = newStyle;
    repaint();
}

void ToggleIconButtonComponent::setIconPadding (float padding)
{
    iconPadding = padding;
    repaint();
}

// The single icon is rebuilt first and the icon of the current state second, so in multi-state
// mode the state's icon is the one that stays. If stateIndex is outside the list, the icon from
// iconSvgText remains.
void ToggleIconButtonComponent::refreshThemeColours()
{
    const auto colour = getIconColour();
    if (iconSvgText.isNotEmpty())
    {
        currentIcon = Theme::SvgIcon::createTintedDrawableFromSvg (iconSvgText, colour);
        if (currentIcon != nullptr)
            repaint();
    }

    if (! stateIconSvgs.empty())
    {
        stateIcons.clear();
        // A text that gives no drawable still adds a null entry, so that stateIcons keeps the same
        // indices as stateIconSvgs.
        for (const auto& svg : stateIconSvgs)
            stateIcons.push_back (Theme::SvgIcon::createTintedDrawableFromSvg (svg, colour));

        if (multiStateEnabled && stateIndex >= 0 && stateIndex < (int) stateIcons.size())
        {
            const auto& icon = stateIcons[(size_t) stateIndex];
            currentIcon = icon != nullptr ? icon->createCopy() : nullptr;
        }
    }
    // Needed even when no icon was rebuilt, because the discs, rings and overlays take theme
    // colours too.
    repaint();
}

bool ToggleIconButtonComponent::isOn() const noexcept
{
    return multiStateEnabled ? stateIndex > 0 : getToggleState();
}

// The radius grows evenly up to the inner edge of the outline, while the opacity holds at 0.85 for
// the first quarter and then falls evenly to 0. For width 40 and t 0.5 the radius is (20 - 1.4) *
// 0.5 = 9.3 and the alpha 0.85 * (1 - 0.25 / 0.75), about 0.57. A width below 2.8 gives a negative
// radius, which paintRipple() skips.
ToggleIconButtonComponent::RippleShape ToggleIconButtonComponent::rippleAt (float width, float t) noexcept
{
    RippleShape shape;
    shape.radius = (width * 0.5f - STROKE) * t;
    shape.alpha = t < 0.25f ? 0.85f : 0.85f * (1.0f - (t - 0.25f) / 0.75f);
    return shape;
}

bool ToggleIconButtonComponent::advanceRipple (float& progress, int& pauseTicks, int ticks) noexcept
{
    return PausedCycle::advance (progress, pauseTicks, ticks, RIPPLE_STEP, RIPPLE_PAUSE_TICKS);
}

// Without multi-state mode or without icons, JUCE's own flip of the toggle state is the whole
// effect of a click.
void ToggleIconButtonComponent::clicked()
{
    if (! multiStateEnabled || stateIcons.empty())
        return;

    const int n = (int) stateIcons.size();
    // Wraps past the last state and also brings a negative index into range, since % keeps the
    // sign in C++. With n = 3, index 2 goes to 0, and -3 gives -2, then 1.
    stateIndex = ((stateIndex + 1) % n + n) % n;
    const auto& icon = stateIcons[(size_t) stateIndex];
    // The list keeps its drawable for the next round, so the button shows a copy. A null entry
    // shows no icon.
    currentIcon = icon != nullptr ? icon->createCopy() : nullptr;
    // JUCE has already flipped the toggle state, which is wrong for more than two states: going
    // from 1 to 2 it has just turned off and is set on again here. A notification would count as
    // another click and call clicked() again.
    setToggleState (stateIndex > 0, juce::dontSendNotification);
    repaint();

    // Called last, so the listener finds the index, icon and toggle state already updated.
    if (onStateIndexChanged != nullptr)
        onStateIndexChanged (stateIndex);
}

void ToggleIconButtonComponent::timerCallback()
{
    // A late callback passes several due ticks at once, so the ripple keeps its speed. Ticks that
    // change nothing visible, as reported by advanceRipple(), cost no repaint.
    if (advanceRipple (rippleProgress, ripplePauseTicks, getTicksDue()))
        repaint();
}

juce::Colour ToggleIconButtonComponent::getIconColour() const
{
    return hasCustomIconColour ? customIconColour : T::Button::ICON_COLOR;
}

// Paints from back to front: background and ring, then icon or text, then the ripple where the
// style has one, then the hover or press tint. The flat style differs by putting its tint under
// the icon. A press wins over a hover throughout.
void ToggleIconButtonComponent::paintButton (juce::Graphics& g, bool hovered, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // An outline is centred on its path, so half its width is kept free on each side. The clamp
    // stops a button narrower than 1.4 pixels from giving a negative size.
    const juce::Rectangle<float> stroke (0.7f, 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f));
    const juce::Rectangle<float> full (0.0f, 0.0f, w, h);
    const bool on = isOn();
    const auto iconColour = getIconColour();

    const auto fillDisc = [&g, &stroke] (const juce::ColourGradient& gradient)
    {
        g.setGradientFill (gradient);
        g.fillEllipse (stroke);
    };
    const auto ring = [&g, &stroke] (const juce::ColourGradient& gradient, float thickness)
    {
        g.setGradientFill (gradient);
        g.drawEllipse (stroke, thickness);
    };
    const auto standardOverlay = [&]
    {
        if (down || hovered)
        {
            g.setColour (down ? T::Button::PRESSED_OVERLAY : T::Button::HOVER_OVERLAY);
            g.fillEllipse (full);
        }
    };

    switch (designStyle)
    {
        case graphCircle:
        {
            // Both points share the same x, so this gradient runs straight down. Its alpha drops
            // from 240 at the top to 31 at 40 percent and rises again towards the bottom.
            juce::ColourGradient backdrop (withAlphaByte (T::Graph::PLOT_BACKGROUND, 240), w * 0.5f, 0.7f,
                                           withAlphaByte (T::Graph::PLOT_BACKGROUND, 148), w * 0.5f, h - 0.7f, false);
            backdrop.addColour (0.4, withAlphaByte (T::Graph::VECTORSCOPE_POINT, 31));
            backdrop.addColour (1.0, withAlphaByte (T::Graph::PLOT_BACKGROUND, 189)); // the later stop at 1 ends it
            fillDisc (backdrop);

            if (on)
            {
                fillDisc (boxDiagonal (T::Button::PINK_GRADIENT_1, T::Button::PINK_GRADIENT_2, w, h));
                ring (boxDiagonal (T::Button::BORDER_ACTIVE_1, T::Button::BORDER_ACTIVE_2, w, h), STROKE);
            }
            else
            {
                if (hovered)
                    fillDisc (boxDiagonal (withAlphaByte (T::CorePalette::ACCENT_PINK, 41),
                                           withAlphaByte (T::CorePalette::ACCENT_PURPLE, 31), w, h));
                ring (boxDiagonal (withAlphaByte (T::Graph::VECTORSCOPE_GRID, 194),
                                   withAlphaByte (T::CorePalette::ACCENT_PINK, hovered ? 133 : 76), w, h),
                      STROKE);
                // Lies 2 pixels inside the outer ring on each side: the origin moves from 0.7 to
                // 2.7 and the size shrinks by 4, which keeps both rings concentric.
                const juce::Rectangle<float> inner (2.7f, 2.7f, juce::jmax (stroke.getWidth() - 4.0f, 0.0f),
                                                    juce::jmax (stroke.getHeight() - 4.0f, 0.0f));
                g.setColour (withAlphaByte (T::Graph::VECTORSCOPE_GRID, 56));
                g.drawEllipse (inner, 0.7f);
            }

            // While off, the alpha of the icon colour is replaced, not scaled, so a translucent
            // custom colour is drawn with 148 or 209 as well.
            paintContent (g, on ? iconColour : withAlphaByte (iconColour, hovered ? 209 : 148));
            paintRipple (g);

            if (down)
            {
                g.setColour (T::Button::PRESSED_OVERLAY);
                g.fillEllipse (full);
            }
            else if (hovered)
            {
                g.setColour (WidgetColours::withAlphaScaled (T::Button::HOVER_OVERLAY, 0.55f));
                g.fillEllipse (full);
            }
            break;
        }

        case panelCard:
        {
            const auto start = stroke.getTopLeft();
            const juce::Point<float> end (w - 0.7f, h - 0.7f);
            g.setGradientFill (juce::ColourGradient (T::RoundedPanel::BG_GRADIENT_1, start,
                                                     T::RoundedPanel::BG_GRADIENT_2, end, false));
            g.fillRoundedRectangle (stroke, CARD_RADIUS);

            juce::ColourGradient border (T::RoundedPanel::BORDER_GRADIENT_1, start, T::RoundedPanel::BORDER_GRADIENT_4,
                                         end, false);
            border.addColour (0.08, T::RoundedPanel::BORDER_GRADIENT_2);
            border.addColour (0.87, T::RoundedPanel::BORDER_GRADIENT_3);
            g.setGradientFill (border);
            g.drawRoundedRectangle (stroke, CARD_RADIUS, STROKE);

            paintContent (g, iconColour);

            if (down || hovered)
            {
                g.setColour (down ? T::Button::PRESSED_OVERLAY : T::Button::HOVER_OVERLAY);
                g.fillRoundedRectangle (full, CARD_RADIUS);
            }
            break;
        }

        case outlineCircle:
            g.setColour (withAlphaByte (T::Text::PRIMARY, 89));
            g.drawEllipse (stroke, STROKE);
            paintContent (g, iconColour);
            if (down || hovered)
            {
                g.setColour (withAlphaByte (T::Text::PRIMARY, down ? 38 : 20));
                g.fillEllipse (full);
            }
            break;

        case accentCircle:
            g.setColour (T::Button::DARK_FILL);
            g.fillEllipse (stroke);
            fillDisc (boxDiagonal (T::Button::PINK_GRADIENT_1, T::Button::PINK_GRADIENT_2, w, h));
            // Reads the toggle state directly; in multi-state mode clicked() sets it to whether
            // the index is above 0.
            if (getToggleState())
            {
                g.setColour (T::Text::PRIMARY);
                g.drawEllipse (stroke, 2.5f);
            }
            else
            {
                ring (boxDiagonal (T::Button::BORDER_ACTIVE_1, T::Button::BORDER_ACTIVE_2, w, h), STROKE);
            }
            paintContent (g, iconColour);
            standardOverlay();
            break;

        case plainCircle:
            g.setColour (T::Button::DARK_FILL);
            g.fillEllipse (stroke);
            ring (boxDiagonal (T::Button::BORDER_NORMAL_1, T::Button::BORDER_NORMAL_2, w, h), STROKE);
            // Goes straight to paintIcon(), so offText and onText have no effect in this style or
            // in flat.
            paintIcon (g, iconColour);
            standardOverlay();
            break;

        case flat:
            if (down || hovered)
            {
                g.setColour (down ? WidgetColours::withAlphaScaled (T::Button::PRESSED_OVERLAY, 0.6f)
                                  : WidgetColours::withAlphaScaled (T::Button::HOVER_OVERLAY, 0.45f));
                g.fillRoundedRectangle (full, CARD_RADIUS);
            }
            paintIcon (g, iconColour);
            break;

        case toggleCircle:
        // designStyle is an int-based enum and may hold a number outside the list, which ends up
        // here.
        default:
            g.setColour (T::Button::DARK_FILL);
            g.fillEllipse (stroke);
            if (on)
            {
                fillDisc (boxDiagonal (T::Button::PINK_GRADIENT_1, T::Button::PINK_GRADIENT_2, w, h));
                ring (boxDiagonal (T::Button::BORDER_ACTIVE_1, T::Button::BORDER_ACTIVE_2, w, h), STROKE);
            }
            else
            {
                if (hovered)
                    fillDisc (boxDiagonal (T::Button::NESTED_HOVER_FILL_1, T::Button::NESTED_HOVER_FILL_2, w, h));
                ring (boxDiagonal (T::Button::BORDER_NORMAL_1, T::Button::BORDER_NORMAL_2, w, h), STROKE);
            }
            paintContent (g, iconColour);
            paintRipple (g);
            standardOverlay();
            break;
    }
}

// One non-empty text is enough to replace the icon in both states. If just onText is set, the
// button shows neither text nor icon while off.
void ToggleIconButtonComponent::paintContent (juce::Graphics& g, juce::Colour colour)
{
    if (offText.isEmpty() && onText.isEmpty())
    {
        paintIcon (g, colour);
        return;
    }

    g.setColour (colour);
    g.setFont (AppFont::bold (TEXT_HEIGHT));
    g.drawText (isOn() ? onText : offText, getLocalBounds(), juce::Justification::centred, true);
}

void ToggleIconButtonComponent::paintIcon (juce::Graphics& g, juce::Colour colour)
{
    // The padding is taken off both sides: a 30 pixel wide button with padding 5 leaves 20 for the
    // icon. Padding that uses up the whole button draws nothing.
    const auto w = (float) getWidth() - 2.0f * iconPadding;
    const auto h = (float) getHeight() - 2.0f * iconPadding;
    if (currentIcon == nullptr || w <= 0.0f || h <= 0.0f)
        return;

    // A copy in the colour of this state; the original keeps the icon colour.
    if (auto tinted = Theme::SvgIcon::createRetintedCopy (currentIcon.get(), colour))
        tinted->drawWithin (g, { iconPadding, iconPadding, w, h }, juce::RectanglePlacement::centred, 1.0f);
}

void ToggleIconButtonComponent::paintRipple (juce::Graphics& g)
{
    // The timer keeps running while the button is on, so after switching off the ripple continues
    // from the phase it has reached by then.
    if (! rippleEnabled || isOn())
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto shape = rippleAt (w, rippleProgress);
    const auto r = shape.radius;
    // At phase 0 the circle has no size yet.
    if (r <= 0.0f)
        return;
    const auto a = alphaByte (shape.alpha, WidgetColours::ALPHA_ROUNDING);
    // The gradient spans the circle's own bounding box, so its colours grow along with it instead
    // of staying fixed to the button.
    g.setGradientFill (juce::ColourGradient (T::Button::PINK_GRADIENT_1.withAlpha (a), w * 0.5f - r, h * 0.5f - r,
                                             T::Button::PINK_GRADIENT_2.withAlpha (a), w * 0.5f + r, h * 0.5f + r,
                                             false));
    g.fillEllipse (w * 0.5f - r, h * 0.5f - r, 2.0f * r, 2.0f * r);
}
