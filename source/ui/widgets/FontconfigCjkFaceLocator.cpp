/*
 * Builds a fontconfig pattern for one family in regular or bold, lets fontconfig pick its best
 * match and returns that face's file and index. Every failure, from initialisation to a file that
 * does not exist, gives an empty result, so callers need a way to go on without the face.
 */
#include "ui/widgets/FontconfigCjkFaceLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace
{
struct PatternDeleter
{
    void operator() (FcPattern* pattern) const noexcept { FcPatternDestroy (pattern); }
};

using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool hasFamily (FcPattern* pattern, const char* family)
{
    // A face may list several family names (the name in other languages, say); any will do.
    FcChar8* value = nullptr;

    // Asks for name 0, 1, 2 and so on until fontconfig reports that there are no more.
    for (int n = 0; FcPatternGetString (pattern, FC_FAMILY, n, &value) == FcResultMatch; ++n)
        if (juce::String::fromUTF8 (reinterpret_cast<const char*> (value)) == family)
            return true;

    return false;
}
} // namespace

std::optional<CjkFaceLocation> FontconfigCjkFaceLocator::locate (bool bold)
{
    if (FcInit() == FcFalse)
        return std::nullopt;

    PatternPtr pattern { FcPatternCreate() };

    if (pattern == nullptr)
        return std::nullopt;

    FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> (FAMILY_NAME));
    FcPatternAddInteger (pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger (pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool (pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch(), which expects a pattern completed by
    // the configuration and the defaults.
    FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match { FcFontMatch (nullptr, pattern.get(), &result) };

    if (match == nullptr || result != FcResultMatch || ! hasFamily (match.get(), FAMILY_NAME))
        return std::nullopt;

    FcChar8* file = nullptr;
    int index = 0;

    if (FcPatternGetString (match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;

    // A font file may hold several faces; without an index the first one is taken.
    if (FcPatternGetInteger (match.get(), FC_INDEX, 0, &index) != FcResultMatch)
        index = 0;

    // The file name belongs to the match, so it is copied while the match is still alive.
    const juce::File fontFile { juce::String::fromUTF8 (reinterpret_cast<const char*> (file)) };

    if (! fontFile.existsAsFile())
        return std::nullopt;

    return CjkFaceLocation { fontFile, index };
}
