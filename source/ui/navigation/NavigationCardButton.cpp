/*
 * A toggle button that shows a card with a title, an optional description, a power switch and a
 * glyph. The button holds the state, and updateSurfaceModel copies it into a child surface that
 * does the painting, so a change to the model, mode or hover flags shows only after that call.
 * Pointer events and a timer drive hovering: in full mode a long enough stay expands the card and
 * a long enough absence collapses it, each reported through onHoverExpandedChanged. The host has
 * to change the card's height itself; resized then lays out the children and refreshes the
 * surface.
 */
#include "ui/navigation/NavigationCardButton.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <cmath>

namespace
{
constexpr float INNER_INSET = 1.6f;
constexpr float INNER_MAX_RADIUS = 13.4f;
constexpr float SURFACE_BORDER_WIDTH = 1.4f;
constexpr float SURFACE_GRADIENT_ALPHA_1 = 0.8f;
constexpr float SURFACE_GRADIENT_ALPHA_2 = 0.3f;
constexpr float GLYPH_ICON_INSET = 6.0f;

constexpr juce::uint8 SELECTED_FILL_ALPHA = 26;
constexpr juce::uint8 SELECTED_GLOW_ALPHA = 140;
constexpr juce::uint8 UNDERLINE_ALPHA = 217;
constexpr juce::uint8 HOVER_ALPHA = 31;
constexpr juce::uint8 HOVER_SELECTED_ALPHA = 15;
constexpr juce::uint8 TITLE_ALPHA = 255;
constexpr juce::uint8 TITLE_MUTED_ALPHA = 204;
constexpr juce::uint8 DESCRIPTION_ALPHA = 158;
constexpr juce::uint8 DESCRIPTION_MUTED_ALPHA = 112;
constexpr float UNDERLINE_MAX_HEIGHT = 2.6f;
constexpr float UNDERLINE_CORNER = 1.3f;
constexpr float TITLE_MIN_SCALE = 0.78f;
constexpr float TILE_TITLE_MIN_SCALE = 0.6f;
constexpr int DESCRIPTION_MIN_HEIGHT = 4;

// Wraps bare path data in a white 24 by 24 SVG document. Building it as XML escapes any special
// characters in the path string.
juce::String glyphSvg (const juce::String& pathData)
{
    juce::XmlElement svg ("svg");
    svg.setAttribute ("xmlns", "http://www.w3.org/2000/svg");
    svg.setAttribute ("width", 24);
    svg.setAttribute ("height", 24);
    svg.setAttribute ("viewBox", "0 0 24 24");
    auto* frame = svg.createNewChildElement ("path");
    // An unfilled path over the whole view box, which adds extent but no visible pixels.
    frame->setAttribute ("d", "M0 0h24v24H0z");
    frame->setAttribute ("fill", "none");
    auto* glyph = svg.createNewChildElement ("path");
    glyph->setAttribute ("fill", "white");
    glyph->setAttribute ("d", pathData);
    return svg.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine());
}
} // namespace

//==============================================================================
NavigationCardButton::CardSurface::CardSurface (const CardMetrics& cardMetrics)
    : metrics (cardMetrics)
    , titleFont (AppFont::bold (cardMetrics.titleFontHeight))
    , descriptionFont (AppFont::plain (cardMetrics.descriptionFontHeight))
    , tileTitleFont (AppFont::bold (cardMetrics.descriptionFontHeight))
{
    borderWidth = SURFACE_BORDER_WIDTH;
    backingEnabled = true;
    setCustomGradient (true, SURFACE_GRADIENT_ALPHA_1, SURFACE_GRADIENT_ALPHA_2);
    // The surface covers the whole button, so it must let the mouse through or the button would
    // get neither clicks nor hover events.
    setInterceptsMouseClicks (false, false);
}

juce::Rectangle<int> NavigationCardButton::CardSurface::getTitleArea() const
{
    const int w = getWidth(), h = getHeight();

    if (displayMode == DisplayMode::tile)
    {
        // Tiles use half the padding and give up a strip at the top when a switch or glyph is
        // present. With paddingY 8, toggleSize 24 and height 60, the content starts at 4 with
        // height 52; the strip takes 26, leaving the title 26 pixels from y 30.
        const float qx = (float) metrics.paddingX * 0.5f, qy = (float) metrics.paddingY * 0.5f;
        auto content = juce::Rectangle<float> (qx, qy, juce::jmax (0.0f, (float) w - 2.0f * qx),
                                               juce::jmax (0.0f, (float) h - 2.0f * qy));

        if (powerToggleVisible || glyphVisible)
            content.removeFromTop (juce::jmin (content.getHeight(), (float) metrics.toggleSize + 2.0f));

        return content.toNearestInt();
    }

    const auto row = getTitleRow();
    // The title ends where the glyph begins, so the two never overlap; a glyph at the row's left
    // edge leaves the title no width.
    return glyphVisible ? row.withRight (juce::jmax (row.getX(), juce::jmin (row.getRight(), getGlyphArea().getX())))
                        : row;
}

// The title's line before the glyph is taken into account. getGlyphArea builds on this rather than
// on getTitleArea, which itself calls getGlyphArea; using that one would recurse without end.
juce::Rectangle<int> NavigationCardButton::CardSurface::getTitleRow() const
{
    const int cw = juce::jmax (0, getWidth() - 2 * metrics.paddingX);
    const int ch = juce::jmax (0, getHeight() - 2 * metrics.paddingY);
    // Room for the switch is kept free at the right, so a long title is squeezed instead of
    // running under it.
    const int reserve = powerToggleVisible ? metrics.toggleGap + metrics.toggleSize : 0;
    return { metrics.paddingX, metrics.paddingY, juce::jmax (0, cw - reserve), juce::jmin (ch, metrics.titleHeight) };
}

juce::Rectangle<int> NavigationCardButton::CardSurface::getGlyphArea() const
{
    const juce::Rectangle<int> topCentre (getWidth() / 2 - metrics.toggleSize / 2, metrics.paddingY, metrics.toggleSize,
                                          metrics.toggleSize);

    if (displayMode == DisplayMode::tile)
        return topCentre;

    // Beside the title: at the top centre unless the title's text reaches it, then where the text
    // ends (the icon's inset keeps the two apart), and never past the title row.
    const auto row = getTitleRow();
    const int textEnd = row.getX() + (int) std::ceil (titleFont.getStringWidthFloat (upperTitle));
    // With width 200, paddingX 10, toggleSize 24 and no switch, the centred x is 88 and the row
    // spans 10 to 190. A title 100 wide ends at 110 and moves the glyph there; one 170 wide ends
    // at 180, but the glyph stops at 166 so that it still fits in the row.
    const int x = juce::jmin (juce::jmax (topCentre.getX(), textEnd), row.getRight() - metrics.toggleSize);
    // In a row narrower than the icon the upper limit falls left of the row, so the row's start
    // wins.
    return topCentre.withX (juce::jmax (row.getX(), x));
}

juce::Rectangle<int> NavigationCardButton::CardSurface::getDescriptionArea() const
{
    // An empty rectangle means that no description is drawn; paintContent tests for it.
    if (displayMode != DisplayMode::full || model.description.isEmpty())
        return {};

    const int cw = juce::jmax (0, getWidth() - 2 * metrics.paddingX);
    const int ch = juce::jmax (0, getHeight() - 2 * metrics.paddingY);
    const int t = juce::jmin (ch, metrics.titleHeight);
    const int rest = ch - t;
    const int gap = juce::jmin (rest, metrics.titleGap);
    const int d = rest - gap;

    // A strip this low cannot hold readable text, so the description is dropped altogether.
    if (d <= DESCRIPTION_MIN_HEIGHT)
        return {};

    return { metrics.paddingX, metrics.paddingY + t + gap, cw, d };
}

void NavigationCardButton::CardSurface::paintContent (juce::Graphics& g)
{
    namespace Palette = TemplateConstantsV2;
    const float w = (float) getWidth(), h = (float) getHeight();
    const juce::Rectangle<float> inner (INNER_INSET, INNER_INSET, juce::jmax (0.0f, w - 2.0f * INNER_INSET),
                                        juce::jmax (0.0f, h - 2.0f * INNER_INSET));
    // The radius never exceeds half the shorter side, so small cards stay properly rounded.
    const float r = juce::jmin (INNER_MAX_RADIUS, 0.5f * juce::jmin (inner.getWidth(), inner.getHeight()));
    // Selection is read from the button while painting and is not part of the copied model.
    const bool selected = owner != nullptr && owner->getToggleState();

    if (selected)
    {
        g.setColour (Palette::CorePalette::ACCENT_PINK.withAlpha (SELECTED_FILL_ALPHA));
        g.fillRoundedRectangle (inner, r);

        // The glow is clear down to the middle of the card and grows to its full alpha at the
        // bottom edge.
        g.setGradientFill (juce::ColourGradient (Palette::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0),
                                                 inner.getCentreX(), INNER_INSET + inner.getHeight() / 2.0f,
                                                 Palette::CorePalette::ACCENT_PINK.withAlpha (SELECTED_GLOW_ALPHA),
                                                 inner.getCentreX(), INNER_INSET + inner.getHeight(), false));
        g.fillRoundedRectangle (inner, r);

        // The underline is pulled in by 0.35 of the radius on each side to stay clear of the
        // rounded corners: with r at 13.4 that is about 4.7 pixels each, 9.4 in total.
        const float b = juce::jmin (inner.getHeight(), UNDERLINE_MAX_HEIGHT);
        g.setColour (Palette::CorePalette::ACCENT_PINK_LIGHT.withAlpha (UNDERLINE_ALPHA));
        g.fillRoundedRectangle (INNER_INSET + 0.35f * r, INNER_INSET + inner.getHeight() - b,
                                juce::jmax (0.0f, inner.getWidth() - 0.7f * r), b, UNDERLINE_CORNER);
    }

    if (pointerHovering)
    {
        // A selected card is already tinted, so the hover wash on top of it is weaker.
        const auto alpha = selected ? HOVER_SELECTED_ALPHA : HOVER_ALPHA;
        g.setGradientFill (juce::ColourGradient (Palette::CorePalette::ACCENT_PINK.withAlpha (alpha), INNER_INSET,
                                                 INNER_INSET, Palette::CorePalette::ACCENT_PURPLE.withAlpha (alpha),
                                                 INNER_INSET + inner.getWidth(), INNER_INSET + inner.getHeight(),
                                                 false));
        g.fillRoundedRectangle (inner, r);
    }

    const auto titleColour = Palette::Text::PRIMARY.withAlpha (model.muted ? TITLE_MUTED_ALPHA : TITLE_ALPHA);

    if (displayMode == DisplayMode::tile)
    {
        g.setColour (titleColour);
        g.setFont (tileTitleFont);
        // One line only: the text is squeezed horizontally down to 60 percent of its width before
        // it gets cut with an ellipsis.
        g.drawFittedText (upperTitle, getTitleArea(), juce::Justification::centred, 1, TILE_TITLE_MIN_SCALE);
        return;
    }

    g.setColour (titleColour);
    g.setFont (titleFont);
    g.drawFittedText (upperTitle, getTitleArea(), juce::Justification::centredLeft, 1, TITLE_MIN_SCALE);

    if (displayMode == DisplayMode::full)
    {
        const auto area = getDescriptionArea();

        if (! area.isEmpty())
        {
            g.setColour (Palette::Text::PRIMARY.withAlpha (model.muted ? DESCRIPTION_MUTED_ALPHA : DESCRIPTION_ALPHA));
            g.setFont (descriptionFont);
            // The scale of 1.0 forbids squeezing, so a long description wraps up to the line limit
            // and is then cut.
            g.drawFittedText (model.description, area, juce::Justification::topLeft, getDescriptionMaxLines(), 1.0f);
        }
    }
}

//==============================================================================
NavigationCardButton::NavigationCardButton (const juce::String& name)
    : juce::Button (name)
{
    // A click flips the card's own toggle state, which the surface shows as selected. The power
    // switch keeps a separate state.
    setClickingTogglesState (true);
    setWantsKeyboardFocus (true);
    setOpaque (false);

    surface = std::make_unique<CardSurface> (metrics);
    // The back pointer lets the surface read the selected state. The button owns the surface, so
    // the pointer stays valid while the surface is in use.
    surface->owner = this;
    // Added first so that the switch and the glyph, added later, lie in front of it.
    addAndMakeVisible (*surface);

    powerToggle = std::make_unique<ToggleIconButtonComponent>();
    powerToggle->setDesignStyle (ToggleIconButtonComponent::graphCircle);
    powerToggle->setIconPadding (metrics.toggleIconInset);
    powerToggle->setClickingTogglesState (true);
    // The switch has already flipped when onClick runs, so the callback receives the new state.
    powerToggle->onClick = [this]
    {
        if (onPowerToggled != nullptr)
            onPowerToggled (powerToggle->getToggleState());

        updateSurfaceModel();
    };
    addChildComponent (*powerToggle);
    powerToggle->setVisible (powerToggleVisible);
}

NavigationCardButton::~NavigationCardButton()
{
    // The timer stops first so that no tick runs during teardown; the handlers are then cleared so
    // that nothing calls back into the host or this object.
    stopTimer();

    if (powerToggle != nullptr)
        powerToggle->onClick = nullptr;

    onPowerToggled = nullptr;
    onHoverExpandedChanged = nullptr;
}

// A supplied clock replaces the system's millisecond counter, which lets the hover delays be
// driven without real waiting. Both values are 32 bits wide and may wrap around.
juce::uint32 NavigationCardButton::now() const
{
    return clock != nullptr ? clock() : juce::Time::getMillisecondCounter();
}

void NavigationCardButton::setCardText (const juce::String& title, const juce::String& description,
                                        const juce::String& eyebrow, const juce::String& status)
{
    model.title = title;
    model.description = description;
    model.eyebrow = eyebrow;
    model.status = status;

    if (getButtonText() != title)
    {
        setButtonText (title);
        repaint();
    }

    // The description doubles as the tooltip, so it can still be read in modes that do not draw
    // it.
    setTooltip (description);
    updateSurfaceModel();
}

void NavigationCardButton::applySwitchVisibility()
{
    if (powerToggle == nullptr)
        return;

    if (! powerToggleVisible)
    {
        powerToggle->setVisible (false);
        return;
    }

    powerToggle->setBounds (getPowerToggleBounds());
    powerToggle->setVisible (true);
}

void NavigationCardButton::restartTimer (int intervalMs)
{
    startTimer (juce::jmax (1, intervalMs));
}

// Records the new state and refreshes the surface before telling the host, so a handler that
// resizes the card at once already finds the new state. Callers check for a real change first,
// since this method reports every call.
void NavigationCardButton::setHoverExpanded (bool expanded)
{
    hoverExpanded = expanded;
    updateSurfaceModel();

    if (onHoverExpandedChanged != nullptr)
        onHoverExpandedChanged (expanded);
}

void NavigationCardButton::setDisplayMode (DisplayMode mode)
{
    if (mode == displayMode)
        return;

    displayMode = mode;

    if (mode == DisplayMode::full)
    {
        // Only full mode expands on hover.
        hoverExpandEnabled = true;
    }
    else
    {
        // Expansion is switched off before the collapse below, so the surface refreshed by it
        // already follows the new mode. The collapse is immediate and is reported to the host.
        hoverExpandEnabled = false;
        collapsePending = false;

        if (hoverExpanded)
            setHoverExpanded (false);
    }

    // Polling goes on while the pointer is over the card. If full mode was just entered, the stay
    // still counts from hoverStartMs, so the card may expand at the next tick.
    if (pointerHovering)
        restartTimer (HOVER_POLL_MS);
    else
        stopTimer();

    if (powerToggle != nullptr)
    {
        powerToggle->setIconPadding (metrics.toggleIconInset);
        powerToggle->repaint();
        // Needs the new displayMode, because a tile puts the switch at the top centre and the
        // other modes put it at the right.
        applySwitchVisibility();
    }

    applyGlyphForMode();
    setTooltip (model.description);
    resized();
    updateSurfaceModel();
}

void NavigationCardButton::setPowerToggleVisible (bool visible)
{
    powerToggleVisible = visible;
    applySwitchVisibility();
    resized();
    setTooltip (model.description);
    updateSurfaceModel();
}

// The notification argument has no effect: onPowerToggled runs once for each real change, and
// setting the current state again does nothing. A host that sets the state from that callback
// therefore does not loop.
void NavigationCardButton::setPowerToggleState (bool on, juce::NotificationType)
{
    if (powerToggle == nullptr || powerToggle->getToggleState() == on)
        return;

    // Set silently so that the switch's onClick does not run and report the same change a second
    // time.
    powerToggle->setToggleState (on, juce::dontSendNotification);

    if (onPowerToggled != nullptr)
        onPowerToggled (on);

    updateSurfaceModel();
}

bool NavigationCardButton::getPowerToggleState() const
{
    return powerToggle != nullptr && powerToggle->getToggleState();
}

// Shows or hides the glyph according to cardGlyphPath. The button is created on first need and
// only hidden when the path is empty, so later glyphs reuse it.
void NavigationCardButton::applyGlyphForMode()
{
    if (cardGlyphPath.isEmpty())
    {
        glyphVisible = false;

        if (glyphButton != nullptr)
            glyphButton->setVisible (false);

        updateSurfaceModel();
        return;
    }

    if (glyphButton == nullptr)
    {
        glyphButton = std::make_unique<ToggleIconButtonComponent>();
        glyphButton->setDesignStyle (ToggleIconButtonComponent::flat);
        // The glyph is decoration: it neither toggles nor takes the mouse, so clicks on it go to
        // the card.
        glyphButton->setClickingTogglesState (false);
        glyphButton->setInterceptsMouseClicks (false, false);
        glyphButton->setIconPadding (GLYPH_ICON_INSET);
        addChildComponent (*glyphButton);
    }

    glyphButton->setIconFromSvg (glyphSvg (cardGlyphPath));
    glyphButton->setVisible (true);
    glyphVisible = true;
    resized();
    updateSurfaceModel();
}

// The one place where button state reaches the surface. The glyph is placed last because its
// position depends on the upper-case title, the mode and the switch flag copied just before.
void NavigationCardButton::updateSurfaceModel()
{
    if (surface == nullptr)
        return;

    // Being expanded is not enough: the card must also have grown past collapsedHeight. When the
    // host enlarges it, resized comes back here and the flag turns true.
    surface->descriptionExpanded = hoverExpandEnabled && hoverExpanded && getHeight() > collapsedHeight;

    const bool titleChanged = surface->model.title != model.title;
    surface->model = model;

    // The upper-case form is rebuilt only when the title changes or none exists yet, not on every
    // hover update.
    if (titleChanged || surface->upperTitle.isEmpty())
        surface->upperTitle = TextCase::toUpper (model.title);

    surface->powerToggleVisible = powerToggleVisible;
    surface->pointerHovering = pointerHovering;
    surface->glyphVisible = glyphVisible;
    surface->displayMode = displayMode;
    surface->repaint();

    // The glyph follows the title, which may just have changed.
    if (glyphButton != nullptr)
        glyphButton->setBounds (surface->getGlyphArea());
}

juce::Rectangle<int> NavigationCardButton::getPowerToggleBounds() const
{
    if (! powerToggleVisible)
        return {};

    const int w = getWidth();

    if (displayMode == DisplayMode::tile)
        return { w / 2 - metrics.toggleSize / 2, metrics.paddingY, metrics.toggleSize, metrics.toggleSize };

    // At the right, centred on the title row. With width 200, right margin 10, paddingY 8,
    // titleHeight 20 and toggleSize 24, x is 166 and y is 8 + 10 - 12 = 6.
    return { w - metrics.toggleRightMargin - 2 * (metrics.toggleSize / 2),
             metrics.paddingY + metrics.titleHeight / 2 - metrics.toggleSize / 2, metrics.toggleSize,
             metrics.toggleSize };
}

bool NavigationCardButton::isPointerActuallyInsideCard() const
{
    // A supplied test replaces the real pointer query entirely.
    if (pointerInsideTest != nullptr)
        return pointerInsideTest();

    auto position = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();

    if (scale != 1.0f)
        position /= scale;

    const auto bounds = getScreenBounds().toFloat();
    // The left and top edges count as inside, the right and bottom ones as outside, so two cards
    // that touch never both claim the pointer.
    return position.x >= bounds.getX() && position.y >= bounds.getY() && position.x < bounds.getRight()
           && position.y < bounds.getBottom();
}

// Acts only on a change, so the timer can call it often without needless repaints.
void NavigationCardButton::setPointerHovering (bool hovering)
{
    if (hovering == pointerHovering)
        return;

    pointerHovering = hovering;

    if (powerToggle != nullptr)
    {
        if (powerToggleVisible)
        {
            // A hidden switch may hold old bounds, so it is placed before it is shown.
            if (! powerToggle->isVisible())
                powerToggle->setBounds (getPowerToggleBounds());

            powerToggle->setVisible (true);
        }
        else
        {
            powerToggle->setVisible (false);
        }
    }

    updateSurfaceModel();
}

void NavigationCardButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    setPointerHovering (true);
    hoverStartMs = now();
    leaveStartMs = 0;
    restartTimer (HOVER_POLL_MS);

    // Replaces the poll interval just set. A card waiting to expand needs its first tick after
    // expandDelayMs; one already expanded needs none until the pointer leaves, when mouseExit
    // starts the timer again.
    if (hoverExpandEnabled)
    {
        collapsePending = false;

        if (hoverExpanded)
            stopTimer();
        else
            restartTimer (expandDelayMs);
    }
}

void NavigationCardButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    // JUCE also sends an exit when the pointer moves onto a child such as the switch, so the
    // actual position decides whether the hover has ended.
    const bool inside = isPointerActuallyInsideCard();
    setPointerHovering (inside);

    if (! inside)
        leaveStartMs = now();

    restartTimer (HOVER_POLL_MS);

    if (hoverExpandEnabled)
    {
        if (hoverExpanded)
        {
            // The collapse is only scheduled. If the pointer is back inside at the next tick,
            // timerCallback cancels it.
            collapsePending = true;
            restartTimer (collapseDelayMs);
        }
        else
        {
            stopTimer();
        }
    }
}

// Checks the real pointer position on each tick and corrects the hover flag, so a missed enter or
// exit does not leave the card in the wrong state. Outside full mode that is all it does, and it
// stops once the pointer is gone.
void NavigationCardButton::timerCallback()
{
    const bool inside = isPointerActuallyInsideCard();
    const auto t = now();

    if (inside != pointerHovering)
        setPointerHovering (inside);

    if (! hoverExpandEnabled)
    {
        if (! inside)
            stopTimer();

        return;
    }

    if (inside)
    {
        collapsePending = false;
        leaveStartMs = 0;

        // Unsigned subtraction stays right when the counter wraps: a start of 4294967096 and a
        // time of 100 give 300 ms. A tick that comes too early does nothing, and the running timer
        // tries again.
        if (! hoverExpanded && (juce::uint32) (t - hoverStartMs) >= (juce::uint32) expandDelayMs)
            setHoverExpanded (true);

        return;
    }

    // Nothing to collapse, so the timer can rest until the next enter.
    if (! hoverExpanded)
    {
        collapsePending = false;
        stopTimer();
        return;
    }

    // The departure was first noticed here and not by mouseExit, so the collapse delay counts from
    // this tick.
    if (! collapsePending)
    {
        collapsePending = true;
        leaveStartMs = t;
    }

    if ((juce::uint32) (t - leaveStartMs) >= (juce::uint32) collapseDelayMs)
    {
        collapsePending = false;
        setHoverExpanded (false);
        stopTimer();
    }
}

// The surface is sized first because the glyph's position is worked out from the surface's size.
// updateSurfaceModel then places the glyph and compares the new height with collapsedHeight.
void NavigationCardButton::resized()
{
    if (surface != nullptr)
        surface->setBounds (getLocalBounds());

    if (powerToggle != nullptr)
        powerToggle->setBounds (getPowerToggleBounds());

    updateSurfaceModel();
}

void NavigationCardButton::refreshThemeColours()
{
    // The surface reads its text and highlight colours from the palette while painting, so a
    // repaint is enough; the icon buttons have a refresh of their own.
    if (surface != nullptr)
        surface->repaint();

    if (powerToggle != nullptr)
        powerToggle->refreshThemeColours();

    if (glyphButton != nullptr)
        glyphButton->refreshThemeColours();

    repaint();
}
