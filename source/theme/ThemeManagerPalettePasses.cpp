/*
 * Rewrites the process's live colour constants from the ThemeManager's seeds and palette by
 * running tables of rows. The dark table runs on each full application, followed by the onboarding
 * ramp; on a light background the light table then overwrites part of that result, the ramp runs
 * again and palette members are copied back from the constants. A row pairs a target address with
 * a ColourSource, a small tagged record that evaluate resolves to a colour and writeRows hands to
 * the PaletteWriter. The tables are built once and hold addresses and recipes, so the same rows
 * serve later seeds.
 */
#include "theme/ThemeManager.h"

#include "theme/PaletteWriter.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/TemplateConstantsV2Default.h"
#include "theme/ThemeColourRules.h"
#include "theme/ThemeEngine.h"

#include <utility>
#include <vector>

// The three palette passes as tables: each row writes one live palette constant from its source,
// with a new alpha byte where it gives one. Rows run in order, so a source that reads a live
// constant sees what the rows before it wrote. The tests compare the result with tests/data/theme.

namespace Theme
{
namespace
{
namespace T = TemplateConstantsV2;
namespace D = TemplateConstantsV2Default;

/** Where a row's colour comes from. */
struct ColourSource
{
    // The kind decides which of the fields below evaluate reads, and also which pass may use the
    // row. A derived source needs PassInputs::pastelSeeds, which the dark pass fills in. The
    // surfaceMix, controlGrey, tableRow, atmosphere and accent kinds need PassInputs::light, which
    // the light pass fills in. The remaining kinds need neither pointer. A new kind needs a
    // builder function, a case in evaluate and, if it reads something new, a member in PassInputs.
    enum class Kind
    {
        // The colour is stored in the row itself, so it is the same for whatever seeds are in
        // force. The light table uses it for its four text colours, and both tables for plain
        // black, white or transparent black with the row's own alpha.
        fixed,       ///< colour
        // The result depends on where the row stands in its table. In the light table, a row
        // reading Text::PRIMARY gets 0xff111827 because the first row has already written it;
        // placed above that row, it would pick up the dark pass's text colour instead.
        live,        ///< the live constant member, as it is now
        // Used by the dark table alone. At that moment the palette still holds what buildPalette
        // produced, because the light pass copies its own tones into the palette only after its
        // rows have run.
        palette,     ///< the palette's member
        // The factory look is kept as a reference colour in the row and shifted when the row is
        // evaluated, so a derived constant follows its seed without needing a palette member of
        // its own.
        derived,     ///< colour (the factory look) re-derived from the seed of role number
        // Reads the seed as the user set it rather than its pastel version. The light table uses
        // it to make the main background and three panel fills exactly the background seed,
        // whatever alpha the seed carries.
        opaqueSeed,  ///< the seed, made opaque
        surfaceMix,  ///< the light scheme's surface tone (a, b, c)
        controlGrey, ///< the light scheme's control grey (a, b)
        tableRow,    ///< the light scheme's table row tone (a)
        atmosphere,  ///< the light scheme's atmosphere tone of the seed (a, b)
        accent,      ///< the light scheme's accent of the seed (a)
        // The alpha in number goes into the backing calculation itself, so it is a separate thing
        // from the alpha column of the row. The backing rows in both tables leave that column out,
        // and the colour is written just as the calculation returns it.
        backing,     ///< the sunlight backing of member by the pastel amount, alpha number
        // Flattens a translucent layer into one colour. The nested card fills use it to work out
        // what a panel gradient colour looks like on top of the main background.
        overlaid,    ///< member with top laid over it
        contrastText ///< text readable on member
    };

    // Has to start as fixed: the fixed builder sets the colour and leaves the kind alone. A source
    // with nothing filled in therefore evaluates to a default juce::Colour, which is transparent
    // black.
    Kind kind = Kind::fixed;
    // The finished colour for a fixed source, but only the starting point for a derived one, where
    // deriveColour moves it before use.
    juce::Colour colour;
    // Points at a live constant instead of copying it, and is followed each time the row runs. The
    // tables live until the process ends, so the object pointed at has to live as long; a
    // temporary or a local colour here would leave a dangling pointer behind. The live, backing,
    // overlaid and contrastText kinds all read through it and need it set.
    const juce::Colour* member = nullptr;
    // Read for overlaid sources only, with the same lifetime rule as member. The order matters:
    // member is the lower layer and top the one painted over it.
    const juce::Colour* top = nullptr;
    // A pointer to a member rather than to a colour, so the table can be built without a palette
    // at hand. It is combined with the palette in PassInputs when the row is evaluated, which is
    // how one static table serves a palette that is rebuilt on each seed change.
    juce::Colour ThemePalette::*paletteMember = nullptr;
    // Combined with PassInputs::seeds at evaluation. The opaqueSeed, atmosphere and accent kinds
    // need it; the surfaceMix, controlGrey and tableRow kinds leave it null because their tones
    // take no seed argument.
    juce::Colour ThemeSeeds::*seed = nullptr;
    // Names the amount that a backing source uses. The base fills follow sunlightBasePastel and
    // the stacked fills sunlightStackedPastel, so the two layers can be tuned apart.
    float ThemeSeeds::*pastel = nullptr;
    // Has two meanings: the seed role of a derived source, where the dark table uses 0 to 3, and
    // the alpha byte of a backing source, where the tables use 173 and 184. Other kinds leave it
    // at 0 and do not read it.
    int number = 0;
    // Arguments for the light scheme's tone functions, passed on in this order. A kind that takes
    // fewer leaves the rest at zero: tableRow (-0.22f) stores a = -0.22 and evaluate never looks
    // at b or c.
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

// Takes the colour by value, so a factory constant is copied once, when the table is first built.
// That suits the TemplateConstantsV2Default colours, which serve as a fixed baseline. A constant
// that the passes rewrite belongs in live instead, or the row would keep repeating the value from
// the first build.
ColourSource fixed (juce::Colour colour)
{
    ColourSource s;
    s.colour = colour;
    return s;
}

// Takes a reference and keeps its address, so nothing is read while the table is being built. The
// value is fetched when the row runs, after the rows above it have been written.
ColourSource live (const juce::Colour& member)
{
    ColourSource s;
    s.kind = ColourSource::Kind::live;
    // The address outlives this call, so the argument has to be a constant with static lifetime. A
    // temporary would bind to the const reference without a compile error and leave the row
    // pointing at a dead object.
    s.member = &member;
    return s;
}

// The template argument of the member pointer limits this to colour members of ThemePalette, so a
// misspelt or non-colour member fails to compile.
ColourSource fromPalette (juce::Colour ThemePalette::*member)
{
    ColourSource s;
    s.kind = ColourSource::Kind::palette;
    s.paletteMember = member;
    return s;
}

// Both arguments end up in a ThemeRecipe in the same order: role first, then reference. For
// example, derived (0, D::CorePalette::NEAR_BLACK) asks for the factory near-black moved by the
// shift of seed role 0. While that seed equals the factory one there is no shift to apply, so the
// constant keeps its factory look.
ColourSource derived (int seedRole, juce::Colour reference)
{
    ColourSource s;
    s.kind = ColourSource::Kind::derived;
    s.number = seedRole;
    s.colour = reference;
    return s;
}

// Only the light table uses this, for backgrounds that should show the user's colour unchanged.
// Forcing the alpha matters because these constants serve as base layers: NESTED_CARD_FILL_1 lays
// a gradient colour over CorePalette::DARK_BG and counts on an opaque base to get an opaque
// result.
ColourSource opaqueSeed (juce::Colour ThemeSeeds::*seed)
{
    ColourSource s;
    s.kind = ColourSource::Kind::opaqueSeed;
    s.seed = seed;
    return s;
}

// Shared by the five builders of the light scheme's tones. The seed comes last because three of
// those kinds have none; the two that do have to spell out the unused numbers before it, as accent
// does with two zeros. This function does not check that the kind and the arguments belong
// together, so the tables go through the named builders instead of calling it directly.
ColourSource tone (ColourSource::Kind kind, float a, float b = 0.0f, float c = 0.0f,
                   juce::Colour ThemeSeeds::*seed = nullptr)
{
    ColourSource s;
    s.kind = kind;
    s.seed = seed;
    s.a = a;
    s.b = b;
    s.c = c;
    return s;
}

// The three numbers reach LightModeTones::surfaceMix unchanged and in the same order: surfaceMix
// (0.045f, 0.055f, 0.18f) stores a = 0.045, b = 0.055 and c = 0.18. Constants meant to share a
// tone repeat the same triple in the table. CorePalette::DARK_BG_RAISED, Slider::BACKGROUND_COLOR
// and DialogOverlay::BACKGROUND do so, and changing one triple alone makes them drift apart.
ColourSource surfaceMix (float d1, float d2, float t)
{
    return tone (ColourSource::Kind::surfaceMix, d1, d2, t);
}

// The second argument is negative in each row that uses this, as in controlGrey (0.12f, -0.10f).
// The sign is kept on the way to LightModeTones::controlGrey, so it must not be dropped when a row
// is copied or adjusted.
ColourSource controlGrey (float k, float d)
{
    return tone (ColourSource::Kind::controlGrey, k, d);
}

// Has the kind's name but calls LightModeTones::row in the end. The browser's even and odd rows
// differ by this number alone, -0.12 against -0.17, so the gap between the two is what makes the
// striping visible.
ColourSource tableRow (float d)
{
    return tone (ColourSource::Kind::tableRow, d);
}

// Takes the seed first, as accent does, although tone stores it last. With atmosphere
// (&ThemeSeeds::accentSecondary, 0.66f, 0.34f), evaluate ends up calling light->atmosphere with
// the secondary accent seed, 0.66 and 0.34.
ColourSource atmosphere (juce::Colour ThemeSeeds::*seed, float k, float t)
{
    return tone (ColourSource::Kind::atmosphere, k, t, 0.0f, seed);
}

// Many light rows share one factor per group: 0.78 with accentPrimary for the main accent and its
// fills, 0.84 for the lighter variants, and 0.70 with accentSecondary for the purple group. Rows
// within a group differ only in their alpha, so a new factor has to be changed throughout the
// group to keep borders, text and fills in one hue.
ColourSource accent (juce::Colour ThemeSeeds::*seed, float k)
{
    // The two zeros only fill the b and c places so that the seed lands in tone's last parameter.
    // Leaving them out would not compile, since a member pointer does not convert to float.
    return tone (ColourSource::Kind::accent, k, 0.0f, 0.0f, seed);
}

// The base is read live, so a backing row has to come after the row that writes its base. In both
// tables the base is MasterTint::BACKGROUND_COLOR_1 or BACKGROUND_COLOR_2. That is why the light
// table repeats the four backing rows after giving those two constants their light tones; without
// the repeats the sunlight panels would keep the dark pass's backing.
ColourSource backing (const juce::Colour& base, float ThemeSeeds::*pastel, int alpha)
{
    ColourSource s;
    s.kind = ColourSource::Kind::backing;
    s.member = &base;
    s.pastel = pastel;
    s.number = alpha;
    return s;
}

// Both colours are read when the row runs, so both have to be written earlier in the table. The
// alpha of the top colour decides how much of the base shows through: BG_GRADIENT_1 carries alpha
// 87 in the dark pass and 143 in the light one, so the card fill leans further towards the
// gradient colour on a light background.
ColourSource overlaid (const juce::Colour& base, const juce::Colour& top)
{
    ColourSource s;
    s.kind = ColourSource::Kind::overlaid;
    s.member = &base;
    s.top = &top;
    return s;
}

// The argument is the fill that the text sits on, read when the row runs. The dark table measures
// EVENT_LABEL_TEXT against NEAR_BLACK and the light table against DARK_BG_RAISED, in step with the
// constant that each table uses for EVENT_LABEL_BG. Changing a label's background row means
// changing the matching text row too.
ColourSource contrastText (const juce::Colour& fill)
{
    ColourSource s;
    s.kind = ColourSource::Kind::contrastText;
    s.member = &fill;
    return s;
}

/** A row's alpha when it keeps the source's own. */
constexpr int SOURCE_ALPHA = -1;

/** One write of a pass: the target becomes the source's colour, with the alpha byte unless it is
    SOURCE_ALPHA. */
struct PaletteRow
{
    // The tables fill these members by position as target, source and optional alpha, so their
    // order here is part of the table format. The target is a non-const pointer because the live
    // constants are ordinary variables that the passes overwrite in place, and paint code that
    // reads them afterwards gets the new colours.
    juce::Colour* target;
    // Held by value, so a row is self-contained apart from the addresses inside the source.
    // Building a table therefore copies small records and leaves the live constants untouched.
    ColourSource source;
    // An int rather than a byte so that it can hold the marker -1 next to the whole range 0 to
    // 255. Zero could not serve as the marker because it is a real value:
    // DialogOverlay::RADIAL_EDGE is written with alpha 0 to give the radial a fully transparent
    // rim in the same hue as its centre.
    int alpha = SOURCE_ALPHA;
};

/** What the sources of a pass read. */
struct PassInputs
{
    // References to the manager's own members, not copies, so an instance is meant to live only as
    // long as the pass that creates it.
    const ThemeSeeds& seeds;
    // Read by palette sources alone, so the ramp and light tables never look at it. That lets
    // applyLightModeOverrides change the manager's palette after its rows have run without
    // affecting a row.
    const ThemePalette& palette;
    /** The seeds after the pastel amount: what derived colours follow (dark pass). */
    const ThemeSeeds* pastelSeeds = nullptr;
    /** The light scheme's tones (light pass). */
    const Detail::LightModeTones* light = nullptr;
};

// Resolves a source against the state at this very moment and returns the colour by value. The
// null pointers in PassInputs are not tested: a derived source outside the dark table, or a light
// tone outside the light table, would dereference null. Which kinds appear in which table is
// therefore a rule that the tables themselves have to keep. The row's alpha is not applied here
// but in writeRows.
juce::Colour evaluate (const ColourSource& s, const PassInputs& in)
{
    using Kind = ColourSource::Kind;

    // There is deliberately one case per Kind and no default label, so a compiler that checks
    // switches over enums can point out a kind that was added without a case.
    switch (s.kind)
    {
        case Kind::fixed: return s.colour;
        // Copies the constant as it stands now, alpha included. A row without its own alpha thus
        // inherits the one its source was given: MobileUI::PINK_GRAD_1 reads GRADIENT_PINK_START
        // and comes out with alpha 217 in the dark pass.
        case Kind::live: return *s.member;
        // The member pointer is applied to the palette of this pass, so the row picks up a rebuilt
        // palette without the table being touched.
        case Kind::palette: return in.palette.*s.paletteMember;
        // Builds the recipe on the spot from the row's role and reference. The softened seeds are
        // passed rather than in.seeds because deriveColour requires seeds that have been through
        // applyPastelAmount; with the raw ones, the pastel amount would have no effect on derived
        // constants while other colours followed it.
        case Kind::derived: return Detail::deriveColour (*in.pastelSeeds, ThemeRecipe { s.number, s.colour });
        // The cast picks the overload of withAlpha that takes a byte from 0 to 255. A plain int
        // would be ambiguous between that one and the float overload, whose range is 0 to 1.
        case Kind::opaqueSeed: return (in.seeds.*s.seed).withAlpha ((juce::uint8) 255);
        // This case and the tone cases below read in.light, which only applyLightModeOverrides
        // sets, so they are reserved for lightRows.
        case Kind::surfaceMix: return in.light->surfaceMix (s.a, s.b, s.c);
        case Kind::controlGrey: return in.light->controlGrey (s.a, s.b);
        case Kind::tableRow: return in.light->row (s.a);
        // Passes the seed as the user set it, as accent does below. The pastel step leaves a light
        // theme unchanged, so there is no softened version to prefer in the pass that uses these
        // two kinds.
        case Kind::atmosphere: return in.light->atmosphere (in.seeds.*s.seed, s.a, s.b);
        case Kind::accent: return in.light->accent (in.seeds.*s.seed, s.a);
        // Looks up three things at once: the base constant as written so far, the pastel amount
        // from the current seeds and the alpha stored in the row. For the stacked fills that means
        // sunlightStackedPastel and 184, or about 72 percent opacity.
        case Kind::backing: return Detail::backingColour (*s.member, in.seeds.*s.pastel, s.number);
        // The base is the object the method is called on and the top colour is the argument.
        // Swapping them would paint the opaque background over the translucent gradient and lose
        // the gradient altogether.
        case Kind::overlaid: return s.member->overlaidWith (*s.top);
        case Kind::contrastText: return Detail::contrastTextColour (*s.member);
    }

    // Reached only if kind holds a value outside the enum, since each listed case returns. It also
    // gives the function a return value on the path that compilers see after the switch.
    return s.colour;
}

// Runs one table from top to bottom through one writer. The constants themselves carry results
// from row to row, so the rows cannot be sorted, run in parallel or evaluated in advance. In the
// dark table, for instance, ACCENT_PINK is written first, GRADIENT_PINK_START takes it with alpha
// 217, and much later MobileUI::PINK_GRAD_1 copies that result. Moving either of the last two up
// would make it read the value of the previous theme.
void writeRows (const std::vector<PaletteRow>& rows, const PassInputs& inputs, Detail::PaletteWriter& writer)
{
    for (const auto& row : rows)
    {
        // Evaluated into a local copy before the target is touched, so the source is fully read by
        // the time the write happens.
        const auto colour = evaluate (row.source, inputs);

        // The marker has to be told apart before the call, since -1 is no alpha byte. A given
        // alpha replaces the source's own instead of scaling it: Onboarding::SCROLLBAR_THUMB reads
        // a colour of alpha 217 and is written with 128, not with 217 times 128 over 255. As an
        // example with plain numbers, a source of 0xff336699 and a row alpha of 217 give
        // 0xd9336699.
        if (row.alpha == SOURCE_ALPHA)
            writer.set (*row.target, colour);
        else
            writer.set (*row.target, colour, row.alpha);
    }
}

// clang-format off

/** The dark pass: every live constant from the palette, the seeds or the constants written before it.
    The dark theme always paints with the factory text colours, whatever the palette says. */
const std::vector<PaletteRow>& darkRows()
{
    // Built on first use and reused afterwards. The opening rows write the base colours: factory
    // text, palette backgrounds and the accents, with derived shades between them. Most of the
    // later rows only spread those bases out with different alphas. This table also has to undo a
    // previous light theme, because it is the first to run after a switch back to dark. A constant
    // given a new row in lightRows therefore needs a row here as well, or it would keep its light
    // value.
    static const std::vector<PaletteRow> rows {
        { &T::CorePalette::TRACK_GRAY,                   fixed (D::CorePalette::TRACK_GRAY) },
        { &T::Text::PRIMARY,                             fixed (D::Text::PRIMARY) },
        { &T::Text::SECONDARY,                           fixed (D::Text::SECONDARY) },
        { &T::Text::HINT,                                fixed (D::Text::HINT) },
        { &T::Text::LABEL,                               fixed (D::Text::LABEL) },
        { &T::CorePalette::DARK_BG,                      fromPalette (&ThemePalette::darkBg) },
        { &T::CorePalette::DARK_BG_RAISED,               fromPalette (&ThemePalette::darkBgRaised) },
        { &T::CorePalette::DARK_PURPLE_BLACK,            fromPalette (&ThemePalette::darkPurpleBlack) },
        { &T::CorePalette::DARK_NAVY,                    fromPalette (&ThemePalette::darkNavy) },
        { &T::CorePalette::NEAR_BLACK,                   derived (0, D::CorePalette::NEAR_BLACK) },
        { &T::CorePalette::DARK_CONTROL,                 derived (0, D::CorePalette::DARK_CONTROL) },
        { &T::CorePalette::DARK_ELEMENT,                 derived (0, D::CorePalette::DARK_ELEMENT) },
        { &T::CorePalette::DARK_CONTROL_ACTIVE,          derived (0, D::CorePalette::DARK_CONTROL_ACTIVE) },
        { &T::CorePalette::DARK_PURPLE_PILL,             derived (1, D::CorePalette::DARK_PURPLE_PILL) },
        { &T::CorePalette::ACCENT_PINK,                  fromPalette (&ThemePalette::accentPink) },
        { &T::CorePalette::ACCENT_PINK_LIGHT,            derived (2, D::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::CorePalette::ACCENT_PINK_WARM,             derived (2, D::CorePalette::ACCENT_PINK_WARM) },
        { &T::CorePalette::ACCENT_PINK_BRIGHT,           fromPalette (&ThemePalette::accentPinkBright) },
        { &T::CorePalette::ACCENT_PURPLE,                fromPalette (&ThemePalette::accentPurple) },
        { &T::CorePalette::HOVER_PURPLE,                 fromPalette (&ThemePalette::hoverPurple) },
        { &T::CorePalette::HOVER_PINK,                   derived (2, D::CorePalette::HOVER_PINK) },
        { &T::CorePalette::PURPLE_MAGENTA,               fromPalette (&ThemePalette::purpleMagenta) },
        { &T::CorePalette::PURPLE_MEDIUM,                derived (3, D::CorePalette::PURPLE_MEDIUM) },
        { &T::CorePalette::PURPLE_VARIANT,               derived (3, D::CorePalette::PURPLE_VARIANT) },
        { &T::CorePalette::LEFT_CHANNEL,                 fromPalette (&ThemePalette::leftChannel) },
        { &T::CorePalette::RIGHT_CHANNEL,                fromPalette (&ThemePalette::rightChannel) },
        { &T::CorePalette::WAVEFORM_PURPLE,              fromPalette (&ThemePalette::waveformPurple) },
        { &T::CorePalette::WAVEFORM_PINK,                fromPalette (&ThemePalette::waveformPink) },
        { &T::CorePalette::MATERIAL_GREEN,               derived (3, D::CorePalette::MATERIAL_GREEN) },
        { &T::CorePalette::SUCCESS_GREEN,                fromPalette (&ThemePalette::successGreen) },
        { &T::CorePalette::CLIPPING_RED,                 derived (2, D::CorePalette::CLIPPING_RED) },
        { &T::CorePalette::GRADIENT_PINK_START,          live (T::CorePalette::ACCENT_PINK),            217 },
        { &T::Button::PINK_GRADIENT_1,                   live (T::CorePalette::ACCENT_PINK),            217 },
        { &T::RotaryKnob::ARC_FILL,                      live (T::CorePalette::ACCENT_PINK),            217 },
        { &T::AudioPlayer::TRACK_PROGRESS_FILL_1,        live (T::CorePalette::ACCENT_PINK),            217 },
        { &T::SyncUI::PROGRESS_FILL,                     live (T::CorePalette::ACCENT_PINK),            217 },
        { &T::SyncUI::PRODUCT_HEADER_TEXT,               live (T::CorePalette::ACCENT_PINK),            217 },
        { &T::Status::ACTIVE,                            live (T::CorePalette::ACCENT_PINK) },
        { &T::Status::ATTENTION,                         live (T::CorePalette::ACCENT_PINK) },
        { &T::Button::BORDER_NORMAL_2,                   live (T::CorePalette::ACCENT_PINK) },
        { &T::Button::TEXT_PINK,                         live (T::CorePalette::ACCENT_PINK) },
        { &T::Slider::MINI_THUMB_INNER,                  live (T::CorePalette::ACCENT_PINK) },
        { &T::ColorPanel::SCROLLBAR_THUMB,               live (T::CorePalette::ACCENT_PINK) },
        { &T::EssentialsNotice::ACCENT,                  live (T::CorePalette::ACCENT_PINK) },
        { &T::Dropdown::ITEM_HIGHLIGHT,                  live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::FFT_MID,                            live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::CURVE_COLOR,                        live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::DRIVE_POINT_4,                      live (T::CorePalette::ACCENT_PINK) },
        { &T::PLDataViz::BUTTON_TEXT_ON,                 live (T::CorePalette::ACCENT_PINK) },
        { &T::AdaptTimeline::TRACE_DRIVE,                live (T::CorePalette::ACCENT_PINK) },
        { &T::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER, live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::POLAR_ACCENT,                       live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::POLAR_OUT_OF_PHASE,                 live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::PILL_BUTTON_TEXT_ON,                live (T::CorePalette::ACCENT_PINK) },
        { &T::Browser::TEXT_PRODUCT,                     live (T::CorePalette::ACCENT_PINK) },
        { &T::SyncUI::SERVER_ACCENT,                     live (T::CorePalette::ACCENT_PINK) },
        { &T::StylizedTable::SCROLLBAR_THUMB,            live (T::CorePalette::ACCENT_PINK) },
        { &T::Button::HOVER_FILL_1,                      live (T::CorePalette::ACCENT_PINK),            191 },
        { &T::AdaptTimeline::CONTROL_EDITOR_OUTLINE,     live (T::CorePalette::ACCENT_PINK),            191 },
        { &T::Browser::SEARCH_FOCUSED_OUTLINE,           live (T::CorePalette::ACCENT_PINK),            191 },
        { &T::Button::NESTED_HOVER_FILL_1,               live (T::CorePalette::ACCENT_PINK),            128 },
        { &T::Button::CIRCULAR_ACTIVE_1,                 live (T::CorePalette::ACCENT_PINK),            230 },
        { &T::Button::CIRCULAR_HOVER_1,                  live (T::CorePalette::ACCENT_PINK),            102 },
        { &T::Slider::MINI_FILL,                         live (T::CorePalette::ACCENT_PINK),            178 },
        { &T::AdaptTimeline::CONTROL_SLIDER_FILL,        live (T::CorePalette::ACCENT_PINK),            178 },
        { &T::Mobile::REPEAT_ACTIVE_FILL,                live (T::CorePalette::ACCENT_PINK),            178 },
        { &T::MobileUI::DEVICE_ACCENT_PINK_FAINT,        live (T::CorePalette::ACCENT_PINK),            18 },
        { &T::Mobile::REPEAT_ACTIVE_BG,                  live (T::CorePalette::ACCENT_PINK),            153 },
        { &T::Mobile::REPEAT_ACTIVE_FILL_BRIGHT,         live (T::CorePalette::ACCENT_PINK),            204 },
        { &T::Browser::TEXT_SOURCE_USER,                 live (T::CorePalette::ACCENT_PINK),            204 },
        { &T::CorePalette::GRADIENT_PINK_END,            live (T::CorePalette::ACCENT_PINK_BRIGHT),     191 },
        { &T::Button::PINK_GRADIENT_2,                   live (T::CorePalette::ACCENT_PINK_BRIGHT),     191 },
        { &T::AudioPlayer::TRACK_PROGRESS_FILL_2,        live (T::CorePalette::ACCENT_PINK_BRIGHT),     191 },
        { &T::Button::HOVER_FILL_2,                      live (T::CorePalette::ACCENT_PINK_BRIGHT),     166 },
        { &T::Button::NESTED_HOVER_FILL_2,               live (T::CorePalette::ACCENT_PINK_BRIGHT),     102 },
        { &T::MasterTint::BACKGROUND_COLOR_1,            fromPalette (&ThemePalette::backgroundColour1) },
        { &T::MasterTint::BACKGROUND_COLOR_2,            derived (1, D::MasterTint::BACKGROUND_COLOR_2) },
        { &T::MasterTint::BORDER_ACCENT_1,               fromPalette (&ThemePalette::borderAccent1) },
        { &T::MasterTint::BORDER_ACCENT_2,               derived (3, D::MasterTint::BORDER_ACCENT_2) },
        { &T::Status::INFO,                              live (T::CorePalette::ACCENT_PURPLE) },
        { &T::Button::BORDER_NORMAL_1,                   live (T::CorePalette::ACCENT_PURPLE) },
        { &T::DialogOverlay::BORDER_1,                   live (T::CorePalette::ACCENT_PURPLE) },
        { &T::DialogOverlay::PILL_BORDER_1,              live (T::CorePalette::ACCENT_PURPLE) },
        { &T::DialogOverlay::FIELD_OUTLINE,              live (T::CorePalette::ACCENT_PURPLE) },
        { &T::AdaptTimeline::TRACE_LANE_B_RMS,           live (T::CorePalette::ACCENT_PURPLE) },
        { &T::MacroUI::COMBO_OUTLINE,                    live (T::CorePalette::ACCENT_PURPLE) },
        { &T::Browser::ROW_SELECTED,                     live (T::CorePalette::ACCENT_PURPLE),          66 },
        { &T::BrowserOverlay::ROW_SELECTED,              live (T::CorePalette::ACCENT_PURPLE),          66 },
        { &T::StylizedTable::LIGHT_ACCENT,               live (T::CorePalette::ACCENT_PURPLE),          66 },
        { &T::Browser::ROW_SELECTED_ALT,                 live (T::CorePalette::ACCENT_PURPLE),          51 },
        { &T::BrowserOverlay::ROW_SELECTED_ALT,          live (T::CorePalette::ACCENT_PURPLE),          51 },
        { &T::Status::WARNING,                           fixed (D::Status::WARNING) },
        { &T::Status::DANGER,                            fixed (D::Status::DANGER) },
        { &T::Status::SUCCESS,                           live (T::CorePalette::SUCCESS_GREEN) },
        { &T::Status::AUTH_OK,                           live (T::CorePalette::MATERIAL_GREEN) },
        { &T::RoundedPanel::DEFAULT_BACKGROUND,          live (T::CorePalette::DARK_BG) },
        { &T::RoundedPanel::BACK_PANEL,                  live (T::CorePalette::DARK_BG) },
        { &T::RoundedPanel::BACK_PANEL_RADIAL_2,         live (T::CorePalette::DARK_BG) },
        { &T::RoundedPanel::FILL_2,                      live (T::CorePalette::DARK_BG) },
        { &T::RoundedPanel::BG_GRADIENT_1,               live (T::MasterTint::BACKGROUND_COLOR_1),      87 },
        { &T::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1, live (T::MasterTint::BACKGROUND_COLOR_1),      87 },
        { &T::RoundedPanel::BG_GRADIENT_2,               live (T::MasterTint::BACKGROUND_COLOR_2),      122 },
        { &T::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2, live (T::MasterTint::BACKGROUND_COLOR_2),      122 },
        { &T::RoundedPanel::BORDER_GRADIENT_1,           live (T::MasterTint::BORDER_ACCENT_1),         133 },
        { &T::RoundedPanel::MOBILE_BACKING_BASE_BORDER,  live (T::MasterTint::BORDER_ACCENT_1),         133 },
        { &T::RoundedPanel::MOBILE_BACKING_STACKED_BORDER, live (T::MasterTint::BORDER_ACCENT_1),         133 },
        { &T::RoundedPanel::MOBILE_BACKING_BORDER,       live (T::MasterTint::BORDER_ACCENT_1),         133 },
        { &T::RoundedPanel::BORDER_GRADIENT_2,           live (T::MasterTint::BORDER_NEUTRAL_1),        153 },
        { &T::RoundedPanel::BORDER_GRADIENT_3,           live (T::MasterTint::BORDER_NEUTRAL_2),        178 },
        { &T::RoundedPanel::BORDER_GRADIENT_4,           live (T::MasterTint::BORDER_ACCENT_2),         245 },
        { &T::RoundedPanel::BACK_PANEL_RADIAL_1,         live (T::CorePalette::DARK_BG_RAISED) },
        { &T::RoundedPanel::FILL_1,                      live (T::CorePalette::DARK_BG_RAISED) },
        { &T::Slider::BACKGROUND_COLOR,                  live (T::CorePalette::DARK_BG_RAISED) },
        { &T::DialogOverlay::FIELD_BG,                   live (T::CorePalette::DARK_BG_RAISED) },
        { &T::StylizedTable::DEFAULT_BG,                 live (T::CorePalette::DARK_BG_RAISED),         89 },
        { &T::RoundedPanel::NESTED_CARD_FILL_1,          overlaid (T::CorePalette::DARK_BG, T::RoundedPanel::BG_GRADIENT_1) },
        { &T::RoundedPanel::NESTED_CARD_FILL_2,          overlaid (T::CorePalette::DARK_BG, T::RoundedPanel::BG_GRADIENT_2) },
        { &T::RoundedPanel::INSET_SECTION_FILL_1,        live (T::Text::PRIMARY),                       20 },
        { &T::ColorPanel::SCROLLBAR_TRACK,               live (T::Text::PRIMARY),                       20 },
        { &T::MobileUI::TEXT_WHITE_08,                   live (T::Text::PRIMARY),                       20 },
        { &T::RoundedPanel::INSET_SECTION_FILL_2,        live (T::Text::PRIMARY),                       13 },
        { &T::PLDataViz::TABLE_BG,                       live (T::Text::PRIMARY),                       13 },
        { &T::Button::TEXT_NORMAL,                       live (T::Text::PRIMARY) },
        { &T::Button::ICON_COLOR,                        live (T::Text::PRIMARY) },
        { &T::Button::GLASS_HOVER_TEXT,                  live (T::Text::PRIMARY) },
        { &T::Button::GLASS_ACTIVE_TEXT,                 live (T::Text::PRIMARY) },
        { &T::RotaryKnob::VALUE_TEXT,                    live (T::Text::PRIMARY) },
        { &T::RotaryKnob::LABEL_TEXT,                    live (T::Text::PRIMARY) },
        { &T::Slider::VALUE_TEXT,                        live (T::Text::PRIMARY) },
        { &T::Slider::EDITOR_TEXT,                       live (T::Text::PRIMARY) },
        { &T::Dropdown::TEXT,                            live (T::Text::PRIMARY) },
        { &T::Dropdown::ARROW,                           live (T::Text::PRIMARY) },
        { &T::Graph::AXIS_LABEL,                         live (T::Text::PRIMARY) },
        { &T::Graph::HOVER_HIGHLIGHT,                    live (T::Text::PRIMARY) },
        { &T::Graph::HOVER_BORDER,                       live (T::Text::PRIMARY) },
        { &T::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER, live (T::Text::PRIMARY) },
        { &T::Mobile::TRANSPORT_ICON,                    live (T::Text::PRIMARY) },
        { &T::StylizedTable::TEXT,                       live (T::Text::PRIMARY) },
        { &T::Button::GLASS_OFF_TEXT,                    live (T::Text::PRIMARY),                       217 },
        { &T::Slider::BIPOLAR_CENTER_LINE,               live (T::Text::PRIMARY),                       102 },
        { &T::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE, live (T::Text::PRIMARY),                       102 },
        { &T::MobileUI::TEXT_WHITE_40,                   live (T::Text::PRIMARY),                       102 },
        { &T::AudioPlayer::NOW_PLAYING_TEXT_PRIMARY,     live (T::Text::PRIMARY),                       242 },
        { &T::AudioPlayer::NOW_PLAYING_TEXT_SECONDARY,   live (T::Text::PRIMARY),                       166 },
        { &T::AudioPlayer::NOW_PLAYING_THUMBNAIL_FILL,   live (T::Text::PRIMARY),                       31 },
        { &T::AdaptTimeline::TRACK_LINE_SUBTLE,          live (T::Text::PRIMARY),                       31 },
        { &T::Browser::ROW_CATEGORY_BORDER,              live (T::Text::PRIMARY),                       31 },
        { &T::AudioPlayer::NOW_PLAYING_THUMBNAIL_BORDER, live (T::Text::PRIMARY),                       97 },
        { &T::AudioPlayer::NOW_PLAYING_THUMBNAIL_ICON,   live (T::Text::PRIMARY),                       128 },
        { &T::Dropdown::TEXT_DISABLED_ALPHA,             live (T::Text::PRIMARY),                       128 },
        { &T::MobileUI::TEXT_WHITE_50,                   live (T::Text::PRIMARY),                       128 },
        { &T::AudioPlayer::TRACK_PROGRESS_BACKGROUND,    live (T::Text::PRIMARY),                       48 },
        { &T::AdaptTimeline::PAUSED_TEXT,                live (T::Text::PRIMARY),                       48 },
        { &T::MobileUI::SUBTLE_OVERLAY,                  live (T::Text::PRIMARY),                       48 },
        { &T::Mobile::TRANSPORT_BG_LIGHT,                live (T::Text::PRIMARY),                       48 },
        { &T::Auth::PILL_EDITOR_OUTLINE,                 live (T::Text::PRIMARY),                       178 },
        { &T::MobileUI::TEXT_WHITE_70,                   live (T::Text::PRIMARY),                       178 },
        { &T::Dropdown::TRANSPARENT_OUTLINE,             live (T::Text::PRIMARY),                       76 },
        { &T::MobileUI::TEXT_WHITE_30,                   live (T::Text::PRIMARY),                       76 },
        { &T::MacroUI::TITLE_EDITOR_OUTLINE,             live (T::Text::PRIMARY),                       76 },
        { &T::PLDataViz::TABLE_SEPARATOR,                live (T::Text::PRIMARY),                       51 },
        { &T::AdaptTimeline::DIAG_TEXT,                  live (T::Text::PRIMARY),                       171 },
        { &T::AdaptTimeline::TRACK_LINE,                 live (T::Text::PRIMARY),                       56 },
        { &T::AdaptTimeline::TRACK_FRAME,                live (T::Text::PRIMARY),                       115 },
        { &T::MobileUI::TEXT_WHITE_45,                   live (T::Text::PRIMARY),                       115 },
        { &T::Browser::TEXT_SOURCE_FACTORY,              live (T::Text::PRIMARY),                       115 },
        { &T::AdaptTimeline::CONTROL_SLIDER_TRACK,       live (T::Text::PRIMARY),                       46 },
        { &T::MobileUI::STEPPER_BUTTON_BORDER,           live (T::Text::PRIMARY),                       46 },
        { &T::MobileUI::TEXT_WHITE_60,                   live (T::Text::PRIMARY),                       153 },
        { &T::Mobile::TRANSPORT_ICON_DIM,                live (T::Text::PRIMARY),                       153 },
        { &T::MobileUI::TEXT_WHITE_15,                   live (T::Text::PRIMARY),                       38 },
        { &T::MobileUI::TEXT_WHITE_10,                   live (T::Text::PRIMARY),                       26 },
        { &T::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER,  live (T::Text::PRIMARY),                       133 },
        { &T::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE, live (T::Text::PRIMARY),                       189 },
        { &T::Mobile::TRANSPORT_BG_CIRCLE,               live (T::Text::PRIMARY),                       64 },
        { &T::Mobile::TRANSPORT_BG_FAINT,                live (T::Text::PRIMARY),                       33 },
        { &T::WindowMeter::POLARITY_LABEL,               live (T::Text::PRIMARY),                       184 },
        { &T::Browser::ROW_CATEGORY_BG,                  live (T::Text::PRIMARY),                       18 },
        { &T::SyncUI::ROW_CATEGORY_HEADER,               live (T::Text::PRIMARY),                       18 },
        { &T::Browser::ROW_ODD,                          live (T::Text::PRIMARY),                       10 },
        { &T::Browser::ROW_ODD_ALT,                      live (T::Text::PRIMARY),                       10 },
        { &T::BrowserOverlay::ROW_ODD,                   live (T::Text::PRIMARY),                       10 },
        { &T::BrowserOverlay::ROW_ODD_ALT,               live (T::Text::PRIMARY),                       10 },
        { &T::SyncUI::ROW_ODD,                           live (T::Text::PRIMARY),                       10 },
        { &T::StylizedTable::DARK_ACCENT,                live (T::Text::PRIMARY),                       10 },
        { &T::Browser::TEXT_CATEGORY,                    live (T::Text::PRIMARY),                       158 },
        { &T::Browser::TEXT_PRESET,                      live (T::Text::PRIMARY),                       237 },
        { &T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1,  backing (T::MasterTint::BACKGROUND_COLOR_1, &ThemeSeeds::sunlightBasePastel, 173) },
        { &T::RoundedPanel::MOBILE_BACKING_BASE_FILL_2,  backing (T::MasterTint::BACKGROUND_COLOR_2, &ThemeSeeds::sunlightBasePastel, 173) },
        { &T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_1, backing (T::MasterTint::BACKGROUND_COLOR_1, &ThemeSeeds::sunlightStackedPastel, 184) },
        { &T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_2, backing (T::MasterTint::BACKGROUND_COLOR_2, &ThemeSeeds::sunlightStackedPastel, 184) },
        { &T::RoundedPanel::MOBILE_BACKING_FILL,         live (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1) },
        { &T::RoundedPanel::MOBILE_BACKING_GLOW_1,       live (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1) },
        { &T::RoundedPanel::MOBILE_BACKING_GLOW_2,       live (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_2) },
        { &T::Button::DARK_FILL,                         live (T::CorePalette::DARK_PURPLE_BLACK) },
        { &T::DialogOverlay::PILL_FILL,                  live (T::CorePalette::DARK_PURPLE_BLACK) },
        { &T::DialogOverlay::COMBO_FILL,                 live (T::CorePalette::DARK_PURPLE_BLACK) },
        { &T::BrowserOverlay::PANEL_FILL,                live (T::CorePalette::DARK_PURPLE_BLACK) },
        { &T::SyncUI::PANEL_BG,                          live (T::CorePalette::DARK_PURPLE_BLACK) },
        { &T::Button::DARK_FILL_DIM,                     live (T::CorePalette::DARK_PURPLE_BLACK),      204 },
        { &T::MobileUI::POPUP_ITEM_BG_95,                live (T::CorePalette::DARK_PURPLE_BLACK),      242 },
        { &T::Button::BORDER_ACTIVE_1,                   live (T::CorePalette::PURPLE_MEDIUM) },
        { &T::Button::BORDER_ACTIVE_2,                   live (T::CorePalette::PURPLE_VARIANT) },
        { &T::Button::BORDER_HOVER_1,                    live (T::CorePalette::HOVER_PURPLE) },
        { &T::Button::BORDER_HOVER_2,                    live (T::CorePalette::HOVER_PINK) },
        { &T::Button::CIRCULAR_ACTIVE_2,                 live (T::CorePalette::ACCENT_PINK_WARM),       230 },
        { &T::Button::CIRCULAR_HOVER_2,                  live (T::CorePalette::ACCENT_PINK_WARM),       102 },
        { &T::AdaptTimeline::TRACE_LANE_B_MOM,           live (T::CorePalette::ACCENT_PINK_WARM) },
        { &T::Button::GLASS_ACTIVE_FILL_1,               live (T::CorePalette::WAVEFORM_PINK),          128 },
        { &T::Graph::GR_COLOR,                           live (T::CorePalette::WAVEFORM_PINK) },
        { &T::AdaptTimeline::TRACE_GR,                   live (T::CorePalette::WAVEFORM_PINK) },
        { &T::Meter::GRADIENT_PINK,                      live (T::CorePalette::WAVEFORM_PINK) },
        { &T::Button::GLASS_ACTIVE_FILL_2,               live (T::CorePalette::WAVEFORM_PURPLE),        128 },
        { &T::Graph::OUTPUT_WAVEFORM,                    live (T::CorePalette::WAVEFORM_PURPLE) },
        { &T::Meter::GRADIENT_PURPLE,                    live (T::CorePalette::WAVEFORM_PURPLE) },
        { &T::RotaryKnob::ARC_FILL_NEGATIVE,             live (T::CorePalette::LEFT_CHANNEL),           217 },
        { &T::Slider::BIPOLAR_NEGATIVE_FILL_1,           live (T::CorePalette::LEFT_CHANNEL),           217 },
        { &T::AdaptTimeline::CONTROL_SLIDER_NEGATIVE,    live (T::CorePalette::LEFT_CHANNEL),           217 },
        { &T::Slider::BIPOLAR_NEGATIVE_FILL_2,           live (T::CorePalette::LEFT_CHANNEL),           140 },
        { &T::Graph::LEFT_CHANNEL,                       live (T::CorePalette::LEFT_CHANNEL) },
        { &T::Graph::OUTPUT_WAVEFORM_LINE,               live (T::CorePalette::LEFT_CHANNEL) },
        { &T::AdaptTimeline::TRACE_LANE_A_RMS,           live (T::CorePalette::LEFT_CHANNEL) },
        { &T::MobileUI::GLOW_LEFT_CHANNEL,               live (T::CorePalette::LEFT_CHANNEL) },
        { &T::MacroVisualization::GLOW_SECONDARY,        live (T::CorePalette::LEFT_CHANNEL) },
        { &T::RotaryKnob::TICK_MARKER,                   live (T::CorePalette::NEAR_BLACK) },
        { &T::DialogOverlay::POPUP_BG,                   live (T::CorePalette::NEAR_BLACK) },
        { &T::Dropdown::POPUP_BG,                        live (T::CorePalette::NEAR_BLACK) },
        { &T::Graph::WAVEFORM_OVERLAY_BG,                live (T::CorePalette::NEAR_BLACK) },
        { &T::Atmospheric::BASE,                         live (T::CorePalette::NEAR_BLACK) },
        { &T::MobileUI::POPUP_BG_SOLID,                  live (T::CorePalette::NEAR_BLACK) },
        { &T::Graph::PILL_POPUP_BG,                      live (T::CorePalette::NEAR_BLACK) },
        { &T::Meter::SECTION_BG,                         live (T::CorePalette::NEAR_BLACK) },
        { &T::MacroUI::MENU_BG,                          live (T::CorePalette::NEAR_BLACK) },
        { &T::Dropdown::ITEM_BG,                         live (T::CorePalette::NEAR_BLACK),             140 },
        { &T::MobileUI::POPUP_ITEM_BG,                   live (T::CorePalette::NEAR_BLACK),             140 },
        { &T::AdaptTimeline::EVENT_LABEL_BG,             live (T::CorePalette::NEAR_BLACK),             217 },
        { &T::MobileUI::OVERLAY_BACKDROP,                live (T::CorePalette::NEAR_BLACK),             217 },
        { &T::AdaptTimeline::TRACK_FILL,                 live (T::CorePalette::NEAR_BLACK),             102 },
        { &T::MobileUI::POPUP_BG,                        live (T::CorePalette::NEAR_BLACK),             128 },
        { &T::MobileUI::OVERLAY_DIM,                     live (T::CorePalette::NEAR_BLACK),             64 },
        { &T::BrowserOverlay::OVERLAY_BACKGROUND,        live (T::CorePalette::NEAR_BLACK),             64 },
        { &T::BrowserOverlay::TABLE_PANEL_BACKGROUND,    live (T::CorePalette::NEAR_BLACK),             153 },
        { &T::Slider::TRACK_BACKGROUND,                  live (T::CorePalette::TRACK_GRAY),             76 },
        { &T::AdaptTimeline::PILL_TAB_BORDER,            live (T::CorePalette::TRACK_GRAY) },
        { &T::Graph::PILL_BUTTON_BORDER,                 live (T::CorePalette::TRACK_GRAY) },
        { &T::Graph::PILL_POPUP_HIGHLIGHT,               live (T::CorePalette::TRACK_GRAY) },
        { &T::Slider::VALUE_BACKGROUND,                  live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::Slider::EDITOR_BACKGROUND,                 live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::Slider::EDITOR_OUTLINE,                    live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::Dropdown::COMBO_BG,                        live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::Dropdown::COMBO_OUTLINE,                   live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::Dropdown::COMBO_BUTTON,                    live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::Slider::LABEL_COLOR,                       live (T::Text::LABEL) },
        { &T::Dropdown::LABEL_COLOR,                     live (T::Text::LABEL) },
        { &T::Slider::MINI_TRACK_BG,                     live (T::CorePalette::DARK_ELEMENT) },
        { &T::ColorPanel::SCROLLBAR_BG,                  fixed (juce::Colours::transparentBlack) },
        { &T::Browser::ROW_EVEN,                         fixed (juce::Colours::transparentBlack) },
        { &T::Browser::ROW_EVEN_ALT,                     fixed (juce::Colours::transparentBlack) },
        { &T::BrowserOverlay::ROW_EVEN,                  fixed (juce::Colours::transparentBlack) },
        { &T::BrowserOverlay::ROW_EVEN_ALT,              fixed (juce::Colours::transparentBlack) },
        { &T::AudioPlayer::FROSTED_TINT,                 fixed (juce::Colours::black),                  69 },
        { &T::MobileUI::MATRIX_PANEL_BG,                 fixed (juce::Colours::black),                  46 },
        { &T::MobileUI::DEVICE_CARD_OVERLAY,             fixed (juce::Colours::black),                  46 },
        { &T::DialogOverlay::BACKGROUND,                 derived (0, juce::Colours::black) },
        { &T::DialogOverlay::BORDER_2,                   live (T::CorePalette::PURPLE_MAGENTA) },
        { &T::AdaptTimeline::CONTENT_POS_PURPLE,         live (T::CorePalette::PURPLE_MAGENTA) },
        { &T::MobileUI::GLOW_PURPLE_MAGENTA,             live (T::CorePalette::PURPLE_MAGENTA) },
        { &T::MacroVisualization::GLOW_PRIMARY,          live (T::CorePalette::PURPLE_MAGENTA) },
        { &T::DialogOverlay::RADIAL_CENTER,              live (T::CorePalette::PURPLE_MAGENTA),         48 },
        { &T::DialogOverlay::RADIAL_EDGE,                live (T::CorePalette::PURPLE_MAGENTA),         0 },
        { &T::DialogOverlay::BORDER_3,                   live (T::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::DialogOverlay::PILL_BORDER_2,              live (T::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::DialogOverlay::FIELD_FOCUSED,              live (T::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::PLDataViz::ICON_GRAD_END,                  live (T::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::AdaptTimeline::TRACE_CREST,                live (T::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::DialogOverlay::PILL_FIELD_BG,              live (T::CorePalette::DARK_PURPLE_PILL) },
        { &T::Dropdown::TRANSPARENT_FILL,                live (T::CorePalette::DARK_PURPLE_PILL),       102 },
        { &T::MacroUI::TITLE_EDITOR_BG,                  live (T::CorePalette::DARK_PURPLE_PILL),       204 },
        { &T::EssentialsNotice::SCRIM,                   fixed (juce::Colour { 0x73000000u }) },
        { &T::Dropdown::SEPARATOR_DARK,                  live (T::Text::SEPARATOR_DARK) },
        { &T::Dropdown::SEPARATOR_LIGHT,                 live (T::Text::SEPARATOR_LIGHT) },
        { &T::Dropdown::POPUP_MENU_BG,                   fixed (juce::Colour { 0xff1e2b45u }) },
        { &T::GraphPalette::DEEP_PURPLE,                 derived (3, juce::Colour { 0xff5b15b6u }) },
        { &T::GraphPalette::DARK_ORCHID,                 derived (3, juce::Colour { 0xff9932ccu }) },
        { &T::GraphPalette::ORCHID,                      derived (2, juce::Colour { 0xffda70d6u }) },
        { &T::GraphPalette::HOT_PINK,                    derived (2, juce::Colour { 0xfff702f6u }) },
        { &T::GraphPalette::BRIGHT_PURPLE,               derived (3, juce::Colour { 0xff9611ffu }) },
        { &T::GraphPalette::MUTED_PURPLE,                derived (3, juce::Colour { 0xff5d2ea9u }) },
        { &T::GraphPalette::DARK_MAGENTA,                derived (3, juce::Colour { 0xff650074u }) },
        { &T::GraphPalette::ENDPOINT_BLUE,               derived (3, juce::Colour { 0xff3a7ceau }) },
        { &T::GraphPalette::PLOT_DARK,                   derived (0, juce::Colour { 0xff040008u }) },
        { &T::GraphPalette::BORDER_GRAY,                 fromPalette (&ThemePalette::borderGray) },
        { &T::Graph::PLOT_BACKGROUND,                    live (T::GraphPalette::PLOT_DARK) },
        { &T::Graph::ATMOSPHERIC_BASE,                   live (T::GraphPalette::PLOT_DARK) },
        { &T::Graph::GRID_LINE,                          live (T::GraphPalette::GRID_GRAY) },
        { &T::Graph::RIGHT_CHANNEL,                      live (T::CorePalette::RIGHT_CHANNEL) },
        { &T::Graph::GR_LINE,                            live (T::CorePalette::RIGHT_CHANNEL) },
        { &T::AdaptTimeline::TRACE_LANE_A_MOM,           live (T::CorePalette::RIGHT_CHANNEL) },
        { &T::Graph::INPUT_WAVEFORM,                     live (T::GraphPalette::BRIGHT_PURPLE) },
        { &T::AdaptTimeline::TRACE_INPUT_LUFS,           live (T::GraphPalette::BRIGHT_PURPLE) },
        { &T::Atmospheric::OVERLAY_GRAD_1,               live (T::GraphPalette::BRIGHT_PURPLE) },
        { &T::Atmospheric::WAVY_SET_0,                   live (T::GraphPalette::BRIGHT_PURPLE) },
        { &T::Graph::INPUT_WAVEFORM_GRADIENT,            live (T::GraphPalette::MUTED_PURPLE) },
        { &T::Graph::FFT_STEREO,                         live (T::GraphPalette::DEEP_PURPLE) },
        { &T::Graph::DRIVE_POINT_1,                      live (T::GraphPalette::DEEP_PURPLE) },
        { &T::Graph::VECTORSCOPE_POINT,                  live (T::GraphPalette::DEEP_PURPLE) },
        { &T::WindowMeter::POLARITY_INDICATOR,           live (T::GraphPalette::DEEP_PURPLE) },
        { &T::WindowMeter::BALANCE_INDICATOR,            live (T::GraphPalette::DEEP_PURPLE) },
        { &T::Graph::FFT_LEFT,                           live (T::GraphPalette::DARK_ORCHID) },
        { &T::Graph::DRIVE_POINT_2,                      live (T::GraphPalette::DARK_ORCHID) },
        { &T::Graph::FFT_RIGHT,                          live (T::GraphPalette::ORCHID) },
        { &T::Graph::DRIVE_POINT_3,                      live (T::GraphPalette::ORCHID) },
        { &T::AdaptTimeline::TRACE_OUTPUT_LUFS,          live (T::GraphPalette::ORCHID) },
        { &T::Graph::FFT_SIDES,                          live (T::GraphPalette::HOT_PINK) },
        { &T::Atmospheric::DODGE_PRIMARY,                live (T::GraphPalette::HOT_PINK) },
        { &T::Graph::DRIVE_POINT_0,                      live (T::GraphPalette::ENDPOINT_BLUE) },
        { &T::Graph::DRIVE_POINT_5,                      live (T::GraphPalette::ENDPOINT_BLUE) },
        { &T::AdaptTimeline::TRACE_VELOCITY,             derived (3, D::AdaptTimeline::TRACE_VELOCITY) },
        { &T::AdaptTimeline::TRACE_LUFS,                 derived (3, D::AdaptTimeline::TRACE_LUFS) },
        { &T::AdaptTimeline::TRACE_CONTENT,              derived (2, D::AdaptTimeline::TRACE_CONTENT) },
        { &T::AdaptTimeline::TRACE_ALERT,                derived (2, D::AdaptTimeline::TRACE_ALERT) },
        { &T::AdaptTimeline::TRACE_SHADOW,               derived (3, D::AdaptTimeline::TRACE_SHADOW) },
        { &T::AdaptTimeline::TRACE_LANE_C_RMS,           derived (3, D::AdaptTimeline::TRACE_LANE_C_RMS) },
        { &T::AdaptTimeline::TRACE_LANE_C_MOM,           derived (2, D::AdaptTimeline::TRACE_LANE_C_MOM) },
        { &T::AdaptTimeline::TRACE_ACCEL_POSITIVE,       derived (3, D::AdaptTimeline::TRACE_ACCEL_POSITIVE) },
        { &T::AdaptTimeline::TRACE_ACCEL_NEGATIVE,       derived (2, D::AdaptTimeline::TRACE_ACCEL_NEGATIVE) },
        { &T::AdaptTimeline::PHASE_RAMP_BG,              derived (3, D::AdaptTimeline::PHASE_RAMP_BG) },
        { &T::AdaptTimeline::PHASE_HOLD_BG,              derived (3, D::AdaptTimeline::PHASE_HOLD_BG) },
        { &T::AdaptTimeline::PHASE_MONITOR_BG,           derived (2, D::AdaptTimeline::PHASE_MONITOR_BG) },
        { &T::AdaptTimeline::PHASE_BASELINE_BG,          derived (2, D::AdaptTimeline::PHASE_BASELINE_BG) },
        { &T::AdaptTimeline::EVENT_PHASE,                derived (3, D::AdaptTimeline::EVENT_PHASE) },
        { &T::AdaptTimeline::EVENT_SILENCE,              derived (0, D::AdaptTimeline::EVENT_SILENCE) },
        { &T::AdaptTimeline::EVENT_GAP,                  derived (2, D::AdaptTimeline::EVENT_GAP) },
        { &T::AdaptTimeline::EVENT_NEW_CONTENT,          derived (3, D::AdaptTimeline::EVENT_NEW_CONTENT) },
        { &T::AdaptTimeline::EVENT_LABEL_TEXT,           contrastText (T::CorePalette::NEAR_BLACK) },
        { &T::AdaptTimeline::CEILING_LINE,               derived (2, D::AdaptTimeline::CEILING_LINE) },
        { &T::AdaptTimeline::CONTROL_EDITOR_BG,          live (T::DialogOverlay::BACKGROUND),           166 },
        { &T::AdaptTimeline::CONTROL_EDITOR_TEXT,        contrastText (T::DialogOverlay::BACKGROUND) },
        { &T::AdaptTimeline::CONTENT_POS_BLUE,           live (T::AdaptTimeline::TRACE_VELOCITY) },
        { &T::AdaptTimeline::CONTENT_POS_GREEN,          live (T::AdaptTimeline::TRACE_LUFS) },
        { &T::AdaptTimeline::CONTENT_POS_GRAY,           live (T::AdaptTimeline::EVENT_SILENCE) },
        { &T::AdaptTimeline::CONTENT_POS_RED,            live (T::AdaptTimeline::TRACE_ALERT) },
        { &T::AdaptTimeline::CONTENT_POS_ORANGE,         live (T::AdaptTimeline::TRACE_CONTENT) },
        { &T::Atmospheric::RADIAL_LARGE,                 live (T::GraphPalette::DARK_MAGENTA) },
        { &T::BrowserOverlay::TABLE_PANEL_BORDER,        live (T::GraphPalette::DARK_MAGENTA) },
        { &T::Atmospheric::RADIAL_MEDIUM_1,              derived (3, juce::Colour { 0xff3d0246u }) },
        { &T::Atmospheric::RADIAL_MEDIUM_2,              derived (3, juce::Colour { 0xff5d0366u }) },
        { &T::Atmospheric::RADIAL_SMALL,                 derived (3, juce::Colour { 0xff8b00ffu }) },
        { &T::Atmospheric::RADIAL_ROAM,                  derived (3, juce::Colour { 0xff4a0e5cu }) },
        { &T::Atmospheric::RADIAL_UPPER_1,               derived (3, juce::Colour { 0xff7b2cbfu }) },
        { &T::Atmospheric::RADIAL_UPPER_2,               derived (3, juce::Colour { 0xff9d4eddu }) },
        { &T::Atmospheric::DODGE_SECONDARY,              derived (2, juce::Colour { 0xffc315ffu }) },
        { &T::Atmospheric::OVERLAY_GRAD_2,               live (T::Atmospheric::DODGE_SECONDARY) },
        { &T::Atmospheric::WAVY_SET_1,                   live (T::Atmospheric::DODGE_SECONDARY) },
        { &T::Atmospheric::WAVY_SET_2,                   derived (3, juce::Colour { 0xff6b1ae5u }) },
        { &T::MobileUI::PINK_GRAD_1,                     live (T::CorePalette::GRADIENT_PINK_START) },
        { &T::MobileUI::PINK_GRAD_2,                     live (T::CorePalette::GRADIENT_PINK_END) },
        { &T::MobileUI::TEXT_LIGHT_GRAY,                 live (T::Text::SECONDARY) },
        { &T::MobileUI::SUB_CARD_FILL,                   fixed (juce::Colours::white),                  10 },
        { &T::MobileUI::SUB_CARD_BORDER,                 fixed (juce::Colours::white),                  26 },
        { &T::MobileUI::STEPPER_BUTTON_PRESS_FILL,       fixed (juce::Colours::white),                  31 },
        { &T::MobileUI::STEPPER_BUTTON_HOVER_FILL,       fixed (juce::Colours::white),                  15 },
        { &T::MobileUI::STEPPER_BUTTON_BORDER_ACTIVE,    fixed (juce::Colours::white),                  76 },
        { &T::MobileUI::DEVICE_CARD_SURFACE_WASH,        fixed (juce::Colours::white),                  14 },
        { &T::Graph::VECTORSCOPE_GRID,                   derived (0, juce::Colour { 0xff555555u }) },
        { &T::WindowMeter::POLARITY_GRID,                live (T::Graph::VECTORSCOPE_GRID) },
        { &T::WindowMeter::BALANCE_GRID,                 live (T::Graph::VECTORSCOPE_GRID) },
        { &T::Meter::GRADIENT_MID,                       derived (3, juce::Colour { 0xff5553a4u }) },
        { &T::Meter::WINDOW_OVERLAY,                     derived (0, juce::Colour { 0xff000000u }) },
        { &T::MacroUI::MENU_BG_ALT,                      derived (0, juce::Colour { 0xff0a0015u }) },
        { &T::MacroUI::COMBO_BG,                         derived (0, juce::Colour { 0xff1a0a2eu }) },
        { &T::Browser::SEARCH_BG,                        derived (0, juce::Colour { 0xff1e1e1eu }) },
        { &T::Browser::SEARCH_OUTLINE,                   derived (1, juce::Colour { 0xff4e198eu }) },
        { &T::SyncUI::DARK_PURPLE,                       derived (1, juce::Colour { 0xff1a0d2eu }) },
        { &T::StylizedTable::BORDER_START,               live (T::RoundedPanel::BORDER_GRADIENT_1) },
        { &T::StylizedTable::BORDER_END,                 live (T::RoundedPanel::BORDER_GRADIENT_4) },
        { &T::MacroVisualization::PANEL_BORDER,          derived (3, juce::Colour { 0xff2a2a44u }) },
    };
    // Some rows read constants that no table here writes: Text::COMBOBOX_BACKGROUND,
    // Text::SEPARATOR_DARK, Text::SEPARATOR_LIGHT, MasterTint::BORDER_NEUTRAL_1 and
    // BORDER_NEUTRAL_2, and GraphPalette::GRID_GRAY. Those rows pass on whatever the constants
    // hold and do not follow the seeds. The other chains depend on order: the nested card fills
    // need DARK_BG and both BG_GRADIENT colours, the MOBILE_BACKING_GLOW rows need the base fills,
    // and the CONTENT_POS rows need the traces they copy.
    return rows;
}

/** The onboarding ramp, run after the dark pass and again after the light one. */
const std::vector<PaletteRow>& rampRows()
{
    // Uses live sources only, which is what allows the pass to run with neither pastel seeds nor
    // light tones. The rows read Text and CorePalette constants and write Onboarding ones, so none
    // feeds another row of this table. Where a name ends in a number, the alpha is that percentage
    // of 255 as a whole number: TEXT_PRIMARY_80 has 204, TEXT_PRIMARY_85 has 217 (from 216.75) and
    // WHITE_OVERLAY_05 has 13 (from 12.75).
    static const std::vector<PaletteRow> rows {
        { &T::Onboarding::TEXT_PRIMARY,                  live (T::Text::PRIMARY) },
        { &T::Onboarding::PLFlow::DISMISS_OUTLINE_HOVER, live (T::Text::PRIMARY) },
        { &T::Onboarding::PLFlow::INPUT_TEXT,            live (T::Text::PRIMARY) },
        { &T::Onboarding::TEXT_PRIMARY_90,               live (T::Text::PRIMARY),                       230 },
        { &T::Onboarding::TEXT_PRIMARY_85,               live (T::Text::PRIMARY),                       217 },
        { &T::Onboarding::PLFlow::ALPHABET_BAR_TEXT,     live (T::Text::PRIMARY),                       217 },
        { &T::Onboarding::TEXT_PRIMARY_80,               live (T::Text::PRIMARY),                       204 },
        { &T::Onboarding::PLFlow::LOCKED_TEXT,           live (T::Text::PRIMARY),                       204 },
        { &T::Onboarding::PLFlow::AXIS_LABEL,            live (T::Text::PRIMARY),                       204 },
        { &T::Onboarding::PLFlow::FORM_PLACEHOLDER,      live (T::Text::PRIMARY),                       204 },
        { &T::Onboarding::TEXT_PRIMARY_70,               live (T::Text::PRIMARY),                       178 },
        { &T::Onboarding::CLOSE_X_COLOR,                 live (T::Text::PRIMARY),                       178 },
        { &T::Onboarding::TEXT_PRIMARY_60,               live (T::Text::PRIMARY),                       153 },
        { &T::Onboarding::TEXT_PRIMARY_50,               live (T::Text::PRIMARY),                       128 },
        { &T::Onboarding::WHITE_OVERLAY_50,              live (T::Text::PRIMARY),                       128 },
        { &T::Onboarding::TEXT_PRIMARY_30,               live (T::Text::PRIMARY),                       76 },
        { &T::Onboarding::PLFlow::ICON_CIRCLE_OUTLINE,   live (T::Text::PRIMARY),                       76 },
        { &T::Onboarding::WHITE_OVERLAY_05,              live (T::Text::PRIMARY),                       13 },
        { &T::Onboarding::WHITE_OVERLAY_08,              live (T::Text::PRIMARY),                       20 },
        { &T::Onboarding::WHITE_OVERLAY_12,              live (T::Text::PRIMARY),                       31 },
        { &T::Onboarding::PLFlow::FORM_FIELD_BG,         live (T::Text::PRIMARY),                       31 },
        { &T::Onboarding::WHITE_OVERLAY_15,              live (T::Text::PRIMARY),                       38 },
        { &T::Onboarding::PLFlow::TRACK_BG,              live (T::Text::PRIMARY),                       38 },
        { &T::Onboarding::WHITE_OVERLAY_19,              live (T::Text::PRIMARY),                       48 },
        { &T::Onboarding::WHITE_OVERLAY_25,              live (T::Text::PRIMARY),                       64 },
        { &T::Onboarding::PLFlow::GRID_MARKER,           live (T::Text::PRIMARY),                       64 },
        { &T::Onboarding::WHITE_OVERLAY_37,              live (T::Text::PRIMARY),                       94 },
        { &T::Onboarding::PLFlow::DISMISS_OUTLINE_NORMAL, live (T::Text::PRIMARY),                       84 },
        { &T::Onboarding::PLFlow::RESULT_HOVER_BG,       live (T::Text::PRIMARY),                       26 },
        { &T::Onboarding::PLFlow::BUTTON_BG,             live (T::Text::PRIMARY),                       26 },
        { &T::Onboarding::PLFlow::TABLE_ROW_ALT_1,       live (T::Text::PRIMARY),                       15 },
        { &T::Onboarding::PLFlow::TABLE_ROW_ALT_2,       live (T::Text::PRIMARY),                       5 },
        { &T::Onboarding::PLFlow::TABLE_ROW_SELECTED,    live (T::Text::PRIMARY),                       46 },
        { &T::Onboarding::PLFlow::LEGEND_TEXT,           live (T::Text::PRIMARY),                       171 },
        { &T::Onboarding::PLFlow::MARKER_WHITE,          live (T::Text::PRIMARY),                       102 },
        { &T::Onboarding::ACCENT_1,                      live (T::CorePalette::GRADIENT_PINK_START) },
        { &T::Onboarding::SCROLLBAR_THUMB,               live (T::CorePalette::GRADIENT_PINK_START),    128 },
        { &T::Onboarding::ACCENT_2,                      live (T::CorePalette::GRADIENT_PINK_END) },
        { &T::Onboarding::PLFlow::BORDER_GRAD_1,         live (T::CorePalette::ACCENT_PURPLE) },
        { &T::Onboarding::PLFlow::INPUT_OUTLINE,         live (T::CorePalette::ACCENT_PURPLE) },
        { &T::Onboarding::PLFlow::BORDER_GRAD_2,         live (T::CorePalette::PURPLE_MAGENTA) },
        { &T::Onboarding::PLFlow::INPUT_OUTLINE_FOCUSED, live (T::CorePalette::PURPLE_MAGENTA) },
        { &T::Onboarding::PLFlow::BORDER_GRAD_3,         live (T::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::Onboarding::PLFlow::INPUT_BG,              live (T::CorePalette::DARK_BG_RAISED) },
        { &T::Onboarding::PLFlow::PLACEHOLDER_TEXT,      live (T::Text::SECONDARY),                     204 },
        { &T::Onboarding::PLFlow::CIRCLE_BG,             live (T::CorePalette::NEAR_BLACK) },
    };
    // The same rows suit both schemes because their sources change underneath them. After the
    // light table, Text::PRIMARY is 0xff111827, so WHITE_OVERLAY_05 becomes 0x0d111827, a faint
    // dark veil despite its name. ACCENT_1 and ACCENT_2 keep the alpha of the gradient ends they
    // copy: 217 and 191 after the dark pass, 209 and 184 after the light one.
    return rows;
}

/** The light scheme, over the dark pass on a light background. */
const std::vector<PaletteRow>& lightRows()
{
    // The text colours come first because a long run of later rows reads Text::PRIMARY and only
    // adds an alpha; Button::GLASS_OFF_TEXT, for example, ends up as 0xd9111827. The rows with
    // surfaceMix, controlGrey and accent compute their tone from the seeds each time and do not
    // depend on their neighbours, which is why the same call appears on several rows. The
    // overlaid, backing, contrastText and live rows do depend on order and have to stay below the
    // constants they read.
    static const std::vector<PaletteRow> rows {
        { &T::Text::PRIMARY,                             fixed (juce::Colour { 0xff111827u }) },
        { &T::Text::LABEL,                               fixed (juce::Colour { 0xff111827u }) },
        { &T::Text::SECONDARY,                           fixed (juce::Colour { 0xff374151u }) },
        { &T::Text::HINT,                                fixed (juce::Colour { 0xff6b7280u }) },
        { &T::CorePalette::DARK_BG,                      opaqueSeed (&ThemeSeeds::backgroundBase) },
        { &T::RoundedPanel::DEFAULT_BACKGROUND,          opaqueSeed (&ThemeSeeds::backgroundBase) },
        { &T::RoundedPanel::BACK_PANEL,                  opaqueSeed (&ThemeSeeds::backgroundBase) },
        { &T::RoundedPanel::BACK_PANEL_RADIAL_2,         opaqueSeed (&ThemeSeeds::backgroundBase) },
        { &T::CorePalette::DARK_BG_RAISED,               surfaceMix (0.045f, 0.055f, 0.18f) },
        { &T::Slider::BACKGROUND_COLOR,                  surfaceMix (0.045f, 0.055f, 0.18f) },
        { &T::DialogOverlay::BACKGROUND,                 surfaceMix (0.045f, 0.055f, 0.18f) },
        { &T::CorePalette::DARK_PURPLE_BLACK,            surfaceMix (0.02f, 0.03f, 0.24f) },
        { &T::Button::DARK_FILL,                         surfaceMix (0.02f, 0.03f, 0.24f) },
        { &T::Button::DARK_FILL_DIM,                     surfaceMix (0.02f, 0.03f, 0.24f),              204 },
        { &T::BrowserOverlay::PANEL_FILL,                surfaceMix (0.02f, 0.03f, 0.24f),              245 },
        { &T::CorePalette::DARK_NAVY,                    surfaceMix (-0.01f, 0.0f, 0.24f) },
        { &T::CorePalette::DARK_CONTROL,                 controlGrey (0.12f, -0.10f) },
        { &T::CorePalette::DARK_ELEMENT,                 controlGrey (0.10f, -0.16f) },
        { &T::Slider::MINI_TRACK_BG,                     controlGrey (0.10f, -0.16f) },
        { &T::CorePalette::DARK_CONTROL_ACTIVE,          controlGrey (0.12f, -0.13f) },
        { &T::CorePalette::DARK_PURPLE_PILL,             surfaceMix (0.03f, 0.04f, 0.34f) },
        { &T::CorePalette::NEAR_BLACK,                   controlGrey (0.08f, -0.24f) },
        { &T::CorePalette::TRACK_GRAY,                   controlGrey (0.05f, -0.34f) },
        { &T::Slider::TRACK_BACKGROUND,                  controlGrey (0.05f, -0.34f),                   102 },
        { &T::CorePalette::ACCENT_PINK,                  accent (&ThemeSeeds::accentPrimary, 0.78f) },
        { &T::Status::ACTIVE,                            accent (&ThemeSeeds::accentPrimary, 0.78f) },
        { &T::Status::ATTENTION,                         accent (&ThemeSeeds::accentPrimary, 0.78f) },
        { &T::Button::BORDER_NORMAL_2,                   accent (&ThemeSeeds::accentPrimary, 0.78f) },
        { &T::Button::TEXT_PINK,                         accent (&ThemeSeeds::accentPrimary, 0.78f) },
        { &T::Slider::MINI_THUMB_INNER,                  accent (&ThemeSeeds::accentPrimary, 0.78f) },
        { &T::ColorPanel::SCROLLBAR_THUMB,               accent (&ThemeSeeds::accentPrimary, 0.78f) },
        { &T::MasterTint::BORDER_ACCENT_2,               accent (&ThemeSeeds::accentPrimary, 0.78f) },
        { &T::Button::NESTED_HOVER_FILL_1,               accent (&ThemeSeeds::accentPrimary, 0.78f),    31 },
        { &T::Button::HOVER_FILL_1,                      accent (&ThemeSeeds::accentPrimary, 0.78f),    46 },
        { &T::Button::CIRCULAR_HOVER_1,                  accent (&ThemeSeeds::accentPrimary, 0.78f),    46 },
        { &T::Button::CIRCULAR_ACTIVE_1,                 accent (&ThemeSeeds::accentPrimary, 0.78f),    199 },
        { &T::RotaryKnob::ARC_FILL,                      accent (&ThemeSeeds::accentPrimary, 0.78f),    199 },
        { &T::Slider::MINI_FILL,                         accent (&ThemeSeeds::accentPrimary, 0.78f),    173 },
        { &T::CorePalette::GRADIENT_PINK_START,          accent (&ThemeSeeds::accentPrimary, 0.78f),    209 },
        { &T::Button::PINK_GRADIENT_1,                   accent (&ThemeSeeds::accentPrimary, 0.78f),    209 },
        { &T::AudioPlayer::TRACK_PROGRESS_FILL_1,        accent (&ThemeSeeds::accentPrimary, 0.78f),    209 },
        { &T::RoundedPanel::BORDER_GRADIENT_4,           accent (&ThemeSeeds::accentPrimary, 0.78f),    148 },
        { &T::CorePalette::ACCENT_PINK_LIGHT,            accent (&ThemeSeeds::accentPrimary, 0.84f) },
        { &T::CorePalette::ACCENT_PINK_WARM,             accent (&ThemeSeeds::accentPrimary, 0.84f) },
        { &T::CorePalette::ACCENT_PINK_BRIGHT,           accent (&ThemeSeeds::accentPrimary, 0.84f) },
        { &T::CorePalette::HOVER_PINK,                   accent (&ThemeSeeds::accentPrimary, 0.84f) },
        { &T::Button::BORDER_HOVER_2,                    accent (&ThemeSeeds::accentPrimary, 0.84f) },
        { &T::DialogOverlay::BORDER_3,                   accent (&ThemeSeeds::accentPrimary, 0.84f) },
        { &T::DialogOverlay::PILL_BORDER_2,              accent (&ThemeSeeds::accentPrimary, 0.84f) },
        { &T::DialogOverlay::FIELD_FOCUSED,              accent (&ThemeSeeds::accentPrimary, 0.84f) },
        { &T::Button::HOVER_FILL_2,                      accent (&ThemeSeeds::accentPrimary, 0.84f),    36 },
        { &T::Button::NESTED_HOVER_FILL_2,               accent (&ThemeSeeds::accentPrimary, 0.84f),    26 },
        { &T::Button::CIRCULAR_ACTIVE_2,                 accent (&ThemeSeeds::accentPrimary, 0.84f),    199 },
        { &T::Button::CIRCULAR_HOVER_2,                  accent (&ThemeSeeds::accentPrimary, 0.84f),    41 },
        { &T::CorePalette::GRADIENT_PINK_END,            accent (&ThemeSeeds::accentPrimary, 0.84f),    184 },
        { &T::Button::PINK_GRADIENT_2,                   accent (&ThemeSeeds::accentPrimary, 0.84f),    184 },
        { &T::AudioPlayer::TRACK_PROGRESS_FILL_2,        accent (&ThemeSeeds::accentPrimary, 0.84f),    184 },
        { &T::CorePalette::ACCENT_PURPLE,                accent (&ThemeSeeds::accentSecondary, 0.70f) },
        { &T::Status::INFO,                              accent (&ThemeSeeds::accentSecondary, 0.70f) },
        { &T::Button::BORDER_NORMAL_1,                   accent (&ThemeSeeds::accentSecondary, 0.70f) },
        { &T::MasterTint::BORDER_ACCENT_1,               accent (&ThemeSeeds::accentSecondary, 0.70f) },
        { &T::DialogOverlay::BORDER_1,                   accent (&ThemeSeeds::accentSecondary, 0.70f) },
        { &T::DialogOverlay::PILL_BORDER_1,              accent (&ThemeSeeds::accentSecondary, 0.70f) },
        { &T::RoundedPanel::BORDER_GRADIENT_1,           accent (&ThemeSeeds::accentSecondary, 0.70f),  117 },
        { &T::RoundedPanel::MOBILE_BACKING_BASE_BORDER,  accent (&ThemeSeeds::accentSecondary, 0.70f),  117 },
        { &T::RoundedPanel::MOBILE_BACKING_STACKED_BORDER, accent (&ThemeSeeds::accentSecondary, 0.70f),  117 },
        { &T::RoundedPanel::MOBILE_BACKING_BORDER,       accent (&ThemeSeeds::accentSecondary, 0.70f),  117 },
        { &T::DialogOverlay::FIELD_OUTLINE,              accent (&ThemeSeeds::accentSecondary, 0.70f),  184 },
        { &T::CorePalette::HOVER_PURPLE,                 accent (&ThemeSeeds::accentSecondary, 0.76f) },
        { &T::CorePalette::PURPLE_VARIANT,               accent (&ThemeSeeds::accentSecondary, 0.76f) },
        { &T::Button::BORDER_ACTIVE_2,                   accent (&ThemeSeeds::accentSecondary, 0.76f) },
        { &T::Button::BORDER_HOVER_1,                    accent (&ThemeSeeds::accentSecondary, 0.76f) },
        { &T::CorePalette::PURPLE_MAGENTA,               accent (&ThemeSeeds::accentPrimary, 0.74f) },
        { &T::DialogOverlay::BORDER_2,                   accent (&ThemeSeeds::accentPrimary, 0.74f) },
        { &T::DialogOverlay::RADIAL_CENTER,              accent (&ThemeSeeds::accentPrimary, 0.74f),    13 },
        { &T::DialogOverlay::RADIAL_EDGE,                accent (&ThemeSeeds::accentPrimary, 0.74f),    0 },
        { &T::CorePalette::PURPLE_MEDIUM,                accent (&ThemeSeeds::accentSecondary, 0.66f) },
        { &T::Button::BORDER_ACTIVE_1,                   accent (&ThemeSeeds::accentSecondary, 0.66f) },
        { &T::AdaptTimeline::TRACE_SHADOW,               accent (&ThemeSeeds::accentSecondary, 0.66f) },
        { &T::Button::GLASS_ACTIVE_FILL_1,               live (T::CorePalette::WAVEFORM_PINK),          71 },
        { &T::AdaptTimeline::TRACE_GR,                   live (T::CorePalette::WAVEFORM_PINK) },
        { &T::Button::GLASS_ACTIVE_FILL_2,               live (T::CorePalette::WAVEFORM_PURPLE),        61 },
        { &T::Meter::GRADIENT_PURPLE,                    live (T::CorePalette::WAVEFORM_PURPLE),        209 },
        { &T::RotaryKnob::ARC_FILL_NEGATIVE,             live (T::CorePalette::LEFT_CHANNEL),           184 },
        { &T::Slider::BIPOLAR_NEGATIVE_FILL_1,           live (T::CorePalette::LEFT_CHANNEL),           184 },
        { &T::AdaptTimeline::CONTROL_SLIDER_NEGATIVE,    live (T::CorePalette::LEFT_CHANNEL),           184 },
        { &T::Slider::BIPOLAR_NEGATIVE_FILL_2,           live (T::CorePalette::LEFT_CHANNEL),           122 },
        { &T::AdaptTimeline::TRACE_LANE_A_RMS,           live (T::CorePalette::LEFT_CHANNEL) },
        { &T::MobileUI::GLOW_LEFT_CHANNEL,               live (T::CorePalette::LEFT_CHANNEL),           178 },
        { &T::Slider::VALUE_BACKGROUND,                  live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::Slider::EDITOR_BACKGROUND,                 live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::Slider::EDITOR_OUTLINE,                    live (T::Text::COMBOBOX_BACKGROUND) },
        { &T::AudioPlayer::FROSTED_TINT,                 fixed (juce::Colours::black),                  69 },
        { &T::MobileUI::DEVICE_CARD_SURFACE_WASH,        fixed (juce::Colours::black),                  41 },
        { &T::Browser::ROW_ODD_ALT,                      fixed (juce::Colours::black),                  41 },
        { &T::BrowserOverlay::ROW_ODD_ALT,               fixed (juce::Colours::black),                  41 },
        { &T::MobileUI::DEVICE_CARD_OVERLAY,             fixed (juce::Colours::black),                  26 },
        { &T::Browser::ROW_EVEN_ALT,                     fixed (juce::Colours::black),                  20 },
        { &T::BrowserOverlay::ROW_EVEN_ALT,              fixed (juce::Colours::black),                  20 },
        { &T::Button::TEXT_NORMAL,                       live (T::Text::PRIMARY) },
        { &T::Button::ICON_COLOR,                        live (T::Text::PRIMARY) },
        { &T::Button::GLASS_HOVER_TEXT,                  live (T::Text::PRIMARY) },
        { &T::Button::GLASS_ACTIVE_TEXT,                 live (T::Text::PRIMARY) },
        { &T::RotaryKnob::TICK_MARKER,                   live (T::Text::PRIMARY) },
        { &T::RotaryKnob::VALUE_TEXT,                    live (T::Text::PRIMARY) },
        { &T::RotaryKnob::LABEL_TEXT,                    live (T::Text::PRIMARY) },
        { &T::Slider::VALUE_TEXT,                        live (T::Text::PRIMARY) },
        { &T::Slider::LABEL_COLOR,                       live (T::Text::PRIMARY) },
        { &T::Slider::EDITOR_TEXT,                       live (T::Text::PRIMARY) },
        { &T::Dropdown::TEXT,                            live (T::Text::PRIMARY) },
        { &T::Dropdown::ARROW,                           live (T::Text::PRIMARY) },
        { &T::Graph::AXIS_LABEL,                         live (T::Text::PRIMARY) },
        { &T::Graph::HOVER_HIGHLIGHT,                    live (T::Text::PRIMARY) },
        { &T::Graph::HOVER_BORDER,                       live (T::Text::PRIMARY) },
        { &T::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER, live (T::Text::PRIMARY) },
        { &T::Mobile::TRANSPORT_ICON,                    live (T::Text::PRIMARY) },
        { &T::StylizedTable::TEXT,                       live (T::Text::PRIMARY) },
        { &T::Button::GLASS_OFF_TEXT,                    live (T::Text::PRIMARY),                       217 },
        { &T::Slider::BIPOLAR_CENTER_LINE,               live (T::Text::PRIMARY),                       102 },
        { &T::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE, live (T::Text::PRIMARY),                       102 },
        { &T::MobileUI::TEXT_WHITE_40,                   live (T::Text::PRIMARY),                       102 },
        { &T::ColorPanel::SCROLLBAR_TRACK,               live (T::Text::PRIMARY),                       20 },
        { &T::RoundedPanel::INSET_SECTION_FILL_1,        live (T::Text::PRIMARY),                       20 },
        { &T::AdaptTimeline::TRACK_FILL,                 live (T::Text::PRIMARY),                       20 },
        { &T::MobileUI::OVERLAY_DIM,                     live (T::Text::PRIMARY),                       20 },
        { &T::MobileUI::TEXT_WHITE_08,                   live (T::Text::PRIMARY),                       20 },
        { &T::AudioPlayer::NOW_PLAYING_TEXT_PRIMARY,     live (T::Text::PRIMARY),                       242 },
        { &T::AudioPlayer::NOW_PLAYING_TEXT_SECONDARY,   live (T::Text::PRIMARY),                       166 },
        { &T::AudioPlayer::NOW_PLAYING_THUMBNAIL_FILL,   live (T::Text::PRIMARY),                       26 },
        { &T::Graph::PILL_POPUP_HIGHLIGHT,               live (T::Text::PRIMARY),                       26 },
        { &T::MobileUI::TEXT_WHITE_10,                   live (T::Text::PRIMARY),                       26 },
        { &T::MobileUI::SUB_CARD_BORDER,                 live (T::Text::PRIMARY),                       26 },
        { &T::MobileUI::STEPPER_BUTTON_PRESS_FILL,       live (T::Text::PRIMARY),                       26 },
        { &T::AudioPlayer::NOW_PLAYING_THUMBNAIL_BORDER, live (T::Text::PRIMARY),                       66 },
        { &T::AudioPlayer::NOW_PLAYING_THUMBNAIL_ICON,   live (T::Text::PRIMARY),                       128 },
        { &T::MobileUI::TEXT_WHITE_50,                   live (T::Text::PRIMARY),                       128 },
        { &T::AudioPlayer::TRACK_PROGRESS_BACKGROUND,    live (T::Text::PRIMARY),                       46 },
        { &T::AdaptTimeline::CONTROL_SLIDER_TRACK,       live (T::Text::PRIMARY),                       46 },
        { &T::MobileUI::STEPPER_BUTTON_BORDER,           live (T::Text::PRIMARY),                       46 },
        { &T::RoundedPanel::BORDER_GRADIENT_3,           live (T::Text::PRIMARY),                       36 },
        { &T::RoundedPanel::INSET_SECTION_FILL_2,        live (T::Text::PRIMARY),                       13 },
        { &T::PLDataViz::TABLE_BG,                       live (T::Text::PRIMARY),                       13 },
        { &T::Auth::PILL_EDITOR_OUTLINE,                 live (T::Text::PRIMARY),                       178 },
        { &T::MobileUI::TEXT_WHITE_70,                   live (T::Text::PRIMARY),                       178 },
        { &T::Dropdown::ITEM_BG,                         live (T::Text::PRIMARY),                       14 },
        { &T::MobileUI::MATRIX_PANEL_BG,                 live (T::Text::PRIMARY),                       14 },
        { &T::MobileUI::STEPPER_BUTTON_HOVER_FILL,       live (T::Text::PRIMARY),                       14 },
        { &T::Mobile::TRANSPORT_BG_FAINT,                live (T::Text::PRIMARY),                       14 },
        { &T::Dropdown::SEPARATOR_DARK,                  live (T::Text::PRIMARY),                       31 },
        { &T::MobileUI::SUBTLE_OVERLAY,                  live (T::Text::PRIMARY),                       31 },
        { &T::Mobile::TRANSPORT_BG_CIRCLE,               live (T::Text::PRIMARY),                       31 },
        { &T::Dropdown::TEXT_DISABLED_ALPHA,             live (T::Text::PRIMARY),                       115 },
        { &T::MobileUI::TEXT_WHITE_45,                   live (T::Text::PRIMARY),                       115 },
        { &T::Dropdown::TRANSPARENT_OUTLINE,             live (T::Text::PRIMARY),                       87 },
        { &T::AdaptTimeline::TRACK_LINE,                 live (T::Text::PRIMARY),                       87 },
        { &T::MacroUI::TITLE_EDITOR_OUTLINE,             live (T::Text::PRIMARY),                       76 },
        { &T::MobileUI::TEXT_WHITE_30,                   live (T::Text::PRIMARY),                       76 },
        { &T::WindowMeter::POLARITY_LABEL,               live (T::Text::PRIMARY),                       184 },
        { &T::PLDataViz::TABLE_SEPARATOR,                live (T::Text::PRIMARY),                       51 },
        { &T::Meter::WINDOW_OVERLAY,                     live (T::Text::PRIMARY),                       15 },
        { &T::MobileUI::POPUP_ITEM_BG,                   live (T::Text::PRIMARY),                       15 },
        { &T::BrowserOverlay::OVERLAY_BACKGROUND,        live (T::Text::PRIMARY),                       15 },
        { &T::AdaptTimeline::PAUSED_TEXT,                live (T::Text::PRIMARY),                       48 },
        { &T::AdaptTimeline::DIAG_TEXT,                  live (T::Text::PRIMARY),                       209 },
        { &T::AdaptTimeline::TRACK_LINE_SUBTLE,          live (T::Text::PRIMARY),                       56 },
        { &T::AdaptTimeline::TRACK_FRAME,                live (T::Text::PRIMARY),                       140 },
        { &T::MobileUI::OVERLAY_BACKDROP,                live (T::Text::PRIMARY),                       41 },
        { &T::MobileUI::TEXT_WHITE_60,                   live (T::Text::PRIMARY),                       153 },
        { &T::MobileUI::TEXT_WHITE_15,                   live (T::Text::PRIMARY),                       38 },
        { &T::MobileUI::SUB_CARD_FILL,                   live (T::Text::PRIMARY),                       9 },
        { &T::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER,  live (T::Text::PRIMARY),                       122 },
        { &T::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE, live (T::Text::PRIMARY),                       168 },
        { &T::Mobile::TRANSPORT_ICON_DIM,                live (T::Text::PRIMARY),                       148 },
        { &T::Mobile::TRANSPORT_BG_LIGHT,                live (T::Text::PRIMARY),                       22 },
        { &T::Browser::TEXT_PRESET,                      live (T::Text::PRIMARY),                       237 },
        { &T::ColorPanel::SCROLLBAR_BG,                  fixed (juce::Colours::transparentBlack) },
        { &T::Dropdown::COMBO_BG,                        fixed (juce::Colours::transparentBlack) },
        { &T::Dropdown::COMBO_OUTLINE,                   fixed (juce::Colours::transparentBlack) },
        { &T::Dropdown::COMBO_BUTTON,                    fixed (juce::Colours::transparentBlack) },
        { &T::MasterTint::BACKGROUND_COLOR_1,            surfaceMix (0.055f, 0.065f, 0.30f) },
        { &T::RoundedPanel::BG_GRADIENT_1,               surfaceMix (0.055f, 0.065f, 0.30f),            143 },
        { &T::RoundedPanel::FILL_1,                      surfaceMix (0.055f, 0.065f, 0.30f),            143 },
        { &T::MasterTint::BACKGROUND_COLOR_2,            surfaceMix (0.01f, 0.02f, 0.24f) },
        { &T::RoundedPanel::BG_GRADIENT_2,               surfaceMix (0.01f, 0.02f, 0.24f),              117 },
        { &T::RoundedPanel::FILL_2,                      surfaceMix (0.01f, 0.02f, 0.24f),              117 },
        { &T::RoundedPanel::BORDER_GRADIENT_2,           fixed (juce::Colours::white),                  184 },
        { &T::Dropdown::SEPARATOR_LIGHT,                 fixed (juce::Colours::white),                  140 },
        { &T::RoundedPanel::BACK_PANEL_RADIAL_1,         surfaceMix (0.035f, 0.045f, 0.14f) },
        { &T::DialogOverlay::POPUP_BG,                   surfaceMix (0.035f, 0.045f, 0.14f) },
        { &T::MacroUI::MENU_BG_ALT,                      surfaceMix (0.035f, 0.045f, 0.14f) },
        { &T::Graph::PILL_POPUP_BG,                      surfaceMix (0.035f, 0.045f, 0.14f) },
        { &T::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1, surfaceMix (-0.07f, -0.06f, 0.40f) },
        { &T::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2, surfaceMix (-0.10f, -0.09f, 0.34f) },
        { &T::RoundedPanel::NESTED_CARD_FILL_1,          overlaid (T::CorePalette::DARK_BG, T::RoundedPanel::BG_GRADIENT_1) },
        { &T::RoundedPanel::NESTED_CARD_FILL_2,          overlaid (T::CorePalette::DARK_BG, T::RoundedPanel::BG_GRADIENT_2) },
        { &T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1,  backing (T::MasterTint::BACKGROUND_COLOR_1, &ThemeSeeds::sunlightBasePastel, 173) },
        { &T::RoundedPanel::MOBILE_BACKING_BASE_FILL_2,  backing (T::MasterTint::BACKGROUND_COLOR_2, &ThemeSeeds::sunlightBasePastel, 173) },
        { &T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_1, backing (T::MasterTint::BACKGROUND_COLOR_1, &ThemeSeeds::sunlightStackedPastel, 184) },
        { &T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_2, backing (T::MasterTint::BACKGROUND_COLOR_2, &ThemeSeeds::sunlightStackedPastel, 184) },
        { &T::RoundedPanel::MOBILE_BACKING_FILL,         live (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1) },
        { &T::RoundedPanel::MOBILE_BACKING_GLOW_1,       live (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1) },
        { &T::RoundedPanel::MOBILE_BACKING_GLOW_2,       live (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_2) },
        { &T::DialogOverlay::PILL_FILL,                  surfaceMix (0.02f, 0.03f, 0.30f) },
        { &T::DialogOverlay::FIELD_BG,                   surfaceMix (0.025f, 0.035f, 0.16f) },
        { &T::DialogOverlay::PILL_FIELD_BG,              surfaceMix (0.015f, 0.025f, 0.26f) },
        { &T::DialogOverlay::COMBO_FILL,                 surfaceMix (0.025f, 0.035f, 0.20f) },
        { &T::EssentialsNotice::SCRIM,                   surfaceMix (0.04f, 0.05f, 0.10f),              158 },
        { &T::EssentialsNotice::ACCENT,                  live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::POLAR_ACCENT,                       live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::POLAR_OUT_OF_PHASE,                 live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::PILL_BUTTON_TEXT_ON,                live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::FFT_MID,                            live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::CURVE_COLOR,                        live (T::CorePalette::ACCENT_PINK) },
        { &T::Graph::DRIVE_POINT_4,                      live (T::CorePalette::ACCENT_PINK) },
        { &T::PLDataViz::BUTTON_TEXT_ON,                 live (T::CorePalette::ACCENT_PINK) },
        { &T::AdaptTimeline::TRACE_DRIVE,                live (T::CorePalette::ACCENT_PINK) },
        { &T::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER, live (T::CorePalette::ACCENT_PINK) },
        { &T::Browser::TEXT_PRODUCT,                     live (T::CorePalette::ACCENT_PINK) },
        { &T::SyncUI::SERVER_ACCENT,                     live (T::CorePalette::ACCENT_PINK) },
        { &T::StylizedTable::SCROLLBAR_THUMB,            live (T::CorePalette::ACCENT_PINK) },
        { &T::Dropdown::ITEM_HIGHLIGHT,                  live (T::CorePalette::ACCENT_PINK),            56 },
        { &T::Meter::GRADIENT_PINK,                      live (T::CorePalette::ACCENT_PINK),            209 },
        { &T::AdaptTimeline::CONTROL_SLIDER_FILL,        live (T::CorePalette::ACCENT_PINK),            173 },
        { &T::AdaptTimeline::CONTROL_EDITOR_OUTLINE,     live (T::CorePalette::ACCENT_PINK),            140 },
        { &T::Browser::SEARCH_FOCUSED_OUTLINE,           live (T::CorePalette::ACCENT_PINK),            140 },
        { &T::StylizedTable::LIGHT_ACCENT,               live (T::CorePalette::ACCENT_PINK),            140 },
        { &T::MobileUI::DEVICE_ACCENT_PINK_FAINT,        live (T::CorePalette::ACCENT_PINK),            23 },
        { &T::MobileUI::PINK_GRAD_1,                     live (T::CorePalette::ACCENT_PINK),            199 },
        { &T::Mobile::REPEAT_ACTIVE_BG,                  live (T::CorePalette::ACCENT_PINK),            87 },
        { &T::Mobile::REPEAT_ACTIVE_FILL,                live (T::CorePalette::ACCENT_PINK),            133 },
        { &T::Mobile::REPEAT_ACTIVE_FILL_BRIGHT,         live (T::CorePalette::ACCENT_PINK),            158 },
        { &T::SyncUI::PROGRESS_FILL,                     live (T::CorePalette::ACCENT_PINK),            217 },
        { &T::SyncUI::PRODUCT_HEADER_TEXT,               live (T::CorePalette::ACCENT_PINK),            217 },
        { &T::Dropdown::POPUP_BG,                        surfaceMix (0.04f, 0.05f, 0.14f) },
        { &T::Dropdown::POPUP_MENU_BG,                   surfaceMix (0.045f, 0.055f, 0.14f) },
        { &T::Dropdown::TRANSPARENT_FILL,                surfaceMix (0.015f, 0.025f, 0.24f),            173 },
        { &T::MacroUI::TITLE_EDITOR_BG,                  surfaceMix (0.015f, 0.025f, 0.24f),            204 },
        { &T::MacroUI::COMBO_BG,                         surfaceMix (0.015f, 0.025f, 0.24f) },
        { &T::Dropdown::LABEL_COLOR,                     live (T::Text::LABEL) },
        { &T::MacroUI::MENU_BG,                          surfaceMix (0.02f, 0.03f, 0.16f) },
        { &T::MacroUI::COMBO_OUTLINE,                    live (T::CorePalette::ACCENT_PURPLE),          184 },
        { &T::Meter::GRADIENT_MID,                       live (T::CorePalette::ACCENT_PURPLE),          199 },
        { &T::AdaptTimeline::TRACE_LANE_B_RMS,           live (T::CorePalette::ACCENT_PURPLE) },
        { &T::Browser::TEXT_CATEGORY,                    live (T::CorePalette::ACCENT_PURPLE) },
        { &T::Browser::TEXT_SOURCE_FACTORY,              live (T::CorePalette::ACCENT_PURPLE) },
        { &T::AdaptTimeline::PHASE_BASELINE_BG,          live (T::CorePalette::ACCENT_PURPLE),          31 },
        { &T::MobileUI::STEPPER_BUTTON_BORDER_ACTIVE,    live (T::CorePalette::ACCENT_PURPLE),          87 },
        { &T::Browser::ROW_SELECTED,                     live (T::CorePalette::ACCENT_PURPLE),          140 },
        { &T::BrowserOverlay::TABLE_PANEL_BORDER,        live (T::CorePalette::ACCENT_PURPLE),          140 },
        { &T::BrowserOverlay::ROW_SELECTED,              live (T::CorePalette::ACCENT_PURPLE),          140 },
        { &T::Browser::ROW_SELECTED_ALT,                 live (T::CorePalette::ACCENT_PURPLE),          89 },
        { &T::BrowserOverlay::ROW_SELECTED_ALT,          live (T::CorePalette::ACCENT_PURPLE),          89 },
        { &T::GraphPalette::PLOT_DARK,                   surfaceMix (-0.02f, -0.01f, 0.12f) },
        { &T::Graph::PLOT_BACKGROUND,                    surfaceMix (-0.02f, -0.01f, 0.12f) },
        { &T::Graph::ATMOSPHERIC_BASE,                   surfaceMix (-0.02f, -0.01f, 0.12f) },
        { &T::Graph::WAVEFORM_OVERLAY_BG,                live (T::CorePalette::NEAR_BLACK) },
        { &T::Graph::PILL_BUTTON_BORDER,                 live (T::CorePalette::TRACK_GRAY) },
        { &T::AdaptTimeline::EVENT_SILENCE,              live (T::CorePalette::TRACK_GRAY) },
        { &T::AdaptTimeline::PILL_TAB_BORDER,            live (T::CorePalette::TRACK_GRAY) },
        { &T::Graph::VECTORSCOPE_GRID,                   controlGrey (0.06f, -0.30f) },
        { &T::WindowMeter::POLARITY_GRID,                controlGrey (0.06f, -0.30f) },
        { &T::WindowMeter::BALANCE_GRID,                 controlGrey (0.06f, -0.30f) },
        { &T::WindowMeter::POLARITY_INDICATOR,           live (T::Graph::VECTORSCOPE_POINT) },
        { &T::WindowMeter::BALANCE_INDICATOR,            live (T::Graph::VECTORSCOPE_POINT) },
        { &T::Graph::FFT_STEREO,                         live (T::GraphPalette::DEEP_PURPLE) },
        { &T::Graph::DRIVE_POINT_1,                      live (T::GraphPalette::DEEP_PURPLE) },
        { &T::Graph::FFT_LEFT,                           live (T::GraphPalette::DARK_ORCHID) },
        { &T::Graph::DRIVE_POINT_2,                      live (T::GraphPalette::DARK_ORCHID) },
        { &T::Graph::FFT_RIGHT,                          live (T::GraphPalette::ORCHID) },
        { &T::Graph::DRIVE_POINT_3,                      live (T::GraphPalette::ORCHID) },
        { &T::AdaptTimeline::TRACE_OUTPUT_LUFS,          live (T::GraphPalette::ORCHID) },
        { &T::Graph::FFT_SIDES,                          live (T::GraphPalette::HOT_PINK) },
        { &T::Graph::DRIVE_POINT_0,                      live (T::GraphPalette::ENDPOINT_BLUE) },
        { &T::Graph::DRIVE_POINT_5,                      live (T::GraphPalette::ENDPOINT_BLUE) },
        { &T::PLDataViz::ICON_GRAD_END,                  live (T::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::AdaptTimeline::TRACE_CREST,                live (T::CorePalette::ACCENT_PINK_LIGHT) },
        { &T::Meter::SECTION_BG,                         surfaceMix (-0.025f, -0.015f, 0.12f) },
        { &T::AdaptTimeline::TRACE_VELOCITY,             accent (&ThemeSeeds::accentSecondary, 0.62f) },
        { &T::AdaptTimeline::EVENT_PHASE,                accent (&ThemeSeeds::accentSecondary, 0.62f) },
        { &T::AdaptTimeline::PHASE_RAMP_BG,              accent (&ThemeSeeds::accentSecondary, 0.62f),  31 },
        { &T::AdaptTimeline::TRACE_LUFS,                 accent (&ThemeSeeds::accentSecondary, 0.58f) },
        { &T::AdaptTimeline::EVENT_NEW_CONTENT,          accent (&ThemeSeeds::accentSecondary, 0.58f) },
        { &T::AdaptTimeline::PHASE_HOLD_BG,              accent (&ThemeSeeds::accentSecondary, 0.58f),  31 },
        { &T::AdaptTimeline::TRACE_CONTENT,              accent (&ThemeSeeds::accentPrimary, 0.64f) },
        { &T::AdaptTimeline::EVENT_GAP,                  accent (&ThemeSeeds::accentPrimary, 0.64f) },
        { &T::AdaptTimeline::PHASE_MONITOR_BG,           accent (&ThemeSeeds::accentPrimary, 0.64f),    31 },
        { &T::AdaptTimeline::CEILING_LINE,               accent (&ThemeSeeds::accentPrimary, 0.64f),    171 },
        { &T::AdaptTimeline::TRACE_ALERT,                accent (&ThemeSeeds::accentPrimary, 0.58f) },
        { &T::AdaptTimeline::TRACE_INPUT_LUFS,           live (T::GraphPalette::BRIGHT_PURPLE) },
        { &T::AdaptTimeline::TRACE_LANE_A_MOM,           live (T::CorePalette::RIGHT_CHANNEL) },
        { &T::AdaptTimeline::TRACE_LANE_B_MOM,           live (T::CorePalette::ACCENT_PINK_WARM) },
        { &T::AdaptTimeline::TRACE_LANE_C_RMS,           accent (&ThemeSeeds::accentSecondary, 0.54f) },
        { &T::AdaptTimeline::TRACE_ACCEL_POSITIVE,       accent (&ThemeSeeds::accentSecondary, 0.54f) },
        { &T::AdaptTimeline::TRACE_LANE_C_MOM,           accent (&ThemeSeeds::accentPrimary, 0.52f) },
        { &T::AdaptTimeline::TRACE_ACCEL_NEGATIVE,       accent (&ThemeSeeds::accentPrimary, 0.52f) },
        { &T::AdaptTimeline::EVENT_LABEL_BG,             live (T::CorePalette::DARK_BG_RAISED),         245 },
        { &T::AdaptTimeline::CONTROL_EDITOR_BG,          live (T::DialogOverlay::BACKGROUND),           194 },
        { &T::AdaptTimeline::EVENT_LABEL_TEXT,           contrastText (T::CorePalette::DARK_BG_RAISED) },
        { &T::AdaptTimeline::CONTROL_EDITOR_TEXT,        contrastText (T::DialogOverlay::BACKGROUND) },
        { &T::AdaptTimeline::CONTENT_POS_BLUE,           live (T::AdaptTimeline::TRACE_VELOCITY) },
        { &T::AdaptTimeline::CONTENT_POS_GREEN,          live (T::AdaptTimeline::TRACE_LUFS) },
        { &T::AdaptTimeline::CONTENT_POS_GRAY,           live (T::AdaptTimeline::EVENT_SILENCE) },
        { &T::AdaptTimeline::CONTENT_POS_PURPLE,         live (T::CorePalette::PURPLE_MAGENTA) },
        { &T::MobileUI::GLOW_PURPLE_MAGENTA,             live (T::CorePalette::PURPLE_MAGENTA),         178 },
        { &T::AdaptTimeline::CONTENT_POS_RED,            live (T::AdaptTimeline::TRACE_ALERT) },
        { &T::AdaptTimeline::CONTENT_POS_ORANGE,         live (T::AdaptTimeline::TRACE_CONTENT) },
        { &T::MobileUI::POPUP_BG,                        surfaceMix (0.04f, 0.05f, 0.12f),              240 },
        { &T::MobileUI::POPUP_BG_SOLID,                  surfaceMix (0.045f, 0.055f, 0.12f) },
        { &T::MobileUI::POPUP_ITEM_BG_95,                surfaceMix (0.03f, 0.04f, 0.16f),              242 },
        { &T::MobileUI::PINK_GRAD_2,                     live (T::CorePalette::ACCENT_PINK_BRIGHT),     173 },
        { &T::MobileUI::TEXT_LIGHT_GRAY,                 live (T::Text::SECONDARY) },
        { &T::Browser::ROW_CATEGORY_BG,                  tableRow (-0.22f) },
        { &T::SyncUI::ROW_CATEGORY_HEADER,               tableRow (-0.22f) },
        { &T::Browser::ROW_CATEGORY_BORDER,              tableRow (-0.30f) },
        { &T::Browser::SEARCH_OUTLINE,                   tableRow (-0.30f) },
        { &T::Browser::SEARCH_BG,                        surfaceMix (-0.005f, 0.005f, 0.16f) },
        { &T::BrowserOverlay::TABLE_PANEL_BACKGROUND,    surfaceMix (-0.005f, 0.005f, 0.16f),           224 },
        { &T::Browser::ROW_EVEN,                         tableRow (-0.12f) },
        { &T::BrowserOverlay::ROW_EVEN,                  tableRow (-0.12f) },
        { &T::Browser::ROW_ODD,                          tableRow (-0.17f) },
        { &T::BrowserOverlay::ROW_ODD,                   tableRow (-0.17f) },
        { &T::Browser::TEXT_SOURCE_USER,                 live (T::CorePalette::MATERIAL_GREEN) },
        { &T::SyncUI::PANEL_BG,                          live (T::CorePalette::DARK_PURPLE_BLACK) },
        { &T::SyncUI::DARK_PURPLE,                       live (T::CorePalette::DARK_NAVY) },
        { &T::SyncUI::ROW_ODD,                           tableRow (-0.14f) },
        { &T::StylizedTable::DEFAULT_BG,                 tableRow (-0.10f) },
        { &T::StylizedTable::DARK_ACCENT,                tableRow (-0.16f) },
        { &T::StylizedTable::BORDER_START,               live (T::RoundedPanel::BORDER_GRADIENT_1) },
        { &T::StylizedTable::BORDER_END,                 live (T::RoundedPanel::BORDER_GRADIENT_4) },
        { &T::Atmospheric::BASE,                         live (T::CorePalette::DARK_BG) },
        { &T::Atmospheric::RADIAL_LARGE,                 atmosphere (&ThemeSeeds::accentSecondary, 0.66f, 0.34f) },
        { &T::Atmospheric::RADIAL_MEDIUM_1,              atmosphere (&ThemeSeeds::accentSecondary, 0.60f, 0.26f) },
        { &T::Atmospheric::RADIAL_MEDIUM_2,              atmosphere (&ThemeSeeds::accentPrimary, 0.68f, 0.28f) },
        { &T::Atmospheric::RADIAL_SMALL,                 atmosphere (&ThemeSeeds::accentPrimary, 0.72f, 0.38f) },
        { &T::Atmospheric::RADIAL_ROAM,                  atmosphere (&ThemeSeeds::accentSecondary, 0.64f, 0.30f) },
        { &T::Atmospheric::RADIAL_UPPER_1,               atmosphere (&ThemeSeeds::accentSecondary, 0.70f, 0.32f) },
        { &T::Atmospheric::RADIAL_UPPER_2,               atmosphere (&ThemeSeeds::accentPrimary, 0.74f, 0.34f) },
        { &T::Atmospheric::DODGE_PRIMARY,                atmosphere (&ThemeSeeds::accentPrimary, 0.76f, 0.42f) },
        { &T::Atmospheric::DODGE_SECONDARY,              atmosphere (&ThemeSeeds::accentSecondary, 0.72f, 0.38f) },
        { &T::Atmospheric::OVERLAY_GRAD_1,               atmosphere (&ThemeSeeds::accentSecondary, 0.68f, 0.32f) },
        { &T::Atmospheric::OVERLAY_GRAD_2,               atmosphere (&ThemeSeeds::accentPrimary, 0.72f, 0.34f) },
        { &T::Atmospheric::WAVY_SET_0,                   atmosphere (&ThemeSeeds::accentSecondary, 0.62f, 0.46f) },
        { &T::Atmospheric::WAVY_SET_1,                   atmosphere (&ThemeSeeds::accentPrimary, 0.68f, 0.46f) },
        { &T::Atmospheric::WAVY_SET_2,                   atmosphere (&ThemeSeeds::accentSecondary, 0.60f, 0.42f) },
    };
    // Not each constant gets a light value. The channel and waveform colours, MATERIAL_GREEN,
    // RIGHT_CHANNEL and the GraphPalette hues other than PLOT_DARK have no row here, so live rows
    // that read them see what the dark pass left. Button::GLASS_ACTIVE_FILL_1 is such a case: it
    // keeps the WAVEFORM_PINK hue and only lowers the alpha from 128 to 71. That makes a completed
    // dark pass a precondition of this table.
    return rows;
}

/** The palette members that follow the light scheme's constants, so that paint code reading the
    palette sees the light scheme too. */
const std::vector<std::pair<juce::Colour ThemePalette::*, const juce::Colour*>>& paletteFromLightRows()
{
    // Each pair names a palette member and the constant it is copied from, the reverse direction
    // of the fromPalette rows in darkRows. Both halves are addresses, so the colours are read when
    // applyLightModeOverrides walks the list after its table has run. A palette member whose
    // constant gains a light row belongs here too, or code that reads the palette and code that
    // reads the constant would show different colours.
    static const std::vector<std::pair<juce::Colour ThemePalette::*, const juce::Colour*>> rows {
        { &ThemePalette::darkBg, &T::CorePalette::DARK_BG },
        { &ThemePalette::darkBgRaised, &T::CorePalette::DARK_BG_RAISED },
        { &ThemePalette::darkPurpleBlack, &T::CorePalette::DARK_PURPLE_BLACK },
        { &ThemePalette::backgroundColour1, &T::MasterTint::BACKGROUND_COLOR_1 },
        { &ThemePalette::darkNavy, &T::CorePalette::DARK_NAVY },
        { &ThemePalette::borderAccent1, &T::MasterTint::BORDER_ACCENT_1 },
        { &ThemePalette::textPrimary, &T::Text::PRIMARY },
        { &ThemePalette::textSecondary, &T::Text::SECONDARY },
        { &ThemePalette::textHint, &T::Text::HINT },
        { &ThemePalette::accentPink, &T::CorePalette::ACCENT_PINK },
        { &ThemePalette::accentPinkBright, &T::CorePalette::ACCENT_PINK_BRIGHT },
        { &ThemePalette::accentPurple, &T::CorePalette::ACCENT_PURPLE },
        { &ThemePalette::hoverPurple, &T::CorePalette::HOVER_PURPLE },
        { &ThemePalette::purpleMagenta, &T::CorePalette::PURPLE_MAGENTA },
        { &ThemePalette::leftChannel, &T::CorePalette::LEFT_CHANNEL },
        { &ThemePalette::rightChannel, &T::CorePalette::RIGHT_CHANNEL },
        { &ThemePalette::waveformPurple, &T::CorePalette::WAVEFORM_PURPLE },
        { &ThemePalette::waveformPink, &T::CorePalette::WAVEFORM_PINK },
    };
    // The successGreen member is absent because the light table leaves CorePalette::SUCCESS_GREEN
    // alone, so the value from buildPalette still applies. The borderGray member is absent because
    // it needs an alpha of its own, which a plain copy cannot give; applyLightModeOverrides sets
    // it separately.
    return rows;
}

// clang-format on
} // namespace

// The constructor and setSeeds both call this straight after buildPalette, and that order matters.
// The light pass overwrites palette members, so the palette has to be fresh for the dark rows to
// read the derived dark colours and not the light tones of an earlier run. The dark table runs
// even when the background is light, since the light table covers only part of the constants and
// reads some that the dark table wrote.
void ThemeManager::applyPaletteToTemplateConstantsV2()
{
    // Softens a copy, so the stored seeds stay as the user set them. The copy needs a name because
    // inputs keeps a pointer to it until the rows have been written.
    const auto pastelSeeds = Detail::applyPastelAmount (seeds);
    // The pointer for the light tones stays null here, so a light tone kind must not appear in
    // darkRows.
    PassInputs inputs { seeds, palette };
    inputs.pastelSeeds = &pastelSeeds;
    Detail::PaletteWriter writer (Detail::PalettePass::dark);
    writeRows (darkRows(), inputs, writer);
    // A switch rather than a colour, so it cannot be a table row. The light pass does not touch
    // it, so this one write holds for both schemes.
    writer.set (T::RoundedPanel::MOBILE_BACKING_ENABLED, seeds.sunlightPanelBacking);

    // Has to follow the dark rows, whose text and accent constants it copies. On a light
    // background it runs a second time from applyLightModeOverrides and the same targets are
    // overwritten, so the values written here last only for a dark theme.
    applyOnboardingRamp (false);

    // Judged by the background seed as the user set it, not by the softened copy or by the
    // constant just written. Being the last step, the light pass can rely on finding each dark
    // value in place.
    if (Detail::isLightBackground (seeds.backgroundBase))
        applyLightModeOverrides();
}

// The flag affects only the panel background at the end. The rows need no flag, as they follow
// whichever scheme was last written to the constants. A caller has to finish its own rows first.
void ThemeManager::applyOnboardingRamp (bool fromLightMode)
{
    Detail::PaletteWriter writer (Detail::PalettePass::ramp);
    // The inputs carry no pastel seeds and no light tones, so a row added to rampRows may not use
    // a derived source or one of the light tone kinds. The temporary lives until the call returns,
    // which is as long as writeRows needs it.
    writeRows (rampRows(), PassInputs { seeds, palette }, writer);
    // Kept out of the table because its source depends on the mode: opaque black in the dark
    // scheme, the surface tone in the light one. With true, DARK_PURPLE_BLACK must already hold
    // its light value, which lightRows sets from surfaceMix (0.02f, 0.03f, 0.24f); called too
    // early, the panel would get the dark tone.
    writer.set (T::Onboarding::PLFlow::PANEL_BG,
                fromLightMode ? T::CorePalette::DARK_PURPLE_BLACK : juce::Colour { 0xff000000u });
}

// Works on top of a finished dark pass and does not stand alone: several of its rows read
// constants that only darkRows writes. It also changes the palette member, so getPalette returns
// light values afterwards, until setSeeds builds a new palette.
void ThemeManager::applyLightModeOverrides()
{
    // Computed once per pass from the seeds as set and shared by the tone rows. It has to stay in
    // scope until writeRows returns, because inputs holds only its address.
    const Detail::LightModeTones light (seeds);
    // The pastel seeds stay null in this pass, so lightRows may not contain derived sources.
    // Shades that the dark table derives from a seed, such as the AdaptTimeline traces, are
    // expressed here with accent and a factor instead.
    PassInputs inputs { seeds, palette };
    inputs.light = &light;
    Detail::PaletteWriter writer (Detail::PalettePass::light);
    // Overwrites in place, and constants without a row here keep what the dark pass gave them.
    // Everything after this line in the method reads the constants these rows have written.
    writeRows (lightRows(), inputs, writer);

    // The first ramp copied the dark text and accents, so it has to be repeated now. Without the
    // second run the onboarding screens would keep light text meant for a black panel while the
    // rest of the interface had switched to dark text.
    applyOnboardingRamp (true);

    // Runs after the rows so that the palette receives the light tones. For the channel and
    // waveform members, the constants come from the dark pass, which filled them from these same
    // members.
    for (const auto& [member, constant] : paletteFromLightRows())
        palette.*member = *constant;

    // Follows the light text colour at 46 of 255, about 18 percent: 0xff111827 becomes 0x2e111827.
    // It has to come after the light rows, or the border would be a veil of the dark theme's text
    // colour. The cast selects the byte overload of withAlpha, as in evaluate.
    palette.borderGray = T::Text::PRIMARY.withAlpha ((juce::uint8) 46);
}
} // namespace Theme
