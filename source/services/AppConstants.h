#pragma once

/** Settings of the build that the program's services read. */
namespace AppConstants
{
/** Base address of the maker's web API (a build setting; "/" is added when it lacks one). */
inline constexpr const char* API_BASE_URL = TESSARY_VERSION_SERVICE_URL;

/** The version of this build, dotted. */
inline constexpr const char* VERSION_STRING = TESSARY_VERSION_STRING;
} // namespace AppConstants
