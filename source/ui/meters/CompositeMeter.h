#pragma once

#include "ui/raster/MeterBarPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <limits>
#include <cstdint>
#include <functional>
#include <optional>

namespace Gui
{
/**
    The bar meter of every level and gain-reduction section: two channels, each two overlaid
    gradient bars (a fast peak bar and a slower average bar), a held-peak number and an optional
    whole-number readout.

    It owns no timer: its owner calls refresh() once per meter tick (16 ms; a callback that stands
    for several ticks passes their number), which takes a ballistic step per tick and repaints
    only the pixels the steps changed (the rows or columns of a bar between its old and new end, a
    number whose text or colour changed), nothing when nothing changed. A paint draws the current
    state and never steps, so a repaint for any other reason (a slider moving over the bars, a
    theme change) leaves the bars' speed alone. The bars are copied from pictures made once per
    size, scale and colours wherever the context allows it. The owner also lays out the four areas
    it paints into; the component itself spans the whole section and lets every mouse click
    through. Message thread only.
*/
class CompositeMeter : public juce::Component
{
public:
    /** Which channels are painted. */
    enum class Mode : std::int32_t
    {
        singleChannel = 0, ///< the left channel only
        twoChannel = 1     ///< both channels (every meter of the product)
    };

    /** Where a channel's values come from; any of them may be empty. */
    struct ChannelSources
    {
        std::function<float()> levelSource;   ///< peak level
        std::function<float()> averageSource; ///< RMS level or mean reduction
        std::function<float()> readoutSource; ///< the whole-number readout
    };

    /** The ballistics of one bar layer. The coefficients assume 60 steps a second and do not
        follow the actual paint rate. */
    struct MeterLayerState
    {
        explicit MeterLayerState (float floorDb) noexcept
            : displayLevel (floorDb)
            , peakLevel (floorDb)
            , heldPeak (floorDb)
        {
        }

        float displayLevel; ///< the bar's value, dB
        float peakLevel;    ///< the decaying peak follower
        float heldPeak;     ///< the number shown, refreshed every fifth step
        std::int32_t paintCounter = 0;
        double attackCoefficient = 0.9643260066527476;     ///< 5 ms
        double releaseCoefficient = 0.07995558537067671;   ///< 200 ms
        double peakDecayCoefficient = 0.04291172377393171; ///< 380 ms
        /** A transient meter's layer: the bar, the peak follower and the held number take a
            higher value in one step; falls keep the coefficients above. */
        bool risesAtOnce = false;
    };

    /** One channel: its sources, the three layers (peak, average, held-peak outline) and the
        readout value last painted. */
    struct ChannelState
    {
        ChannelState (ChannelSources channelSources, float floorDb)
            : sources (std::move (channelSources))
            , layers { MeterLayerState (floorDb), MeterLayerState (floorDb), MeterLayerState (floorDb) }
        {
        }

        ChannelSources sources;
        std::array<MeterLayerState, 3> layers;
        float lastReadout = -100.0f;
    };

    /** What a bar layer fills, in the meter's coordinates. */
    struct BarGeometry
    {
        juce::Rectangle<float> inner; ///< the area a bar may take (gradient span)
        juce::Rectangle<float> bar;   ///< the bar itself; empty when nothing is drawn
    };

    /** Palette roles of the numbers, resolved when painting. */
    enum class TextColour
    {
        hidden,      ///< Meter::TEXT_HIDDEN
        transparent, ///< Button::TRANSPARENT_BG
        primary,     ///< Text::PRIMARY (held numbers at alpha 0xE6)
        positive     ///< Meter::TEXT_POSITIVE
    };

    static constexpr float NUMBER_FONT_HEIGHT = 18.0f;
    static constexpr float BAR_CORNER = 3.0f;
    static constexpr int AREA_INSET = 2;
    /** Share of a gain-reduction bar's length left empty at its origin. */
    static constexpr float REDUCTION_ORIGIN_GAP = 0.042f;
    /** Values at or below this are silence: no fill, no number. */
    static constexpr float SILENCE_THRESHOLD_DB = -99.0f;
    static constexpr float POSITIVE_THRESHOLD_DB = 0.01f;

    CompositeMeter (Mode mode, ChannelSources left, ChannelSources right, bool showReadout, bool gainReductionMode,
                    bool noPositiveHighlight, float minDb, float maxDb, bool horizontal);
    ~CompositeMeter() override;

    void paint (juce::Graphics& g) override;

    /** A meter tick that stands for `steps` ticks: advance (steps), then a repaint of what it
        changed. */
    void refresh (int steps = 1);

    /** Makes every layer of both channels rise at once (see MeterLayerState::risesAtOnce): for
        meters of peaks that may last one tick. */
    void setRisesAtOnce (bool shouldRiseAtOnce) noexcept;

    /** `steps` ballistic steps of every layer (towards the values the sources give now) and the
        readouts (a channel without a meter area does not step); answers the areas whose pixels
        the steps changed: everything after a change of size, areas or meter colours, nothing when
        nothing visible changed. */
    juce::RectangleList<int> advance (int steps = 1);

    //==============================================================================
    /** One ballistic step of a layer towards a target. A non-finite target counts as minDb, and a
        state that has become non-finite starts again from minDb, so one bad value cannot freeze
        the bar. */
    static void stepLayer (MeterLayerState& layer, float target, float minDb) noexcept;

    /** The bar of a layer showing `level` in `area`. */
    static BarGeometry barGeometry (juce::Rectangle<int> area, float level, float minDb, float maxDb, bool horizontal,
                                    bool gainReductionMode) noexcept;

    /** The readout's text: "-inf" at or below −99, else the value rounded half away from zero. */
    static juce::String readoutText (float value);
    static TextColour readoutColour (float value, bool noPositiveHighlight) noexcept;

    /** The held-peak number's text (one decimal) and colour role. */
    static juce::String heldNumberText (float heldPeak);
    static TextColour heldNumberColour (float displayLevel, float heldPeak, bool gainReductionMode,
                                        bool noPositiveHighlight) noexcept;

    /** The live palette colour of a role. */
    static juce::Colour colourOf (TextColour role);

    //==============================================================================
    Mode meterMode;
    ChannelState leftChannel;
    ChannelState rightChannel;
    bool showReadout;
    bool gainReductionMode;
    bool noPositiveHighlight;
    float minDb;
    float maxDb;
    bool horizontal;
    juce::Rectangle<int> leftMeterArea, rightMeterArea, leftReadoutArea, rightReadoutArea;

    /** False draws every bar and number with JUCE's own fills and text each paint: the reference
        the fast drawing is compared with. */
    bool drawsThroughPictures = true;

private:
    /** A number as last laid out: its text, box, colour and where its glyphs are. */
    struct ShownText
    {
        bool visible = false;
        juce::String text;
        juce::Rectangle<float> box;
        juce::Justification justification { juce::Justification::centredBottom };
        juce::Colour colour;
        juce::GlyphArrangement glyphs;
        juce::Rectangle<int> pixels; ///< what a change of the number repaints
    };

    /** What the last step left on screen for one channel. */
    struct ShownChannel
    {
        std::array<juce::Rectangle<float>, 2> bars; ///< the filled layers' bars (empty when not filled)
        ShownText held, readout;
        /** The held number's text for the held peak it was made from (formatting one is slow, and
            the peak seldom changes). */
        float heldTextPeak = std::numeric_limits<float>::quiet_NaN();
        juce::String heldText;
    };

    struct ShownFrame
    {
        bool valid = false;
        juce::Rectangle<int> bounds;
        std::array<juce::Rectangle<int>, 4> areas;
        std::array<juce::Colour, 3> gradientColours;
        std::array<ShownChannel, 2> channels;
    };

    void advanceChannel (ChannelState& state, ShownChannel& shownChannel, juce::Rectangle<int> meterArea,
                         juce::Rectangle<int> readoutArea, int steps, juce::RectangleList<int>& changed);
    void updateText (ShownText& shownText, bool visible, const juce::String& text, juce::Rectangle<float> box,
                     juce::Justification justification, juce::Colour colour, juce::RectangleList<int>& changed) const;
    juce::Rectangle<int> changedBarArea (juce::Rectangle<float> before, juce::Rectangle<float> after) const noexcept;

    void paintChannel (juce::Graphics& g, const std::optional<DeviceImageBlit::DeviceOrigin>& device, int index,
                       juce::Rectangle<int> meterArea, juce::Rectangle<int> readoutArea);
    void paintMeterLayer (juce::Graphics& g, const std::optional<DeviceImageBlit::DeviceOrigin>& device,
                          MeterBarPicture& picture, const MeterLayerState& layer, juce::Rectangle<int> area,
                          bool doubleFill);
    void paintText (juce::Graphics& g, const ShownText& shownText, float value, bool heldNumber,
                    juce::Rectangle<float> box, juce::Justification justification) const;
    juce::ColourGradient makeGradient (const BarGeometry& geometry, std::uint8_t alpha) const;
    ChannelState& channel (int index) noexcept { return index == 0 ? leftChannel : rightChannel; }

    juce::Font numberFont;
    ShownFrame shown;
    std::array<std::array<MeterBarPicture, 2>, 2> barPictures; ///< per channel: light and strong bar

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompositeMeter)
};
} // namespace Gui
