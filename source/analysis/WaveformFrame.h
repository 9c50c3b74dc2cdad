#pragma once

#include <cstdint>
#include <tuple>

/** One sample frame of the waveform ring: the level record's fields plus the running sample
    number, so a waveform reader can place the frame on its time axis. */
struct WaveformFrame
{
    /** Odd while the writer fills the record, even once it is complete. */
    std::int32_t sequence = 0;
    float inputLeft = 0.0f;
    float inputRight = 0.0f;
    float outputLeft = 0.0f;
    float outputRight = 0.0f;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    /** The processor's running sample number of this frame. */
    std::int64_t sampleIndex = 0;

    /** The payload fields, in order, for the ring's field-by-field atomic copy. */
    static constexpr auto dataFields() noexcept
    {
        return std::tuple { &WaveformFrame::inputLeft,   &WaveformFrame::inputRight, &WaveformFrame::outputLeft,
                            &WaveformFrame::outputRight, &WaveformFrame::gainLeft,   &WaveformFrame::gainRight,
                            &WaveformFrame::sampleIndex };
    }
};
