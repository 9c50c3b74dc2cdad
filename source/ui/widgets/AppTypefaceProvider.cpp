/*
 * Turns font files into JUCE typefaces by reading their outlines with FreeType. The provider opens
 * the two embedded fonts on one shared library handle and wraps each in a composite face. JUCE
 * asks a composite for a character through loadGlyphIfPossible, which tries the embedded face,
 * then the CJK face, then glyph 0. Outlines pass through OutlineSink, which flips and scales them,
 * and addGlyph stores the result. The CJK face is opened at the first request that needs it, and
 * nothing here locks.
 */
#include "ui/widgets/AppTypefaceProvider.h"

#include "ui/widgets/FontconfigCjkFaceLocator.h"

#include "BinaryData.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

/** The FreeType side of the typefaces: the library handle, outline conversion and loaded faces. */
namespace AppTypefaceFreeType
{
// FT_LOAD_NO_SCALE leaves outlines and advances in font units. The scale factors passed to
// loadGlyph count on that, and it is why no pixel size is set on a face.
constexpr FT_Int32 OUTLINE_LOAD_FLAGS =
    FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING | FT_LOAD_IGNORE_TRANSFORM;

/** Characters that show nothing: control characters, zero-width spaces and joiners, direction
    marks, the word joiner family, variation selectors and the byte-order mark. */
bool isInvisible (juce::juce_wchar c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e)
           || (c >= 0x2060 && c <= 0x2064) || (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff;
}

// Shared owner of the FT_Library. Each face holds a reference, so the library closes after the
// last face: FT_Done_FreeType also destroys the faces still open, and a later FT_Done_Face on one
// of them would touch freed memory.
struct FreeTypeLibrary final : juce::ReferenceCountedObject
{
    using Ptr = juce::ReferenceCountedObjectPtr<FreeTypeLibrary>;

    FreeTypeLibrary()
    {
        // A failed start leaves the handle null, which both face factories check and answer with a
        // null face.
        if (FT_Init_FreeType (&library) != 0)
            library = nullptr;
    }

    ~FreeTypeLibrary() override
    {
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    FT_Library library = nullptr;
};

/** Builds a JUCE path from an outline in font units: y flipped, scaled to the typeface's units. */
class OutlineSink
{
public:
    OutlineSink (juce::Path& destination, float unitsToHeight)
        : path (destination)
        , scale (unitsToHeight)
    {
    }

    // FreeType reports where a contour starts but not where it ends, so moveTo closes the previous
    // contour and the last one is closed here.
    bool decompose (FT_Outline& outline)
    {
        // The zeroed shift and delta fields make FreeType hand over the coordinates unchanged.
        FT_Outline_Funcs funcs {};
        funcs.move_to = moveTo;
        funcs.line_to = lineTo;
        funcs.conic_to = conicTo;
        funcs.cubic_to = cubicTo;

        const auto ok = FT_Outline_Decompose (&outline, &funcs, this) == 0;

        if (subPathOpen)
            path.closeSubPath();

        return ok;
    }

private:
    float x (const FT_Vector* v) const noexcept { return scale * (float) v->x; }
    // Font units grow upwards and JUCE's y grows downwards: at a scale of 0.001, a point at y =
    // 700 lands at -0.7, above the baseline at 0.
    float y (const FT_Vector* v) const noexcept { return -scale * (float) v->y; }

    // Like the other callbacks it returns 0, because any other value makes FreeType stop the walk
    // and report an error.
    static int moveTo (const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<OutlineSink*> (user);

        if (self.subPathOpen)
            self.path.closeSubPath();

        self.path.startNewSubPath (self.x (to), self.y (to));
        self.subPathOpen = true;
        return 0;
    }

    static int lineTo (const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<OutlineSink*> (user);
        self.path.lineTo (self.x (to), self.y (to));
        return 0;
    }

    static int conicTo (const FT_Vector* control, const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<OutlineSink*> (user);
        self.path.quadraticTo (self.x (control), self.y (control), self.x (to), self.y (to));
        return 0;
    }

    static int cubicTo (const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<OutlineSink*> (user);
        self.path.cubicTo (self.x (control1), self.y (control1), self.x (control2), self.y (control2), self.x (to),
                           self.y (to));
        return 0;
    }

    juce::Path& path;
    float scale;
    bool subPathOpen = false;
};

struct FreeTypeFace final : juce::ReferenceCountedObject
{
    using Ptr = juce::ReferenceCountedObjectPtr<FreeTypeFace>;

    // FreeType reads from the buffer while the face is open and takes no copy, so data must
    // outlive the returned face.
    static Ptr fromMemory (FreeTypeLibrary::Ptr lib, const void* data, size_t size)
    {
        if (lib == nullptr || lib->library == nullptr || data == nullptr)
            return nullptr;

        FT_Face face = nullptr;

        if (FT_New_Memory_Face (lib->library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) != 0)
            return nullptr;

        return new FreeTypeFace (std::move (lib), face);
    }

    static Ptr fromFile (FreeTypeLibrary::Ptr lib, const CjkFaceLocation& location)
    {
        if (lib == nullptr || lib->library == nullptr)
            return nullptr;

        FT_Face face = nullptr;

        if (FT_New_Face (lib->library, location.file.getFullPathName().toRawUTF8(), location.faceIndex, &face) != 0)
            return nullptr;

        // A bitmap-only font has no outlines for loadGlyph to read. The face is closed by hand
        // because no FreeTypeFace owns it yet.
        if ((face->face_flags & FT_FACE_FLAG_SCALABLE) == 0)
        {
            FT_Done_Face (face);
            return nullptr;
        }

        return new FreeTypeFace (std::move (lib), face);
    }

    // The body runs before the members are released, so the library is still open when the face
    // closes.
    ~FreeTypeFace() override { FT_Done_Face (face); }

    FT_UInt glyphIndexFor (juce::juce_wchar c) const noexcept { return FT_Get_Char_Index (face, (FT_ULong) c); }

    /** The glyph's outline and advance, scaled by unitsToHeight from font units. */
    bool loadGlyph (FT_UInt glyphIndex, float unitsToHeight, juce::Path& path, float& advance) const
    {
        if (FT_Load_Glyph (face, glyphIndex, OUTLINE_LOAD_FLAGS) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;

        // The outline is built aside, so path and advance change only on success and a caller can
        // try another face with the same variables.
        juce::Path outline;

        if (! OutlineSink (outline, unitsToHeight).decompose (face->glyph->outline))
            return false;

        path = std::move (outline);
        advance = unitsToHeight * (float) face->glyph->metrics.horiAdvance;
        return true;
    }

    FreeTypeLibrary::Ptr library;
    FT_Face face;

private:
    FreeTypeFace (FreeTypeLibrary::Ptr lib, FT_Face f)
        : library (std::move (lib))
        , face (f)
    {
        if (FT_Select_Charmap (face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
            FT_Set_Charmap (face, face->charmaps[0]);
    }
};
} // namespace AppTypefaceFreeType

//==============================================================================
class AppTypefaceProvider::CompositeTypeface final : public juce::CustomTypeface
{
public:
    CompositeTypeface (AppTypefaceFreeType::FreeTypeFace::Ptr primaryFace, std::shared_ptr<CjkFaceLocator> locator,
                       bool isBold)
        : primary (std::move (primaryFace))
        , cjkLocator (std::move (locator))
        , bold (isBold)
    {
        // Stays in use only when the embedded font did not load.
        float ascentShare = 0.75f;

        if (primary != nullptr)
        {
            const auto* face = primary->face;
            // FreeType gives the descender as a negative number, so subtracting it adds the depth.
            // For example, ascender 1000, descender -250 and 1000 units per em give a height of
            // 1250, a primaryScale of 0.0008, and 0.8 for both emShare and ascentShare.
            const auto height = (float) (face->ascender - face->descender);
            primaryScale = 1.0f / height;
            emShare = (float) face->units_per_EM / height;
            ascentShare = (float) face->ascender / height;
        }

        setCharacteristics (FAMILY_NAME, bold ? "Bold" : "Regular", ascentShare, 0);
    }

    // Follows the search order of loadGlyphIfPossible without loading an outline. Glyph index 0 is
    // FreeType's answer for a character the face lacks. Asking about a character outside the
    // embedded face may open the CJK face.
    bool covers (juce::juce_wchar c)
    {
        if (AppTypefaceFreeType::isInvisible (c))
            return true;

        if (primary != nullptr && primary->glyphIndexFor (c) != 0)
            return true;

        const auto cjk = getCjkFace();
        return cjk != nullptr && cjk->glyphIndexFor (c) != 0;
    }

    bool hasCjkFace() { return getCjkFace() != nullptr; }

protected:
    bool loadGlyphIfPossible (juce::juce_wchar c) override
    {
        if (primary == nullptr)
            return false;

        // Noto Sans gives a carriage return the width of a space; here invisible ones show nothing.
        if (AppTypefaceFreeType::isInvisible (c))
        {
            addGlyph (c, {}, 0.0f);
            return true;
        }

        juce::Path path;
        float advance = 0.0f;

        if (const auto index = primary->glyphIndexFor (c);
            index != 0 && primary->loadGlyph (index, primaryScale, path, advance))
        {
            addGlyph (c, path, advance);
            return true;
        }

        if (const auto cjk = getCjkFace())
        {
            if (const auto index = cjk->glyphIndexFor (c);
                index != 0 && cjk->loadGlyph (index, cjkScale, path, advance))
            {
                addGlyph (c, path, advance);
                return true;
            }
        }

        // Neither face has it: Noto Sans's .notdef box, so that the gap is visible but the layout
        // never switches to a fallback face with other metrics.
        path.clear();
        // If glyph 0 cannot be read either, these empty values stand and the character is stored
        // with no shape and no width.
        advance = 0.0f;
        primary->loadGlyph (0, primaryScale, path, advance);
        addGlyph (c, path, advance);
        return true;
    }

private:
    AppTypefaceFreeType::FreeTypeFace::Ptr getCjkFace()
    {
        if (! cjkLookedUp && primary != nullptr)
        {
            // Set before the search, so a failed one is not repeated: each weight asks the locator
            // at most once in its life.
            cjkLookedUp = true;

            if (cjkLocator != nullptr)
                if (const auto location = cjkLocator->locate (bold))
                    cjkFace = AppTypefaceFreeType::FreeTypeFace::fromFile (primary->library, *location);

            // With an emShare of 0.8 and a CJK face of 1000 units per em, cjkScale is 0.0008, so a
            // glyph one em wide advances by 0.8.
            if (cjkFace != nullptr)
                cjkScale = emShare / (float) cjkFace->face->units_per_EM; // one em of it = one em of Noto Sans
        }

        return cjkFace;
    }

    AppTypefaceFreeType::FreeTypeFace::Ptr primary, cjkFace;
    std::shared_ptr<CjkFaceLocator> cjkLocator;
    const bool bold;
    bool cjkLookedUp = false;
    float primaryScale = 1.0f, emShare = 1.0f, cjkScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompositeTypeface)
};

//==============================================================================
AppTypefaceProvider& AppTypefaceProvider::getInstance()
{
    static AppTypefaceProvider instance { std::make_unique<FontconfigCjkFaceLocator>() };
    return instance;
}

AppTypefaceProvider::AppTypefaceProvider (std::unique_ptr<CjkFaceLocator> cjkLocator)
{
    const AppTypefaceFreeType::FreeTypeLibrary::Ptr library { new AppTypefaceFreeType::FreeTypeLibrary() };
    // Both weights keep the locator for their later lookups, so it passes from single to shared
    // ownership.
    const std::shared_ptr<CjkFaceLocator> locator { std::move (cjkLocator) };

    auto regular = AppTypefaceFreeType::FreeTypeFace::fromMemory (library, BinaryData::NotoSansRegular_ttf,
                                                                  (size_t) BinaryData::NotoSansRegular_ttfSize);
    auto bold = AppTypefaceFreeType::FreeTypeFace::fromMemory (library, BinaryData::NotoSansBold_ttf,
                                                               (size_t) BinaryData::NotoSansBold_ttfSize);
    jassert (regular != nullptr && bold != nullptr); // the embedded fonts must always load

    regularFace = new CompositeTypeface (std::move (regular), locator, false);
    boldFace = new CompositeTypeface (std::move (bold), locator, true);
}

// Defined here because releasing the two faces needs the complete CompositeTypeface.
AppTypefaceProvider::~AppTypefaceProvider() = default;

juce::Typeface::Ptr AppTypefaceProvider::getTypeface (bool bold) const
{
    return bold ? juce::Typeface::Ptr { boldFace.get() } : juce::Typeface::Ptr { regularFace.get() };
}

juce::Array<juce::juce_wchar> AppTypefaceProvider::findMissingCharacters (const juce::String& text, bool bold) const
{
    auto& face = bold ? *boldFace : *regularFace;
    juce::Array<juce::juce_wchar> missing;

    // Steps by whole code points, so a character beyond the 16-bit range is tested once and not as
    // two halves.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); ! face.covers (c))
            missing.addIfNotAlreadyThere (c);

    return missing;
}

bool AppTypefaceProvider::hasCjkFace (bool bold) const
{
    return (bold ? *boldFace : *regularFace).hasCjkFace();
}
