// The widget toolkit's costs in software rendering, at the widgets' usual sizes: pill paints, one
// marquee tick of the top bar's pill, the frosted-glass card (cached paint, composition, capture)
// at 420 × 780, the stack blur, the tooltip's measure and placement, text widths, and the cold
// cost of drawing every Japanese text once with a typeface that has loaded no glyph yet; then the
// card, knob, drop-down, icon button and table paints and the name, caption and label layouts;
// last, a window-sized picture blended into a window-sized image through tall strips and whole
// rows with neither in the cache, as a live view's frame finds them.

#include "ui/widgets/AppFont.h"
#include "ui/widgets/AppLookAndFeelBase.h"
#include "ui/widgets/AppTypefaceProvider.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/FontconfigCjkFaceLocator.h"
#include "ui/widgets/CardImageCache.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/widgets/FrostedGlassCard.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/raster/StackBlur.h"

#include "theme/ThemeManager.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/StylizedTableContainer.h"
#include "ui/widgets/ToggleButtonContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"

#include "BinaryData.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int JAPANESE = 2;

/** JUCE's GUI and the product's look-and-feel for one benchmark's life. */
struct Gui
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
};

/** A pill of the usual size, painted unbuffered into an ARGB image: 0 off, 1 on, 2 disabled
    (drawn through a transparency layer), 3 pulsing. */
void BM_PillPaint (benchmark::State& state)
{
    const Gui gui;
    HorizontalButton button ("SPECTRUM");
    button.setBufferedToImage (false);
    button.setBounds (0, 0, 140, 32);

    switch (state.range (0))
    {
        case 1: button.setToggleState (true, juce::dontSendNotification); break;
        case 2: button.setEnabled (false); break;
        case 3:
            button.setPulsing (true);
            for (int i = 0; i < 20; ++i)
                button.advancePulse();
            break;
        default: break;
    }

    juce::Image image (juce::Image::ARGB, 140, 32, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        button.paintEntireComponent (g, false);
    }

    button.setPulsing (false);
}
BENCHMARK (BM_PillPaint)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);

/** One marquee tick of the top bar's pill (300 × 30, every control on, a name that scrolls): the
    step and the repaint of the label area. */
void BM_MarqueeTick (benchmark::State& state)
{
    const Gui gui;
    HorizontalButtonWDualToggle pill ("A preset with a name far too long for the top bar");
    pill.setBufferedToImage (false);
    pill.setBounds (0, 0, 300, 30);
    pill.setMenuButtonEnabled (true);
    pill.setArrowButtonsEnabled (true);
    pill.setActionButtonsEnabled (true);

    juce::Image image (juce::Image::ARGB, 300, 30, true);
    {
        juce::Graphics g (image);
        pill.paintEntireComponent (g, false);
    }
    pill.getMarquee().pauseFramesRemaining = 0;

    for (auto _ : state)
    {
        if (! pill.getMarquee().advance())
            pill.getMarquee().pauseFramesRemaining = 0;

        juce::Graphics g (image);
        g.reduceClipRegion (pill.getTextArea());
        pill.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_MarqueeTick)->Unit (benchmark::kMicrosecond);

/** A backdrop of gradients and text behind the card. */
class Backdrop : public juce::Component
{
public:
    Backdrop() { setOpaque (true); }

    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1b1630u), 0.0f, 0.0f, juce::Colour (0xff4a3c8cu),
                                                 (float) getWidth(), (float) getHeight(), false));
        g.fillAll();
        g.setColour (juce::Colours::white);
        g.setFont (AppFont::plain (14.0f));

        for (int y = 20; y < getHeight(); y += 40)
            g.drawText ("Crossfeed 0.6 · Width 1.2 · Focus 3 dB", 10, y, getWidth() - 20, 20,
                        juce::Justification::centredLeft);
    }
};

/** The card at 420 × 780 (a drawer), scale 1: 0 cached paint, 1 composition (invalidated before
    every paint), 2 capture from an opaque parent (snapshot, blur, saturation), 3 cached paint into
    an RGB image (an opaque window's back buffer on X11; the others paint into ARGB). */
void BM_FrostedGlassCard (benchmark::State& state)
{
    const Gui gui;
    Backdrop parent;
    parent.setBounds (0, 0, 1200, 800);
    FrostedGlassCard card;
    card.setBounds (760, 10, 420, 780);
    card.captureBackgroundForArea (&parent, card.getBounds());

    const auto mode = state.range (0);
    juce::Image image (mode == 3 ? juce::Image::RGB : juce::Image::ARGB, 420, 780, true);
    {
        juce::Graphics g (image);
        card.paint (g);
    }

    for (auto _ : state)
    {
        if (mode == 2)
        {
            card.captureBackgroundForArea (&parent, card.getBounds());
            continue;
        }

        if (mode == 1)
            card.setTintColour (card.getBlurRadius() > 0 ? juce::Colour (0x14ffffffu)
                                                         : juce::Colours::transparentBlack);

        juce::Graphics g (image);
        card.paint (g);
    }

    const char* const labels[] = { "cached paint", "composition + paint", "capture", "cached paint, RGB target" };
    state.SetLabel (labels[mode]);
}
BENCHMARK (BM_FrostedGlassCard)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);

/** The blur of a 480 × 270 ARGB image (a quarter-size capture of a full editor). */
void BM_StackBlur (benchmark::State& state)
{
    juce::Image image (juce::Image::ARGB, 480, 270, false);
    juce::Random random (7);

    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 480; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

    const auto radius = (int) state.range (0);

    for (auto _ : state)
        StackBlur::apply (image, radius);
}
BENCHMARK (BM_StackBlur)->Arg (5)->Arg (254)->Unit (benchmark::kMillisecond);

/** Measuring and placing a tooltip: 0 an English text, 1 the longest Japanese one. */
void BM_TooltipMeasureAndPlace (benchmark::State& state)
{
    const Gui gui;
    juce::String text = TooltipStrings::getTooltipText (TooltipStrings::crossfeed_enabled, 0);

    if (state.range (0) == 1)
        for (const auto& named : TooltipStrings::getAllTables())
            if (const auto t = TooltipStrings::getTooltipText (named.table, JAPANESE); t.length() > text.length())
                text = t;

    const auto font = AppFont::plain (EventDrivenTooltip::FONT_HEIGHT);
    benchmark::DoNotOptimize (EventDrivenTooltip::layoutText (text, font)); // warm the glyphs

    for (auto _ : state)
    {
        const auto glyphs = EventDrivenTooltip::layoutText (text, font);
        const auto size = EventDrivenTooltip::measureBubble (glyphs);
        benchmark::DoNotOptimize (EventDrivenTooltip::placeBubble ({ 300, 200, 81, 24 }, { 0, 0, 1200, 800 },
                                                                   size.getWidth(), size.getHeight()));
    }

    state.SetLabel (juce::String (text.length()).toStdString() + " characters");
}
BENCHMARK (BM_TooltipMeasureAndPlace)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

/** The width of 40 characters with every glyph loaded: 0 Latin, 1 Japanese. */
void BM_WarmWidth40 (benchmark::State& state)
{
    const Gui gui;
    const auto text = state.range (0) == 0
                          ? juce::String ("Crossfeed width and focus of the room 40")
                          : juce::String::fromUTF8 (
                              "ラウドネスウィンドウを開きます。入力と出力のモーメンタリー、ショートターム、インテ");
    const auto font = AppFont::plain (14.0f);
    benchmark::DoNotOptimize (font.getStringWidthFloat (text));

    for (auto _ : state)
        benchmark::DoNotOptimize (font.getStringWidthFloat (text));

    state.SetLabel (juce::String (text.length()).toStdString() + " characters");
}
BENCHMARK (BM_WarmWidth40)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

/** Every Japanese text of the product (the locale resource, the label and tooltip tables) drawn
    once, each iteration with a fresh typeface: no glyph loaded, the Japanese face not yet found. */
void BM_ColdDrawOfEveryJapaneseText (benchmark::State& state)
{
    const Gui gui;
    juce::StringArray texts;

    int size = 0;
    const auto* data = BinaryData::getNamedResource ("jp_json", size);
    LocaleManager::StringTable table;
    LocaleManager::parseLocaleString (juce::String::createStringFromData (data, size), table);

    for (const auto& entry : table)
        texts.add (entry.second);

    for (const auto& named : LocaleStrings::getAllTables())
        texts.add (LocaleStrings::getLocalizedText (named.table, JAPANESE));

    for (const auto& named : TooltipStrings::getAllTables())
        texts.add (TooltipStrings::getTooltipText (named.table, JAPANESE));

    juce::Image image (juce::Image::ARGB, 800, 40, true);
    int characters = 0;

    for (const auto& t : texts)
        characters += t.length();

    for (auto _ : state)
    {
        state.PauseTiming();
        auto provider = std::make_unique<AppTypefaceProvider> (std::make_unique<FontconfigCjkFaceLocator>());
        const auto font = juce::Font (provider->getTypeface (false)).withHeight (14.0f);
        state.ResumeTiming();

        juce::Graphics g (image);
        g.setFont (font);
        g.setColour (juce::Colours::white);

        for (const auto& t : texts)
            g.drawSingleLineText (t, 0, 30);

        state.PauseTiming();
        provider.reset();
        state.ResumeTiming();
    }

    state.SetLabel (juce::String (texts.size()).toStdString() + " texts, " + juce::String (characters).toStdString()
                    + " characters");
}
BENCHMARK (BM_ColdDrawOfEveryJapaneseText)->Unit (benchmark::kMillisecond)->Iterations (5);

//==============================================================================
// The second half of the toolkit: the card, the knob, the drop-down, the icon button and the
// table painted in software at their usual sizes, and the text layouts they redo on a resize.

/** Paints a component with its children into a software image per iteration, after one warm-up
    paint. */
void measureEntirePaint (benchmark::State& state, juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
    }

    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

/** A 400 × 300 card with the sunlight backing on (stacked inside another card) and a border:
    0 the backing as the fill, 1 the custom gradient over it. From the second paint the card's
    body is drawn from its picture; the counter gives the bytes that picture holds. */
void BM_CardWithBackingPaint (benchmark::State& state)
{
    const Gui gui;
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.sunlightPanelBacking = true;
    Theme::ThemeManager::getInstance().setSeeds (seeds);

    RoundedPanelBase outer, card;
    outer.setBounds (0, 0, 420, 320);
    card.setBorderWidth (1.4f);
    card.setBackingEnabled (true);
    card.setCustomGradient (state.range (0) != 0);
    card.setBounds (10, 10, 400, 300);
    outer.addAndMakeVisible (card);
    measureEntirePaint (state, card);
    state.counters["picture_bytes"] = (double) CardImageCache::getTotalBytes();

    Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
}
BENCHMARK (BM_CardWithBackingPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

/** A 100 × 130 knob with its value box and a two-line name. */
void BM_KnobPaint (benchmark::State& state)
{
    const Gui gui;
    RotaryKnobContainer knob ("Low Frequency");
    knob.setRange (-12.0, 12.0, 0.1);
    knob.getSlider().setValue (3.5, juce::sendNotificationSync);
    knob.setBounds (0, 0, state.range (0), 130);
    measureEntirePaint (state, knob);
}
BENCHMARK (BM_KnobPaint)->Arg (100)->Arg (56)->Unit (benchmark::kMicrosecond);

/** A 200 × 30 drop-down in each frame style (0 panel, 1 dark pill, 2 transparent pill). */
void BM_DropDownPaint (benchmark::State& state)
{
    const Gui gui;
    RoundedDropDownContainer dropDown;
    dropDown.setItems ({ "Crossfeed", "Graphs Full", "Graphs Split" });
    dropDown.setStyle ((int) state.range (0));
    dropDown.setFontHeight (14.0f);
    dropDown.setBounds (0, 0, 200, 30);
    measureEntirePaint (state, dropDown);
}
BENCHMARK (BM_DropDownPaint)->DenseRange (0, 2)->Unit (benchmark::kMicrosecond);

/** A 30 × 30 icon button mid-ripple (style 0) and hovered graph style (1), painted unbuffered. */
void BM_IconButtonPaint (benchmark::State& state)
{
    const Gui gui;
    ToggleIconButtonComponent button;
    button.setBufferedToImage (false);
    button.setDesignStyle ((ToggleIconButtonComponent::DesignStyle) state.range (0));
    button.setBounds (0, 0, 30, 30);
    button.setRippleEnabled (true);
    button.rippleProgress = 0.5f;
    measureEntirePaint (state, button);
}
BENCHMARK (BM_IconButtonPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

/** A 400 × 300 stylized table of 50 rows (two text columns), the rows in view painted. */
void BM_TablePaint (benchmark::State& state)
{
    struct Rows final : juce::TableListBoxModel
    {
        int getNumRows() override { return 50; }
        void paintRowBackground (juce::Graphics& g, int row, int, int, bool selected) override
        {
            if (selected || row % 2 == 0)
                g.fillAll (juce::Colours::white.withAlpha (selected ? 0.2f : 0.03f));
        }
        void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool) override
        {
            g.setColour (juce::Colours::white);
            g.setFont (AppFont::plain (14.0f));
            g.drawText ((column == 1 ? "Preset " : "Crossfeed ") + juce::String (row + 1), 8, 0, width - 8, height,
                        juce::Justification::centredLeft, true);
        }
    };

    const Gui gui;
    Rows rows;
    StylizedTableContainer container;
    container.setTableListBox (std::make_unique<juce::TableListBox> ("Presets", &rows));
    auto& header = container.getTableListBox()->getHeader();
    header.addColumn ("Name", 1, 220);
    header.addColumn ("Type", 2, 150);
    header.setSortColumnId (1, true);
    container.getTableListBox()->selectRow (3);
    measureEntirePaint (state, container);
}
BENCHMARK (BM_TablePaint)->Unit (benchmark::kMicrosecond);

/** The name layout of a knob and the caption layout of a toggle on a resize: a one-line fit (0)
    and a two-line fit (1), measuring with the product's bold face. */
void BM_NameAndCaptionLayout (benchmark::State& state)
{
    const Gui gui;
    const bool twoLines = state.range (0) != 0;
    RotaryKnobContainer knob ("Low Frequency");
    ToggleButtonContainer toggle ("Filter enable");
    knob.setBounds (0, 0, twoLines ? 50 : 140, 130);
    toggle.setBounds (0, 0, twoLines ? 80 : 200, 30);

    for (auto _ : state)
    {
        knob.resized();
        toggle.resized();
        benchmark::DoNotOptimize (knob.getNameLabel().getText().length());
    }
}
BENCHMARK (BM_NameAndCaptionLayout)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

/** The wrapped layout of a 300-character label with a bold run, rebuilt (the width alternates). */
void BM_WrappedLabelLayout (benchmark::State& state)
{
    const Gui gui;
    juce::String text ("The crossfeed blends a **filtered** part of each channel into the other, so that headphones ");
    while (text.length() < 300)
        text << "sound like a pair of loudspeakers in a room. ";
    LabelComponent label (text.substring (0, 300));

    int width = 280;
    for (auto _ : state)
    {
        width = width == 280 ? 281 : 280;
        benchmark::DoNotOptimize (label.getPreferredHeightForWidth (width));
    }
}
BENCHMARK (BM_WrappedLabelLayout)->Unit (benchmark::kMicrosecond);

/** A 1920 × 1080 picture blended into a 1920 × 1080 image with both out of the cache, through
    range(0): 0 = sixty 16-pixel strips 600 rows tall (576 kpx), 1 = two 300 × 192 boxes
    (115 kpx), 2 = fifteen 64-pixel strips 600 rows tall (576 kpx), 3 = one 1680 × 600 box
    (1008 kpx). What a row of a narrow strip costs against its pixels is what decides how far a
    view merges its changed columns. */
void BM_ColdPictureBlit (benchmark::State& state)
{
    constexpr int WIDTH = 1920, HEIGHT = 1080;
    juce::Image picture (juce::Image::ARGB, WIDTH, HEIGHT, true);
    juce::Image target (juce::Image::ARGB, WIDTH, HEIGHT, true);
    {
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xc0402060), 0.0f, 0.0f, juce::Colour (0x60a04080),
                                                 (float) WIDTH, (float) HEIGHT, false));
        g.fillAll();
    }
    const auto spans = DeviceImageBlit::Spans::of (picture);

    juce::RectangleList<int> clip;
    if (state.range (0) == 0)
        for (int k = 0; k < 60; ++k)
            clip.add ({ 100 + k * 28, 200, 16, 600 });
    else if (state.range (0) == 2)
        for (int k = 0; k < 15; ++k)
            clip.add ({ 100 + k * 112, 200, 64, 600 });
    else if (state.range (0) == 3)
        clip.add ({ 100, 200, 1680, 600 });
    else
        for (int k = 0; k < 2; ++k)
            clip.add ({ 100 + k * 900, 200, 300, 192 });

    // Evicts both images from every cache level between blits.
    std::vector<char> flush (64 << 20, 1);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (size_t i = 0; i < flush.size(); i += 64)
            flush[i] = (char) (flush[i] + 1);
        state.ResumeTiming();

        juce::Graphics g (target);
        g.reduceClipRegion (clip);
        DeviceImageBlit::draw (g, picture, spans, { { 0, 0 }, 1.0f });
    }
    benchmark::DoNotOptimize (flush.data());
}
BENCHMARK (BM_ColdPictureBlit)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
} // namespace
