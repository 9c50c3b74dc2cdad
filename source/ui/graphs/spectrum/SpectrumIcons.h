#pragma once

/** The settings cards' close icon: 24 × 24, white on transparent (the button tints it). The gear
    is GearIcon's. */
namespace SpectrumIcons
{
/** A diagonal cross. */
inline constexpr const char* CLOSE_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" d="M6.4 4.3 12 9.9l5.6-5.6 2.1 2.1L14.1 12l5.6 5.6-2.1 2.1L12 14.1l-5.6 5.6-2.1-2.1L9.9 12)"
    R"( 4.3 6.4z"/></svg>)";
} // namespace SpectrumIcons
