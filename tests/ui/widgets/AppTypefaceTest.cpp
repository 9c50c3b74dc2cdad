/*
 * Checks the application's typeface from several sides: which characters it can draw, how wide and
 * high its glyphs are, and when it becomes JUCE's default. Coverage is tested on the texts of the
 * locale, label and tooltip tables, and a fake locator stands in for the font search to play a
 * machine without a Japanese face. Metrics and outlines are compared with what FreeType reads from
 * the font files itself, converted to JUCE's units. The last two tests stand apart from the
 * fixture: one follows the nested holders that install the default look-and-feel, the other checks
 * upper-casing.
 */
#include "ui/widgets/AppFont.h"
#include "ui/widgets/AppTypefaceProvider.h"
#include "ui/widgets/FontconfigCjkFaceLocator.h"
#include "ui/widgets/TextCase.h"

#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"

#include "support/GuiTest.h"
#include "ui/widgets/WidgetTestSupport.h"

#include "BinaryData.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

namespace AppTypefaceTests
{
// Regular comes first and bold second; the tests pick an entry with bold ? 1 : 0.
const char* const NOTO_SANS_FILES[] = { "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                        "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf" };

// Pads to at least four digits, so 0x41 reads U+0041 and 0x65e5 reads U+65E5.
juce::String codePoint (juce::juce_wchar c)
{
    return "U+" + juce::String::toHexString ((int) c).toUpperCase().paddedLeft ('0', 4);
}

juce::String describeMissing (const juce::Array<juce::juce_wchar>& missing)
{
    juce::StringArray parts;

    for (auto c : missing)
        parts.add (codePoint (c) + " '" + juce::String::charToString (c) + "'");

    return parts.joinIntoString (", ");
}

/** A locator with a fixed answer that counts its calls. */
class FakeLocator final : public CjkFaceLocator
{
public:
    // An empty answer plays a system without a Japanese face. The counter belongs to the test,
    // because the provider takes over the locator itself, and it has to outlive the provider.
    explicit FakeLocator (std::optional<CjkFaceLocation> answerToGive, int* callCounter = nullptr)
        : answer (std::move (answerToGive))
        , calls (callCounter)
    {
    }

    // The weight is ignored, so regular and bold get the same answer, but each request counts.
    std::optional<CjkFaceLocation> locate (bool) override
    {
        if (calls != nullptr)
            ++*calls;

        return answer;
    }

private:
    std::optional<CjkFaceLocation> answer;
    int* calls;
};

/** FreeType's own reading of a face file: advances and ascender/descender in font units. */
class FreeTypeReference
{
public:
    // If the file cannot be opened, face stays null, so a test has to check isValid() before using
    // any other member.
    FreeTypeReference (const char* path, int faceIndex = 0)
    {
        FT_Init_FreeType (&library);
        FT_New_Face (library, path, faceIndex, &face);
    }

    ~FreeTypeReference()
    {
        // The face has to go before the library that it was created from.
        if (face != nullptr)
            FT_Done_Face (face);

        FT_Done_FreeType (library);
    }

    bool isValid() const { return face != nullptr; }

    /** The typeface-unit scale JUCE uses: 1 / (ascender - descender). */
    double unitScale() const { return 1.0 / (double) (face->ascender - face->descender); }

    // Adds up the plain advances in font units, without kerning or hinting. Multiplying the sum by
    // unitScale() and a font height gives pixels.
    long advanceSum (const juce::String& text) const
    {
        long sum = 0;

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            // Each load overwrites the face's single glyph slot, so the advance is read before the
            // next character is loaded. FT_LOAD_NO_SCALE keeps it in font units, and no pixel size
            // has to be set.
            FT_Load_Glyph (face, FT_Get_Char_Index (face, (FT_ULong) p.getAndAdvance()),
                           FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
            sum += face->glyph->metrics.horiAdvance;
        }

        return sum;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

class AppTypeface : public TessaryTest::GuiTest
{
};

TEST_F (AppTypeface, EveryTextOfTheProductHasItsGlyphsInBothWeights)
{
    auto& provider = AppTypefaceProvider::getInstance();
    // Stops here if either weight lacks its Japanese face; otherwise the Japanese texts would fail
    // one by one and hide the real cause.
    ASSERT_TRUE (provider.hasCjkFace (false) && provider.hasCjkFace (true))
        << "Noto Sans CJK JP is not installed (Debian fonts-noto-cjk; bash scripts/setup.sh installs it)";

    int textsChecked = 0;
    const auto check = [&] (const juce::String& where, const juce::String& text)
    {
        // Counts a text once, although it is checked in two weights.
        ++textsChecked;

        for (const bool bold : { false, true })
        {
            const auto missing = provider.findMissingCharacters (text, bold);
            EXPECT_TRUE (missing.isEmpty())
                << where << (bold ? " (bold)" : " (regular)") << " lacks " << describeMissing (missing);
        }
    };

    for (const auto& code : LocaleManager::getLanguageCodes())
    {
        int size = 0;
        // The tables are embedded under the language code plus "_json". An unknown name gives a
        // null pointer, which ends the test instead of skipping a language.
        const auto* data = BinaryData::getNamedResource ((code + "_json").toRawUTF8(), size);
        ASSERT_NE (data, nullptr) << code;

        LocaleManager::StringTable table;
        ASSERT_TRUE (LocaleManager::parseLocaleString (juce::String::createStringFromData (data, size), table));

        for (const auto& [key, text] : table)
            check ("locale " + code + " key " + key, text);
    }

    // Used below just to label failures by index, which relies on the codes standing in the same
    // order as the languages of the built-in tables.
    const auto& languages = LocaleManager::getLanguageCodes();

    for (const auto& named : LocaleStrings::getAllTables())
        for (int language = 0; language < LocaleStrings::NUM_LANGUAGES; ++language)
            check (juce::String ("LocaleStrings::") + named.name + " " + languages[language],
                   LocaleStrings::getLocalizedText (named.table, language));

    for (const auto& named : TooltipStrings::getAllTables())
        for (int language = 0; language < LocaleStrings::NUM_LANGUAGES; ++language)
            check (juce::String ("TooltipStrings::") + named.name + " " + languages[language],
                   TooltipStrings::getTooltipText (named.table, language));

    // The widgets' own texts: the language menu's entry, the slot letters and JUCE's ellipsis.
    for (const auto* literal : { "日本語 (JP)", "Preset 日本語", "ABCD", "..." })
        check ("literal", juce::String::fromUTF8 (literal));

    // The loops would pass without checking anything if the tables came back empty; this bound
    // rules that out.
    EXPECT_GT (textsChecked, 1000);
}

TEST_F (AppTypeface, WithoutTheJapaneseFaceEverythingDrawsAndJapaneseIsReportedMissing)
{
    int calls = 0;
    // A provider of its own, so the shared instance and the faces it has already found play no
    // part.
    AppTypefaceProvider provider { std::make_unique<FakeLocator> (std::nullopt, &calls) };
    const auto text = juce::String::fromUTF8 ("Preset 日本語");

    // Latin text never asks for the Japanese face.
    EXPECT_TRUE (provider.findMissingCharacters ("Preset", false).isEmpty());
    EXPECT_EQ (calls, 0);

    for (const bool bold : { false, true })
    {
        // Just the three ideographs are listed; the Latin letters and the space of the same text
        // are covered by Noto Sans.
        EXPECT_EQ (provider.findMissingCharacters (text, bold),
                   (juce::Array<juce::juce_wchar> { 0x65e5, 0x672c, 0x8a9e }));
        EXPECT_FALSE (provider.hasCjkFace (bold));

        // A missing character is Noto Sans's .notdef box, with its advance.
        auto face = provider.getTypeface (bold);
        juce::Path japanese, box;
        // The glyph number passed to this typeface is the character's code point itself.
        ASSERT_TRUE (face->getOutlineForGlyph (0x65e5, japanese));
        ASSERT_TRUE (face->getOutlineForGlyph (0x0b85, box)); // Tamil: in neither face
        EXPECT_FALSE (japanese.isEmpty());
        EXPECT_EQ (japanese.toString(), box.toString());
        // The boxes add to the width, so missing characters take up room in a layout instead of
        // collapsing.
        EXPECT_GT (face->getStringWidth (text), face->getStringWidth ("Preset "));
    }

    // Each weight was asked about several times in the loop, yet its locator ran once, even though
    // the answer was that there is no face.
    EXPECT_EQ (calls, 2); // once per weight, then remembered

    // A located file that cannot be opened counts as absent.
    AppTypefaceProvider broken { std::make_unique<FakeLocator> (
        CjkFaceLocation { juce::File ("/nonexistent.ttc"), 0 }) };
    EXPECT_FALSE (broken.hasCjkFace (false));
    EXPECT_EQ (broken.findMissingCharacters (text, false).size(), 3);

    // It still draws: ink where the boxes are.
    juce::Image image (juce::Image::ARGB, 260, 40, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (provider.getTypeface (false)).withHeight (24.0f));
        g.drawSingleLineText (text, 0, 30);
    }
    // The Latin part ends here, so ink found to the right of it can come only from the boxes.
    const auto latinWidth =
        juce::roundToInt (juce::Font (provider.getTypeface (false)).withHeight (24.0f).getStringWidthFloat ("Preset "));
    EXPECT_FALSE (WidgetTest::findInk (image, { latinWidth, 0, 260 - latinWidth, 40 }).isEmpty());
}

TEST_F (AppTypeface, InvisibleCharactersTakeNoWidthAndAreNotMissing)
{
    auto& provider = AppTypefaceProvider::getInstance();
    const auto invisible = juce::String::fromUTF8 ("\t\n\r\xe2\x80\x8b\xe2\x80\x8d\xef\xbb\xbf");

    for (const bool bold : { false, true })
    {
        EXPECT_TRUE (provider.findMissingCharacters (invisible, bold).isEmpty());
        // The counterpart to the empty result above: a visible character that neither face has is
        // reported, while the "a" beside it is not.
        EXPECT_EQ (provider.findMissingCharacters (juce::String::charToString (0x0b85) + "a", bold),
                   juce::Array<juce::juce_wchar> { 0x0b85 });

        const auto font = AppFont::make (20.0f, bold ? juce::Font::bold : juce::Font::plain);
        // Placed between two letters, the invisible characters must leave the width exactly that
        // of "ab".
        EXPECT_FLOAT_EQ (font.getStringWidthFloat ("a" + invisible + "b"), font.getStringWidthFloat ("ab"));
    }
}

TEST_F (AppTypeface, DefaultFontMeasuresAsFreeTypeReadsTheNotoSansFile)
{
    for (const bool bold : { false, true })
    {
        SCOPED_TRACE (bold ? "bold" : "regular");
        const FreeTypeReference reference { NOTO_SANS_FILES[bold ? 1 : 0] };
        ASSERT_TRUE (reference.isValid());

        // No kerning to account for: the face has no legacy kern table.
        EXPECT_EQ (reference.face->face_flags & FT_FACE_FLAG_KERNING, 0);

        for (const float height : { 11.0f, 14.0f, 20.0f })
        {
            const auto font = AppFont::make (height, bold ? juce::Font::bold : juce::Font::plain);
            EXPECT_EQ (font.getTypefacePtr(), AppTypefaceProvider::getInstance().getTypeface (bold));
            EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

            // A JUCE font height spans ascender to descender, not the em, hence the conversion by
            // unitScale(). With an ascender of 1000 and a descender of -250, an advance of 500 at
            // height 20 would be 500 / 1250 * 20 = 8 pixels.
            const auto expected = (double) reference.advanceSum ("0123456789") * reference.unitScale() * height;
            // The tolerance grows with the font: 0.011 pixels at height 11 and 0.02 at height 20.
            EXPECT_NEAR (font.getStringWidthFloat ("0123456789"), expected, 1.0e-3 * height);
            EXPECT_NEAR (font.getAscent(), reference.face->ascender * reference.unitScale() * height, 1.0e-4);
        }
    }

    // Fonts named after the family resolve to the same face.
    EXPECT_EQ (juce::Font (AppTypefaceProvider::FAMILY_NAME, 12.0f, juce::Font::bold).getTypefacePtr(),
               AppTypefaceProvider::getInstance().getTypeface (true));
}

TEST_F (AppTypeface, JapaneseSitsOnTheLatinBaselineAtNotoSansEm)
{
    auto& provider = AppTypefaceProvider::getInstance();
    const auto located = FontconfigCjkFaceLocator().locate (false);
    ASSERT_TRUE (located.has_value());

    // The outline of 日 is the Japanese face's, scaled so that its em is Noto Sans's em.
    const FreeTypeReference latin { NOTO_SANS_FILES[0] };
    // The face index matters because one font collection file can hold several faces. The
    // temporary path string lives until the constructor returns, which is long enough because the
    // file is opened there.
    const FreeTypeReference cjk { located->file.getFullPathName().toRawUTF8(), located->faceIndex };
    ASSERT_TRUE (latin.isValid() && cjk.isValid());

    FT_Load_Glyph (cjk.face, FT_Get_Char_Index (cjk.face, 0x65e5), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    FT_BBox box;
    FT_Outline_Get_CBox (&cjk.face->glyph->outline, &box);
    // Two steps: the ratio of the ems turns Japanese font units into Noto Sans units, then
    // unitScale() turns those into units of a font of height 1. If both ems are equal, just the
    // second step has an effect.
    const auto scale = (double) latin.face->units_per_EM / cjk.face->units_per_EM * latin.unitScale();

    juce::Path glyph;
    ASSERT_TRUE (provider.getTypeface (false)->getOutlineForGlyph (0x65e5, glyph));
    const auto bounds = glyph.getBounds();
    EXPECT_NEAR (bounds.getX(), static_cast<double> (box.xMin) * scale, 1.0e-4);
    EXPECT_NEAR (bounds.getRight(), static_cast<double> (box.xMax) * scale, 1.0e-4);
    // FreeType's y axis points up and JUCE's points down, so the sign flips and yMax becomes the
    // top edge.
    EXPECT_NEAR (bounds.getY(), -static_cast<double> (box.yMax) * scale, 1.0e-4);
    EXPECT_NEAR (bounds.getBottom(), -static_cast<double> (box.yMin) * scale, 1.0e-4);

    // A snapshot: the ideographs stand on the baseline of "Preset" and are about an em tall.
    const float height = 40.0f;
    // Leaves 20 of the 70 rows below the baseline for the parts of the ideographs that reach under
    // it.
    const int baseline = 50;
    const auto font = AppFont::plain (height);
    const auto text = juce::String::fromUTF8 ("Preset 日本語");
    juce::Image image (juce::Image::ARGB, 320, 70, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawSingleLineText (text, 0, baseline);
    }
    // Kept for viewing by eye; the checks below read the image in memory.
    WidgetTest::savePng (image, "tessary-typeface-baseline.png");

    const auto split = juce::roundToInt (font.getStringWidthFloat ("Preset "));
    // The text is white on black, so one channel is enough to tell ink from background.
    const auto bright = [] (juce::Colour c) { return c.getRed() > 128; };
    const auto latinInk = WidgetTest::findPixels (image, { 0, 0, split, 70 }, bright);
    const auto japaneseInk = WidgetTest::findPixels (image, { split, 0, 320 - split, 70 }, bright);
    // The em in pixels, which differs from the font height: an em of 1000 and an
    // ascender-to-descender span of 1250 would give 40 * 1000 / 1250 = 32.
    const auto em = height * (float) latin.face->units_per_EM * (float) latin.unitScale();

    ASSERT_FALSE (latinInk.isEmpty());
    ASSERT_FALSE (japaneseInk.isEmpty());
    // No letter of "Preset" descends, so its lowest ink marks the baseline.
    EXPECT_NEAR (latinInk.getBottom(), baseline, 1);
    EXPECT_GE (japaneseInk.getBottom(), baseline - 1);
    EXPECT_LE (japaneseInk.getBottom(), baseline + juce::roundToInt (0.15f * em));
    EXPECT_GT (japaneseInk.getHeight(), 0.75f * em);
    EXPECT_LT (japaneseInk.getHeight(), 1.05f * em);
}

TEST (AppLookAndFeelBaseScopedDefault, FirstHolderInstallsAndLastRemovesOneInstance)
{
    // The default look-and-feel is global to the process, so a holder still alive from elsewhere
    // would void the checks that follow.
    ASSERT_FALSE (AppLookAndFeelBase::ScopedDefault::isActive());
    // Fetched straight from the provider, which needs no installed look-and-feel, as the reference
    // for the comparisons below.
    const auto productFace = AppTypefaceProvider::getInstance().getTypeface (false);

    // A font resolved without the product's look-and-feel gets JUCE's own face...
    EXPECT_NE (juce::Font (13.0f).getTypefacePtr(), productFace);
    EXPECT_EQ (dynamic_cast<AppLookAndFeelBase*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    {
        const AppLookAndFeelBase::ScopedDefault outer;
        auto* installed = AppLookAndFeelBase::ScopedDefault::getInstalled();
        ASSERT_NE (installed, nullptr);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), installed);

        // ...and the cache of faces is cleared, so the same font now resolves to the product's.
        EXPECT_EQ (juce::Font (13.0f).getTypefacePtr(), productFace);

        {
            // A nested holder joins the existing instance instead of installing a second one, and
            // its end must not remove what the outer holder still needs.
            const AppLookAndFeelBase::ScopedDefault inner;
            EXPECT_EQ (AppLookAndFeelBase::ScopedDefault::getInstalled(), installed);
        }

        EXPECT_TRUE (AppLookAndFeelBase::ScopedDefault::isActive());
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), installed);
    }

    EXPECT_FALSE (AppLookAndFeelBase::ScopedDefault::isActive());
    EXPECT_EQ (AppLookAndFeelBase::ScopedDefault::getInstalled(), nullptr);
    EXPECT_EQ (dynamic_cast<AppLookAndFeelBase*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    // The same font is back on JUCE's face, so a face remembered while the holder was alive must
    // not survive it.
    EXPECT_NE (juce::Font (13.0f).getTypefacePtr(), productFace);
}

TEST (TextCase, CapitalsWithoutTheProcessLocale)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        { "preset 1", "PRESET 1" },
        { "привет", "ПРИВЕТ" },
        { "ёжик ђура", "ЁЖИК ЂУРА" },
        { "ÿ", "Ÿ" },
        { "àéîõüçñ øþ ÷ ß µ", "ÀÉÎÕÜÇÑ ØÞ ÷ ß µ" },
        { "āčęğıłńőřśşţűźżž ĸ ŉ ſ", "ĀČĘĞIŁŃŐŘŚŞŢŰŹŻŽ ĸ ŉ S" },
        { "αβγ ωσς άέήίόύώ ϊϋ ΐ", "ΑΒΓ ΩΣΣ ΆΈΉΊΌΎΏ ΪΫ ΐ" },
        { "ѣ ґ ӂ ӏ ӑ", "Ѣ Ґ Ӂ Ӏ Ӑ" },
        { "日本語のプリセット", "日本語のプリセット" },
        { "ABC Ÿ ПРИВЕТ", "ABC Ÿ ПРИВЕТ" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TextCase::toUpper (juce::String::fromUTF8 (c.text)), juce::String::fromUTF8 (c.expected)) << c.text;
}
} // namespace AppTypefaceTests
