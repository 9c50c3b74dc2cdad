/*
 * Draws a pill toggle that carries its own small controls (a menu disc, two arrows, a row of
 * action buttons) around a label that can scroll, and handles presses on them. Each paint computes
 * the layout and stores the resulting bounds; hit testing, tooltips and the marquee's partial
 * repaint then read those stored bounds, so they follow the last paint and not the latest setter.
 * findControlAt turns a position into a region number, and pressControl decodes the same numbers
 * into a latch or an action callback.
 */
#include "ui/widgets/HorizontalButtonWDualToggle.h"

#include "services/CallCopy.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/SvgIcon.h"
#include "ui/widgets/TextCase.h"

namespace ButtonPalette = TemplateConstantsV2::Button;

namespace
{
constexpr float LEFT_START = 4.0f;
constexpr float MENU_SIZE = 20.0f;
constexpr float CONTROL_WIDTH = 16.0f;
constexpr float CONTROL_HEIGHT = 24.0f;
// Two controls of 16 plus a gap of 5 before the label; ONE_ARROW_ADVANCE is one control plus the
// same gap. Both have to follow a change of CONTROL_WIDTH.
constexpr float BOTH_ARROWS_ADVANCE = 37.0f;
constexpr float ONE_ARROW_ADVANCE = 21.0f;
constexpr float RIGHT_GAP = 5.0f;
constexpr float ACTION_GAP = 3.0f;
constexpr float MENU_IDLE_INSET = 4.0f;
// Smaller than the idle inset, so the menu icon grows slightly when on or hovered.
constexpr float MENU_ACTIVE_INSET = 3.0f;
constexpr float ARROW_ICON_OFFSET = 4.0f;
constexpr float ACTIVE_SLOT_LETTER = 19.0f;
constexpr float SLOT_LETTER = 15.0f;
constexpr juce::uint8 DIMMED_LABEL_ALPHA = 0x8c;
constexpr juce::uint8 FILLED_SLOT_ALPHA = 0xeb;
constexpr juce::uint8 EMPTY_SLOT_ALPHA = 0x8c;
constexpr int MENU_REGION = 0;
constexpr int UP_REGION = 1;
constexpr int DOWN_REGION = 2;
// Action button b has region 10 + b, which lets pressControl tell actions from latches with one
// comparison. The single regions above must stay below this base.
constexpr int ACTION_REGION_BASE = 10;

// The tint is taken from the theme at the moment of the call, so an icon made here keeps its
// colour until it is made again.
std::unique_ptr<juce::Drawable> tinted (const juce::String& svg)
{
    return Theme::SvgIcon::createTintedDrawableFromSvg (svg, TemplateConstantsV2::Text::PRIMARY);
}
} // namespace

HorizontalButtonWDualToggle::HorizontalButtonWDualToggle (const juce::String& name)
    : PillWithNestedControls (name, 14.0f)
{
}

HorizontalButtonWDualToggle::~HorizontalButtonWDualToggle()
{
    // Ends the marquee's ticks before the members that timerCallback uses are destroyed.
    stopTimer();
}

//==============================================================================
void HorizontalButtonWDualToggle::setMenuButtonEnabled (bool shouldBeEnabled)
{
    menuButtonEnabled = shouldBeEnabled;
    repaint();
}

void HorizontalButtonWDualToggle::setArrowButtonsEnabled (bool shouldBeEnabled)
{
    // Both arrows are switched together here, though the layout and the hit test treat each flag
    // on its own.
    upArrowEnabled = shouldBeEnabled;
    downArrowEnabled = shouldBeEnabled;
    repaint();
}

void HorizontalButtonWDualToggle::setActionButtonsEnabled (bool shouldBeEnabled)
{
    actionButtonsEnabled = shouldBeEnabled;
    repaint();
}

void HorizontalButtonWDualToggle::setCopyActive (bool shouldBeActive)
{
    copyActive = shouldBeActive;
    repaint();
}

void HorizontalButtonWDualToggle::setActiveSlot (int slot)
{
    // Not range-checked, because it is only compared with slot numbers: a value that belongs to no
    // slot simply highlights none.
    activeSlot = slot;
    repaint();
}

void HorizontalButtonWDualToggle::setSlotHasData (int slot, bool hasData)
{
    // The number is used as an array index, so one outside 0 to NUM_SLOTS - 1 is ignored without a
    // repaint.
    if (juce::isPositiveAndBelow (slot, NUM_SLOTS))
    {
        slotHasData[(size_t) slot] = hasData;
        repaint();
    }
}

void HorizontalButtonWDualToggle::setLabelDimmed (bool shouldBeDimmed)
{
    labelDimmed = shouldBeDimmed;
    repaint();
}

void HorizontalButtonWDualToggle::setMenuButtonOn (bool shouldBeOn)
{
    // Sets the latch without calling onMenuButton, so an owner can mirror its own state here
    // without being called back; pressControl is the path that notifies. The two arrow setters
    // below work the same way.
    menuButtonOn = shouldBeOn;
    repaint();
}

void HorizontalButtonWDualToggle::setUpArrowOn (bool shouldBeOn)
{
    upArrowOn = shouldBeOn;
    repaint();
}

void HorizontalButtonWDualToggle::setDownArrowOn (bool shouldBeOn)
{
    downArrowOn = shouldBeOn;
    repaint();
}

void HorizontalButtonWDualToggle::refreshThemeColours()
{
    // The icons hold the old theme's tint, so each is built again from its kept SVG text.
    menuButtonIcon = tinted (menuButtonSvg);
    upArrowIcon = tinted (upArrowSvg);
    downArrowIcon = tinted (downArrowSvg);

    for (size_t i = 0; i < NUM_ACTION_BUTTONS; ++i)
        actionButtonIcons[i] = tinted (actionButtonSvgs[i]);

    repaint();
}

//==============================================================================
HorizontalButtonWDualToggle::Layout HorizontalButtonWDualToggle::computeLayout (
    float width, float height, bool menuEnabled, bool upEnabled, bool downEnabled, bool actionsEnabled,
    const std::array<bool, NUM_ACTION_BUTTONS>& visible)
{
    Layout layout;
    const auto radius = height / 2.0f;
    // `x` is a cursor moving right past the controls on the left, as `right` below moves left past
    // the action buttons; the label gets what remains between them. With a height of 28, the menu
    // and both arrows, the menu spans 4 to 24, the arrows 24 to 40 and 40 to 56, and x ends at 61.
    auto x = LEFT_START;

    if (menuEnabled)
    {
        layout.menuButton = { LEFT_START, radius - MENU_SIZE / 2.0f, MENU_SIZE, MENU_SIZE };
        x = LEFT_START + MENU_SIZE;
    }

    const auto arrowTop = radius - CONTROL_HEIGHT / 2.0f;

    if (upEnabled && downEnabled)
    {
        layout.upArrow = { x, arrowTop, CONTROL_WIDTH, CONTROL_HEIGHT };
        layout.downArrow = { x + CONTROL_WIDTH, arrowTop, CONTROL_WIDTH, CONTROL_HEIGHT };
        x += BOTH_ARROWS_ADVANCE;
    }
    else if (upEnabled || downEnabled)
    {
        (upEnabled ? layout.upArrow : layout.downArrow) = { x, arrowTop, CONTROL_WIDTH, CONTROL_HEIGHT };
        x += ONE_ARROW_ADVANCE;
    }

    auto right = width - RIGHT_GAP;

    if (actionsEnabled)
    {
        // Placed from the last button to the first, so the row stays against the right edge
        // whichever buttons are hidden.
        for (int b = NUM_ACTION_BUTTONS - 1; b >= 0; --b)
        {
            // A hidden button takes no room and keeps an empty rectangle, which contains no point
            // and which paintButton skips.
            if (! visible[(size_t) b])
                continue;

            layout.actionButtons[(size_t) b] = { right - CONTROL_WIDTH, arrowTop, CONTROL_WIDTH, CONTROL_HEIGHT };
            right -= CONTROL_WIDTH;

            // Buttons from `copy` upwards get a gap on their left and take 19 px each; those
            // before it touch one another at 16 px each.
            if (b >= copy)
                right -= ACTION_GAP;
        }
    }

    // Continuing the example above at a width of 200 without action buttons, `right` is 195 and
    // the label gets 61 to 195, 134 px.
    layout.textArea =
        juce::Rectangle<int> (juce::roundToInt (x), 0, juce::roundToInt (right - x), juce::roundToInt (height));
    return layout;
}

// The first match wins. In a pill too narrow for everything, action buttons can overlap the
// controls on the left; those are tested first here and painted last in paintButton, so the one
// seen on top is the one hit. Keep the two orders opposite.
int HorizontalButtonWDualToggle::findControlAt (juce::Point<float> position) const
{
    if (menuButtonEnabled && menuButtonBounds.contains (position))
        return MENU_REGION;

    if (upArrowEnabled && upArrowBounds.contains (position))
        return UP_REGION;

    if (downArrowEnabled && downArrowBounds.contains (position))
        return DOWN_REGION;

    if (actionButtonsEnabled)
        for (int b = 0; b < NUM_ACTION_BUTTONS; ++b)
            if (actionButtonBounds[(size_t) b].contains (position))
                return ACTION_REGION_BASE + b;

    return NO_CONTROL;
}

// A control without a tooltip of its own falls through to the text of the whole button.
juce::String HorizontalButtonWDualToggle::getTooltipAt (juce::Point<int> position)
{
    const auto p = position.toFloat();

    if (menuButtonEnabled && menuButtonBounds.contains (p) && menuButtonTooltip.isNotEmpty())
        return menuButtonTooltip;

    if (upArrowEnabled && upArrowBounds.contains (p) && upArrowTooltip.isNotEmpty())
        return upArrowTooltip;

    if (downArrowEnabled && downArrowBounds.contains (p) && downArrowTooltip.isNotEmpty())
        return downArrowTooltip;

    if (actionButtonsEnabled)
        for (size_t b = 0; b < NUM_ACTION_BUTTONS; ++b)
            if (actionButtonBounds[b].contains (p) && actionButtonTooltips[b].isNotEmpty())
                return actionButtonTooltips[b];

    // Has to name the base class: a plain getTooltip() would come back here through the override
    // below and never end.
    return juce::Button::getTooltip();
}

juce::String HorizontalButtonWDualToggle::getTooltip()
{
    return getTooltipAt (getMouseXYRelative());
}

//==============================================================================
void HorizontalButtonWDualToggle::pressControl (int region)
{
    // Reverses the numbering of findControlAt: region 13 is action button 3. Below the base,
    // whatever is neither the menu nor the up arrow counts as the down arrow, so NO_CONTROL must
    // be filtered out before this call.
    if (region >= ACTION_REGION_BASE)
    {
        // The owner may delete this pill from the callback.
        callCopy (onProductStateAction, (ProductStateActionButton) (region - ACTION_REGION_BASE));
        return;
    }

    bool* latched = region == MENU_REGION ? &menuButtonOn : (region == UP_REGION ? &upArrowOn : &downArrowOn);
    *latched = ! *latched;
    // The latch is flipped before the callback and not written afterwards, so a handler that
    // refuses the change through the matching setter has the last word.
    const bool newState = *latched;
    callThenRepaint (region == MENU_REGION ? onMenuButton : (region == UP_REGION ? onUpArrow : onDownArrow), newState);
}

void HorizontalButtonWDualToggle::visibilityChanged()
{
    juce::Button::visibilityChanged();
    // The marquee's timer is matched to whether the pill is on screen. isShowing() also depends on
    // the parents, which is why parentHierarchyChanged does the same.
    marquee.syncTimer (*this, isShowing());
}

void HorizontalButtonWDualToggle::parentHierarchyChanged()
{
    juce::Button::parentHierarchyChanged();
    marquee.syncTimer (*this, isShowing());
}

void HorizontalButtonWDualToggle::timerCallback()
{
    // Hiding a parent triggers neither of the two callbacks above, so the tick checks for itself
    // and stops the timer. The next paint syncs it again.
    if (! marquee.scrolling || ! isShowing())
    {
        stopTimer();
        return;
    }

    if (marquee.advance (getTicksDue()))
    {
        // Only the label moves, so only its rectangle is repainted. It dates from the last paint
        // and can reach past a button that has shrunk since, hence the clipping.
        const auto area = textArea.getIntersection (getLocalBounds());

        if (! area.isEmpty())
            repaint (area);
    }
}

//==============================================================================
void HorizontalButtonWDualToggle::measureLabel()
{
    const auto& buttonText = getButtonText();

    // Runs at every paint, so measuring is skipped while neither the text nor the font size has
    // changed.
    if (buttonText == lastText && getFontSize() == lastFontSize && labelFont.has_value())
        return;

    // A change of text alone keeps the font. After this block labelFont always has a value, which
    // paintButton relies on when it dereferences it.
    if (getFontSize() != lastFontSize || ! labelFont.has_value())
    {
        lastFontSize = getFontSize();
        labelFont = AppFont::bold (getFontSize());
    }

    lastText = buttonText;
    // The width has to be measured on the upper-case text, since that is what gets painted.
    displayText = TextCase::toUpper (buttonText);
    // textArea is still the one from the previous paint here; paintButton repeats the check with
    // the new width and the text width already measured.
    marquee.updateScrolling (MarqueeTextState::measureTextWidth (displayText, *labelFont), textArea.getWidth());
}

void HorizontalButtonWDualToggle::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                               bool shouldDrawButtonAsDown)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto radius = height / 2.0f;
    const juce::Rectangle<float> area (width, height);

    measureLabel();

    const bool on = getToggleState();
    const bool enabled = isEnabled();
    const bool hovering = shouldDrawButtonAsHighlighted && enabled;

    const auto layout = computeLayout (width, height, menuButtonEnabled, upArrowEnabled, downArrowEnabled,
                                       actionButtonsEnabled, actionButtonVisible);
    // Stored for the hit test and the tooltips, which run between paints.
    menuButtonBounds = layout.menuButton;
    upArrowBounds = layout.upArrow;
    downArrowBounds = layout.downArrow;

    // When the row is switched off the old bounds stay behind, so every reader checks
    // actionButtonsEnabled first.
    if (actionButtonsEnabled)
        actionButtonBounds = layout.actionButtons;

    textArea = layout.textArea;
    marquee.updateScrolling (marquee.textWidth, textArea.getWidth());
    marquee.syncTimer (*this, isShowing());

    const auto mouse = getMouseXYRelative().toFloat();
    // Asked only after the bounds are stored, so that the answer fits the layout being painted.
    const bool overControl = isOverControl (mouse);

    // A named local that lives until the method returns, so its scope takes in everything drawn
    // below.
    const ScopedOpacity layer (g, opacityFor (enabled, shouldDrawButtonAsDown, overControl));

    const auto inner = inset (area, INNER_INSET);
    // Hovering over a nested control does not light the pill: only the part that a click would
    // reach responds.
    const bool lit = on || (hovering && ! overControl);

    // The lit fills are translucent: over the dark fill, not over whatever lies behind the pill,
    // the label and the marks on them read the same over every background.
    g.setColour (ButtonPalette::DARK_FILL);
    g.fillRoundedRectangle (inner, radius);

    if (lit)
    {
        g.setGradientFill (on ? diagonal (ButtonPalette::PINK_GRADIENT_1, ButtonPalette::PINK_GRADIENT_2, area)
                              : diagonal (ButtonPalette::HOVER_FILL_1, ButtonPalette::HOVER_FILL_2, area));
        g.fillRoundedRectangle (inner, radius);
    }

    strokeBorder (g, area, radius, on);

    g.setColour (labelDimmed ? ButtonPalette::TEXT_NORMAL.withAlpha (DIMMED_LABEL_ALPHA) : ButtonPalette::TEXT_NORMAL);
    g.setFont (*labelFont);
    marquee.paint (g, displayText, textArea, juce::Justification::centredLeft);

    if (actionButtonsEnabled)
    {
        for (int b = 0; b < NUM_ACTION_BUTTONS; ++b)
        {
            const auto bounds = actionButtonBounds[(size_t) b];

            if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
                continue;

            const bool hover = shouldDrawButtonAsHighlighted && bounds.contains (mouse);
            drawProductStateActionButton (g, (ProductStateActionButton) b, bounds, actionButtonIcons[(size_t) b].get(),
                                          hover, lit);
        }
    }

    // Chosen once, so the active marks on the left match those of the action buttons, which derive
    // theirs from the same `lit`.
    const auto mark = activeMarkColour (lit);

    if (menuButtonEnabled)
        drawArrowButton (g, menuButtonBounds, menuButtonOn, menuButtonIcon.get(),
                         shouldDrawButtonAsHighlighted && menuButtonBounds.contains (mouse), true, MENU_IDLE_INSET,
                         MENU_ACTIVE_INSET, 0.0f, mark);

    if (upArrowEnabled)
        drawArrowButton (g, upArrowBounds, upArrowOn, upArrowIcon.get(),
                         shouldDrawButtonAsHighlighted && upArrowBounds.contains (mouse), false, 0.0f, 0.0f,
                         -ARROW_ICON_OFFSET, mark);

    if (downArrowEnabled)
        drawArrowButton (g, downArrowBounds, downArrowOn, downArrowIcon.get(),
                         shouldDrawButtonAsHighlighted && downArrowBounds.contains (mouse), false, 0.0f, 0.0f,
                         ARROW_ICON_OFFSET, mark);
}

// On a lit pill the marks lie over a gradient fill and take the text colour; pink is used only
// over the dark fill.
juce::Colour HorizontalButtonWDualToggle::activeMarkColour (bool pillLit)
{
    return pillLit ? ButtonPalette::TEXT_NORMAL : ButtonPalette::TEXT_PINK;
}

// Draws every nested control. With a disc, the fill and border show the state; without one, only
// the icon's colour and inset can, and passing equal insets leaves just the colour.
void HorizontalButtonWDualToggle::drawArrowButton (juce::Graphics& g, juce::Rectangle<float> bounds, bool on,
                                                   const juce::Drawable* icon, bool hover, bool disc, float idleInset,
                                                   float activeInset, float iconOffsetY, juce::Colour activeIconColour)
{
    using namespace TemplateConstantsV2;

    juce::Graphics::ScopedSaveState state (g);
    const bool active = on || hover;

    if (disc)
    {
        const auto inner = inset (bounds, INNER_INSET);
        g.setColour (ButtonPalette::DARK_FILL);
        g.fillEllipse (inner);

        // On takes precedence over hover, so a latched disc looks the same under the mouse.
        if (on)
        {
            g.setGradientFill (diagonal (ButtonPalette::PINK_GRADIENT_1, ButtonPalette::PINK_GRADIENT_2, bounds));
            g.fillEllipse (inner);
        }
        else if (hover)
        {
            g.setGradientFill (
                diagonal (ButtonPalette::NESTED_HOVER_FILL_1, ButtonPalette::NESTED_HOVER_FILL_2, bounds));
            g.fillEllipse (inner);
        }

        g.setGradientFill (on ? diagonal (ButtonPalette::BORDER_ACTIVE_1, ButtonPalette::BORDER_ACTIVE_2, bounds)
                              : diagonal (ButtonPalette::BORDER_NORMAL_1, ButtonPalette::BORDER_NORMAL_2, bounds));
        g.drawEllipse (inner, BORDER_THICKNESS);
    }

    // The icon on a disc keeps its colour in every state, as the fill behind it already changes.
    const auto iconColour = active && ! disc ? activeIconColour : ButtonPalette::ICON_COLOR;
    const auto iconInset = active ? activeInset : idleInset;

    // The offset moves only the drawing: the arrow icons sit 4 px above or below centre while
    // their hit areas stay in line.
    drawTintedCopy (g, icon, iconColour, inset (bounds, iconInset).translated (0.0f, iconOffsetY));
}

void HorizontalButtonWDualToggle::drawProductStateActionButton (juce::Graphics& g, ProductStateActionButton button,
                                                                juce::Rectangle<float> bounds,
                                                                const juce::Drawable* icon, bool hover, bool pillLit)
{
    using namespace TemplateConstantsV2;
    const auto mark = activeMarkColour (pillLit);

    if (button == copy)
    {
        drawArrowButton (g, bounds, copyActive, icon, hover, false, 0.0f, 0.0f, 0.0f, mark);
        return;
    }

    // Undo and redo act once and have no state to hold, so they are passed as off and light up
    // only under the mouse.
    if (button == undo || button == redo)
    {
        drawArrowButton (g, bounds, false, icon, hover, false, 0.0f, 0.0f, 0.0f, mark);
        return;
    }

    // Whatever is left is a slot, whose enum value serves as its number, its index into
    // slotHasData and its letter. A new kind of button therefore needs a branch above this line.
    const auto slot = (int) button;
    const bool active = activeSlot == slot;
    drawArrowButton (g, bounds, active, icon, hover, false, 0.0f, 0.0f, 0.0f, mark);

    // An active or hovered slot takes the mark colour whether it has data or not; otherwise a slot
    // with data is shown more opaque than an empty one.
    const auto textColour =
        active || hover ? mark
                        : Text::PRIMARY.withAlpha (slotHasData[(size_t) slot] ? FILLED_SLOT_ALPHA : EMPTY_SLOT_ALPHA);
    g.setColour (textColour);
    g.setFont (AppFont::bold (active ? ACTIVE_SLOT_LETTER : SLOT_LETTER));
    // Slot 0 is A, slot 2 is C. The letter is painted over the slot's icon, and no ellipsis is
    // used in the 16 px wide box.
    g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + slot)), bounds.toNearestInt(),
                juce::Justification::centred, false);
}
