// Run under ThreadSanitizer: an audio thread writes the analysis rings while the message thread
// drains them into the views, as the hosts and the waveform view do.

#include "StereoViewTestSupport.h"

#include "analysis/AnalysisRings.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"
#include "support/MessageLoop.h"
#include "ui/graphs/stereo/WaveformViewModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace StereoRingsStressTests
{
using namespace StereoViewTest;

namespace
{
// Each ring has one writer, the audio thread, and one reader, the test thread, so the test covers
// exactly one producer against one consumer per ring.
struct Rings
{
    StereoSampleRing vectorscope, polarSample, polarLevel;
    WaveformRing waveform;
};

// Hands each entry to the view and to both meters in one callback, so all three see the same
// samples in the same order. The result is what read() reports; the test sums it to prove that
// data really flowed.
template <typename Container>
int drainInto (StereoSampleRing& ring, int cursor, Container& container)
{
    return ring.read (cursor, 2048,
                      [&] (const StereoSampleEntry& e)
                      {
                          container.view.pushSample (e.left, e.right);
                          container.correlationDisplay.addSample (e.left, e.right);
                          container.balanceDisplay.addSample (e.left, e.right);
                      });
}

struct StereoRingsStress : StereoGuiTest
{
};

TEST_F (StereoRingsStress, ViewsDrainWhileTheAudioThreadWrites)
{
    // The audio thread captures these locals by reference, so they are declared before it and must
    // stay alive until the join at the end of the test.
    auto rings = std::make_unique<Rings>();
    std::atomic<bool> running { true };

    std::thread audio (
        [&]
        {
            float phase = 0.0f;
            // Relaxed order is enough because the flag only says "stop" and publishes no other
            // data; the join is what orders the thread's writes before the final checks.
            while (running.load (std::memory_order_relaxed))
            {
                for (int i = 0; i < 256; ++i)
                {
                    phase += 0.01f;
                    // Right is left at half the level and in phase. Correlation ignores level:
                    // 0.5·s² / sqrt (s² · 0.25·s²) = 1, which is why the test can demand more than
                    // 0.99 at the end.
                    const StereoSampleEntry stereo { 0, std::sin (phase), 0.5f * std::sin (phase) };
                    rings->vectorscope.write (stereo);
                    rings->polarSample.write (stereo);
                    rings->polarLevel.write (stereo);

                    WaveformFrame frame;
                    frame.inputLeft = frame.inputRight = stereo.left;
                    frame.outputLeft = frame.outputRight = stereo.right;
                    frame.gainLeft = frame.gainRight = 0.8f;
                    rings->waveform.write (frame);
                }
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });

    SharedVectorscopeContainer vectorscope (state, false);
    SharedPolarSampleContainer polarSample (state, false);
    SharedPolarLevelContainer polarLevel (state, false);
    WaveformViewModel waveform;
    vectorscope.setSize (300, 300);
    polarSample.setSize (400, 300);
    polarLevel.setSize (400, 300);
    vectorscope.view.setAnalysisEnabled (true);
    polarSample.view.setAnalysisEnabled (true);

    int drained = 0;
    for (int tick = 0; tick < 150; ++tick)
    {
        drained += drainInto (rings->vectorscope, VectorscopeCursor::GRAPH_TILE, vectorscope);
        drained += drainInto (rings->polarSample, PolarRingCursor::GRAPH_TILE, polarSample);
        drained += drainInto (rings->polarLevel, PolarRingCursor::GRAPH_TILE, polarLevel);
        waveform.drain (rings->waveform, WaveformRingCursor::GRAPH_TILE);

        if (tick % 10 == 0)
        {
            // This loop runs no message loop, so JUCE timers cannot fire here and the callback is
            // called by hand. Every tenth of the 150 ticks gives 15 rounds of painting between
            // drains.
            polarSample.view.timerCallback();
            render (vectorscope);
            render (polarSample);
            render (polarLevel);
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    // Stop and join come before the expectations: a std::thread destroyed while still joinable
    // ends the process, and after the join nothing writes any more.
    running = false;
    audio.join();

    EXPECT_GT (drained, 0);
    // A trace point takes 1,024 frames, so four of the writer's 256-frame bursts are enough for
    // the first one.
    EXPECT_GT (waveform.getPointCount (WaveformViewModel::outputTrace), 0);
    EXPECT_GT (vectorscope.correlationDisplay.getAccumulator().getTarget(), 0.99f);
}

TEST_F (StereoRingsStress, ARunningWaveformViewIsDestroyedWhileTheAudioThreadWrites)
{
    // Declared before the thread and the container, which both refer to it. Locals are destroyed
    // in reverse order, so the ring goes last, after the thread has joined.
    auto ring = std::make_unique<WaveformRing>();

    // A jthread stops and joins on every way out, so a failed assertion below reports instead of
    // ending the run in std::terminate.
    std::jthread audio (
        [&] (std::stop_token stop)
        {
            WaveformFrame frame;
            float phase = 0.0f;
            while (! stop.stop_requested())
            {
                for (int i = 0; i < 512; ++i)
                {
                    phase += 0.003f;
                    frame.inputLeft = frame.inputRight = std::sin (phase);
                    frame.outputLeft = frame.outputRight = 0.7f * std::sin (phase);
                    frame.gainLeft = frame.gainRight = 0.7f;
                    ring->write (frame);
                }
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    // The view drains on its own 4 ms timer and repaints on its 8 ms one while messages run.
    auto container =
        std::make_unique<SharedWaveformContainer> (state, *ring, false, WaveformComponent::ConsumerMode::graphTile);
    container->setSize (600, 300);
    container->waveformView->setViewSampleRate (48000.0);
    // More than 10 points means at least 11 × 1,024 = 11,264 frames, or 22 bursts of 512. Waiting
    // for them proves that the view's own timer is draining before it is torn down.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return container->waveformView->getModel().getPointCount (WaveformViewModel::outputTrace) > 10; }));

    container->waveformView->resetWaveformData(); // posted, then the view goes
    container.reset();
    // Gives the posted reset time to come up after its target is gone, with the writer still
    // running. Nothing is asserted here: a crash or a ThreadSanitizer report is the failure.
    TessaryTest::pumpMessages (50);
}
} // namespace

} // namespace StereoRingsStressTests
