#pragma once

#include "ui/widgets/CjkFaceLocator.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

/**
    The product's one typeface, in a regular and a bold weight.

    Each weight is a single composite face: a glyph comes from the embedded Noto Sans when Noto
    Sans has the character, otherwise from Noto Sans CJK JP of the same weight (found through the
    locator the first time such a character is needed), scaled to Noto Sans's em so that both
    share size and baseline. A character neither face has is drawn as Noto Sans's ".notdef" box,
    never through JUCE's fallback font. Control characters and invisible formatting characters
    (zero-width spaces and joiners, direction marks, variation selectors) draw nothing and take
    no width.

    Outlines come from FreeType and are normalised as JUCE normalises its own faces: the distance
    from Noto Sans's ascender to its descender is 1. The faces carry no kerning: Noto Sans keeps its
    pair adjustments in OpenType's GPOS table only, which neither FreeType's kerning call nor JUCE's
    layout reads, and it has no legacy "kern" table.

    Glyphs are loaded on demand and kept for the life of the face: measure and draw text on the
    message thread only.
*/
class AppTypefaceProvider
{
public:
    /** The family name of both weights. */
    static constexpr const char* FAMILY_NAME = "Noto Sans";

    /** The process-wide provider, which finds the Japanese face through fontconfig. */
    static AppTypefaceProvider& getInstance();

    /** A provider that finds the Japanese face through the given locator (tests pass a fake). */
    explicit AppTypefaceProvider (std::unique_ptr<CjkFaceLocator> cjkLocator);
    ~AppTypefaceProvider();

    /** The composite face of the weight. The same object for the provider's whole life. */
    juce::Typeface::Ptr getTypeface (bool bold) const;

    /** The characters of the text that neither Noto Sans nor the Japanese face of the weight can
        draw, each once, in the order they first appear. Invisible characters are never listed. */
    juce::Array<juce::juce_wchar> findMissingCharacters (const juce::String& text, bool bold) const;

    /** Whether the Japanese face of the weight was found (looks it up on first use). */
    bool hasCjkFace (bool bold) const;

private:
    class CompositeTypeface;

    juce::ReferenceCountedObjectPtr<CompositeTypeface> regularFace, boldFace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppTypefaceProvider)
};
