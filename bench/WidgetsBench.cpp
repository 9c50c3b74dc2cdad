// The widget toolkit's costs in software rendering, at the widgets' usual sizes: pill paints, one
// marquee tick of the top bar's pill, the frosted-glass card (cached paint, composition, capture)
// at 420 × 780, the stack blur, the tooltip's measure and placement, text widths, and the cold
// cost of drawing every Japanese text once with a typeface that has loaded no glyph yet.

#include "ui/widgets/AppFont.h"
#include "ui/widgets/AppLookAndFeelBase.h"
#include "ui/widgets/AppTypefaceProvider.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/FontconfigCjkFaceLocator.h"
#include "ui/widgets/FrostedGlassCard.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/StackBlur.h"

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
    every paint), 2 capture from an opaque parent (snapshot, blur, saturation). */
void BM_FrostedGlassCard (benchmark::State& state)
{
    const Gui gui;
    Backdrop parent;
    parent.setBounds (0, 0, 1200, 800);
    FrostedGlassCard card;
    card.setBounds (760, 10, 420, 780);
    card.captureBackgroundForArea (&parent, card.getBounds());

    juce::Image image (juce::Image::ARGB, 420, 780, true);
    {
        juce::Graphics g (image);
        card.paint (g);
    }

    const auto mode = state.range (0);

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

    state.SetLabel (mode == 0 ? "cached paint" : (mode == 1 ? "composition + paint" : "capture"));
}
BENCHMARK (BM_FrostedGlassCard)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);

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
} // namespace
