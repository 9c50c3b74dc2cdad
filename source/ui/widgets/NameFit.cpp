/*
 * Finds a font height for a short name by trying sizes from large to small, first on one line,
 * then on two, then on either at smaller sizes down to a floor. The two public fits differ in
 * their size series, floor and snapping, and share one search class. The line break is chosen
 * once, between the first and second search, and reused for the sizes after it. The height found
 * is then snapped to a display size if the text still fits there.
 */
#include "ui/widgets/NameFit.h"

#include "ui/widgets/CaptionLayout.h"

#include <limits>
#include <optional>
#include <vector>

namespace
{
float snapKnob (float fitted)
{
    if (fitted >= 13.0f)
        return 14.0f;
    if (fitted >= 11.0f)
        return 12.0f;
    if (fitted >= 9.0f)
        return 10.0f;
    return 8.0f;
}

float snapCaption (float fitted)
{
    if (fitted >= 15.0f)
        return 16.0f;
    return snapKnob (fitted);
}

// The last size tried is start - step × (count - 1): 14, 0.5 and 7 end at 11.
struct Series
{
    float start, step;
    int count;
};

struct Limits
{
    Series oneLine, twoLines;
    /** Smallest height of the shrinking past the two series. */
    float floor;
    float (*snap) (float);
};

// The space before the first piece is dropped, so a second line does not begin with a blank.
// Pieces without a space before them are joined directly.
juce::String join (const std::vector<CaptionLayout::Piece>& pieces, size_t start, size_t end)
{
    juce::String joined;
    for (auto i = start; i < end; ++i)
        joined << (i > start && pieces[i].spaceBefore ? " " : "") << pieces[i].text;
    return joined;
}

class Fitter
{
public:
    Fitter (const juce::String& textToFit, int widthToUse, int heightToUse, const NameFit::Measure& measureToUse)
        : text (textToFit)
        , width (widthToUse)
        , height (heightToUse)
        , measure (measureToUse)
    {
    }

    bool fitsOneLine (float fontHeight) const
    {
        return fontHeight <= (float) height && measure (text, fontHeight) <= width;
    }

    // False until run has split the text, and for a text without a break. A height of 10 needs 22
    // pixels of room.
    bool fitsTwoLines (float fontHeight) const
    {
        return lines.second.isNotEmpty() && NameFit::TWO_LINE_HEIGHT_FACTOR * fontHeight <= (float) height
               && measure (lines.first, fontHeight) <= width && measure (lines.second, fontHeight) <= width;
    }

    NameFit::Result run (const Limits& limits)
    {
        NameFit::Result result;

        if (const auto single = search (limits.oneLine, false))
            return finish (result, false, *single, limits);

        lines = NameFit::splitIntoTwoLines (text, limits.twoLines.start, measure);

        if (const auto two = search (limits.twoLines, true))
            return finish (result, true, *two, limits);

        // Past both series: shrink further, on whichever arrangement fits first. A word is never
        // split, so a name without a break stays on one line.
        const auto below = limits.oneLine.start - limits.oneLine.step * (float) limits.oneLine.count;
        // The small tolerance keeps the floor size itself in the loop when repeated subtraction of
        // a scaled step lands just under it.
        for (auto fontHeight = below; fontHeight >= limits.floor - 1.0e-4f; fontHeight -= limits.twoLines.step)
        {
            if (fitsOneLine (fontHeight))
                return finish (result, false, fontHeight, limits);
            if (fitsTwoLines (fontHeight))
                return finish (result, true, fontHeight, limits);
        }

        // Nothing fitted, so the floor size is returned anyway and the text may overrun its area.
        return finish (result, lines.second.isNotEmpty(), limits.floor, limits);
    }

private:
    std::optional<float> search (const Series& series, bool twoLines) const
    {
        for (int i = 0; i < series.count; ++i)
        {
            // Computed from the index rather than by repeated subtraction, so rounding errors do
            // not build up.
            const float fontHeight = series.start - series.step * (float) i;
            if (twoLines ? fitsTwoLines (fontHeight) : fitsOneLine (fontHeight))
                return fontHeight;
        }
        return std::nullopt;
    }

    NameFit::Result finish (NameFit::Result& result, bool twoLines, float fitted, const Limits& limits) const
    {
        result.twoLines = twoLines;
        if (twoLines)
            result.lines = lines;
        result.fitted = fitted;

        // Snapping may round up: only to a size that still fits.
        const auto snapped = limits.snap (fitted);
        // One line fitted at 12.5 snaps down to 12. Fitted at 11.5 it would snap up to 12, a size
        // the search has already rejected, so it stays at 11.5.
        result.size = (twoLines ? fitsTwoLines (snapped) : fitsOneLine (snapped)) ? snapped : fitted;
        return result;
    }

    juce::String text;
    int width, height;
    // Held by reference, so the caller's function must outlive the fitter.
    const NameFit::Measure& measure;
    NameFit::Lines lines;
};
} // namespace

namespace NameFit
{
Lines splitIntoTwoLines (const juce::String& text, float fontHeight, const Measure& measure)
{
    const auto pieces = CaptionLayout::splitIntoPieces (text);
    if (pieces.size() < 2)
        return { text.trim(), {} };

    Lines best;
    int bestWidth = std::numeric_limits<int>::max();

    for (size_t split = 1; split < pieces.size(); ++split)
    {
        Lines candidate { join (pieces, 0, split), join (pieces, split, pieces.size()) };
        const auto widest = juce::jmax (measure (candidate.first, fontHeight), measure (candidate.second, fontHeight));
        // The strict comparison keeps the earliest break on a tie. With letters and spaces of
        // equal width, "LOW CUT FREQ" gives a widest line of 8 when split after LOW and 7 after
        // CUT, so the later break wins.
        if (widest < bestWidth)
        {
            bestWidth = widest;
            best = candidate;
        }
    }

    return best;
}

Result fitKnobName (const juce::String& name, int width, int height, const Measure& measure)
{
    return Fitter (name, width, height, measure).run ({ { 14.0f, 0.5f, 7 }, { 11.0f, 0.25f, 13 }, 5.0f, snapKnob });
}

Result fitCaption (const juce::String& caption, int width, int height, float scale, const Measure& measure)
{
    return Fitter (caption, width, height, measure)
        .run ({ { 16.0f * scale, scale, 5 }, { 12.0f * scale, 0.25f * scale, 25 }, 4.0f * scale, snapCaption });
}
} // namespace NameFit
