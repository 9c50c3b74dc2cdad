#pragma once

#include "ui/graphs/GraphSizeSpecs.h"
#include "ui/graphs/GraphTile.h"
#include "ui/graphs/PaintedLabels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

/** Checks what a graph tile shows: every text, control and painted label as a box, none of
    which may meet another, leave the tile (or be cut by a component it sits in), or lie under a
    control laid over the tile. */
namespace TileLayoutCheck
{
/** One thing the tile shows, in the tile's coordinates. */
struct Box
{
    std::string what;
    juce::Rectangle<int> bounds;
    /** What is left of the box once every component it sits in has clipped it. */
    juce::Rectangle<int> visible;
    bool painted = false;
    bool header = false;
};

inline std::string nameOf (const juce::Component& c)
{
    auto name = c.getName().toStdString();
    if (name.empty())
        name = typeid (c).name();
    return name;
}

/** The rectangle a label's text covers: its text area, as narrow as the text (a label squeezes
    or shortens a line that is too long for it) but as high as its lines, which a label too low
    for them cuts. */
inline juce::Rectangle<int> labelInk (const juce::Label& label)
{
    auto& lf = label.getLookAndFeel();
    auto& editable = const_cast<juce::Label&> (label);
    const auto font = lf.getLabelFont (editable);
    const auto area = lf.getLabelBorderSize (editable).subtractedFrom (label.getLocalBounds());
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (label.getText()));
    const auto lineHeight = (int) std::ceil (font.getHeight());
    const auto maxLines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));
    const auto lines = maxLines > 1 && textWidth > area.getWidth()
                           ? juce::jmin (maxLines, textWidth / juce::jmax (1, area.getWidth()) + 1)
                           : 1;
    const auto width = juce::jmin (area.getWidth(), textWidth);
    return label.getJustificationType().appliedToRectangle (juce::Rectangle<int> (width, lineHeight * lines), area);
}

inline bool isControl (const juce::Component& c)
{
    return dynamic_cast<const juce::Button*> (&c) != nullptr || dynamic_cast<const juce::ComboBox*> (&c) != nullptr
           || dynamic_cast<const juce::Slider*> (&c) != nullptr
           || dynamic_cast<const juce::TextEditor*> (&c) != nullptr;
}

inline void collect (const juce::Component& c, const juce::Component& tile, juce::Rectangle<int> clip, bool header,
                     std::vector<Box>& out)
{
    if (! c.isVisible() || c.getAlpha() <= 0.0f || c.getWidth() <= 0 || c.getHeight() <= 0)
        return;

    const auto origin = tile.getLocalPoint (&c, juce::Point<int>());
    const auto bounds = c.getLocalBounds() + origin;
    clip = clip.getIntersection (bounds);

    const auto add = [&] (const std::string& what, juce::Rectangle<int> box, bool painted)
    {
        if (! box.isEmpty())
            out.push_back ({ what, box, box.getIntersection (clip), painted, header });
    };

    if (isControl (c))
    {
        add (nameOf (c), bounds, false);
        return;
    }

    if (const auto* label = dynamic_cast<const juce::Label*> (&c))
    {
        if (label->getText().isNotEmpty())
            add ("label '" + label->getText().toStdString() + "'", labelInk (*label) + origin, false);
        return;
    }

    if (const auto* painter = dynamic_cast<const PaintedLabels*> (&c))
        for (const auto& box : painter->getPaintedLabelBoxes())
            add (nameOf (c) + " text", box + origin, true);

    for (auto* child : c.getChildren())
        collect (*child, tile, clip, header, out);
}

/** Every box of the tile. */
inline std::vector<Box> boxesOf (const GraphTile& tile)
{
    std::vector<Box> boxes;
    for (auto* child : tile.getChildren())
        collect (*child, tile, tile.getLocalBounds(), child != tile.content.get(), boxes);
    return boxes;
}

/** What is wrong with the tile, one line each; `overTile` is a control laid over it (in the
    tile's coordinates, empty for none). */
inline std::vector<std::string> problems (const GraphTile& tile, juce::Rectangle<int> overTile = {})
{
    std::vector<std::string> found;
    const auto boxes = boxesOf (tile);
    const auto describe = [] (const Box& b) { return b.what + " " + b.bounds.toString().toStdString(); };

    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const auto& a = boxes[i];
        if (a.visible != a.bounds)
            found.push_back ("cut: " + describe (a) + " shows only " + a.visible.toString().toStdString());
        if (a.bounds.intersects (overTile))
            found.push_back ("covered: " + describe (a));

        for (size_t j = i + 1; j < boxes.size(); ++j)
        {
            const auto& b = boxes[j];
            // Painted labels keep a pixel between them, so that they never touch.
            const auto grow = a.painted && b.painted ? 1 : 0;
            if (a.bounds.expanded (grow).intersects (b.bounds))
                found.push_back ("overlap: " + describe (a) + " and " + describe (b));
        }
    }

    const bool contentShown = tile.content != nullptr && tile.content->isVisible();
    const auto minimum = GraphSizeSpecs::minimumSize (tile.kind);
    if (! contentShown && tile.getWidth() >= minimum.width && tile.getHeight() >= minimum.height)
        found.push_back ("view hidden in a tile of its minimum size or more");

    return found;
}
} // namespace TileLayoutCheck
