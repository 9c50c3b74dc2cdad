#pragma once

#include "ui/widgets/CaptionLayout.h"
#include "ui/widgets/TextCase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>
#include <vector>

/** Finds captions that a reader cannot take in whole: a word broken over two lines, text drawn
    outside the caption's box (or outside an ancestor that clips it), or text left out. It paints
    each label into a renderer that records every glyph drawn, so what it checks is what the label's
    look-and-feel really draws. */
namespace CaptionCheck
{
/** A software renderer that records the glyphs it draws. */
class GlyphRecorder final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Glyph
    {
        int number = 0;
        float baseline = 0.0f;
        juce::Rectangle<float> ink;
    };

    explicit GlyphRecorder (const juce::Image& image)
        : juce::LowLevelGraphicsSoftwareRenderer (image)
    {
    }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        const auto& font = getFont();
        Glyph glyph { glyphNumber, transform.getTranslationY(), {} };

        if (auto typeface = font.getTypefacePtr())
        {
            juce::Path outline;
            typeface->getOutlineForGlyph (glyphNumber, outline);
            glyph.ink = outline.getBoundsTransformed (
                juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight())
                    .followedBy (transform));
        }

        glyphs.push_back (glyph);
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    std::vector<Glyph> glyphs;
};

/** The part of the component that its ancestors let show, in its own coordinates. */
inline juce::Rectangle<int> visibleArea (const juce::Component& component)
{
    auto area = component.getLocalBounds();

    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        area = area.getIntersection (component.getLocalArea (parent, parent->getLocalBounds()));

    return area;
}

/** The glyph numbers the font gives the text's characters that are not spaces. */
inline juce::Array<int> glyphsOfText (const juce::String& text, const juce::Font& font)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, glyphs, offsets);

    juce::Array<int> result;
    int index = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty() && index < glyphs.size(); ++index)
        if (! juce::CharacterFunctions::isWhitespace (p.getAndAdvance()))
            result.add (glyphs[index]);

    return result;
}

/** Texts a caption may show, in capitals, to tell a line break that a program put into a word
    from one that stands for a space. */
using KnownTexts = std::set<juce::String>;

/** What is wrong with one label, or an empty string. */
inline juce::String checkLabel (juce::Label& label, const KnownTexts& knownTexts = {})
{
    const auto text = label.getText();
    if (text.trim().isEmpty() || label.getWidth() <= 0 || label.getHeight() <= 0)
        return {};

    // A text broken into lines before the label got it: the break must not stand inside a word.
    if (text.containsChar ('\n'))
    {
        const auto joined = TextCase::toUpper (text.replace ("\n", ""));
        const auto spaced = TextCase::toUpper (text.replace ("\n", " "));
        if (knownTexts.count (joined) > 0 && knownTexts.count (spaced) == 0)
            return "a word split by a line break in the text";
    }

    juce::Image image (juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    GlyphRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        label.paintEntireComponent (g, true);
    }

    const auto font = label.getLookAndFeel().getLabelFont (label);
    juce::String drawnText;
    juce::Array<int> expected;

    // The look-and-feel may draw the text in capitals.
    for (const auto& candidate : { text, TextCase::toUpper (text) })
    {
        expected = glyphsOfText (candidate, font);
        if (expected.size() == (int) recorder.glyphs.size())
        {
            bool same = true;
            for (int i = 0; i < expected.size() && same; ++i)
                same = expected[i] == recorder.glyphs[(size_t) i].number;

            if (same)
            {
                drawnText = candidate;
                break;
            }
        }
    }

    if (drawnText.isEmpty())
        return "drawn as " + juce::String ((int) recorder.glyphs.size()) + " glyphs, not the "
               + juce::String (expected.size()) + " of its text (shortened or cut)";

    const auto shown = visibleArea (label).toFloat().expanded (1.0f);
    for (const auto& glyph : recorder.glyphs)
        if (! glyph.ink.isEmpty() && ! shown.contains (glyph.ink))
            return "text outside its box: " + glyph.ink.toString() + " beyond " + shown.toString();

    // A line break between two characters that no space separates must be one the language allows.
    size_t drawn = 0;
    juce::juce_wchar previous = 0;
    float previousBaseline = 0.0f;
    bool previousWasInk = false;

    for (auto p = drawnText.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (juce::CharacterFunctions::isWhitespace (c))
        {
            previousWasInk = false;
            continue;
        }

        const auto baseline = recorder.glyphs[drawn++].baseline;
        if (previousWasInk && std::abs (baseline - previousBaseline) > 0.5f
            && ! CaptionLayout::mayBreakBetween (previous, c))
            return "word split between " + juce::String::charToString (previous) + " and "
                   + juce::String::charToString (c);

        previous = c;
        previousBaseline = baseline;
        previousWasInk = true;
    }

    return {};
}

/** Whether the component and its ancestors below the root are visible (the root itself may be
    off the desktop). */
inline bool visibleUpTo (const juce::Component& component, const juce::Component& root)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (c == &root)
            return true;
        if (! c->isVisible())
            return false;
    }

    return false;
}

/** The findings for every visible label under the root (not the ones of drop-downs, tables and
    text fields, which scroll or edit their text), as "text: finding". */
inline juce::StringArray checkAllLabels (juce::Component& root, const KnownTexts& knownTexts = {})
{
    juce::StringArray findings;

    std::function<void (juce::Component&)> walk = [&] (juce::Component& component)
    {
        if (dynamic_cast<juce::ComboBox*> (&component) != nullptr
            || dynamic_cast<juce::TextEditor*> (&component) != nullptr
            || dynamic_cast<juce::TableListBox*> (&component) != nullptr)
            return;

        if (auto* label = dynamic_cast<juce::Label*> (&component);
            label != nullptr && ! label->isBeingEdited() && visibleUpTo (*label, root))
            if (const auto finding = checkLabel (*label, knownTexts); finding.isNotEmpty())
                findings.add ("\"" + label->getText().replace ("\n", "|") + "\" (" + label->getName() + ", "
                              + label->getBounds().toString() + "): " + finding);

        for (auto* child : component.getChildren())
            walk (*child);
    };

    walk (root);
    return findings;
}
} // namespace CaptionCheck
