/*
 * Expands the crossfeed parameter list twice: into a run-time table that pairs each identifier
 * with its field and bounds, and into a field-by-field copy. Both follow the order of the list, so
 * a parameter added there reaches the table and the copy together.
 */
#include "dsp/crossfeed/CrossfeedParameterSnapshot.h"

namespace
{
using Snapshot = CrossfeedParameterSnapshot;

template <typename T>
void copyField (std::atomic<T>& destination, const std::atomic<T>& source) noexcept
{
    destination.exchange (source.load());
}
} // namespace

const std::array<Snapshot::FieldInfo, Snapshot::NUM_FIELDS>& CrossfeedParameterSnapshot::getFields() noexcept
{
// The id token becomes both the text and the member pointer, so an identifier cannot drift away
// from its field. The table is built once, on the first call.
#define TESSARY_CROSSFEED_FLOAT_INFO(id, name, low, high, step, skew, defaultValue)                                    \
    FieldInfo { #id, FieldType::clamped, low, high, &Snapshot::id, nullptr },
#define TESSARY_CROSSFEED_CHOICE_INFO(id, name, parameterClass, storedAs, defaultIndex, ...)                           \
    FieldInfo { #id, FieldType::storedAs, 0.0, 0.0, nullptr, &Snapshot::id },
    static const std::array<FieldInfo, NUM_FIELDS> fields { { TESSARY_CROSSFEED_PARAMETERS (
        TESSARY_CROSSFEED_FLOAT_INFO, TESSARY_CROSSFEED_CHOICE_INFO) } };
#undef TESSARY_CROSSFEED_FLOAT_INFO
#undef TESSARY_CROSSFEED_CHOICE_INFO
    return fields;
}

void CrossfeedParameterSnapshot::copyFrom (const CrossfeedParameterSnapshot& other) noexcept
{
#define TESSARY_CROSSFEED_COPY_FIELD(id, ...) copyField (id, other.id);
    TESSARY_CROSSFEED_PARAMETERS (TESSARY_CROSSFEED_COPY_FIELD, TESSARY_CROSSFEED_COPY_FIELD)
#undef TESSARY_CROSSFEED_COPY_FIELD
}
