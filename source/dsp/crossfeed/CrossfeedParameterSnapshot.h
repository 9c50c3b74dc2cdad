#pragma once

#include "dsp/crossfeed/CrossfeedParameterList.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

/** The 24 crossfeed parameter values, clamped, as atomics: one field per parameter in declaration order,
    named after its identifier. Choices and switches are ints, everything else doubles; the construction
    values are the parameters' defaults.

    Each field is written and read on its own, so a reader may see part of an edit in progress but never
    a torn value. */
struct CrossfeedParameterSnapshot
{
#define TESSARY_CROSSFEED_FLOAT_FIELD(id, name, low, high, step, skew, defaultValue)                                   \
    std::atomic<double> id { double (defaultValue) };
#define TESSARY_CROSSFEED_CHOICE_FIELD(id, name, parameterClass, storedAs, defaultIndex, ...)                          \
    std::atomic<int> id { defaultIndex };
    TESSARY_CROSSFEED_PARAMETERS (TESSARY_CROSSFEED_FLOAT_FIELD, TESSARY_CROSSFEED_CHOICE_FIELD)
#undef TESSARY_CROSSFEED_FLOAT_FIELD
#undef TESSARY_CROSSFEED_CHOICE_FIELD

    /** Number of fields, one per crossfeed parameter. */
#define TESSARY_CROSSFEED_COUNT_FIELD(...) +1
    static constexpr int NUM_FIELDS =
        0 TESSARY_CROSSFEED_PARAMETERS (TESSARY_CROSSFEED_COUNT_FIELD, TESSARY_CROSSFEED_COUNT_FIELD);
#undef TESSARY_CROSSFEED_COUNT_FIELD

    /** How a field holds the float value that a parameter change delivers. */
    enum class FieldType
    {
        clamped,     ///< a double, clamped to [low, high]
        switchValue, ///< an int, 1 above 0.5, else 0
        index        ///< an int, the value truncated toward zero
    };

    /** One field of the record, in declaration order. */
    struct FieldInfo
    {
        /** The parameter's identifier, which is also the field's name. */
        const char* id;
        FieldType type;
        /** The bounds of a clamped field (its parameter's range); 0 for the others. */
        double low, high;
        /** The field of a clamped value, or nullptr. */
        std::atomic<double> CrossfeedParameterSnapshot::*value;
        /** The field of a switch or choice index, or nullptr. */
        std::atomic<int> CrossfeedParameterSnapshot::*choice;
    };

    /** Every field, in declaration order. */
    static const std::array<FieldInfo, NUM_FIELDS>& getFields() noexcept;

    CrossfeedParameterSnapshot() = default;

    /** Copies every field of other into this record, field by field in record order, each by an
        atomic exchange. Allocates nothing and takes no lock. */
    void copyFrom (const CrossfeedParameterSnapshot& other) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE (CrossfeedParameterSnapshot)
};
