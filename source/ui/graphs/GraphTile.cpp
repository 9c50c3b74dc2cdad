/*
 * Wraps one component in a card with a title row and turns button clicks and title drags into
 * callbacks for the owner. A press counts as a drag only if it starts in the title band of an
 * unlocked tile and travels far enough; the tile then reports positions in its parent's
 * coordinates and leaves the moving to the owner. The lock state blocks such presses, picks the
 * cursor and adds an outline, and it changes only through setLocked. Resizing lays out the row and
 * decides whether the content has room to show.
 */
#include "ui/graphs/GraphTile.h"

#include "services/CallCopy.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/GraphTileLayout.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/HorizontalButton.h"

#include <utility>

namespace
{
constexpr float TILE_CARD_CORNER = 15.0f;
constexpr float TILE_CARD_BORDER = 1.4f;
constexpr float TILE_BUTTON_FONT_HEIGHT = 10.0f;
constexpr float TILE_TITLE_FONT_HEIGHT = 12.0f;
// 89 of 255, about 35 % opaque. The uint8 type matters: withAlpha reads a float as a fraction from
// 0 to 1 instead.
constexpr juce::uint8 LOCK_OUTLINE_ALPHA = 0x59;
constexpr float LOCK_OUTLINE_INSET = 2.5f;
constexpr float LOCK_OUTLINE_CORNER = 13.0f;
constexpr float LOCK_OUTLINE_THICKNESS = 1.5f;
} // namespace

GraphTile::GraphTile (GraphKind tileKind, const juce::String& title, std::unique_ptr<juce::Component> tileContent)
    : kind (tileKind)
    , content (std::move (tileContent))
{
    cornerRadius = TILE_CARD_CORNER;
    setBorderWidth (TILE_CARD_BORDER);
    // A view's repaint inside the tile then blends one card picture, not the panel's and the tile's.
    getLending().setStandsOverParentCard (true);

    titleLabel.setFont (AppFont::bold (TILE_TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    // Lets presses on the title fall through to the tile, whose own mouse handlers run the drag.
    titleLabel.setInterceptsMouseClicks (false, false);

    lockButton = std::make_unique<HorizontalButton> ("LOCK");
    openButton = std::make_unique<HorizontalButton> ("OPEN");
    removeButton = std::make_unique<HorizontalButton> ("X");

    // The button flips its state before onClick runs, so the callback receives the new state. The
    // click leaves `locked` alone; that waits for setLocked.
    lockButton->setClickingTogglesState (true);
    for (auto* b : { lockButton.get(), openButton.get(), removeButton.get() })
        b->setFontSize (TILE_BUTTON_FONT_HEIGHT);

    // Local copies: a callback may take this tile out of its panel.
    lockButton->onClick = [this] { callCopy (onLockChanged, lockButton->getToggleState()); };
    openButton->onClick = [this] { callCopy (onOpen); };
    removeButton->onClick = [this] { callCopy (onRemove); };

    refreshTexts (title);

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (*lockButton);
    addAndMakeVisible (*openButton);
    addAndMakeVisible (*removeButton);
    if (content != nullptr)
        addAndMakeVisible (*content);

    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    refreshThemeColours();
}

GraphTile::~GraphTile()
{
    // The button handlers capture this tile, so they and the owner's callbacks are emptied while
    // all members still exist.
    clearCallbacks();
    lockButton->onClick = nullptr;
    openButton->onClick = nullptr;
    removeButton->onClick = nullptr;
}

void GraphTile::clearCallbacks()
{
    onOpen = nullptr;
    onRemove = nullptr;
    onLockChanged = nullptr;
    onDragStarted = nullptr;
    onDragMoved = nullptr;
    onDragEnded = nullptr;
}

void GraphTile::refreshTexts (const juce::String& title)
{
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setTooltip (LocaleManager::text ("graphpanel_move_tooltip"));

    const auto lockText = LocaleManager::text ("graphpanel_lock_button");
    const auto openText = LocaleManager::text ("graphpanel_open_button");
    lockButton->setStateTexts (lockText, lockText);
    lockButton->setTooltip (LocaleManager::text ("graphpanel_lock_tooltip"));
    openButton->setStateTexts (openText, openText);
    openButton->setTooltip (LocaleManager::text ("graphpanel_open_tooltip"));
    removeButton->setStateTexts ("X", "X");
    removeButton->setTooltip (LocaleManager::text ("graphpanel_remove_tooltip"));
}

void GraphTile::setLocked (bool shouldBeLocked)
{
    locked = shouldBeLocked;
    // Without a notification the button does not run onClick, so a state set by the owner is not
    // reported back to it.
    lockButton->setToggleState (locked, juce::dontSendNotification);
    setMouseCursor (locked ? juce::MouseCursor::NormalCursor : juce::MouseCursor::DraggingHandCursor);
    repaint();
}

bool GraphTile::isInTitleBand (int y) const noexcept
{
    // Half-open range: y = 29 is still in the band, y = 30 is not.
    return y >= GraphTileLayout::INSET_PX && y < GraphTileLayout::INSET_PX + GraphTileLayout::TITLE_ROW_PX;
}

juce::Point<int> GraphTile::toParent (const juce::MouseEvent& e)
{
    const auto local = e.getEventRelativeTo (this).getPosition();
    // A tile at (100, 50) with the pointer at (10, 12) inside it gives (110, 62).
    return getParentComponent() != nullptr ? local + getPosition() : local;
}

void GraphTile::mouseMove (const juce::MouseEvent& e)
{
    const auto y = e.getEventRelativeTo (this).y;
    setMouseCursor (! locked && isInTitleBand (y) ? juce::MouseCursor::DraggingHandCursor
                                                  : juce::MouseCursor::NormalCursor);
}

void GraphTile::mouseDown (const juce::MouseEvent& e)
{
    titlePressed = ! locked && isInTitleBand (e.getEventRelativeTo (this).y);
    dragging = false;
}

void GraphTile::mouseDrag (const juce::MouseEvent& e)
{
    if (! titlePressed)
        return;

    if (! dragging)
    {
        // Tested only until the drag begins; after that, moving back towards the press point still
        // reports. The event that crosses the threshold sends onDragStarted and then onDragMoved.
        if (e.getDistanceFromDragStart() < DRAG_THRESHOLD_PX)
            return;

        dragging = true;
        callCopy (onDragStarted);
    }

    callCopy (onDragMoved, toParent (e));
}

void GraphTile::mouseUp (const juce::MouseEvent& e)
{
    // The flags are cleared before the callback, which may take the tile out of its panel, so no
    // member is touched after it.
    const bool wasDragging = dragging;
    titlePressed = false;
    dragging = false;

    if (wasDragging)
        callCopy (onDragEnded, toParent (e));
}

void GraphTile::resized()
{
    const auto layout = GraphTileLayout::compute (getWidth(), getHeight());
    removeButton->setBounds (layout.removeButton);
    openButton->setBounds (layout.openButton);
    lockButton->setBounds (layout.lockButton);
    titleLabel.setBounds (layout.title);
    if (content != nullptr)
    {
        content->setBounds (layout.content);
        // A 200 x 150 tile leaves 188 x 110 for the content, so a minimum height of 111 hides it.
        // The default minimum of 0 x 0 keeps it visible.
        content->setVisible (layout.content.getWidth() >= contentMinimum.x
                             && layout.content.getHeight() >= contentMinimum.y);
    }
}

void GraphTile::setContentMinimum (juce::Point<int> minimumSize)
{
    contentMinimum = minimumSize;
    // Visibility is decided in resized(), which JUCE does not call by itself while the size stays
    // the same.
    resized();
}

void GraphTile::paintContent (juce::Graphics& g)
{
    if (! locked)
        return;

    g.setColour (TemplateConstantsV2::Text::PRIMARY.withAlpha (LOCK_OUTLINE_ALPHA));
    // The 5 is the inset taken from both sides: a 200 px wide tile gets a 195 px outline. The
    // clamp keeps tiles under 5 px from a negative size.
    g.drawRoundedRectangle (
        LOCK_OUTLINE_INSET, LOCK_OUTLINE_INSET, juce::jmax (static_cast<float> (getWidth()) - 5.0f, 0.0f),
        juce::jmax (static_cast<float> (getHeight()) - 5.0f, 0.0f), LOCK_OUTLINE_CORNER, LOCK_OUTLINE_THICKNESS);
}

void GraphTile::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    openButton->refreshThemeColours();
    lockButton->refreshThemeColours();
    removeButton->refreshThemeColours();
    // The cast yields null both for missing content and for content without theme support.
    if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (content.get()))
        themed->refreshThemeColours();
    repaint();
}
