#include "theme/TemplateConstantsV2.h"

// A data table, kept in its aligned form.
// clang-format off
// Machine-generated from the palette tables; the tests compare it with tests/data/theme.

// Every start-up value is a literal, so no member depends on the initialisation of another file.
namespace TemplateConstantsV2
{
namespace CorePalette
{
    juce::Colour DARK_BG { 0xff0a0a0au };
    juce::Colour DARK_BG_RAISED { 0xff1a1a1au };
    juce::Colour DARK_PURPLE_BLACK { 0xff0c0213u };
    juce::Colour DARK_NAVY { 0xff1a1a2eu };
    juce::Colour ACCENT_PURPLE { 0xff511ce3u };
    juce::Colour ACCENT_PINK { 0xffc315ffu };
    juce::Colour ACCENT_PINK_LIGHT { 0xffc916eau };
    juce::Colour PURPLE_MAGENTA { 0xffaa14f0u };
    juce::Colour PURPLE_MEDIUM { 0xffa310bdu };
    juce::Colour PURPLE_VARIANT { 0xff5c1ce3u };
    juce::Colour ACCENT_PINK_WARM { 0xffc917e9u };
    juce::Colour NEAR_BLACK { 0xff060010u };
    juce::Colour DARK_CONTROL { 0xff222222u };
    juce::Colour DARK_ELEMENT { 0xff2a2a2au };
    juce::Colour DARK_CONTROL_ACTIVE { 0xff333333u };
    juce::Colour ACCENT_PINK_BRIGHT { 0xffe519ffu };
    juce::Colour HOVER_PURPLE { 0xff7030e8u };
    juce::Colour HOVER_PINK { 0xffd835ffu };
    juce::Colour LEFT_CHANNEL { 0xff5518ffu };
    juce::Colour RIGHT_CHANNEL { 0xffff00f4u };
    juce::Colour WAVEFORM_PURPLE { 0xff6a0bf2u };
    juce::Colour WAVEFORM_PINK { 0xffd00ff2u };
    juce::Colour MATERIAL_GREEN { 0xff4caf50u };
    juce::Colour TRACK_GRAY { 0xff999999u };
    juce::Colour SUCCESS_GREEN { 0xff008000u };
    juce::Colour CLIPPING_RED { 0xffd9204cu };
    juce::Colour DARK_PURPLE_PILL { 0xff241031u };
    juce::Colour GRADIENT_PINK_START { 0xd9c315ffu };
    juce::Colour GRADIENT_PINK_END { 0xbfe519ffu };
} // namespace CorePalette

namespace WhiteAlpha
{
    const juce::Colour A02 { 0x05ffffffu };
    const juce::Colour A04 { 0x0affffffu };
    const juce::Colour A05 { 0x0dffffffu };
    const juce::Colour A06 { 0x0fffffffu };
    const juce::Colour A08 { 0x15ffffffu };
    const juce::Colour A10 { 0x1affffffu };
    const juce::Colour A12 { 0x20ffffffu };
    const juce::Colour A15 { 0x25ffffffu };
    const juce::Colour A19 { 0x30ffffffu };
    const juce::Colour A25 { 0x40ffffffu };
    const juce::Colour A30 { 0x4dffffffu };
    const juce::Colour A33 { 0x55ffffffu };
    const juce::Colour A37 { 0x60ffffffu };
    const juce::Colour A40 { 0x66ffffffu };
    const juce::Colour A50 { 0x80ffffffu };
    const juce::Colour A67 { 0xaaffffffu };
    const juce::Colour A80 { 0xccffffffu };
    const juce::Colour A85 { 0xd9ffffffu };
} // namespace WhiteAlpha

namespace BlackAlpha
{
    const juce::Colour A18 { 0x2e000000u };
    const juce::Colour A20 { 0x33000000u };
    const juce::Colour A25 { 0x40000000u };
    const juce::Colour A33 { 0x55000000u };
    const juce::Colour A40 { 0x66000000u };
    const juce::Colour A81 { 0xd0000000u };
    const juce::Colour A85 { 0xd9000000u };
} // namespace BlackAlpha

namespace MasterTint
{
    juce::Colour BACKGROUND_COLOR_1 { 0xff4e198eu };
    juce::Colour BACKGROUND_COLOR_2 { 0xff3f1e4fu };
    juce::Colour BORDER_ACCENT_1 { 0xff7f39d0u };
    juce::Colour BORDER_ACCENT_2 { 0xff6b1ae5u };
    const juce::Colour BORDER_NEUTRAL_1 { 0xffdcdcdcu };
    const juce::Colour BORDER_NEUTRAL_2 { 0xff747474u };
} // namespace MasterTint

namespace Text
{
    juce::Colour PRIMARY { 0xffffffffu };
    juce::Colour SECONDARY { 0xffd3d3d3u };
    juce::Colour HINT { 0x99ffffffu };
    juce::Colour LABEL { 0xffe0e0e0u };
    const juce::Colour PLACEHOLDER { 0xff808080u };
    const juce::Colour HEADER_GRAY { 0xff8b8b8bu };
    const juce::Colour DISABLED { 0x80ffffffu };
    const juce::Colour SEPARATOR_DARK { 0x33000000u };
    const juce::Colour SEPARATOR_LIGHT { 0x66ffffffu };
    const juce::Colour COMBOBOX_BACKGROUND { 0x00000000u };
} // namespace Text

namespace Status
{
    juce::Colour ACTIVE { 0xffc315ffu };
    juce::Colour INFO { 0xff511ce3u };
    juce::Colour ATTENTION { 0xffc315ffu };
    juce::Colour WARNING { 0xffffa500u };
    juce::Colour DANGER { 0xffff0000u };
    juce::Colour SUCCESS { 0xff008000u };
    juce::Colour AUTH_OK { 0xff4caf50u };
    const juce::Colour LINK_BLUE { 0xff4a90e2u };
    const juce::Colour DIAGNOSTIC { 0xffff00ffu };
} // namespace Status

namespace RoundedPanel
{
    bool MOBILE_BACKING_ENABLED = false;
    juce::Colour DEFAULT_BACKGROUND { 0xff0a0a0au };
    juce::Colour BG_GRADIENT_1 { 0x574e198eu };
    juce::Colour BG_GRADIENT_2 { 0x7a3f1e4fu };
    juce::Colour BORDER_GRADIENT_1 { 0x857f39d0u };
    juce::Colour BORDER_GRADIENT_2 { 0x99dcdcdcu };
    juce::Colour BORDER_GRADIENT_3 { 0xb2747474u };
    juce::Colour BORDER_GRADIENT_4 { 0xf56b1ae5u };
    juce::Colour BACK_PANEL { 0xff0a0a0au };
    juce::Colour BACK_PANEL_RADIAL_1 { 0xff1a1a1au };
    juce::Colour BACK_PANEL_RADIAL_2 { 0xff0a0a0au };
    juce::Colour FILL_1 { 0xff1a1a1au };
    juce::Colour FILL_2 { 0xff0a0a0au };
    juce::Colour HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1 { 0x574e198eu };
    juce::Colour HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2 { 0x7a3f1e4fu };
    juce::Colour NESTED_CARD_FILL_1 { 0xff1a1a1au };
    juce::Colour NESTED_CARD_FILL_2 { 0xff0a0a0au };
    juce::Colour INSET_SECTION_FILL_1 { 0x14ffffffu };
    juce::Colour INSET_SECTION_FILL_2 { 0x0dffffffu };
    juce::Colour MOBILE_BACKING_BASE_FILL_1 { 0xad4e198eu };
    juce::Colour MOBILE_BACKING_BASE_FILL_2 { 0xad3f1e4fu };
    juce::Colour MOBILE_BACKING_BASE_BORDER { 0x57ffffffu };
    juce::Colour MOBILE_BACKING_STACKED_FILL_1 { 0xb84e198eu };
    juce::Colour MOBILE_BACKING_STACKED_FILL_2 { 0xb83f1e4fu };
    juce::Colour MOBILE_BACKING_STACKED_BORDER { 0x7affffffu };
    juce::Colour MOBILE_BACKING_FILL { 0xad4e198eu };
    juce::Colour MOBILE_BACKING_GLOW_1 { 0xad4e198eu };
    juce::Colour MOBILE_BACKING_GLOW_2 { 0xad3f1e4fu };
    juce::Colour MOBILE_BACKING_BORDER { 0x57ffffffu };
    const juce::Colour DEFAULT_BORDER { 0xff555555u };
} // namespace RoundedPanel

namespace FrostedGlass
{
    const juce::Colour BORDER_COLOR { 0xffffffffu };
    const juce::Colour TINT_DEFAULT { 0x66000000u };
    const juce::Colour FALLBACK_BG { 0xff0a0a0au };
} // namespace FrostedGlass

namespace Button
{
    juce::Colour DARK_FILL { 0xff0c0213u };
    juce::Colour PINK_GRADIENT_1 { 0xd9c315ffu };
    juce::Colour PINK_GRADIENT_2 { 0xbfe519ffu };
    juce::Colour HOVER_FILL_1 { 0xbfc315ffu };
    juce::Colour HOVER_FILL_2 { 0xa6e519ffu };
    juce::Colour NESTED_HOVER_FILL_1 { 0x80c315ffu };
    juce::Colour NESTED_HOVER_FILL_2 { 0x66e519ffu };
    juce::Colour BORDER_NORMAL_1 { 0xff511ce3u };
    juce::Colour BORDER_NORMAL_2 { 0xffc315ffu };
    juce::Colour BORDER_ACTIVE_1 { 0xffa310bdu };
    juce::Colour BORDER_ACTIVE_2 { 0xff5c1ce3u };
    juce::Colour BORDER_HOVER_1 { 0xff7030e8u };
    juce::Colour BORDER_HOVER_2 { 0xffd835ffu };
    juce::Colour TEXT_NORMAL { 0xffffffffu };
    juce::Colour TEXT_PINK { 0xffc315ffu };
    juce::Colour ICON_COLOR { 0xffffffffu };
    juce::Colour CIRCULAR_ACTIVE_1 { 0xe6c315ffu };
    juce::Colour CIRCULAR_ACTIVE_2 { 0xe6c917e9u };
    juce::Colour CIRCULAR_HOVER_1 { 0x66c315ffu };
    juce::Colour CIRCULAR_HOVER_2 { 0x66c917e9u };
    juce::Colour DARK_FILL_DIM { 0xcc0c0213u };
    juce::Colour GLASS_OFF_TEXT { 0xd9ffffffu };
    juce::Colour GLASS_HOVER_TEXT { 0xffffffffu };
    juce::Colour GLASS_ACTIVE_FILL_1 { 0x80d00ff2u };
    juce::Colour GLASS_ACTIVE_FILL_2 { 0x806a0bf2u };
    juce::Colour GLASS_ACTIVE_TEXT { 0xffffffffu };
    const juce::Colour PRESSED_OVERLAY { 0x33000000u };
    const juce::Colour HOVER_OVERLAY { 0x1affffffu };
    const juce::Colour TRANSPARENT_BG { 0x00000000u };
    const juce::Colour GLASS_OFF_FILL { 0xb20c0213u };
    const juce::Colour GLASS_HOVER_FILL { 0x14ffffffu };
} // namespace Button

namespace Slider
{
    juce::Colour TRACK_BACKGROUND { 0x4c999999u };
    juce::Colour BIPOLAR_CENTER_LINE { 0x66ffffffu };
    juce::Colour BIPOLAR_NEGATIVE_FILL_1 { 0xd95518ffu };
    juce::Colour BIPOLAR_NEGATIVE_FILL_2 { 0x8c5518ffu };
    juce::Colour VALUE_TEXT { 0xffffffffu };
    juce::Colour VALUE_BACKGROUND { 0x00000000u };
    juce::Colour LABEL_COLOR { 0xffe0e0e0u };
    juce::Colour BACKGROUND_COLOR { 0xff1a1a1au };
    juce::Colour EDITOR_TEXT { 0xffffffffu };
    juce::Colour EDITOR_BACKGROUND { 0x00000000u };
    juce::Colour EDITOR_OUTLINE { 0x00000000u };
    juce::Colour MINI_TRACK_BG { 0xff2a2a2au };
    juce::Colour MINI_FILL { 0xb2c315ffu };
    juce::Colour MINI_THUMB_INNER { 0xffc315ffu };
} // namespace Slider

namespace RotaryKnob
{
    juce::Colour ARC_FILL { 0xd9c315ffu };
    juce::Colour ARC_FILL_NEGATIVE { 0xd95518ffu };
    juce::Colour TICK_MARKER { 0xff060010u };
    juce::Colour VALUE_TEXT { 0xffffffffu };
    juce::Colour LABEL_TEXT { 0xffffffffu };
    const juce::Colour ARC_TRACK { 0x4c999999u };
    const juce::Colour VALUE_BACKGROUND { 0x00000000u };
    const juce::Colour VALUE_OUTLINE { 0x00000000u };
    const juce::Colour LABEL_BACKGROUND { 0x00000000u };
} // namespace RotaryKnob

namespace Dropdown
{
    juce::Colour POPUP_BG { 0xff060010u };
    juce::Colour ITEM_BG { 0x8c060010u };
    juce::Colour ITEM_HIGHLIGHT { 0xffc315ffu };
    juce::Colour SEPARATOR_DARK { 0x33000000u };
    juce::Colour SEPARATOR_LIGHT { 0x66ffffffu };
    juce::Colour TEXT { 0xffffffffu };
    juce::Colour TEXT_DISABLED_ALPHA { 0x80ffffffu };
    juce::Colour ARROW { 0xffffffffu };
    juce::Colour COMBO_BG { 0x00000000u };
    juce::Colour COMBO_OUTLINE { 0x00000000u };
    juce::Colour COMBO_BUTTON { 0x00000000u };
    juce::Colour POPUP_MENU_BG { 0xff1e2b45u };
    juce::Colour TRANSPARENT_FILL { 0x66241031u };
    juce::Colour TRANSPARENT_OUTLINE { 0x4cffffffu };
    juce::Colour LABEL_COLOR { 0xffe0e0e0u };
} // namespace Dropdown

namespace DialogOverlay
{
    juce::Colour BACKGROUND { 0xff000000u };
    juce::Colour BORDER_1 { 0xff511ce3u };
    juce::Colour BORDER_2 { 0xffaa14f0u };
    juce::Colour BORDER_3 { 0xffc916eau };
    juce::Colour RADIAL_CENTER { 0x30aa14f0u };
    juce::Colour RADIAL_EDGE { 0x00aa14f0u };
    juce::Colour PILL_FILL { 0xff0c0213u };
    juce::Colour PILL_BORDER_1 { 0xff511ce3u };
    juce::Colour PILL_BORDER_2 { 0xffc916eau };
    juce::Colour FIELD_BG { 0xff1a1a1au };
    juce::Colour FIELD_OUTLINE { 0xff511ce3u };
    juce::Colour FIELD_FOCUSED { 0xffc916eau };
    juce::Colour PILL_FIELD_BG { 0xff241031u };
    juce::Colour POPUP_BG { 0xff060010u };
    juce::Colour COMBO_FILL { 0xff0c0213u };
    const juce::Colour POPUP_HEADER_TEXT { 0xff8b8b8bu };
    const juce::Colour POPUP_SEPARATOR { 0x33ffffffu };
    const juce::Colour COMBO_HOVER_BORDER_1 { 0xd9c315ffu };
    const juce::Colour COMBO_HOVER_BORDER_2 { 0xd9511ce3u };
    const juce::Colour SEARCH_PLACEHOLDER { 0x60ffffffu };
    const juce::Colour COMBO_ARROW { 0xffc315ffu };
    const juce::Colour COMBO_BORDER_1 { 0xff511ce3u };
    const juce::Colour COMBO_BORDER_2 { 0xffc315ffu };
} // namespace DialogOverlay

namespace StylizedTable
{
    juce::Colour DEFAULT_BG { 0x1a0c0213u };
    juce::Colour LIGHT_ACCENT { 0xb3c315ffu };
    juce::Colour DARK_ACCENT { 0x4dc315ffu };
    juce::Colour BORDER_START { 0xff511ce3u };
    juce::Colour BORDER_END { 0xffc315ffu };
    juce::Colour TEXT { 0xffffffffu };
    juce::Colour SCROLLBAR_THUMB { 0xffc315ffu };
} // namespace StylizedTable

namespace ColorPanel
{
    juce::Colour SCROLLBAR_THUMB { 0xffc315ffu };
    juce::Colour SCROLLBAR_TRACK { 0x14ffffffu };
    juce::Colour SCROLLBAR_BG { 0x00000000u };
} // namespace ColorPanel

namespace Auth
{
    juce::Colour PILL_EDITOR_OUTLINE { 0xb2ffffffu };
    const juce::Colour DIVIDER { 0x26ffffffu };
    const juce::Colour CLOSE_BTN_BG { 0x33000000u };
    const juce::Colour CLOSE_BTN_BG_HOVER { 0x55000000u };
} // namespace Auth

namespace Browser
{
    juce::Colour SEARCH_BG { 0xff1e1e1eu };
    juce::Colour SEARCH_OUTLINE { 0xff4e198eu };
    juce::Colour SEARCH_FOCUSED_OUTLINE { 0xbfc315ffu };
    juce::Colour ROW_CATEGORY_BG { 0xff2a1a3au };
    juce::Colour ROW_CATEGORY_BORDER { 0xff4a3a6au };
    juce::Colour ROW_SELECTED { 0xff6a4a8au };
    juce::Colour ROW_EVEN { 0xff1a0a2au };
    juce::Colour ROW_ODD { 0xff2a1a3au };
    juce::Colour ROW_SELECTED_ALT { 0x804e198eu };
    juce::Colour ROW_EVEN_ALT { 0x33000000u };
    juce::Colour ROW_ODD_ALT { 0x66000000u };
    juce::Colour TEXT_PRODUCT { 0xffc315ffu };
    juce::Colour TEXT_CATEGORY { 0xffaa88ddu };
    juce::Colour TEXT_PRESET { 0xffeeeeffu };
    juce::Colour TEXT_SOURCE_FACTORY { 0xffaa88ddu };
    juce::Colour TEXT_SOURCE_USER { 0xff88ddaau };
    const juce::Colour POPUP_BG { 0xff0c0213u };
    const juce::Colour POPUP_HIGHLIGHT { 0xffc315ffu };
    const juce::Colour POPUP_BORDER_END { 0xffc315ffu };
    const juce::Colour POPUP_BORDER_START { 0xff511ce3u };
    const juce::Colour SEPARATOR_DARK { 0x33000000u };
    const juce::Colour SEPARATOR_LIGHT { 0x66ffffffu };
} // namespace Browser

namespace BrowserOverlay
{
    juce::Colour OVERLAY_BACKGROUND { 0x40000000u };
    juce::Colour PANEL_FILL { 0xff0c0213u };
    juce::Colour TABLE_PANEL_BACKGROUND { 0x99000000u };
    juce::Colour TABLE_PANEL_BORDER { 0xff650074u };
    juce::Colour ROW_SELECTED { 0xff6a4a8au };
    juce::Colour ROW_EVEN { 0xff1a0a2au };
    juce::Colour ROW_ODD { 0xff2a1a3au };
    juce::Colour ROW_SELECTED_ALT { 0x804e198eu };
    juce::Colour ROW_EVEN_ALT { 0x33000000u };
    juce::Colour ROW_ODD_ALT { 0x66000000u };
} // namespace BrowserOverlay

namespace GraphPalette
{
    juce::Colour DEEP_PURPLE { 0xff5b15b6u };
    juce::Colour DARK_ORCHID { 0xff9932ccu };
    juce::Colour ORCHID { 0xffda70d6u };
    juce::Colour HOT_PINK { 0xfff702f6u };
    juce::Colour BRIGHT_PURPLE { 0xff9611ffu };
    juce::Colour MUTED_PURPLE { 0xff5d2ea9u };
    juce::Colour DARK_MAGENTA { 0xff650074u };
    juce::Colour ENDPOINT_BLUE { 0xff3a7ceau };
    juce::Colour PLOT_DARK { 0xff040008u };
    juce::Colour BORDER_GRAY { 0xff666666u };
    const juce::Colour GRID_GRAY { 0xff535353u };
    const juce::Colour REF_DARK { 0xff555555u };
} // namespace GraphPalette

namespace Graph
{
    juce::Colour PLOT_BACKGROUND { 0xff040008u };
    juce::Colour GRID_LINE { 0xff535353u };
    juce::Colour AXIS_LABEL { 0xffffffffu };
    juce::Colour HOVER_HIGHLIGHT { 0xffffffffu };
    juce::Colour HOVER_BORDER { 0xffffffffu };
    juce::Colour LEFT_CHANNEL { 0xff5518ffu };
    juce::Colour RIGHT_CHANNEL { 0xffff00f4u };
    juce::Colour INPUT_WAVEFORM { 0xff9611ffu };
    juce::Colour INPUT_WAVEFORM_GRADIENT { 0xff5d2ea9u };
    juce::Colour OUTPUT_WAVEFORM { 0xff6a0bf2u };
    juce::Colour OUTPUT_WAVEFORM_LINE { 0xff5518ffu };
    juce::Colour GR_COLOR { 0xffd00ff2u };
    juce::Colour GR_LINE { 0xffff00f4u };
    juce::Colour WAVEFORM_OVERLAY_BG { 0xff060010u };
    juce::Colour ATMOSPHERIC_BASE { 0xff040008u };
    juce::Colour FFT_STEREO { 0xff5b15b6u };
    juce::Colour FFT_LEFT { 0xff9932ccu };
    juce::Colour FFT_RIGHT { 0xffda70d6u };
    juce::Colour FFT_MID { 0xffc315ffu };
    juce::Colour FFT_SIDES { 0xfff702f6u };
    juce::Colour CURVE_COLOR { 0xffc315ffu };
    juce::Colour DRIVE_POINT_0 { 0xff3a7ceau };
    juce::Colour DRIVE_POINT_1 { 0xff5b15b6u };
    juce::Colour DRIVE_POINT_2 { 0xff9932ccu };
    juce::Colour DRIVE_POINT_3 { 0xffda70d6u };
    juce::Colour DRIVE_POINT_4 { 0xffc315ffu };
    juce::Colour DRIVE_POINT_5 { 0xff3a7ceau };
    juce::Colour VECTORSCOPE_POINT { 0xff5b15b6u };
    juce::Colour VECTORSCOPE_GRID { 0xff555555u };
    juce::Colour POLAR_ACCENT { 0xffc315ffu };
    juce::Colour POLAR_OUT_OF_PHASE { 0xffc315ffu };
    juce::Colour PILL_BUTTON_BORDER { 0xff999999u };
    juce::Colour PILL_BUTTON_TEXT_ON { 0xffc315ffu };
    juce::Colour PILL_POPUP_BG { 0xff000000u };
    juce::Colour PILL_POPUP_HIGHLIGHT { 0xff999999u };
    const juce::Colour ZERO_LINE { 0xff888888u };
    const juce::Colour ZERO_LINE_SECONDARY { 0xff555555u };
    const juce::Colour WAVEFORM_OVERLAY_BORDER { 0xff650074u };
} // namespace Graph

namespace Meter
{
    juce::Colour GRADIENT_PURPLE { 0xff6a0bf2u };
    juce::Colour GRADIENT_MID { 0xff5553a4u };
    juce::Colour GRADIENT_PINK { 0xffd00ff2u };
    juce::Colour TEXT_POSITIVE { 0xe6d9204cu };
    juce::Colour SECTION_BG { 0xff060010u };
    juce::Colour WINDOW_OVERLAY { 0xff000000u };
    juce::Colour SLIDER_THUMB { 0xffffff00u };
    juce::Colour SLIDER_TRACK { 0xff555555u };
    juce::Colour LOUDNESS_LABEL { 0xff808080u };
    juce::Colour TEXT_HIDDEN { 0x00000000u };
} // namespace Meter

namespace WindowMeter
{
    juce::Colour POLARITY_GRID { 0xff555555u };
    juce::Colour POLARITY_LABEL { 0xffd3d3d3u };
    juce::Colour POLARITY_INDICATOR { 0xff5b15b6u };
    juce::Colour BALANCE_GRID { 0xff555555u };
    juce::Colour BALANCE_INDICATOR { 0xff5b15b6u };
} // namespace WindowMeter

namespace WindowContainer
{
    const juce::Colour OVERLAY_BG { 0x40000000u };
    const juce::Colour CONTROL_LABEL { 0xffffffffu };
} // namespace WindowContainer

namespace Transport
{
    const juce::Colour ICON_SVG_SOURCE { 0xff000000u };
} // namespace Transport

namespace AudioPlayer
{
    juce::Colour FROSTED_TINT { 0x44000000u };
    juce::Colour NOW_PLAYING_TEXT_PRIMARY { 0xf2ffffffu };
    juce::Colour NOW_PLAYING_TEXT_SECONDARY { 0xa6ffffffu };
    juce::Colour NOW_PLAYING_THUMBNAIL_FILL { 0x20ffffffu };
    juce::Colour NOW_PLAYING_THUMBNAIL_BORDER { 0x60ffffffu };
    juce::Colour NOW_PLAYING_THUMBNAIL_ICON { 0x80ffffffu };
    juce::Colour TRACK_PROGRESS_BACKGROUND { 0x30ffffffu };
    juce::Colour TRACK_PROGRESS_FILL_1 { 0xd9c315ffu };
    juce::Colour TRACK_PROGRESS_FILL_2 { 0xbfe519ffu };
} // namespace AudioPlayer

namespace AdaptTimeline
{
    juce::Colour TRACE_DRIVE { 0xffc315ffu };
    juce::Colour TRACE_VELOCITY { 0xff00bfffu };
    juce::Colour TRACE_GR { 0xffd00ff2u };
    juce::Colour TRACE_CREST { 0xffc916eau };
    juce::Colour TRACE_LUFS { 0xff6bcb77u };
    juce::Colour TRACE_CONTENT { 0xffff8844u };
    juce::Colour TRACE_ALERT { 0xffff6b6bu };
    juce::Colour TRACE_SHADOW { 0xff00e5ffu };
    juce::Colour TRACE_INPUT_LUFS { 0xff9611ffu };
    juce::Colour TRACE_OUTPUT_LUFS { 0xffda70d6u };
    juce::Colour TRACE_LANE_A_RMS { 0xff5518ffu };
    juce::Colour TRACE_LANE_A_MOM { 0xffff00f4u };
    juce::Colour TRACE_LANE_B_RMS { 0xff511ce3u };
    juce::Colour TRACE_LANE_B_MOM { 0xffc917e9u };
    juce::Colour TRACE_LANE_C_RMS { 0xff00ffffu };
    juce::Colour TRACE_LANE_C_MOM { 0xffffa500u };
    juce::Colour TRACE_ACCEL_POSITIVE { 0xff00ffffu };
    juce::Colour TRACE_ACCEL_NEGATIVE { 0xffffa500u };
    juce::Colour PHASE_RAMP_BG { 0x15448affu };
    juce::Colour PHASE_HOLD_BG { 0x1544ff88u };
    juce::Colour PHASE_MONITOR_BG { 0x15ffcc44u };
    juce::Colour PHASE_BASELINE_BG { 0x15aa44ffu };
    juce::Colour EVENT_PHASE { 0xff448affu };
    juce::Colour EVENT_SILENCE { 0xff4b5563u };
    juce::Colour EVENT_GAP { 0xffffd740u };
    juce::Colour EVENT_NEW_CONTENT { 0xff69f0aeu };
    juce::Colour EVENT_LABEL_BG { 0xd9060010u };
    juce::Colour EVENT_LABEL_TEXT { 0xffffffffu };
    juce::Colour CEILING_LINE { 0xaaff8844u };
    juce::Colour PILL_TAB_BORDER { 0xff999999u };
    juce::Colour PAUSED_TEXT { 0x30ffffffu };
    juce::Colour TRACK_FILL { 0x66000000u };
    juce::Colour DIAG_TEXT { 0xabffffffu };
    juce::Colour TRACK_LINE { 0x38ffffffu };
    juce::Colour TRACK_LINE_SUBTLE { 0x1fffffffu };
    juce::Colour TRACK_FRAME { 0x73ffffffu };
    juce::Colour CONTROL_SLIDER_TRACK { 0x2effffffu };
    juce::Colour CONTROL_SLIDER_FILL { 0xb3c315ffu };
    juce::Colour CONTROL_SLIDER_NEGATIVE { 0xd95518ffu };
    juce::Colour CONTROL_SLIDER_CENTER_LINE { 0x66ffffffu };
    juce::Colour CONTROL_SLIDER_THUMB_OUTER { 0xffffffffu };
    juce::Colour CONTROL_SLIDER_THUMB_INNER { 0xffc315ffu };
    juce::Colour CONTROL_EDITOR_BG { 0xa6000000u };
    juce::Colour CONTROL_EDITOR_TEXT { 0xffffffffu };
    juce::Colour CONTROL_EDITOR_OUTLINE { 0xbfc315ffu };
    juce::Colour CONTENT_POS_BLUE { 0xff00bfffu };
    juce::Colour CONTENT_POS_GREEN { 0xff6bcb77u };
    juce::Colour CONTENT_POS_GRAY { 0xff4b5563u };
    juce::Colour CONTENT_POS_PURPLE { 0xffaa14f0u };
    juce::Colour CONTENT_POS_RED { 0xffff6b6bu };
    juce::Colour CONTENT_POS_ORANGE { 0xffff8844u };
} // namespace AdaptTimeline

namespace Atmospheric
{
    juce::Colour BASE { 0xff0a0a0au };
    juce::Colour RADIAL_LARGE { 0xff650074u };
    juce::Colour RADIAL_MEDIUM_1 { 0xff3d0246u };
    juce::Colour RADIAL_MEDIUM_2 { 0xff5d0366u };
    juce::Colour RADIAL_SMALL { 0xff8b00ffu };
    juce::Colour RADIAL_ROAM { 0xff4a0e5cu };
    juce::Colour RADIAL_UPPER_1 { 0xff7b2cbfu };
    juce::Colour RADIAL_UPPER_2 { 0xff9d4eddu };
    juce::Colour DODGE_PRIMARY { 0xfff702f6u };
    juce::Colour DODGE_SECONDARY { 0xffc315ffu };
    juce::Colour OVERLAY_GRAD_1 { 0xff9611ffu };
    juce::Colour OVERLAY_GRAD_2 { 0xffc315ffu };
    juce::Colour WAVY_SET_0 { 0xff9611ffu };
    juce::Colour WAVY_SET_1 { 0xffc315ffu };
    juce::Colour WAVY_SET_2 { 0xff6b1ae5u };
    const juce::Colour DARK_OVERLAY { 0x40000000u };
} // namespace Atmospheric

namespace AtmosphericB
{
    const juce::Colour BASE { 0xff000000u };
    const juce::Colour RADIAL_LARGE { 0xff111827u };
    const juce::Colour RADIAL_MEDIUM_1 { 0xff020617u };
    const juce::Colour RADIAL_MEDIUM_2 { 0xff1f2937u };
    const juce::Colour RADIAL_SMALL { 0xff4c1d95u };
    const juce::Colour RADIAL_ROAM { 0xff1e293bu };
    const juce::Colour RADIAL_UPPER_1 { 0xff374151u };
    const juce::Colour RADIAL_UPPER_2 { 0xff4b5563u };
    const juce::Colour DODGE_PRIMARY { 0xff4b5563u };
    const juce::Colour DODGE_SECONDARY { 0xff6b7280u };
    const juce::Colour OVERLAY_GRAD_1 { 0xff020617u };
    const juce::Colour OVERLAY_GRAD_2 { 0xff1f2937u };
    const juce::Colour WAVY_SET_0 { 0xff4b5563u };
    const juce::Colour WAVY_SET_1 { 0xff6b7280u };
    const juce::Colour WAVY_SET_2 { 0xff9ca3afu };
    const juce::Colour DARK_OVERLAY { 0x40000000u };
} // namespace AtmosphericB

namespace PLDialog
{
    const juce::Colour TOOLTIP_BG { 0xd0000000u };
} // namespace PLDialog

namespace PLDataViz
{
    juce::Colour BUTTON_TEXT_ON { 0xffc315ffu };
    juce::Colour ICON_GRAD_END { 0xffc917e9u };
    juce::Colour TABLE_BG { 0x0dffffffu };
    juce::Colour TABLE_SEPARATOR { 0x33ffffffu };
    const juce::Colour POPUP_HIGHLIGHT_BG { 0xffa6dbffu };
    const juce::Colour SLIDER_TRACK_GRAY { 0xff666666u };
    const juce::Colour SLIDER_THUMB_FILL { 0xfff5f5f5u };
    const juce::Colour SLIDER_THUMB_OUTLINE { 0xffa6a6a6u };
} // namespace PLDataViz

namespace EssentialsNotice
{
    juce::Colour SCRIM { 0x73000000u };
    juce::Colour ACCENT { 0xffc315ffu };
} // namespace EssentialsNotice

namespace SyncUI
{
    juce::Colour PANEL_BG { 0xff0d0815u };
    juce::Colour DARK_PURPLE { 0xff1a0d2eu };
    juce::Colour PROGRESS_FILL { 0xd9c315ffu };
    juce::Colour ROW_ODD { 0x08ffffffu };
    juce::Colour ROW_CATEGORY_HEADER { 0xff150a24u };
    juce::Colour SERVER_ACCENT { 0xffc315ffu };
    juce::Colour PRODUCT_HEADER_TEXT { 0xd9c315ffu };
} // namespace SyncUI

namespace MacroUI
{
    juce::Colour MENU_BG { 0xff060010u };
    juce::Colour MENU_BG_ALT { 0xff0a0015u };
    juce::Colour TITLE_EDITOR_BG { 0xcc241031u };
    juce::Colour TITLE_EDITOR_OUTLINE { 0x4dffffffu };
    juce::Colour COMBO_BG { 0xff1a0a2eu };
    juce::Colour COMBO_OUTLINE { 0xff511ce3u };
} // namespace MacroUI

namespace MacroVisualization
{
    juce::Colour PANEL_BORDER { 0xff2a2a44u };
    juce::Colour GLOW_PRIMARY { 0xffaa14f0u };
    juce::Colour GLOW_SECONDARY { 0xff5518ffu };
} // namespace MacroVisualization

namespace MobileUI
{
    juce::Colour POPUP_BG { 0x80060010u };
    juce::Colour POPUP_BG_SOLID { 0xff060010u };
    juce::Colour POPUP_ITEM_BG { 0x8c060010u };
    juce::Colour POPUP_ITEM_BG_95 { 0xf20c0213u };
    juce::Colour OVERLAY_DIM { 0x40000000u };
    juce::Colour OVERLAY_BACKDROP { 0xdd000000u };
    juce::Colour TEXT_LIGHT_GRAY { 0xffedecedu };
    juce::Colour TEXT_WHITE_70 { 0xb2ffffffu };
    juce::Colour TEXT_WHITE_60 { 0x99ffffffu };
    juce::Colour TEXT_WHITE_50 { 0x80ffffffu };
    juce::Colour TEXT_WHITE_45 { 0x73ffffffu };
    juce::Colour TEXT_WHITE_40 { 0x66ffffffu };
    juce::Colour TEXT_WHITE_30 { 0x4cffffffu };
    juce::Colour TEXT_WHITE_15 { 0x26ffffffu };
    juce::Colour TEXT_WHITE_10 { 0x1affffffu };
    juce::Colour TEXT_WHITE_08 { 0x14ffffffu };
    juce::Colour SUBTLE_OVERLAY { 0x30ffffffu };
    juce::Colour SUB_CARD_FILL { 0x0affffffu };
    juce::Colour SUB_CARD_BORDER { 0x1affffffu };
    juce::Colour MATRIX_PANEL_BG { 0x2e000000u };
    juce::Colour STEPPER_BUTTON_PRESS_FILL { 0x20ffffffu };
    juce::Colour STEPPER_BUTTON_HOVER_FILL { 0x0fffffffu };
    juce::Colour STEPPER_BUTTON_BORDER { 0x2effffffu };
    juce::Colour STEPPER_BUTTON_BORDER_ACTIVE { 0x4dffffffu };
    juce::Colour STEPPER_BUTTON_SUNLIGHT_BORDER { 0x85ffffffu };
    juce::Colour STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE { 0xbdffffffu };
    juce::Colour DEVICE_CARD_SURFACE_WASH { 0x0effffffu };
    juce::Colour DEVICE_CARD_OVERLAY { 0x2e000000u };
    juce::Colour DEVICE_ACCENT_PINK_FAINT { 0x12c315ffu };
    juce::Colour PINK_GRAD_1 { 0xd9c315ffu };
    juce::Colour PINK_GRAD_2 { 0xbfe519ffu };
    juce::Colour GLOW_PURPLE_MAGENTA { 0xffaa14f0u };
    juce::Colour GLOW_LEFT_CHANNEL { 0xff5518ffu };
    const juce::Colour VOLUME_TRACK_GRAY { 0x4c999999u };
} // namespace MobileUI

namespace Mobile
{
    juce::Colour TRANSPORT_ICON { 0xffffffffu };
    juce::Colour TRANSPORT_ICON_DIM { 0x99ffffffu };
    juce::Colour TRANSPORT_BG_CIRCLE { 0x40ffffffu };
    juce::Colour TRANSPORT_BG_LIGHT { 0x30ffffffu };
    juce::Colour TRANSPORT_BG_FAINT { 0x21ffffffu };
    juce::Colour REPEAT_ACTIVE_BG { 0x99c315ffu };
    juce::Colour REPEAT_ACTIVE_FILL { 0xb2c315ffu };
    juce::Colour REPEAT_ACTIVE_FILL_BRIGHT { 0xccc315ffu };
} // namespace Mobile

namespace Onboarding
{
    juce::Colour TEXT_PRIMARY { 0xffffffffu };
    juce::Colour TEXT_PRIMARY_90 { 0xe6ffffffu };
    juce::Colour TEXT_PRIMARY_85 { 0xd9ffffffu };
    juce::Colour TEXT_PRIMARY_80 { 0xccffffffu };
    juce::Colour TEXT_PRIMARY_70 { 0xb2ffffffu };
    juce::Colour TEXT_PRIMARY_60 { 0x99ffffffu };
    juce::Colour TEXT_PRIMARY_50 { 0x80ffffffu };
    juce::Colour TEXT_PRIMARY_30 { 0x4cffffffu };
    juce::Colour ACCENT_1 { 0xd9c315ffu };
    juce::Colour ACCENT_2 { 0xbfe519ffu };
    juce::Colour WHITE_OVERLAY_05 { 0x0dffffffu };
    juce::Colour WHITE_OVERLAY_08 { 0x15ffffffu };
    juce::Colour WHITE_OVERLAY_12 { 0x20ffffffu };
    juce::Colour WHITE_OVERLAY_15 { 0x25ffffffu };
    juce::Colour WHITE_OVERLAY_19 { 0x30ffffffu };
    juce::Colour WHITE_OVERLAY_25 { 0x40ffffffu };
    juce::Colour WHITE_OVERLAY_37 { 0x60ffffffu };
    juce::Colour WHITE_OVERLAY_50 { 0x80ffffffu };
    juce::Colour SCROLLBAR_THUMB { 0x80c315ffu };
    juce::Colour CLOSE_X_COLOR { 0xb2ffffffu };
} // namespace Onboarding

namespace Onboarding::PLFlow
{
    juce::Colour PANEL_BG { 0xff000000u };
    juce::Colour BORDER_GRAD_1 { 0xff511ce3u };
    juce::Colour BORDER_GRAD_2 { 0xffaa14f0u };
    juce::Colour BORDER_GRAD_3 { 0xffc916eau };
    juce::Colour DISMISS_OUTLINE_HOVER { 0xffffffffu };
    juce::Colour DISMISS_OUTLINE_NORMAL { 0x55ffffffu };
    juce::Colour INPUT_BG { 0xff1a1a1au };
    juce::Colour INPUT_TEXT { 0xffffffffu };
    juce::Colour INPUT_OUTLINE { 0xff511ce3u };
    juce::Colour INPUT_OUTLINE_FOCUSED { 0xffaa14f0u };
    juce::Colour LOCKED_TEXT { 0xccffffffu };
    juce::Colour RESULT_HOVER_BG { 0x1affffffu };
    juce::Colour TABLE_ROW_ALT_1 { 0x0fffffffu };
    juce::Colour TABLE_ROW_ALT_2 { 0x05ffffffu };
    juce::Colour TABLE_ROW_SELECTED { 0x2effffffu };
    juce::Colour ALPHABET_BAR_TEXT { 0xd9ffffffu };
    juce::Colour ICON_CIRCLE_OUTLINE { 0x4cffffffu };
    juce::Colour AXIS_LABEL { 0xccffffffu };
    juce::Colour PLACEHOLDER_TEXT { 0xccd3d3d3u };
    juce::Colour FORM_PLACEHOLDER { 0xccffffffu };
    juce::Colour FORM_FIELD_BG { 0x20ffffffu };
    juce::Colour CIRCLE_BG { 0xff060010u };
    juce::Colour BUTTON_BG { 0x1affffffu };
    juce::Colour TRACK_BG { 0x25ffffffu };
    juce::Colour GRID_MARKER { 0x40ffffffu };
    juce::Colour LEGEND_TEXT { 0xaaffffffu };
    juce::Colour MARKER_WHITE { 0x66ffffffu };
} // namespace Onboarding::PLFlow

} // namespace TemplateConstantsV2
