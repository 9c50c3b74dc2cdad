#pragma once

/** The settings cards' icons: 24 × 24, white on transparent (the buttons tint them). */
namespace SpectrumIcons
{
/** A cog wheel of eight teeth with a round hole. */
inline constexpr const char* GEAR_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M10.3 2h3.4l.5 2.6 1.6.7 2.2-1.5 2.4 2.4-1.5 2.2.7 1.6 2.4.5v3.4)"
    R"(l-2.4.5-.7 1.6 1.5 2.2-2.4 2.4-2.2-1.5-1.6.7-.5 2.6h-3.4l-.5-2.6-1.6-.7-2.2 1.5-2.4-2.4 1.5-2.2-.7-1.6)"
    R"(L2 13.7v-3.4l2.6-.5.7-1.6-1.5-2.2 2.4-2.4 2.2 1.5 1.6-.7zM12 8.6a3.4 3.4 0 1 0 0 6.8 3.4 3.4 0 0 0 0-6.8z"/>)"
    R"(</svg>)";

/** A diagonal cross. */
inline constexpr const char* CLOSE_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" d="M6.4 4.3 12 9.9l5.6-5.6 2.1 2.1L14.1 12l5.6 5.6-2.1 2.1L12 14.1l-5.6 5.6-2.1-2.1L9.9 12)"
    R"( 4.3 6.4z"/></svg>)";
} // namespace SpectrumIcons
