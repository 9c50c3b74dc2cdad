/*
 * Turns a layout state into a small XML-style text and back. serialize appends one tag per graph
 * and divider; parse lets Scanner hand out one tag at a time, looks for the GraphLayout start tag,
 * then passes each Graph and Divider to its reader until the closing tag. Both directions share
 * the name tables, whose positions are the enum values. Scanned elements only hold views into the
 * text, so the text must outlive them.
 */
#include "ui/graphs/GraphLayoutText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace GraphLayout
{
namespace
{
constexpr size_t RESERVE_BASE_CHARS = 256;
constexpr size_t RESERVE_PER_GRAPH_CHARS = 96;
constexpr size_t RESERVE_PER_DIVIDER_CHARS = 64;
constexpr int WEIGHT_SIGNIFICANT_DIGITS = 4;
constexpr float DEFAULT_WEIGHT = 1.0f;

// The order in these tables must follow the enum values, because nameOf and valueOf cast between
// position and enum. A string changed here is no longer recognised in texts saved earlier.
constexpr std::array<std::string_view, NUM_TILE_GRAPH_KINDS> KIND_NAMES { "vectorscope", "polar_sample", "polar_level",
                                                                          "spectrum",    "spectrogram",  "waveform",
                                                                          "metering",    "loudness" };
constexpr std::array<std::string_view, 3> MACRO_NAMES { "hero-column-bands", "hero-over-bands-full-column", "stack" };
constexpr std::array<std::string_view, 4> REGION_NAMES { "hero", "column", "bands", "stack" };
constexpr std::array<std::string_view, 2> DIVIDER_NAMES { "columnWidth", "bandHeight" };

template <typename Enum, size_t N>
std::string_view nameOf (const std::array<std::string_view, N>& names, Enum value)
{
    // A value outside the table yields an empty name, which serialize uses to skip graphs without
    // one.
    const auto index = static_cast<int> (value);
    return index >= 0 && static_cast<size_t> (index) < N ? names[static_cast<size_t> (index)] : std::string_view {};
}

// Matches the exact spelling, case included. value stays as it was when no name fits, so callers
// choose their own fallback.
template <typename Enum, size_t N>
bool valueOf (const std::array<std::string_view, N>& names, std::string_view name, Enum& value)
{
    for (size_t i = 0; i < N; ++i)
    {
        if (names[i] == name)
        {
            value = static_cast<Enum> (i);
            return true;
        }
    }

    return false;
}

// Only the ASCII blanks count: bytes of UTF-8 sequences are never white space, whatever the
// process locale says.
bool isBlank (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

//==============================================================================
struct Element
{
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    bool selfClosing = false;
    bool closing = false;

    /** The value of the first attribute of that name, or null when there is none. */
    const std::string_view* find (std::string_view attribute) const
    {
        for (const auto& pair : attributes)
            if (pair.first == attribute)
                return &pair.second;

        return nullptr;
    }
};

// Walks the text from tag to tag, ignoring whatever stands between them. It does not check nesting
// or match closing tags to opening ones; parse decides what a closing tag means.
class Scanner
{
public:
    explicit Scanner (std::string_view textToScan)
        : text (textToScan)
    {
    }

    bool next (Element& element)
    {
        for (;;)
        {
            if (position >= text.size())
                return false;

            const auto open = text.find ('<', position);

            if (open == std::string_view::npos)
            {
                position = text.size();
                return false;
            }

            const auto close = text.find ('>', open + 1);

            if (close == std::string_view::npos)
            {
                // A tag without '>' ends the scan for good: with position at the end, later calls
                // return false at once.
                position = text.size();
                return false;
            }

            const auto tag = text.substr (open + 1, close - open - 1);
            // Advanced before the tests below, so that a skipped tag is not found again.
            position = close + 1;

            // The empty test must come first, since front() needs at least one character, here and
            // in readTag.
            if (tag.empty() || tag.front() == '?' || tag.front() == '!')
                continue;

            if (readTag (tag, element))
                return true;
        }
    }

private:
    std::string_view text;
    size_t position = 0;

    static size_t skipBlanks (std::string_view tag, size_t i)
    {
        while (i < tag.size() && isBlank (tag[i]))
            ++i;

        return i;
    }

    static bool readTag (std::string_view tag, Element& element)
    {
        // Callers reuse one Element, so the attributes and flags of the previous tag have to be
        // cleared.
        element = {};
        size_t i = 0;

        if (tag.front() == '/')
        {
            element.closing = true;
            i = 1;
        }

        i = skipBlanks (tag, i);
        const auto nameStart = i;

        while (i < tag.size() && ! isBlank (tag[i]) && tag[i] != '/')
            ++i;

        element.name = tag.substr (nameStart, i - nameStart);

        if (element.name.empty())
            return false;

        // Each pass moves i forward, so malformed tags still end the loop. In a=b c="1", a is
        // dropped for lack of a quote, b is then taken as a name without '=' and dropped too, and
        // c is stored.
        while (i < tag.size())
        {
            i = skipBlanks (tag, i);

            if (i >= tag.size())
                break;

            if (tag[i] == '/')
            {
                element.selfClosing = true;
                ++i;
                continue;
            }

            const auto attributeStart = i;

            while (i < tag.size() && tag[i] != '=' && ! isBlank (tag[i]))
                ++i;

            const auto attributeName = tag.substr (attributeStart, i - attributeStart);
            i = skipBlanks (tag, i);

            if (i >= tag.size() || tag[i] != '=')
                continue;

            i = skipBlanks (tag, i + 1);

            if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
                continue;

            const auto quote = tag[i];
            const auto valueStart = i + 1;
            // Without a closing quote the value runs to the end of the tag, and i then lies past
            // the end, which stops the loop.
            const auto valueEnd = std::min (tag.find (quote, valueStart), tag.size());
            element.attributes.emplace_back (attributeName, tag.substr (valueStart, valueEnd - valueStart));
            i = valueEnd + 1;
        }

        return true;
    }
};

//==============================================================================
bool attributeBool (const Element& element, std::string_view name, bool defaultValue)
{
    const auto* value = element.find (name);

    if (value == nullptr)
        return defaultValue;

    // The default covers only a missing attribute; any other text, such as "TRUE" or an empty
    // value, counts as false.
    return *value == "1" || *value == "true";
}

// Leading blanks and one sign, then digits; trailing characters are ignored and no digits gives
// 0. Values beyond the int range saturate instead of overflowing.
int attributeInt (const Element& element, std::string_view name, int defaultValue)
{
    const auto* value = element.find (name);

    if (value == nullptr || value->empty())
        return defaultValue;

    auto text = *value;
    size_t i = 0;

    while (i < text.size() && isBlank (text[i]))
        ++i;

    auto negative = false;

    // The increment consumes either sign, but only a minus sets negative.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    const auto digitsStart = i;

    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;

    if (i == digitsStart)
        return 0;

    uint64_t magnitude = 0;
    const auto result = std::from_chars (text.data() + digitsStart, text.data() + i, magnitude);
    constexpr auto limit = static_cast<uint64_t> (INT32_MAX);

    // When the digits exceed 64 bits, from_chars leaves magnitude at 0, so the error code must be
    // tested too. "-2147483648" also takes this path, as its magnitude is one above limit, and
    // INT32_MIN is its exact value.
    if (result.ec == std::errc::result_out_of_range || magnitude > limit)
        return negative ? INT32_MIN : INT32_MAX;

    const auto signedValue = static_cast<int64_t> (magnitude);
    return static_cast<int> (negative ? -signedValue : signedValue);
}

// A weight must be a finite number above 0; anything else falls back to 1. Leading blanks and a
// plus sign are accepted and trailing characters ignored.
float attributeWeight (const Element& element)
{
    const auto* value = element.find ("weight");

    if (value == nullptr || value->empty())
        return DEFAULT_WEIGHT;

    auto text = *value;
    size_t i = 0;

    while (i < text.size() && isBlank (text[i]))
        ++i;

    // from_chars rejects a leading plus, so it is skipped here. "+2" reads as 2, while "+-2" stays
    // at the plus, fails to parse and gives the default.
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-' && text[i + 1] != '+')
        ++i;

    double parsed = 0.0;
    const auto result =
        std::from_chars (text.data() + i, text.data() + text.size(), parsed, std::chars_format::general);

    // The general format also accepts "inf" and "nan", hence the finite test. A number too large
    // for double, such as 1e999, gives the default rather than the maximum.
    if (result.ec != std::errc() || ! std::isfinite (parsed) || ! (parsed > 0.0))
        return DEFAULT_WEIGHT;

    // Clamping in double comes before narrowing: 1e-50 would become 0 as a float, but ends up as
    // the minimum weight, keeping weights above 0.
    return static_cast<float> (
        std::clamp (parsed, static_cast<double> (MIN_LAYOUT_WEIGHT), static_cast<double> (MAX_LAYOUT_WEIGHT)));
}

std::string_view attributeText (const Element& element, std::string_view name)
{
    const auto* value = element.find (name);
    return value != nullptr ? *value : std::string_view {};
}

void readGraph (const Element& element, GraphLayoutState& state)
{
    GraphKind kind {};

    if (! valueOf (KIND_NAMES, attributeText (element, "kind"), kind))
        return;

    // The first entry of a kind wins, which keeps the state at one entry per kind. Repeated
    // dividers work the other way: the last one replaces the earlier.
    if (std::any_of (state.graphs.begin(), state.graphs.end(), [kind] (const GraphEntry& e) { return e.kind == kind; }))
        return;

    GraphEntry entry;
    entry.kind = kind;

    if (! valueOf (REGION_NAMES, attributeText (element, "region"), entry.region))
        entry.region = RegionId::hero;

    entry.userPlaced = attributeBool (element, "userPlaced", false);
    entry.locked = attributeBool (element, "locked", false);

    // lockedPx is read only for locked graphs and otherwise stays 0. Values below 1 become 0,
    // meaning no locked size.
    if (entry.locked)
    {
        const auto px = attributeInt (element, "lockedPx", 0);
        entry.lockedPx = px < 1 ? 0 : std::min (px, MAX_LAYOUT_PX);
    }

    entry.weight = attributeWeight (element);
    state.graphs.push_back (entry);
}

void readDivider (const Element& element, GraphLayoutState& state)
{
    MacroId macro {};
    DividerId id {};

    if (! valueOf (MACRO_NAMES, attributeText (element, "macro"), macro)
        || ! valueOf (DIVIDER_NAMES, attributeText (element, "id"), id))
        return;

    // The -1 default drops a divider with a missing or empty px just like a negative one. 0 is
    // kept, and 200000 is stored as 100000.
    const auto px = attributeInt (element, "px", -1);

    if (px >= 0)
        state.setDivider (macro, id, std::min (px, MAX_LAYOUT_PX));
}

//==============================================================================
void appendAttribute (std::string& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

std::string formatInt (int value)
{
    // Room for the longest int, "-2147483648" with 11 characters. to_chars writes no terminator,
    // so result.ptr marks the end.
    std::array<char, 16> buffer {};
    const auto result = std::to_chars (buffer.data(), buffer.data() + buffer.size(), value);
    return { buffer.data(), result.ptr };
}

// The same text as printf's "%.4g", but independent of the process locale.
std::string formatWeight (float weight)
{
    // Four significant digits mean that a weight can change slightly when saved: 0.33333 becomes
    // "0.3333". 10000 becomes "1e+04", which attributeWeight reads back because it parses the
    // general format.
    std::array<char, 48> buffer {};
    const auto result = std::to_chars (buffer.data(), buffer.data() + buffer.size(), static_cast<double> (weight),
                                       std::chars_format::general, WEIGHT_SIGNIFICANT_DIGITS);
    return { buffer.data(), result.ptr };
}
} // namespace

std::string serialize (const GraphLayoutState& state)
{
    std::string out;
    out.reserve (RESERVE_BASE_CHARS + RESERVE_PER_GRAPH_CHARS * state.graphs.size()
                 + RESERVE_PER_DIVIDER_CHARS * state.dividers.size());

    out += "<GraphLayout";
    appendAttribute (out, "version", "1");
    appendAttribute (out, "mode", state.mode == PanelMode::split ? "split" : "full");
    appendAttribute (out, "pinned", state.pinned ? "1" : "0");
    appendAttribute (out, "macro", nameOf (MACRO_NAMES, state.macro));
    out += ">\n";

    for (const auto& graph : state.graphs)
    {
        const auto kindName = nameOf (KIND_NAMES, graph.kind);

        if (kindName.empty())
            continue;

        out += "  <Graph";
        appendAttribute (out, "kind", kindName);
        appendAttribute (out, "region", nameOf (REGION_NAMES, graph.region));
        appendAttribute (out, "userPlaced", graph.userPlaced ? "1" : "0");
        appendAttribute (out, "locked", graph.locked ? "1" : "0");

        // A locked graph without a size needs no attribute, since readGraph falls back to 0.
        if (graph.locked && graph.lockedPx > 0)
            appendAttribute (out, "lockedPx", formatInt (graph.lockedPx));

        appendAttribute (out, "weight", formatWeight (graph.weight));
        out += "/>\n";
    }

    for (const auto& divider : state.dividers)
    {
        out += "  <Divider";
        appendAttribute (out, "macro", nameOf (MACRO_NAMES, divider.macro));
        appendAttribute (out, "id", nameOf (DIVIDER_NAMES, divider.id));
        appendAttribute (out, "px", formatInt (divider.px));
        out += "/>\n";
    }

    out += "</GraphLayout>\n";
    return out;
}

bool parse (const std::string& text, GraphLayoutState& state)
{
    Scanner scanner (text);
    Element element;
    auto found = false;

    while (scanner.next (element))
    {
        // Tags ahead of the start tag are passed over, so a GraphLayout nested in other elements
        // is found as well.
        if (! element.closing && element.name == "GraphLayout")
        {
            found = true;
            break;
        }
    }

    if (! found)
        return false;

    // Filled from defaults rather than on top of state, so old graphs and dividers do not mix with
    // those read. The root's attributes must be taken now, because the loop below overwrites
    // element.
    GraphLayoutState result;
    result.mode = attributeText (element, "mode") == "split" ? PanelMode::split : PanelMode::full;
    result.pinned = attributeBool (element, "pinned", false);

    if (! valueOf (MACRO_NAMES, attributeText (element, "macro"), result.macro))
        result.macro = MacroId::heroColumnBands;

    // A self-closing root has no children, so tags after it are not read.
    if (! element.selfClosing)
    {
        while (scanner.next (element))
        {
            if (element.closing)
            {
                if (element.name == "GraphLayout")
                    break;

                // Other closing tags carry no data, so a Graph written with a separate end tag
                // still adds one entry. If the text stops before the root is closed, the entries
                // read so far are kept.
                continue;
            }

            if (element.name == "Graph")
                readGraph (element, result);
            else if (element.name == "Divider")
                readDivider (element, result);
        }
    }

    state = std::move (result);
    return true;
}
} // namespace GraphLayout
