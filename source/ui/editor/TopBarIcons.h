/*
 * Supplies bare path data without an svg element around it, so a user has to wrap each string in a
 * 24 × 24 document, as iconSvg in TopBarPanel.cpp does, before it can be drawn.
 */
#pragma once

/** The 24 × 24 icons of the top bar (SVG path data, drawn in white and tinted by their buttons);
    its gear is GearIcon's. */
namespace TopBarIcons
{
inline constexpr const char* BYPASS_SVG =
    "M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zM4 12c0-4.42 3.58-8 8-8 1.85 0 3.55.63 4.9 "
    "1.69L5.69 16.9C4.63 15.55 4 13.85 4 12zm8 8c-1.85 0-3.55-.63-4.9-1.69L18.31 7.1C19.37 8.45 20 10.15 20 12c0 "
    "4.42-3.58 8-8 8z";
inline constexpr const char* CHEVRON_UP_SVG = "M7.41 15.41L12 10.83l4.59 4.58L18 14l-6-6-6 6z";
inline constexpr const char* CHEVRON_DOWN_SVG = "M7.41 8.59L12 13.17l4.59-4.58L18 10l-6 6-6-6 1.41-1.41z";
inline constexpr const char* CATEGORY_ARROW_SVG = "M20.13 7.67L21.9 9.44 12 19.34l-9.9-9.9 1.77-1.77L12 15.8z";
inline constexpr const char* COPY_SVG =
    "M16 1H4c-1.1 0-2 .9-2 2v14h2V3h12V1zm3 4H8c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h11c1.1 0 2-.9 2-2V7c0-1.1-.9-2-2-2zm0 "
    "16H8V7h11v14z";
inline constexpr const char* UNDO_SVG =
    "M12.5 8c-2.65 0-5.05.99-6.9 2.6L2 7v9h9l-3.62-3.62c1.39-1.16 3.16-1.88 5.12-1.88 3.54 0 6.55 2.31 7.6 5.5l2.37-.78C21.08 "
    "11.03 17.15 8 12.5 8z";
// The mirror image of UNDO_SVG about x = 12: the arc starts at x 11.5 here and at 12.5 there, so a
// change to one shape needs the same change mirrored in the other.
inline constexpr const char* REDO_SVG =
    "M18.4 10.6C16.55 8.99 14.15 8 11.5 8c-4.65 0-8.58 3.03-9.96 7.22L3.9 16c1.05-3.19 4.05-5.5 7.6-5.5 1.95 0 3.73.72 "
    "5.12 1.88L13 16h9V7l-3.6 3.6z";
} // namespace TopBarIcons
