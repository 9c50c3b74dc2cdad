/*
 * Draws a pill button whose label shrinks to fit, with an optional icon before it and an optional
 * round toggle at its right end. Setters store a value and ask for a repaint; geometry is worked
 * out while painting. paintButton gets the rectangles from computeLayout and stores the toggle's
 * one, which findControlAt then uses to decide whether the mouse is on the toggle. A press there
 * arrives at pressControl, which flips the toggle's own state and leaves the pill's toggle state
 * alone.
 */
#include "ui/widgets/HorizontalButtonWToggle.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/SvgIcon.h"

namespace ButtonPalette = TemplateConstantsV2::Button;

namespace
{
constexpr float NESTED_SIZE = 24.0f;
constexpr float NESTED_RIGHT_GAP = 4.0f;
constexpr float CONTENT_LEFT = 4.0f;
constexpr float NESTED_DISC = 26.0f;
constexpr float NESTED_ICON_INSET = 6.0f;
constexpr float MIN_LABEL_SIZE = 9.0f;
constexpr float LABEL_SIZE_STEP = 0.5f;
constexpr float ICON_GAP = 4.0f;
constexpr float ICON_EXTRA = 2.0f;
} // namespace

const char* const HorizontalButtonWToggle::POWER_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24"><path d="M0 0h24v24H0z" fill="none"/><path fill="#ffffff" d="M13 3h-2v10h2V3zm4.83 2.17l-1.42 1.42C17.99 7.86 19 9.81 19 12c0 3.87-3.13 7-7 7s-7-3.13-7-7c0-2.19 1.01-4.14 2.58-5.42L6.17 5.17C4.23 6.82 3 9.26 3 12c0 4.97 4.03 9 9 9s9-4.03 9-9c0-2.74-1.23-5.18-3.17-6.83z"/></svg>)";

const char* const HorizontalButtonWToggle::CHEVRON_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24"><path d="M0 0h24v24H0z" fill="none"/><path fill="#ffffff" d="M20.13 7.67L21.9 9.44 12 19.34l-9.9-9.9 1.77-1.77L12 15.8z"/></svg>)";

HorizontalButtonWToggle::HorizontalButtonWToggle (const juce::String& name)
    : PillWithNestedControls (name, 16.0f)
    , textWhenOn (name)
    , textWhenOff (name)
{
    // Builds the power and chevron icons up front, so that changing the kind later needs no more
    // than a repaint. A virtual call in a constructor runs this class's version, even when a
    // derived class overrides it.
    refreshThemeColours();
}

HorizontalButtonWToggle::~HorizontalButtonWToggle() = default;

void HorizontalButtonWToggle::updateButtonText()
{
    // The choice follows the pill's own toggle state, not that of the nested toggle.
    const auto& wanted = getToggleState() ? textWhenOn : textWhenOff;

    if (getButtonText() != wanted)
    {
        setButtonText (wanted);
        repaint();
    }
}

void HorizontalButtonWToggle::setStateTexts (const juce::String& offText, const juce::String& onText)
{
    // Both texts are stored before updateButtonText compares the chosen one with the text on the
    // button.
    textWhenOff = offText;
    textWhenOn = onText;
    updateButtonText();
}

void HorizontalButtonWToggle::setMainIconFromSvg (const juce::String& svgText)
{
    // The SVG text is kept because the tint goes in when the icon is built: refreshThemeColours
    // needs the text to build it again in another colour.
    mainIconSvg = svgText;
    mainIcon = Theme::SvgIcon::createTintedDrawableFromSvg (mainIconSvg, TemplateConstantsV2::Text::PRIMARY);
    repaint();
}

void HorizontalButtonWToggle::setNestedToggleEnabled (bool shouldBeEnabled)
{
    // The label area changes as well as the toggle, since computeLayout gives the label the whole
    // pill when there is no toggle.
    nestedToggleEnabled = shouldBeEnabled;
    repaint();
}

void HorizontalButtonWToggle::setNestedToggleOn (bool shouldBeOn)
{
    if (nestedToggleOn != shouldBeOn)
    {
        nestedToggleOn = shouldBeOn;
        repaint();
    }
}

void HorizontalButtonWToggle::setNestedToggleKind (int kind)
{
    // The value is not checked: painting and pressControl compare it with dropDownChevron only, so
    // any other number acts as a power switch.
    nestedToggleKind = kind;
    repaint();
}

void HorizontalButtonWToggle::refreshThemeColours()
{
    const auto colour = TemplateConstantsV2::Text::PRIMARY;
    powerIcon = Theme::SvgIcon::createTintedDrawableFromSvg (POWER_SVG, colour);
    chevronIcon = Theme::SvgIcon::createTintedDrawableFromSvg (CHEVRON_SVG, colour);
    mainIcon = Theme::SvgIcon::createTintedDrawableFromSvg (mainIconSvg, colour);
    repaint();
}

//==============================================================================
HorizontalButtonWToggle::Layout HorizontalButtonWToggle::computeLayout (float width, float height,
                                                                        bool nestedToggleEnabled)
{
    if (! nestedToggleEnabled)
        return { {}, { width, height } };

    // The toggle is centred vertically, and the content ends where it begins. For a pill of 200 ×
    // 32 the toggle is at x = 172, y = 4 with a size of 24 × 24, and the content runs from x = 4
    // for 168 units, to 172.
    const auto radius = height / 2.0f;
    return { { width - NESTED_SIZE - NESTED_RIGHT_GAP, radius - NESTED_SIZE / 2.0f, NESTED_SIZE, NESTED_SIZE },
             { CONTENT_LEFT, 0.0f, width - NESTED_SIZE - NESTED_RIGHT_GAP - CONTENT_LEFT, height } };
}

float HorizontalButtonWToggle::getAvailableLabelWidth (float contentWidth, float size, bool hasMainIcon)
{
    // The 6 matches what paintButton puts beside the label, ICON_GAP plus ICON_EXTRA on top of the
    // font size. With a content width of 168 and size 16 the label may take 146 units, or 164
    // without an icon.
    return hasMainIcon ? contentWidth - size - 6.0f : contentWidth - 4.0f;
}

float HorizontalButtonWToggle::chooseLabelSize (const juce::String& text, float preferredSize, float availableWidth)
{
    auto size = preferredSize;

    // From 16 the sizes tried are 16, 15.5 and so on down to 9.5. The minimum is returned
    // unmeasured, so a very long label can still be too wide; drawText then shortens it with an
    // ellipsis.
    while (size > MIN_LABEL_SIZE)
    {
        if (AppFont::bold (size).getStringWidthFloat (text) <= availableWidth)
            return size;

        size -= LABEL_SIZE_STEP;
    }

    return MIN_LABEL_SIZE;
}

//==============================================================================
int HorizontalButtonWToggle::findControlAt (juce::Point<float> position) const
{
    // The bounds of the last paint stay stored while the toggle is disabled, so the flag has to be
    // tested too.
    return nestedToggleEnabled && nestedToggleBounds.contains (position) ? 0 : NO_CONTROL;
}

void HorizontalButtonWToggle::pressControl (int)
{
    // The parameter can be ignored because findControlAt reports no control but 0. The state flips
    // before the callback runs, so a callback that asks isNestedToggleOn gets the same value as
    // its argument.
    nestedToggleOn = ! nestedToggleOn;
    const auto newState = nestedToggleOn;
    callThenRepaint (nestedToggleKind == dropDownChevron ? onNestedMenuToggle : onNestedToggle, newState);
}

//==============================================================================
void HorizontalButtonWToggle::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                           bool shouldDrawButtonAsDown)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto radius = height / 2.0f;
    const juce::Rectangle<float> area (width, height);
    const bool on = getToggleState();
    const bool enabled = isEnabled();
    const bool hovering = shouldDrawButtonAsHighlighted && enabled;

    const auto layout = computeLayout (width, height, nestedToggleEnabled);

    // Stored before drawNestedButton runs, which reads the member and not the layout, so drawing
    // and hit testing share one rectangle.
    if (nestedToggleEnabled)
        nestedToggleBounds = layout.nestedToggle;

    const auto content = layout.content;
    // The object needs a name to last until the end of the method: a temporary would be gone
    // before the first fill.
    const ScopedOpacity layer (
        g, opacityFor (enabled, shouldDrawButtonAsDown, isOverControl (getMouseXYRelative().toFloat())));

    // The on state wins over hovering, so a lit pill keeps its fill under the mouse.
    if (on)
        g.setGradientFill (diagonal (ButtonPalette::PINK_GRADIENT_1, ButtonPalette::PINK_GRADIENT_2, area));
    else if (hovering)
        g.setGradientFill (diagonal (ButtonPalette::HOVER_FILL_1, ButtonPalette::HOVER_FILL_2, area));
    else
        g.setColour (ButtonPalette::DARK_FILL);

    g.fillRoundedRectangle (inset (area, INNER_INSET), radius);
    strokeBorder (g, area, radius, on);

    const auto labelColour = ButtonPalette::TEXT_NORMAL;
    const auto& label = getButtonText();
    const bool hasIcon = mainIcon != nullptr;
    // The width is worked out from the preferred size, not the chosen one, so a label that had to
    // shrink leaves a little spare room beside its smaller icon.
    const auto size =
        chooseLabelSize (label, getFontSize(), getAvailableLabelWidth (content.getWidth(), getFontSize(), hasIcon));
    const auto font = AppFont::bold (size);
    g.setFont (font);
    g.setColour (labelColour);

    if (hasIcon)
    {
        // Icon, gap and label are centred as one group. With the content centred at 88, size 16
        // and a label 60 wide, the icon is 18 and the group 82 wide: the icon starts at 47, the
        // label at 69 and ends at 129.
        const auto labelWidth = font.getStringWidthFloat (label);
        const auto iconSize = size + ICON_EXTRA;
        const auto groupWidth = ICON_GAP + iconSize + labelWidth;
        const juce::Rectangle<float> iconSquare (content.getX() + content.getWidth() / 2.0f - groupWidth / 2.0f,
                                                 radius - iconSize / 2.0f, iconSize, iconSize);
        drawTintedCopy (g, mainIcon.get(), labelColour, iconSquare);

        // Set again so that the label does not depend on the colour drawTintedCopy leaves in the
        // context.
        g.setColour (labelColour);
        // The 4 extra units keep rounding to whole numbers from making the box narrower than the
        // measured text, which would bring in the ellipsis.
        g.drawText (
            label,
            juce::Rectangle<float> (iconSquare.getRight() + ICON_GAP, 0.0f, labelWidth + 4.0f, height).toNearestInt(),
            juce::Justification::centredLeft, true);
    }
    else
    {
        g.drawText (label, content.toNearestInt(), juce::Justification::centred, true);
    }

    if (nestedToggleEnabled)
        drawNestedButton (g, shouldDrawButtonAsHighlighted);
}

void HorizontalButtonWToggle::drawNestedButton (juce::Graphics& g, bool highlighted)
{
    // Puts the context back as it was on return, whatever colours and gradients are set below.
    juce::Graphics::ScopedSaveState state (g);
    const auto b = nestedToggleBounds;
    const bool hover = highlighted && b.contains (getMouseXYRelative().toFloat());

    // The dark disc behind the toggle is 26 wide against the toggle's 24, so d is 1 and a thin
    // dark ring separates the toggle from the pill's fill.
    const auto d = (NESTED_DISC - b.getWidth()) / 2.0f;
    g.setColour (ButtonPalette::DARK_FILL);
    g.fillEllipse (b.getX() - d, b.getY() - d, b.getWidth() + 2.0f * d, b.getHeight() + 2.0f * d);

    const auto face = inset (b, INNER_INSET);

    if (nestedToggleOn)
        g.setGradientFill (diagonal (ButtonPalette::PINK_GRADIENT_1, ButtonPalette::PINK_GRADIENT_2, b));
    else if (hover)
        g.setGradientFill (diagonal (ButtonPalette::NESTED_HOVER_FILL_1, ButtonPalette::NESTED_HOVER_FILL_2, b));
    else
        g.setColour (ButtonPalette::DARK_FILL);

    g.fillEllipse (face);

    if (nestedToggleOn)
        g.setGradientFill (diagonal (ButtonPalette::BORDER_ACTIVE_1, ButtonPalette::BORDER_ACTIVE_2, b));
    else if (hover)
        g.setGradientFill (diagonal (ButtonPalette::BORDER_HOVER_1, ButtonPalette::BORDER_HOVER_2, b));
    else
        g.setGradientFill (diagonal (ButtonPalette::BORDER_NORMAL_1, ButtonPalette::BORDER_NORMAL_2, b));

    g.drawEllipse (face, BORDER_THICKNESS);

    const auto* icon = nestedToggleKind == dropDownChevron ? chevronIcon.get() : powerIcon.get();
    drawTintedCopy (g, icon, ButtonPalette::ICON_COLOR, inset (b, NESTED_ICON_INSET));
}
