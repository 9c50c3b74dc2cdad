/*
 * Feeds one block to a loudness measurement whose state outlives the call. Each nested stage is
 * brought up on demand, from the outside in: configuration, plug-in, meter, K-weighting, then the
 * measurement itself. The scratch data must already point at its persistent data through pd.
 */
#include "dsp/loudness/LoudnessMeterPlugin.h"

#include <algorithm>
#include <cassert>

void configureLoudnessMeterPlugin (LoudnessMeterPluginPersistentData& pd)
{
    pd.plugin.configure();
    pd.configured = true;
}

void processEntryPoint (LoudnessMeterPluginStackData* sd, double n, const double* left, const int* leftSize,
                        const double* right, const int* rightSize, double* out1, int* out1Size, double* out2,
                        int* out2Size)
{
    auto& pd = *sd->pd;
    // The truncated count decides what follows: 512.0 gives 512, while 0.5, a negative count or
    // NaN fails the comparison and gives 0.
    const auto frames = n >= 1.0 ? static_cast<int> (n) : 0;
    assert (*leftSize == frames && *rightSize == frames);
    static_cast<void> (leftSize);
    static_cast<void> (rightSize);

    if (! pd.configured)
        configureLoudnessMeterPlugin (pd);

    auto& plugin = pd.plugin;

    if (plugin.lifecycle != coder::Lifecycle::setUp)
    {
        plugin.lifecycle = coder::Lifecycle::setUp;
        plugin.resetImpl();
    }

    auto& meter = plugin.meter;

    if (meter.lifecycle != coder::Lifecycle::setUp)
    {
        meter.setUp (plugin.channelWeights);
    }
    else if (meter.configurationChanged)
    {
        meter.configurationChanged = false;
        meter.channelWeights[0] = plugin.channelWeights[0];
        meter.channelWeights[1] = plugin.channelWeights[1];
    }

    if (meter.kWeighting.lifecycle != coder::Lifecycle::setUp)
        meter.kWeighting.setUp();
    else if (meter.kWeighting.redesignPending)
        meter.kWeighting.redesign();

    // An empty block still gets the setup above, but adds nothing to the measurement.
    if (frames > 0)
        meter.measure (*sd, left, right, frames);

    std::copy (left, left + frames, out1);
    std::copy (right, right + frames, out2);
    *out1Size = frames;
    *out2Size = frames;
}
