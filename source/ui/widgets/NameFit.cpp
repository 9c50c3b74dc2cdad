#include "ui/widgets/NameFit.h"

#include <optional>

namespace
{
constexpr int MAX_LINE_CHARS = 9;

juce::String joinWords (const juce::StringArray& words, int start, int end)
{
    juce::String joined;
    for (int i = start; i < end; ++i)
        joined << (i > start ? " " : "") << words[i];
    return joined;
}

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

/** The first height of the descending series that lets the lines fit; nothing when none does. */
std::optional<float> searchHeight (float start, float step, int count, int width, int height,
                                   const NameFit::Measure& measure, const juce::StringArray& lines, float heightFactor)
{
    for (int i = 0; i < count; ++i)
    {
        const float fontHeight = start - step * (float) i;
        if (fontHeight * heightFactor > 2.0f * (float) height)
            continue;
        bool fits = true;
        for (const auto& line : lines)
            fits = fits && measure (line, fontHeight) <= width;
        if (fits)
            return fontHeight;
    }
    return std::nullopt;
}

struct Series
{
    float start, step;
    int count;
};

NameFit::Result fit (const juce::String& text, int width, int height, Series oneLine, Series twoLines, float fallback,
                     float (*snap) (float), const NameFit::Measure& measure)
{
    NameFit::Result result;
    if (auto single = searchHeight (oneLine.start, oneLine.step, oneLine.count, width, height, measure,
                                    juce::StringArray (text), 1.0f))
    {
        result.fitted = *single;
    }
    else
    {
        result.twoLines = true;
        result.lines = NameFit::splitIntoTwoLines (text);
        result.fitted = searchHeight (twoLines.start, twoLines.step, twoLines.count, width, height, measure,
                                      juce::StringArray (result.lines.first, result.lines.second), 2.0f)
                            .value_or (fallback);
    }
    result.size = snap (result.fitted);
    return result;
}
} // namespace

namespace NameFit
{
Lines splitIntoTwoLines (const juce::String& text)
{
    const int length = text.length();
    if (length <= MAX_LINE_CHARS)
        return { text.substring (0, length / 2), text.substring (length / 2) };

    juce::StringArray words;
    words.addTokens (text, " ", "");

    int next = 0;
    while (next < words.size() && joinWords (words, 0, next + 1).length() <= MAX_LINE_CHARS)
        ++next;
    Lines lines { joinWords (words, 0, next), {} };

    // Line 2 starts with the word that did not fit, whatever its length.
    const int secondStart = next;
    if (next < words.size())
        ++next;
    while (next < words.size() && joinWords (words, secondStart, next + 1).length() <= MAX_LINE_CHARS)
        ++next;
    lines.second = joinWords (words, secondStart, next);

    if (lines.first.isEmpty())
        return { text.substring (0, MAX_LINE_CHARS), text.substring (MAX_LINE_CHARS) };
    if (lines.second.isEmpty())
        lines.second = text.substring (MAX_LINE_CHARS);
    return lines;
}

Result fitKnobName (const juce::String& name, int width, int height, const Measure& measure)
{
    return fit (name, width, height, { 14.0f, 0.5f, 7 }, { 11.0f, 0.25f, 13 }, 8.0f, snapKnob, measure);
}

Result fitCaption (const juce::String& caption, int width, int height, float scale, const Measure& measure)
{
    return fit (caption, width, height, { 16.0f * scale, scale, 5 }, { 12.0f * scale, 0.25f * scale, 25 }, 6.0f * scale,
                snapCaption, measure);
}
} // namespace NameFit
