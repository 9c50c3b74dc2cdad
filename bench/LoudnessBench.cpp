// Loudness engine costs: the worker's measurement throughput with an hour of history, the
// audio-thread cost per block, and libebur128 on the same signal for comparison.

#include "dsp/loudness/LoudnessMeterModule.h"
#include "dsp/loudness/MomentaryLoudnessMeter.h"

#include <benchmark/benchmark.h>
#include <ebur128.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int BLOCK_FRAMES = 512;
constexpr int HOUR_OF_HOPS = 36000; // ten 100 ms hops a second
// Lasts 2 s at 48 kHz but only 0.5 s at 192 kHz, as the same samples serve every rate.
constexpr int SIGNAL_FRAMES = 96000;
// A batch is 90 × 512 = 46,080 frames. Raising either number needs a check against the ring's
// capacity.
constexpr int BLOCKS_PER_BATCH = 90; // fits the module's ring without a drain

/** A second or two of stereo programme-like noise at about −23 LUFS, played in a loop. */
struct Programme
{
    Programme()
    {
        // The fixed seed gives every run the same signal, so results stay comparable.
        std::mt19937 rng (42);
        std::normal_distribution<float> noise (0.0f, 0.07f);
        float l = 0.0f, r = 0.0f;

        for (auto i = 0; i < SIGNAL_FRAMES; ++i)
        {
            // A gentle low-pass tilts white noise towards programme material.
            l = 0.7f * l + 0.3f * noise (rng);
            // Each channel takes its own draws from the generator, so left and right are
            // uncorrelated.
            r = 0.7f * r + 0.3f * noise (rng);
            // The low-pass cuts the noise's deviation to about 0.42 of its input, from 0.07 to
            // 0.029; the factor 3 lifts it to about 0.088.
            left.push_back (l * 3.0f);
            right.push_back (r * 3.0f);
            // The same samples again, left before right, in the frame layout libebur128 takes.
            interleaved.push_back (l * 3.0f);
            interleaved.push_back (r * 3.0f);
        }
    }

    const float* leftAt (int block) const { return left.data() + offset (block); }
    const float* rightAt (int block) const { return right.data() + offset (block); }
    const float* interleavedAt (int block) const { return interleaved.data() + 2 * offset (block); }

    // Wrapping at 95,488 rather than 96,000 leaves room for a whole block after any offset. Block
    // 186 starts at 95,232, and block 187 wraps to 256. The product fits an int for block numbers
    // below 4,194,304.
    static int offset (int block) { return (block * BLOCK_FRAMES) % (SIGNAL_FRAMES - BLOCK_FRAMES); }

    std::vector<float> left, right, interleaved;
};

const Programme& programme()
{
    // Built on the first call and shared from then on; the benchmarks fetch it before their loops
    // so that building it is not timed.
    static const Programme p;
    return p;
}

/** Loads an hour of momentary blocks and short-term values into a set-up measurement. */
void loadAnHourOfHistory (coder::loudnessMeter& meter)
{
    std::mt19937 rng (7);
    std::normal_distribution<double> lufs (-23.0, 5.0);

    for (auto i = 0; i < HOUR_OF_HOPS; ++i)
    {
        // Momentary blocks are stored as energy, so this inverts L = -0.691 + 10 log10 (E): -23
        // LUFS becomes about 0.00588. Short-term values go in as LUFS directly.
        meter.appendMomentaryBlock (std::pow (10.0, (lufs (rng) + 0.691) / 10.0));
        meter.appendShortTermLoudness (lufs (rng));
    }
}

void BM_WorkerThroughput (benchmark::State& state)
{
    const auto rate = static_cast<double> (state.range (0));
    const auto& p = programme();
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (rate, BLOCK_FRAMES);
    // The history can only go into a measurement that is already set up, so one block passes
    // through the queue first. The timed loop then continues with block 1.
    module.pushSamples (p.leftAt (0), p.rightAt (0), BLOCK_FRAMES);
    module.drainQueue();
    loadAnHourOfHistory (module.getMeasurementForTesting().plugin.meter);

    auto block = 1;
    for (auto _ : state)
    {
        // One worker pass: de-interleave, K-weighting, hops with their integrated loudness and
        // range updates over the hour of history, and the true peak.
        module.pushSamples (p.leftAt (block), p.rightAt (block), BLOCK_FRAMES);
        module.drainQueue();
        ++block;
    }

    state.SetItemsProcessed (state.iterations() * BLOCK_FRAMES);
    // Seconds of audio processed per second of measured time. At 48 kHz a block lasts 10.67 ms, so
    // a pass of 10.67 µs would show as 1000.
    state.counters["realtime_x"] = benchmark::Counter (static_cast<double> (state.iterations()) * BLOCK_FRAMES / rate,
                                                       benchmark::Counter::kIsRate);
}

// Times feeding frames only: no value is queried, and the history starts empty instead of holding
// an hour.
void BM_Libebur128AddFrames (benchmark::State& state)
{
    const auto rate = static_cast<unsigned long> (state.range (0));
    const auto& p = programme();
    auto* st = ebur128_init (
        2, rate, EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);

    auto block = 0;
    for (auto _ : state)
    {
        ebur128_add_frames_float (st, p.interleavedAt (block), BLOCK_FRAMES);
        ++block;
    }

    ebur128_destroy (&st);
    state.SetItemsProcessed (state.iterations() * BLOCK_FRAMES);
    state.counters["realtime_x"] =
        benchmark::Counter (static_cast<double> (state.iterations()) * BLOCK_FRAMES / static_cast<double> (rate),
                            benchmark::Counter::kIsRate);
}

void BM_Libebur128AddFramesAndQueryEveryPass (benchmark::State& state)
{
    // What a libebur128-based worker would do to publish the same five values after every pass;
    // histogram mode keeps the queries independent of the history's length.
    const auto rate = static_cast<unsigned long> (state.range (0));
    const auto& p = programme();
    auto* st = ebur128_init (2, rate,
                             EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA
                                 | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_HISTOGRAM);

    auto block = 0;
    double m = 0.0, s = 0.0, i = 0.0, lra = 0.0, tpLeft = 0.0, tpRight = 0.0;

    for (auto _ : state)
    {
        ebur128_add_frames_float (st, p.interleavedAt (block), BLOCK_FRAMES);
        ebur128_loudness_momentary (st, &m);
        ebur128_loudness_shortterm (st, &s);
        ebur128_loudness_global (st, &i);
        ebur128_loudness_range (st, &lra);
        // Gives the peak of the latest add_frames call only, for channel 0 (left) and then channel
        // 1 (right).
        ebur128_prev_true_peak (st, 0, &tpLeft);
        ebur128_prev_true_peak (st, 1, &tpRight);
        // Summing the results makes each of them count as used, so the compiler cannot drop the
        // work behind them.
        benchmark::DoNotOptimize (m + s + i + lra + tpLeft + tpRight);
        ++block;
    }

    ebur128_destroy (&st);
    state.SetItemsProcessed (state.iterations() * BLOCK_FRAMES);
    state.counters["realtime_x"] =
        benchmark::Counter (static_cast<double> (state.iterations()) * BLOCK_FRAMES / static_cast<double> (rate),
                            benchmark::Counter::kIsRate);
}

/** Runs batches of 512-frame blocks; the module's ring is emptied between batches, untimed. */
template <typename PerBlock>
void runAudioThreadBatches (benchmark::State& state, LoudnessMeterModule& module, PerBlock&& perBlock)
{
    // Keeps counting across batches, so each batch continues the signal where the last one
    // stopped.
    auto block = 0;

    for (auto _ : state)
    {
        for (auto b = 0; b < BLOCKS_PER_BATCH; ++b)
            perBlock (block++);

        // The ring has to be empty before the next batch, since a batch is sized to fit without a
        // drain. The reset is requested first so that it is pending when the drain runs.
        state.PauseTiming();
        module.requestReset();
        module.drainQueue();
        state.ResumeTiming();
    }

    state.SetItemsProcessed (state.iterations() * BLOCKS_PER_BATCH);
    // The rate flag divides by the elapsed seconds and the invert flag takes the reciprocal, so
    // the 1.0e-9 turns the result into nanoseconds. For example, 90 blocks in 45 µs give 0.002,
    // inverted to 500 ns.
    state.counters["ns_per_block"] =
        benchmark::Counter (static_cast<double> (state.iterations() * BLOCKS_PER_BATCH) * 1.0e-9,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Feeds the same block to the module's queue and to the momentary meter, the combined cost that
// the next two benchmarks split up.
void BM_AudioThreadPushAndMomentary (benchmark::State& state)
{
    const auto& p = programme();
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (48000.0, BLOCK_FRAMES);
    VESK_LoudnessMomentary::MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);

    runAudioThreadBatches (state, module,
                           [&] (int block)
                           {
                               module.pushSamples (p.leftAt (block), p.rightAt (block), BLOCK_FRAMES);
                               benchmark::DoNotOptimize (
                                   meter.processSamples (p.leftAt (block), p.rightAt (block), BLOCK_FRAMES));
                           });
}

void BM_AudioThreadPushOnly (benchmark::State& state)
{
    const auto& p = programme();
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (48000.0, BLOCK_FRAMES);
    runAudioThreadBatches (state, module,
                           [&] (int block) { module.pushSamples (p.leftAt (block), p.rightAt (block), BLOCK_FRAMES); });
}

// With no module there is no ring to empty, so this needs no batches: an iteration is one block,
// against 90 in the two benchmarks above.
void BM_AudioThreadMomentaryOnly (benchmark::State& state)
{
    const auto& p = programme();
    VESK_LoudnessMomentary::MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);
    auto block = 0;

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (meter.processSamples (p.leftAt (block), p.rightAt (block), BLOCK_FRAMES));
        ++block;
    }

    state.SetItemsProcessed (state.iterations());
}
} // namespace

BENCHMARK (BM_WorkerThroughput)->Arg (44100)->Arg (48000)->Arg (96000)->Arg (192000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Libebur128AddFrames)->Arg (44100)->Arg (48000)->Arg (96000)->Arg (192000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Libebur128AddFramesAndQueryEveryPass)
    ->Arg (44100)
    ->Arg (48000)
    ->Arg (96000)
    ->Arg (192000)
    ->Unit (benchmark::kMicrosecond);
// The time column of this benchmark and the next covers a batch of 90 blocks; compare ns_per_block
// with the time of the momentary-only run.
BENCHMARK (BM_AudioThreadPushAndMomentary)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AudioThreadPushOnly)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AudioThreadMomentaryOnly)->Unit (benchmark::kMicrosecond);
