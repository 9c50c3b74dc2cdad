#pragma once

#include <cstdint>
#include <tuple>

/** One processed stereo sample frame, as the vectorscope, spectrum and polar views read it. */
struct StereoSampleEntry
{
    /** Odd while the writer fills the record, even once it is complete. */
    std::int32_t sequence = 0;
    float left = 0.0f;
    float right = 0.0f;

    /** The payload fields, in order, for the ring's field-by-field atomic copy. */
    static constexpr auto dataFields() noexcept
    {
        return std::tuple { &StereoSampleEntry::left, &StereoSampleEntry::right };
    }
};
