#pragma once

namespace PresetTest
{
/** Two well-formed preset identities, in the lower-case form the writer produces. */
inline constexpr const char* UUID_A = "0f8fad5b-d9cb-469f-a165-70867728950e";
inline constexpr const char* UUID_B = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
} // namespace PresetTest
