/*
 * Turns the processor's diagnostics into display texts and colours. Snapshot::read copies the
 * atomics and the clock into a plain struct, and compute derives everything from that struct and
 * the live palette without touching the processor again, so the values, the stall flag and the
 * status line of one refresh agree. Status colours pass through getContrastingMetricColour, which
 * lightens them on dark themes and darkens bright ones on light themes, while unremarkable values
 * keep the primary text colour.
 */
#include "ui/navigation/OptimizationMetrics.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"

namespace
{
constexpr float LIGHT_TEXT_THRESHOLD = 0.5f;
constexpr float BRIGHT_COLOUR_THRESHOLD = 0.42f;
constexpr float MIN_SATURATION = 0.45f;
constexpr float DARKENED_BRIGHTNESS = 0.38f;
constexpr float MIX_TOWARDS_TEXT = 0.18f;
// On a dark theme a status colour darker than this luminance is mixed toward the primary text until
// it reaches it: 4.5 : 1 against any surface up to a luminance of 0.05. The performance drawer's
// frosted surface lies between 0.014 and 0.033 in the factory theme, where the plain success green
// (2.5 : 1) and danger red (3.2 : 1) were hard to read.
constexpr float MIN_LUMINANCE_ON_DARK = 0.40f;
// Sixteen halvings narrow the mix to 1/65536, finer than one step of an 8-bit colour channel.
constexpr int LIFT_SEARCH_STEPS = 16;

// Upper bounds are exclusive: a load of 50.0 is already a warning and 80.0 is already danger.
constexpr double CPU_SUCCESS_BELOW = 50.0;
constexpr double CPU_WARNING_BELOW = 80.0;
// Strictly above, unlike the load tiers: a peak of exactly 80.0 keeps the plain text colour.
constexpr double PEAK_DANGER_ABOVE = 80.0;
constexpr double AVERAGE_WARNING_ABOVE = 70.0;

float maxComponent (juce::Colour c)
{
    // This is HSV brightness, not luminance: pure blue yields 1.0 although it looks dark.
    return (float) juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) / 255.0f;
}

/** The least mix of the colour toward the light one that reaches the luminance (the light colour
    itself when even that does not). */
juce::Colour liftedToLuminance (juce::Colour colour, juce::Colour light, float minLuminance)
{
    // A colour that passes is returned untouched, alpha included, whereas a lifted one comes back
    // opaque.
    if (Theme::Detail::relativeLuminance (colour) >= minLuminance)
        return colour;

    const auto opaque = colour.withAlpha ((juce::uint8) 255);
    const auto lightOpaque = light.withAlpha ((juce::uint8) 255);
    // Bisection bounds: tooLittle is a mix known to fail (0 failed the test above) and enough is
    // one that passed, or the full light colour. If 0.3 is needed, the trials run 0.5, 0.25,
    // 0.375, 0.3125 and so on. The search relies on luminance rising with the mix.
    float enough = 1.0f, tooLittle = 0.0f;

    for (int step = 0; step < LIFT_SEARCH_STEPS; ++step)
    {
        const auto mix = 0.5f * (enough + tooLittle);

        if (Theme::Detail::relativeLuminance (opaque.interpolatedWith (lightOpaque, mix)) >= minLuminance)
            enough = mix;
        else
            tooLittle = mix;
    }

    // The passing bound is used rather than the last trial, which may lie just short of the
    // luminance.
    return opaque.interpolatedWith (lightOpaque, enough);
}

juce::String percent (double value)
{
    // Only the text is rounded; colours are chosen from the raw value. A load of 49.96 reads
    // "50.0%" but still gets the success colour.
    return juce::String (value, 1) + "%";
}

OptimizationMetrics::Value counter (int count)
{
    namespace Palette = TemplateConstantsV2;
    return { juce::String (count),
             count >= 1 ? getContrastingMetricColour (Palette::Status::DANGER) : Palette::Text::PRIMARY };
}

// The counter is 32 bits wide and wraps every 49.7 days: the difference is taken modulo 2^32.
juce::uint32 elapsedSinceLastBlock (const OptimizationMetrics::Snapshot& s) noexcept
{
    // Unsigned subtraction gives the right span across the wrap: now = 5 and last = 4294967290
    // yield 11 ms.
    return s.nowMs - (juce::uint32) s.lastBlockMillis;
}
} // namespace

juce::Colour getContrastingMetricColour (juce::Colour colour)
{
    const auto primary = TemplateConstantsV2::Text::PRIMARY;

    // The theme is judged by its text: a primary text whose largest channel is at least 0.5 means
    // a dark background.
    if (maxComponent (primary) >= LIGHT_TEXT_THRESHOLD)
        return liftedToLuminance (colour, primary, MIN_LUMINANCE_ON_DARK);

    auto result = colour.withAlpha ((juce::uint8) 255);

    // Bright colours keep their hue but are rebuilt at brightness 0.38, so saturation 0.30 at
    // brightness 0.90 becomes 0.45 at 0.38. The threshold lies above 0.38, so this step never
    // brightens a colour; darker ones get only the mix below.
    if (maxComponent (result) > BRIGHT_COLOUR_THRESHOLD)
        result = juce::Colour::fromHSV (result.getHue(),
                                        juce::jmin (1.0f, juce::jmax (result.getSaturation(), MIN_SATURATION)),
                                        DARKENED_BRIGHTNESS, 1.0f);

    return result.interpolatedWith (primary, MIX_TOWARDS_TEXT);
}

OptimizationMetrics::Snapshot OptimizationMetrics::Snapshot::read (const VESKLimiterAudioProcessor& p)
{
    // Relaxed loads impose no order between the members, so a snapshot taken while they are being
    // updated can mix values of two blocks. Nothing here may assume that the counters match each
    // other exactly.
    Snapshot s;
    s.cpuLoadPercent = p.cpuLoadPercent.load (std::memory_order_relaxed);
    s.cpuLoadPeakPercent = p.cpuLoadPeakPercent.load (std::memory_order_relaxed);
    s.cpuLoadAveragePercent = p.cpuLoadAveragePercent.load (std::memory_order_relaxed);
    s.processingTimeMs = p.processingTimeMs.load (std::memory_order_relaxed);
    s.lastCpuLoadPercent = p.lastCpuLoadPercent.load (std::memory_order_relaxed);
    s.sampleRate = p.getSampleRate();
    s.reportedLatencySamples = p.reportedLatencySamples.load (std::memory_order_relaxed);
    s.appliedLatencySamples = p.appliedLatencySamples.load (std::memory_order_relaxed);
    s.convolutionLatencySamples = p.convolutionLatencySamples.load (std::memory_order_relaxed);
    s.limiterLatencySamples = p.limiterLatencySamples.load (std::memory_order_relaxed);
    s.postDspEqLatencySamples = p.postDspEqLatencySamples.load (std::memory_order_relaxed);
    s.crossfeedLatencySamples = p.crossfeedLatencySamples.load (std::memory_order_relaxed);
    s.dropoutCount = p.dropoutCount.load (std::memory_order_relaxed);
    s.clipCount = p.clipCount.load (std::memory_order_relaxed);
    s.overrunCount = p.overrunCount.load (std::memory_order_relaxed);
    s.cpuOverload = p.cpuOverload.load (std::memory_order_relaxed);
    s.processedBlockCount = p.processedBlockCount.load (std::memory_order_relaxed);
    s.lastBlockMillis = p.lastBlockMillis.load (std::memory_order_relaxed);
    s.lastInputPeak = p.lastInputPeak.load (std::memory_order_relaxed);
    s.lastOutputPeak = p.lastOutputPeak.load (std::memory_order_relaxed);
    s.consecutiveSilentBlocks = p.consecutiveSilentBlocks.load (std::memory_order_relaxed);
    s.totalSilentBlocks = p.totalSilentBlocks.load (std::memory_order_relaxed);
    s.firstSilenceCaptured = p.firstSilenceCaptured.load (std::memory_order_relaxed);
    s.firstSilenceInputPeak = p.firstSilenceInputPeak.load (std::memory_order_relaxed);
    s.firstSilenceOutputPeak = p.firstSilenceOutputPeak.load (std::memory_order_relaxed);
    s.firstSilenceBlockIndex = p.firstSilenceBlockIndex.load (std::memory_order_relaxed);
    // Taken after lastBlockMillis. In the other order a block arriving in between could carry a
    // newer stamp than nowMs, and a difference such as 100 - 101 would wrap to 4294967295 and read
    // as a stall.
    s.nowMs = juce::Time::getMillisecondCounter();
    return s;
}

bool OptimizationMetrics::isStalled (const Snapshot& snapshot) noexcept
{
    // Exactly 500 ms is not yet a stall; 501 ms is.
    return elapsedSinceLastBlock (snapshot) > STALL_AFTER_MS;
}

OptimizationMetrics OptimizationMetrics::compute (const Snapshot& s, const juce::String& glitchStatusText,
                                                  const juce::String& issuesStatusText)
{
    namespace Palette = TemplateConstantsV2;
    OptimizationMetrics m;

    m.cpuLoad = { percent (s.cpuLoadPercent),
                  getContrastingMetricColour (s.cpuLoadPercent < CPU_SUCCESS_BELOW   ? Palette::Status::SUCCESS
                                              : s.cpuLoadPercent < CPU_WARNING_BELOW ? Palette::Status::WARNING
                                                                                     : Palette::Status::DANGER) };
    m.peakCpu = { percent (s.cpuLoadPeakPercent), s.cpuLoadPeakPercent > PEAK_DANGER_ABOVE
                                                      ? getContrastingMetricColour (Palette::Status::DANGER)
                                                      : Palette::Text::PRIMARY };
    m.averageCpu = { percent (s.cpuLoadAveragePercent), s.cpuLoadAveragePercent > AVERAGE_WARNING_ABOVE
                                                            ? getContrastingMetricColour (Palette::Status::WARNING)
                                                            : Palette::Text::PRIMARY };
    m.blockTime = { juce::String (s.processingTimeMs, 2) + "ms", Palette::Text::PRIMARY };
    m.bufferUtil = { percent (s.lastCpuLoadPercent), Palette::Text::PRIMARY };

    // JUCE reports a rate of 0 until the processor has been given one, and the conversion to
    // milliseconds divides by it.
    if (s.sampleRate <= 0.0)
    {
        m.latency = { "-", Palette::Text::PRIMARY };
    }
    else
    {
        // Milliseconds come from the reported total: 480 samples at 48000 Hz give "10.00ms  480
        // smp". The four parts are printed as read and are not checked against that total.
        const int r = s.reportedLatencySamples;
        auto text = juce::String ((double) r * 1000.0 / s.sampleRate, 2) + "ms  " + juce::String (r) + " smp  (conv "
                    + juce::String (s.convolutionLatencySamples) + " + lim " + juce::String (s.limiterLatencySamples)
                    + " + peq " + juce::String (s.postDspEqLatencySamples) + " + cf "
                    + juce::String (s.crossfeedLatencySamples) + ")";
        auto colour = Palette::Text::PRIMARY;

        // While the applied latency differs from the reported one, it is appended after an arrow
        // and the whole text takes the warning colour.
        if (s.appliedLatencySamples != r)
        {
            text << " -> " << s.appliedLatencySamples;
            colour = getContrastingMetricColour (Palette::Status::WARNING);
        }

        m.latency = { text, colour };
    }

    m.dropouts = counter (s.dropoutCount);
    m.spikes = counter (s.clipCount);
    m.overruns = counter (s.overrunCount);

    // Both come from the same snapshot, so the time printed in the stall line is above 500 ms.
    m.elapsedMs = elapsedSinceLastBlock (s);
    m.stalled = isStalled (s);

    const auto blocksAndSilence =
        " | Blk:" + juce::String (s.processedBlockCount) + " Silent:" + juce::String (s.totalSilentBlocks);
    juce::String text;
    juce::Colour colour;

    // A captured first silence outranks everything, even a current stall, for as long as the flag
    // stays set. The stalled field is still filled in above, so callers learn of the stall
    // although the line does not show it.
    if (s.firstSilenceCaptured)
    {
        // The captured output peak gets five decimals, so a residue such as 0.00002 is not shown
        // as zero.
        text = "GLITCH Blk" + juce::String (s.firstSilenceBlockIndex)
               + " In:" + juce::String ((double) s.firstSilenceInputPeak, 3)
               + " Out:" + juce::String ((double) s.firstSilenceOutputPeak, 5) + " | Now:"
               + juce::String ((double) s.lastInputPeak, 2) + "/" + juce::String ((double) s.lastOutputPeak, 2);
        colour = Palette::Status::DIAGNOSTIC;
    }
    else if (m.stalled)
    {
        text = "STALL! No audio for " + juce::String (m.elapsedMs) + "ms";
        colour = Palette::Status::DANGER;
    }
    else if (s.consecutiveSilentBlocks > SILENT_AFTER_BLOCKS)
    {
        // Reached from the 101st silent block in a row; at 100 the later conditions still decide.
        text = "SILENT! " + juce::String (s.consecutiveSilentBlocks) + " blocks, In:"
               + juce::String ((double) s.lastInputPeak, 4) + " Out:" + juce::String ((double) s.lastOutputPeak, 4);
        colour = Palette::Status::DANGER;
    }
    else if (s.overrunCount > 0 || s.cpuOverload)
    {
        // The overload flag alone is enough, even with no overrun counted.
        text = glitchStatusText + blocksAndSilence;
        colour = Palette::Status::DANGER;
    }
    else if (s.clipCount > 0 || s.dropoutCount > 0)
    {
        text = issuesStatusText + blocksAndSilence;
        colour = Palette::Status::WARNING;
    }
    else
    {
        text = "OK | Blk:" + juce::String (s.processedBlockCount) + " In:" + juce::String ((double) s.lastInputPeak, 3)
               + " Out:" + juce::String ((double) s.lastOutputPeak, 3) + " TSil:" + juce::String (s.totalSilentBlocks);
        colour = Palette::Status::SUCCESS;
    }

    // The branches pick raw palette colours; the contrast rule is applied once here for all of
    // them.
    m.status = { text, getContrastingMetricColour (colour) };
    return m;
}
