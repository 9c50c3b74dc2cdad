// Dragging a tile by its title: the drop indicator that follows the pointer, the drop target
// under it and the move of the tile into it.

#include "ui/graphs/GraphPanel.h"

#include "theme/TemplateConstantsV2.h"

namespace
{
// Carries a tile from its title to a new place. tileDragStarted notes the kind and fades the tile,
// tileDragMoved finds the target under the pointer and shows the indicator there, and
// tileDragEnded restores the tile and, for a valid target, changes layoutState, lays out and
// commits. All three share dragActive and dragKind, so calls for another kind or outside a drag do
// nothing.
constexpr float DRAGGED_TILE_ALPHA = 0.6f;
constexpr juce::uint32 REFUSED_DROP_RGB = 0xE05555;
constexpr juce::uint8 INDICATOR_FILL_ALPHA = 0x38;
constexpr juce::uint8 INDICATOR_STROKE_ALPHA = 0xD9;
constexpr float INDICATOR_CORNER = 4.0f;
constexpr float INDICATOR_THICKNESS = 2.0f;
} // namespace

GraphPanel::DropIndicator::DropIndicator()
{
    // The indicator lies over the tiles and must not catch the mouse meant for them.
    setInterceptsMouseClicks (false, false);
}

juce::Colour GraphPanel::DropIndicator::colourFor (bool fits)
{
    // The refused colour is written without alpha, which JUCE reads as fully transparent, so the
    // opacity has to be set here.
    return fits ? TemplateConstantsV2::Text::PRIMARY.withAlpha ((juce::uint8) 0xff)
                : juce::Colour (REFUSED_DROP_RGB).withAlpha ((juce::uint8) 0xff);
}

void GraphPanel::DropIndicator::paint (juce::Graphics& g)
{
    const auto colour = colourFor (fits);
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (colour.withAlpha (INDICATOR_FILL_ALPHA));
    g.fillRoundedRectangle (bounds, INDICATOR_CORNER);

    g.setColour (colour.withAlpha (INDICATOR_STROKE_ALPHA));
    // The stroke is 2 wide and centred on its path, so insetting by 1 keeps it inside: for a width
    // of 40 the path runs from 1 to 39 and the stroke covers 0 to 40.
    g.drawRoundedRectangle (bounds.getX() + 1.0f, bounds.getY() + 1.0f, juce::jmax (bounds.getWidth() - 2.0f, 0.0f),
                            juce::jmax (bounds.getHeight() - 2.0f, 0.0f), INDICATOR_CORNER, INDICATOR_THICKNESS);
}

//==============================================================================
GraphPanel::DropTarget GraphPanel::computeDropTarget (GraphKind kind, juce::Point<int> pointer) const
{
    return GraphPanelQueries::computeDropTarget (layoutState, lastResult, getTileArea(), kind, pointer);
}

bool GraphPanel::dropWouldFit (GraphKind kind, const DropTarget& target) const
{
    return GraphPanelQueries::dropWouldFit (layoutState, lastResult, getTileArea(), kind, target);
}

void GraphPanel::tileDragStarted (GraphKind kind)
{
    dragActive = true;
    dragKind = kind;
    dropTarget = {};

    if (auto* tile = findTile (kind))
        tile->setAlpha (DRAGGED_TILE_ALPHA);
}

void GraphPanel::tileDragMoved (GraphKind kind, juce::Point<int> point)
{
    if (! dragActive || dragKind != kind || dropIndicator == nullptr)
        return;

    dropTarget = computeDropTarget (kind, point);

    // Without bounds there is nothing to show, but dropTarget is already updated.
    if (dropTarget.indicatorBounds.isEmpty())
    {
        dropIndicator->setVisible (false);
        return;
    }

    dropIndicator->setBounds (dropTarget.indicatorBounds);
    dropIndicator->fits = dropTarget.valid;
    dropIndicator->setVisible (true);
    dropIndicator->repaint();
    dropIndicator->toFront (false);
}

void GraphPanel::tileDragEnded (GraphKind kind, juce::Point<int> point)
{
    if (! dragActive || dragKind != kind)
        return;

    // Ends the drag before the target is judged, so a refused drop also hides the indicator and
    // restores the tile's opacity.
    dragActive = false;
    dragKind = GraphKind::mobile;
    dropIndicator->setVisible (false);

    if (auto* tile = findTile (kind))
        tile->setAlpha (1.0f);

    // Worked out again for the release point, which may differ from the last move.
    const auto target = computeDropTarget (kind, point);
    dropTarget = {};
    if (! target.valid)
        return;

    // Must come before moveGraph and resized: lastResult still describes the arrangement that
    // layoutState holds at this moment.
    pinDividers();
    layoutState.moveGraph (kind, target.region, target.members, target.index);
    resized();
    repaint();
    commitLayout();
}
