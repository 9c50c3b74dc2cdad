/*
 * Checks the text form of a graph layout in both directions: serialize must give exact bytes, and
 * parse must take back that text as well as loosely written or damaged ones. Several tests are
 * tables of attribute strings that are wrapped in a layout element, parsed and compared with the
 * expected value or default. Two rules run through them: a bad attribute or child element does not
 * fail the parse, while a text without a complete layout tag fails and leaves the caller's state
 * as it was. The worked example is the reference for both directions, and a changed copy of it
 * reveals writes by a failed parse.
 */
#include "ui/graphs/GraphLayoutText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace GraphLayoutTextTests
{
using namespace GraphLayout;

namespace
{
GraphEntry entry (GraphKind kind, RegionId region, bool userPlaced = false)
{
    GraphEntry e;
    e.kind = kind;
    e.region = region;
    e.userPlaced = userPlaced;
    return e;
}

// Has to stay in step with WORKED_TEXT. It covers a graph placed by the user, a locked one with a
// size and its own weight, and a divider. Mode, pinned and macro are left at their defaults, which
// the text still spells out.
GraphLayoutState workedExample()
{
    GraphLayoutState state;
    state.graphs = { entry (GraphKind::spectrogram, RegionId::hero),
                     entry (GraphKind::vectorscope, RegionId::column, true),
                     entry (GraphKind::waveform, RegionId::bands) };
    state.graphs[2].locked = true;
    state.graphs[2].lockedPx = 180;
    state.graphs[2].weight = 1.5f;
    state.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, 320);
    return state;
}

// Only the locked graph has a lockedPx attribute. The indent, the order of attributes and the
// final line break are all part of the comparison.
constexpr const char* WORKED_TEXT =
    "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"hero-column-bands\">\n"
    "  <Graph kind=\"spectrogram\" region=\"hero\" userPlaced=\"0\" locked=\"0\" weight=\"1\"/>\n"
    "  <Graph kind=\"vectorscope\" region=\"column\" userPlaced=\"1\" locked=\"0\" weight=\"1\"/>\n"
    "  <Graph kind=\"waveform\" region=\"bands\" userPlaced=\"0\" locked=\"1\" lockedPx=\"180\" weight=\"1.5\"/>\n"
    "  <Divider macro=\"hero-column-bands\" id=\"columnWidth\" px=\"320\"/>\n"
    "</GraphLayout>\n";

// Parses into a default state, so an expected value equal to the default means that the attribute
// was missing or not accepted.
GraphLayoutState parsed (const std::string& text)
{
    GraphLayoutState state;
    EXPECT_TRUE (parse (text, state)) << text;
    return state;
}

// The attributes are joined straight onto the element name, so a caller that passes them must
// begin with a blank.
std::string layoutWith (const std::string& children, const std::string& attributes = {})
{
    return "<GraphLayout" + attributes + ">" + children + "</GraphLayout>";
}

// A non-default state, to see that a failed parse leaves it untouched.
GraphLayoutState sentinel()
{
    // The worked example already has graphs and a divider; the next lines move the remaining
    // fields off their defaults, so that a reset of one of them would be noticed.
    auto state = workedExample();
    state.mode = PanelMode::split;
    state.pinned = true;
    state.macro = MacroId::stack;
    return state;
}
} // namespace

TEST (GraphLayoutText, SerializesTheWorkedExampleByteForByte)
{
    EXPECT_EQ (serialize (workedExample()), WORKED_TEXT);
}

TEST (GraphLayoutText, SerializeWritesModeMacroAndSkipsUnwritableValues)
{
    GraphLayoutState state;
    state.mode = PanelMode::split;
    state.pinned = true;
    // No macro has this value, so its name is written as an empty string while the attribute
    // itself stays.
    state.macro = static_cast<MacroId> (7);
    // The mobile entry is left out of the text, so the loudness graph, second in the vector, gives
    // the only Graph line.
    state.graphs = { entry (GraphKind::mobile, RegionId::stack), entry (GraphKind::loudness, RegionId::stack) };
    state.graphs[1].locked = true; // locked without a size: no lockedPx
    state.graphs[1].weight = 312.0f;

    EXPECT_EQ (serialize (state),
               "<GraphLayout version=\"1\" mode=\"split\" pinned=\"1\" macro=\"\">\n"
               "  <Graph kind=\"loudness\" region=\"stack\" userPlaced=\"0\" locked=\"1\" weight=\"312\"/>\n"
               "</GraphLayout>\n");
}

TEST (GraphLayoutText, WeightsAreWrittenWithFourSignificantDigitsWhateverTheLocale)
{
    struct Row
    {
        float weight;
        const char* text;
    };

    // Switch to a locale with a decimal comma when the machine has one; the text must not change.
    const std::string previous = std::setlocale (LC_ALL, nullptr);
    // setlocale returns null for a locale that is not installed, and the loop stops at the first
    // one that works. With none of them the rows are still checked in the current locale. The
    // previous name is held in a std::string because later setlocale calls may overwrite the
    // buffer it came from.
    for (const auto* name : { "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8" })
        if (std::setlocale (LC_ALL, name) != nullptr)
            break;

    // The results match printf's %.4g. 1.23456 is rounded to 1.235; 12346 has five digits before
    // the point, more than the four allowed, and turns into 1.235e+04; 0.0001 is the smallest
    // power of ten still written without an exponent.
    for (const auto row : { Row { 1.0f, "1" }, Row { 1.5f, "1.5" }, Row { 312.0f, "312" }, Row { 0.25f, "0.25" },
                            Row { 1.23456f, "1.235" }, Row { 12346.0f, "1.235e+04" }, Row { 0.0001f, "0.0001" } })
    {
        GraphLayoutState state;
        state.graphs = { entry (GraphKind::spectrum, RegionId::bands) };
        state.graphs[0].weight = row.weight;
        const auto text = serialize (state);
        EXPECT_NE (text.find (std::string ("weight=\"") + row.text + "\""), std::string::npos) << text;
    }

    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // loop uses EXPECT, which does not return early, so a failing row still gets here.
    std::setlocale (LC_ALL, previous.c_str());
}

TEST (GraphLayoutText, ParsesTheWorkedExampleBack)
{
    EXPECT_EQ (parsed (WORKED_TEXT), workedExample());
}

TEST (GraphLayoutText, RoundTripRoundsWeightsAndDropsMobile)
{
    auto state = workedExample();
    state.mode = PanelMode::split;
    state.pinned = true;
    state.macro = MacroId::heroOverBandsFullColumn;
    // Added last, so that pop_back below removes just this entry from the expected state.
    state.graphs.push_back (entry (GraphKind::mobile, RegionId::hero));
    state.graphs[0].weight = 0.123456f;
    // A divider size of 0 is a stored value and has to survive the round trip; it does not mean
    // that there is no divider.
    state.setDivider (MacroId::stack, DividerId::bandHeight, 0);

    auto expected = state;
    expected.graphs.pop_back();
    expected.graphs[0].weight = 0.1235f;

    const auto back = parsed (serialize (state));
    ASSERT_EQ (back.graphs.size(), expected.graphs.size());
    EXPECT_FLOAT_EQ (back.graphs[0].weight, 0.1235f);
    // The weight has just been compared with a float tolerance. Taking over the parsed value lets
    // the whole state be compared exactly below.
    expected.graphs[0].weight = back.graphs[0].weight;
    EXPECT_EQ (back, expected);
}

TEST (GraphLayoutText, SelfClosingLayoutGivesDefaults)
{
    // Starting from a filled state shows that a successful parse replaces everything and does not
    // merge into what was there.
    auto state = sentinel();
    ASSERT_TRUE (parse ("<GraphLayout/>", state));
    EXPECT_EQ (state, GraphLayoutState {});
}

TEST (GraphLayoutText, LayoutAttributeRules)
{
    struct Row
    {
        const char* attributes;
        PanelMode mode;
        bool pinned;
        MacroId macro;
    };

    // Values are matched with their case: "SPLIT", "TRUE" and "Stack" all fall back to the
    // defaults. Only "1" and "true" turn pinned on. A value without quotes is ignored, but the
    // attribute after it is still read. Of two attributes with the same name the first one counts.
    // Single quotes work like double ones, and tab, line feed and carriage return count as blanks.
    const std::vector<Row> rows {
        { " mode=\"split\" pinned=\"1\" macro=\"stack\"", PanelMode::split, true, MacroId::stack },
        { " mode=\"SPLIT\" pinned=\"true\" macro=\"hero-over-bands-full-column\"", PanelMode::full, true,
          MacroId::heroOverBandsFullColumn },
        { " pinned=\"TRUE\" macro=\"Stack\"", PanelMode::full, false, MacroId::heroColumnBands },
        { " pinned=\"yes\"", PanelMode::full, false, MacroId::heroColumnBands },
        { " pinned=\"2\"", PanelMode::full, false, MacroId::heroColumnBands },
        { " pinned=\"0\"", PanelMode::full, false, MacroId::heroColumnBands },
        { " pinned='1' mode='split'", PanelMode::split, true, MacroId::heroColumnBands },
        { " pinned=1 mode=\"split\"", PanelMode::split, false, MacroId::heroColumnBands },
        { " pinned=\"1\" pinned=\"0\"", PanelMode::full, true, MacroId::heroColumnBands },
        { "\tmode\n=\r\"split\"", PanelMode::split, false, MacroId::heroColumnBands },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.attributes);
        const auto state = parsed (std::string ("<GraphLayout") + row.attributes + "/>");
        EXPECT_EQ (state.mode, row.mode);
        EXPECT_EQ (state.pinned, row.pinned);
        EXPECT_EQ (state.macro, row.macro);
    }
}

TEST (GraphLayoutText, GraphValueRules)
{
    struct Row
    {
        const char* attributes;
        // False when the whole element is dropped, as happens when the kind is missing, unquoted,
        // in the wrong case or mobile. The remaining fields are not checked then.
        bool kept;
        RegionId region;
        bool locked;
        // Read only for a locked graph. Leading blanks and trailing letters are tolerated, so "
        // 12abc" gives 12. Negative or unreadable sizes become 0, and sizes that are too large,
        // even for a 64-bit integer, end at MAX_LAYOUT_PX.
        int lockedPx;
        // Zero, negative, unreadable and non-finite weights give 1. Positive ones outside the
        // range move to the nearer limit: 1e-30 becomes MIN_LAYOUT_WEIGHT. 1e999 is too large even
        // for a double and counts as infinite, so it gives 1, while 1e39 is too large only for a
        // float and gives MAX_LAYOUT_WEIGHT.
        float weight;
    };

    const std::vector<Row> rows {
        { "kind=\"spectrum\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" region=\"bands\" weight=\"0.25\"", true, RegionId::bands, false, 0, 0.25f },
        { "kind=\"spectrum\" region=\"\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" region=\"Bands\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"0\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"-2\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"abc\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"inf\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"-inf\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"nan\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"1e999\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" weight=\"1e39\"", true, RegionId::hero, false, 0, MAX_LAYOUT_WEIGHT },
        { "kind=\"spectrum\" weight=\"1e-30\"", true, RegionId::hero, false, 0, MIN_LAYOUT_WEIGHT },
        { "kind=\"spectrum\" weight=\" +2.5x\"", true, RegionId::hero, false, 0, 2.5f },
        { "kind=\"spectrum\" weight=\"3e2\"", true, RegionId::hero, false, 0, 300.0f },
        { "kind=\"spectrum\" locked=\"1\" lockedPx=\"180\"", true, RegionId::hero, true, 180, 1.0f },
        { "kind=\"spectrum\" locked=\"0\" lockedPx=\"180\"", true, RegionId::hero, false, 0, 1.0f },
        { "kind=\"spectrum\" locked=\"true\" lockedPx=\" 12abc\"", true, RegionId::hero, true, 12, 1.0f },
        { "kind=\"spectrum\" locked=\"1\" lockedPx=\"-5\"", true, RegionId::hero, true, 0, 1.0f },
        { "kind=\"spectrum\" locked=\"1\" lockedPx=\"0\"", true, RegionId::hero, true, 0, 1.0f },
        { "kind=\"spectrum\" locked=\"1\" lockedPx=\"x\"", true, RegionId::hero, true, 0, 1.0f },
        { "kind=\"spectrum\" locked=\"1\" lockedPx=\"99999999999999999999999\"", true, RegionId::hero, true,
          MAX_LAYOUT_PX, 1.0f },
        { "kind=\"spectrum\" locked=\"1\" lockedPx=\"2147483647\"", true, RegionId::hero, true, MAX_LAYOUT_PX, 1.0f },
        { "kind=\"mobile\"", false, RegionId::hero, false, 0, 1.0f },
        { "kind=\"Spectrum\"", false, RegionId::hero, false, 0, 1.0f },
        { "region=\"bands\"", false, RegionId::hero, false, 0, 1.0f },
        { "kind=spectrum", false, RegionId::hero, false, 0, 1.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.attributes);
        const auto state = parsed (layoutWith (std::string ("<Graph ") + row.attributes + "/>"));

        if (! row.kept)
        {
            // The parse itself has succeeded by now; only the one element is gone.
            EXPECT_TRUE (state.graphs.empty());
            continue;
        }

        ASSERT_EQ (state.graphs.size(), 1u);
        const auto& g = state.graphs[0];
        EXPECT_EQ (g.kind, GraphKind::spectrum);
        EXPECT_EQ (g.region, row.region);
        EXPECT_EQ (g.locked, row.locked);
        EXPECT_EQ (g.lockedPx, row.lockedPx);
        EXPECT_FLOAT_EQ (g.weight, row.weight);
        // The comparison above would accept infinity if the expected limit were infinite too; this
        // line would not.
        EXPECT_TRUE (std::isfinite (g.weight));
    }
}

TEST (GraphLayoutText, RepeatedKindKeepsTheFirst)
{
    const auto state =
        parsed (layoutWith ("<Graph kind=\"spectrum\" region=\"bands\"/><Graph kind=\"spectrum\" region=\"column\"/>"
                            "<Graph kind=\"waveform\"/>"));
    // The second spectrum is dropped together with its region, so two graphs remain. Repeated
    // dividers behave the other way round: there the last one counts.
    ASSERT_EQ (state.graphs.size(), 2u);
    EXPECT_EQ (state.graphs[0].region, RegionId::bands);
    EXPECT_EQ (state.graphs[1].kind, GraphKind::waveform);
}

TEST (GraphLayoutText, DividerValueRules)
{
    struct Row
    {
        const char* attributes;
        // False when the element leaves no divider at all, in contrast to a stored size of 0.
        bool stored;
        int px;
    };

    // Sizes follow rules of their own. "abc" is stored as 0, but an empty or missing px drops the
    // element, and so does a negative one, where a graph's lockedPx would become 0. Too large a
    // size is cut to MAX_LAYOUT_PX. The macro and the id must both be known names in the right
    // case.
    const std::vector<Row> rows {
        { "macro=\"stack\" id=\"bandHeight\" px=\"40\"", true, 40 },
        { "macro=\"stack\" id=\"bandHeight\" px=\"12abc\"", true, 12 },
        { "macro=\"stack\" id=\"bandHeight\" px=\"0\"", true, 0 },
        { "macro=\"stack\" id=\"bandHeight\" px=\"abc\"", true, 0 },
        { "macro=\"stack\" id=\"bandHeight\" px=\"-5\"", false, 0 },
        { "macro=\"stack\" id=\"bandHeight\" px=\"\"", false, 0 },
        { "macro=\"stack\" id=\"bandHeight\"", false, 0 },
        { "macro=\"stack\" id=\"bandHeight\" px=\"-99999999999999\"", false, 0 },
        { "macro=\"stack\" id=\"bandHeight\" px=\"99999999999999\"", true, MAX_LAYOUT_PX },
        { "macro=\"Stack\" id=\"bandHeight\" px=\"40\"", false, 0 },
        { "id=\"bandHeight\" px=\"40\"", false, 0 },
        { "macro=\"stack\" id=\"width\" px=\"40\"", false, 0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.attributes);
        const auto state = parsed (layoutWith (std::string ("<Divider ") + row.attributes + "/>"));

        if (! row.stored)
        {
            EXPECT_TRUE (state.dividers.empty());
            continue;
        }

        ASSERT_EQ (state.dividers.size(), 1u);
        EXPECT_EQ (state.dividers[0], (DividerValue { MacroId::stack, DividerId::bandHeight, row.px }));
    }

    const auto repeated = parsed (layoutWith ("<Divider macro=\"stack\" id=\"bandHeight\" px=\"10\"/>"
                                              "<Divider macro=\"stack\" id=\"bandHeight\" px=\"20\"/>"));
    // Both elements name the same macro and id, so they share one entry, and the later 20 replaces
    // the 10.
    ASSERT_EQ (repeated.dividers.size(), 1u);
    EXPECT_EQ (repeated.dividers[0].px, 20);
}

TEST (GraphLayoutText, ScannerSkipsAndCutsAsDocumented)
{
    // Declarations, comments and other elements before the layout are skipped; text after its
    // end is not read; nested layout elements are ignored.
    const auto state =
        parsed ("<?xml version=\"1.0\"?><!-- note --><Preset name=\"x\">"
                "<GraphLayout mode=\"split\"><Other/><GraphLayout mode=\"full\"><Graph kind=\"waveform\"/></Other>"
                "</GraphLayout><Graph kind=\"spectrum\"/>");
    // The nested layout tag does not change the mode, yet the waveform graph inside it still
    // counts for the outer layout. The first closing tag ends the reading whatever the nesting, so
    // the spectrum graph after it is not seen. The unmatched Other tag and the unclosed Preset do
    // no harm.
    EXPECT_EQ (state.mode, PanelMode::split);
    ASSERT_EQ (state.graphs.size(), 1u);
    EXPECT_EQ (state.graphs[0].kind, GraphKind::waveform);

    // A ">" inside a value ends the tag there.
    const auto cut = parsed (layoutWith ("<Graph kind=\"spectrum\" region=\"a>b\" weight=\"2\"/>"));
    // What is left of the tag is kind="spectrum" region="a. The region has no closing quote and
    // the weight lies beyond the cut, so both keep their defaults, while the kind before them is
    // still good.
    ASSERT_EQ (cut.graphs.size(), 1u);
    EXPECT_EQ (cut.graphs[0].region, RegionId::hero);
    EXPECT_FLOAT_EQ (cut.graphs[0].weight, 1.0f);

    // Blank-separated names and a closing tag with blanks.
    const auto spaced = parsed ("< GraphLayout\tpinned = \"1\" >< Graph kind = 'loudness' / ></ GraphLayout >");
    // Blanks are accepted after the opening bracket, around the equals sign and between the slash
    // and the closing bracket.
    EXPECT_TRUE (spaced.pinned);
    ASSERT_EQ (spaced.graphs.size(), 1u);
}

TEST (GraphLayoutText, OnlyAsciiBlanksSeparate)
{
    // A non-breaking space (Latin-1 0xA0, or the second byte of UTF-8 C2 A0) is part of the name.
    for (const auto* text :
         { "<GraphLayout\xA0mode=\"split\"/>", "<GraphLayout\xC2\xA0mode=\"split\"/>", "<GraphLayout\x85/>" })
    {
        // The extra byte becomes part of the element name, which then no longer equals
        // GraphLayout, so no layout is found. A test for blanks that depends on the locale could
        // take 0xA0 or 0x85 for one.
        auto state = sentinel();
        EXPECT_FALSE (parse (text, state));
        EXPECT_EQ (state, sentinel());
    }

    // Here the byte sticks to the attribute name. The graph is kept, but its region is not
    // recognised and stays at hero.
    const auto state = parsed (layoutWith ("<Graph kind=\"spectrum\"\xA0region=\"bands\"/>"));
    ASSERT_EQ (state.graphs.size(), 1u);
    EXPECT_EQ (state.graphs[0].region, RegionId::hero);
}

TEST (GraphLayoutText, MalformedTextsLeaveTheStateUntouched)
{
    // None of these has a complete opening tag with exactly the name GraphLayout outside a comment
    // or declaration. Other case, extra letters or a hyphen make it a different name, and a tag
    // that never reaches its closing bracket does not count. The text with a zero byte is given
    // its length of 15, because the string would otherwise end at that byte.
    const std::vector<std::string> texts {
        "",
        "GraphLayout",
        "<",
        ">",
        "<GraphLayout",
        "<GraphLayout mode=\"split\"",
        "</GraphLayout>",
        "<graphlayout/>",
        "<GraphLayoutX/>",
        "<Graph-Layout/>",
        "<!-- <GraphLayout> -->",
        "<?GraphLayout?>",
        "<!GraphLayout>",
        "<>< ></ >",
        "<//GraphLayout>",
        "<Preset><Graph kind=\"spectrum\"/></Preset>",
        std::string ("<Graph\0Layout/>", 15),
        std::string (1000, '<'),
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        // Made anew for each text, so that a change caused by one text cannot hide or cause a
        // failure in the next.
        auto state = sentinel();
        EXPECT_FALSE (parse (text, state));
        EXPECT_EQ (state, sentinel());
    }
}

TEST (GraphLayoutText, DamagedLayoutsStillParseWithoutCrashing)
{
    // In each of these the opening layout tag does reach a closing bracket, even where a quote is
    // still open before it. From there on cut-off children, attributes without values and a
    // missing closing tag no longer make the parse fail.
    const std::vector<std::string> texts {
        "<GraphLayout><Graph kind=\"spectrum",
        "<GraphLayout><Graph kind=\"spectrum\" weight=\"",
        "<GraphLayout mode='>",
        "<GraphLayout ====/>",
        "<GraphLayout / / / a b c=/>",
        "<GraphLayout><Divider px=/><Graph/><Graph kind/></GraphLayout>",
        []
        {
            // Built by appending: GCC 12 warns falsely on a literal plus a long string here.
            std::string text ("<GraphLayout>");
            // A long run of quotes between the tags, where no element starts; the scanner has to
            // get past it to the closing tag.
            text.append (5000, '"');
            return text.append ("</GraphLayout>");
        }(),
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        GraphLayoutState state;
        EXPECT_TRUE (parse (text, state));
        // Only an upper bound, so the test leaves open whether a graph whose tag is cut off is
        // kept or dropped.
        EXPECT_LE (state.graphs.size(), 1u);
    }
}

} // namespace GraphLayoutTextTests
