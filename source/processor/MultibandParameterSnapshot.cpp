/*
 * Expands the field list into a table of names, a hash table from name to index, and a table of
 * descriptors. A parameter change goes through findField to an index, through getFields to a
 * descriptor, and through the descriptor's store function, which converts the float and writes the
 * atomic member. Names and descriptors share the list's order, so an index found by name also
 * selects the right descriptor. copyTo walks the same list without using the tables.
 */
#include "processor/MultibandParameterSnapshot.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace
{
// Open addressing over a power-of-two table at most half full keeps probe chains short.
constexpr size_t LOOKUP_TABLE_SIZE = 512;
constexpr size_t LOOKUP_TABLE_MASK = LOOKUP_TABLE_SIZE - 1;
constexpr uint32_t FNV_OFFSET_BASIS = 2166136261u;
constexpr uint32_t FNV_PRIME = 16777619u;

// With 223 fields this demands at least 446 slots, so 289 of the 512 stay empty; findField needs
// an empty slot to end its search for an unknown name.
static_assert (LOOKUP_TABLE_SIZE >= 2 * MultibandParameterSnapshot::NUM_FIELDS);

constexpr std::array<std::string_view, MultibandParameterSnapshot::NUM_FIELDS> FIELD_NAMES { {
#define TESSARY_FIELD_NAME(type, name, constructionDefault) std::string_view { #name },
    TESSARY_MULTIBAND_SNAPSHOT_FIELDS (TESSARY_FIELD_NAME)
#undef TESSARY_FIELD_NAME
} };

constexpr uint32_t hashName (std::string_view name) noexcept
{
    uint32_t hash = FNV_OFFSET_BASIS;

    for (const char c : name)
    {
        // The cast keeps a byte above 0x7F from being sign-extended into the upper bits where char
        // is signed.
        hash ^= static_cast<uint8_t> (c);
        hash *= FNV_PRIME;
    }

    return hash;
}

// Built by the compiler, so the lookup needs no initialisation and no allocation at run time.
constexpr auto LOOKUP_TABLE = []
{
    std::array<int16_t, LOOKUP_TABLE_SIZE> table {};
    table.fill (-1);

    for (size_t index = 0; index < FIELD_NAMES.size(); ++index)
    {
        auto slot = hashName (FIELD_NAMES[index]) & LOOKUP_TABLE_MASK;

        // Names can share a slot; the later one moves to the next free slot, wrapping from 511 to
        // 0, and findField must probe in the same order.
        while (table[slot] >= 0)
            slot = (slot + 1) & LOOKUP_TABLE_MASK;

        table[slot] = static_cast<int16_t> (index);
    }

    return table;
}();

template <MultibandParameterSnapshot::FieldType type>
auto convertForField (float value) noexcept
{
    using FieldType = MultibandParameterSnapshot::FieldType;

    // Just the chosen branch is instantiated, so the deduced return type is int, bool or float to
    // match the field's atomic.
    if constexpr (type == FieldType::Int)
        return MultibandParameterSnapshot::toInt (value);
    else if constexpr (type == FieldType::Bool)
        return MultibandParameterSnapshot::toBool (value);
    else if constexpr (type == FieldType::WholeFloat)
        return MultibandParameterSnapshot::toWholeFloat (value);
    else
        return value;
}

const std::array<MultibandParameterSnapshot::FieldInfo, MultibandParameterSnapshot::NUM_FIELDS> FIELDS { {
#define TESSARY_FIELD_INFO(fieldType, name, constructionDefault)                                                       \
    { #name, MultibandParameterSnapshot::FieldType::fieldType,                                                         \
      [] (MultibandParameterSnapshot& snapshot, float value)                                                           \
      { snapshot.name.exchange (convertForField<MultibandParameterSnapshot::FieldType::fieldType> (value)); },         \
      [] (const MultibandParameterSnapshot& snapshot) { return static_cast<float> (snapshot.name.load()); } },
    TESSARY_MULTIBAND_SNAPSHOT_FIELDS (TESSARY_FIELD_INFO)
#undef TESSARY_FIELD_INFO
} };
} // namespace

void MultibandParameterSnapshot::copyTo (MultibandParameterSnapshot& destination) const noexcept
{
#define TESSARY_COPY_FIELD(type, name, constructionDefault) destination.name.store (name.load());
    TESSARY_MULTIBAND_SNAPSHOT_FIELDS (TESSARY_COPY_FIELD)
#undef TESSARY_COPY_FIELD
}

const std::array<MultibandParameterSnapshot::FieldInfo, MultibandParameterSnapshot::NUM_FIELDS>&
MultibandParameterSnapshot::getFields() noexcept
{
    return FIELDS;
}

int MultibandParameterSnapshot::findField (const juce::String& identifier) noexcept
{
    // juce::String keeps UTF-8 text, so this views the identifier without converting it.
    static_assert (std::is_same_v<juce::String::CharPointerType, juce::CharPointer_UTF8>);
    const std::string_view name { identifier.toRawUTF8(), identifier.getNumBytesAsUTF8() };

    for (auto slot = hashName (name) & LOOKUP_TABLE_MASK;; slot = (slot + 1) & LOOKUP_TABLE_MASK)
    {
        const auto index = LOOKUP_TABLE[slot];

        if (index < 0)
            return -1;

        // Different names can meet in one probe chain, so only a full comparison decides; a
        // mismatch moves on to the next slot.
        if (FIELD_NAMES[static_cast<size_t> (index)] == name)
            return index;
    }
}

int MultibandParameterSnapshot::toInt (float value) noexcept
{
    if (std::isnan (value))
        return 0;

    // 2^31 is exactly representable as a float; INT_MAX is not.
    constexpr float INT_LIMIT = 2147483648.0f;

    if (value >= INT_LIMIT)
        return std::numeric_limits<int>::max();

    // Strictly below, because -2^31 itself fits an int and may reach the cast; -3e9 saturates
    // here, while -2.7 is cast to -2.
    if (value < -INT_LIMIT)
        return std::numeric_limits<int>::min();

    return static_cast<int> (value);
}

float MultibandParameterSnapshot::toWholeFloat (float value) noexcept
{
    return std::trunc (value);
}
