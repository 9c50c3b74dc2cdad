// The graph panel's pump: every tick feeds each tile's view from the processor's ring for its
// graph, through the tiles' own read cursors.

#include "ui/graphs/GraphPanel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"

namespace
{
/** Feeds a stereo container's view, and the correlation and balance windows behind it, from one
    ring through one cursor. */
template <typename Container, typename Ring>
void drainStereoContainer (const StereoSampleDrain& drain, Container& container, Ring& ring, int cursor)
{
    // One read through one cursor serves the view, the correlation display and the balance
    // display, so all three see the same samples. Separate reads through the same cursor would
    // split the samples between them.
    drain.drain (
        ring, cursor, [&container] (const float* l, const float* r, int n) { container.view.pushSamples (l, r, n); },
        container.correlationDisplay, container.balanceDisplay);
}
} // namespace

// Sets the sample rate and the number of due ticks on the shared drain before visiting the tiles,
// so the tiles of one tick are drained with the same values. setPanelActive() starts and stops the
// timer behind it.
void GraphPanel::timerCallback()
{
    stereoDrain.setSampleRate (processor.getSampleRate());
    stereoDrain.setTicksDue (getTicksDue());

    for (auto& tile : tiles)
        drainGraph (*tile);
}

// Chooses ring and cursor by the tile's kind. The cast then checks that the content really is that
// kind's container; a mismatch or missing content gives null and the tile is skipped for this
// tick.
void GraphPanel::drainGraph (GraphTile& tile)
{
    auto* content = tile.content.get();
    const auto rate = processor.getSampleRate();

    switch (tile.kind)
    {
        case GraphKind::vectorscope:
            if (auto* c = dynamic_cast<SharedVectorscopeContainer*> (content))
            {
                // Analysis is switched on again at each tick, in addition to the switch
                // setTileGraphActive() makes when the panel's state changes.
                c->view.setAnalysisEnabled (true);
                drainStereoContainer (stereoDrain, *c, processor.vectorscopeBuffer, VectorscopeCursor::GRAPH_TILE);
            }
            break;
        case GraphKind::polarSample:
            if (auto* c = dynamic_cast<SharedPolarSampleContainer*> (content))
                drainStereoContainer (stereoDrain, *c, processor.polarSampleBuffer, PolarRingCursor::GRAPH_TILE);
            break;
        case GraphKind::polarLevel:
            if (auto* c = dynamic_cast<SharedPolarLevelContainer*> (content))
                drainStereoContainer (stereoDrain, *c, processor.polarLevelBuffer, PolarRingCursor::GRAPH_TILE);
            break;
        case GraphKind::spectrum:
            if (auto* c = dynamic_cast<SharedFftContainer*> (content))
            {
                // A processor that has not been prepared yet can report a rate of 0; the view then
                // keeps the rate it has.
                if (rate > 0.0)
                    c->view.setSampleRate (rate);
                c->view.setAnalysisEnabled (true);
                // The spectrum and the spectrogram read the same ring under different consumers.
                // With a shared one, each would take samples the other still needs.
                stereoDrain.drain (processor.fftBuffer,
                                   SharedVisualization::SharedFFTBuffer::cursorOf (
                                       SharedVisualization::SharedFFTBuffer::Consumer::graphSpectrum),
                                   [c] (const float* l, const float* r, int n) { c->view.pushSamples (l, r, n); });
            }
            break;
        case GraphKind::spectrogram:
            if (auto* c = dynamic_cast<SharedSpectrogramContainer*> (content))
            {
                c->view.setAnalysisEnabled (true);
                if (rate > 0.0)
                    c->setSampleRate (rate);
                // The spectrogram container reads the ring itself, so it does not pass through
                // stereoDrain and its due ticks.
                c->processAvailableSamples (processor.fftBuffer,
                                            SharedVisualization::SharedFFTBuffer::Consumer::graphSpectrogram);
            }
            break;
        case GraphKind::waveform:
            if (auto* c = dynamic_cast<SharedWaveformContainer*> (content))
            {
                // Nothing is drained for the waveform here: the tile only gets its switch and its
                // rate. The container was given the processor when hostGraphTile() made it, and
                // its view can be null.
                if (c->waveformView != nullptr)
                {
                    c->waveformView->setAnalysisEnabled (true);
                    if (rate > 0.0)
                        c->waveformView->setViewSampleRate (rate);
                }
            }
            break;
        // These kinds have no ring to feed from the pump.
        case GraphKind::metering:
        case GraphKind::loudness:
        case GraphKind::mobile:
        default: break;
    }
}
