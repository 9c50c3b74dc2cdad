#include "theme/TemplateConstantsV2Default.h"

// A data table, kept in its aligned form.
// clang-format off
// Machine-generated from the palette tables; the tests compare it with tests/data/theme.

// Literal values only: the set depends on nothing, so any file may read it during start-up.
namespace TemplateConstantsV2Default
{
namespace CorePalette
{
    const juce::Colour DARK_BG { 0xff0a0a0au };
    const juce::Colour DARK_BG_RAISED { 0xff1a1a1au };
    const juce::Colour DARK_PURPLE_BLACK { 0xff0c0213u };
    const juce::Colour DARK_NAVY { 0xff1a1a2eu };
    const juce::Colour ACCENT_PURPLE { 0xff511ce3u };
    const juce::Colour ACCENT_PINK { 0xffc315ffu };
    const juce::Colour ACCENT_PINK_LIGHT { 0xffc916eau };
    const juce::Colour PURPLE_MAGENTA { 0xffaa14f0u };
    const juce::Colour PURPLE_MEDIUM { 0xffa310bdu };
    const juce::Colour PURPLE_VARIANT { 0xff5c1ce3u };
    const juce::Colour ACCENT_PINK_WARM { 0xffc917e9u };
    const juce::Colour ACCENT_PINK_BRIGHT { 0xffe519ffu };
    const juce::Colour HOVER_PURPLE { 0xff7030e8u };
    const juce::Colour HOVER_PINK { 0xffd835ffu };
    const juce::Colour LEFT_CHANNEL { 0xff5518ffu };
    const juce::Colour RIGHT_CHANNEL { 0xffff00f4u };
    const juce::Colour WAVEFORM_PURPLE { 0xff6a0bf2u };
    const juce::Colour WAVEFORM_PINK { 0xffd00ff2u };
    const juce::Colour NEAR_BLACK { 0xff060010u };
    const juce::Colour DARK_CONTROL { 0xff222222u };
    const juce::Colour DARK_ELEMENT { 0xff2a2a2au };
    const juce::Colour DARK_CONTROL_ACTIVE { 0xff333333u };
    const juce::Colour MATERIAL_GREEN { 0xff4caf50u };
    const juce::Colour TRACK_GRAY { 0xff999999u };
    const juce::Colour ACTIVE_ORANGE { 0xffffa500u };
    const juce::Colour WARNING_RED { 0xffff0000u };
    const juce::Colour SUCCESS_GREEN { 0xff008000u };
    const juce::Colour CLIPPING_RED { 0xffd9204cu };
    const juce::Colour DARK_PURPLE_PILL { 0xff241031u };
    const juce::Colour GRADIENT_PINK_START { 0xd9c315ffu };
    const juce::Colour GRADIENT_PINK_END { 0xbfe519ffu };
} // namespace CorePalette

namespace MasterTint
{
    const juce::Colour BACKGROUND_COLOR_1 { 0xff4e198eu };
    const juce::Colour BACKGROUND_COLOR_2 { 0xff3f1e4fu };
    const juce::Colour BORDER_ACCENT_1 { 0xff7f39d0u };
    const juce::Colour BORDER_ACCENT_2 { 0xff6b1ae5u };
} // namespace MasterTint

namespace Text
{
    const juce::Colour PRIMARY { 0xffffffffu };
    const juce::Colour SECONDARY { 0xffd3d3d3u };
    const juce::Colour HINT { 0x99ffffffu };
    const juce::Colour LABEL { 0xffe0e0e0u };
} // namespace Text

namespace Status
{
    const juce::Colour WARNING { 0xffffa500u };
    const juce::Colour DANGER { 0xffff0000u };
    const juce::Colour SUCCESS { 0xff008000u };
    const juce::Colour WARNING_ORANGE { 0xffff9800u };
    const juce::Colour NOTICE_YELLOW { 0xffffb84du };
} // namespace Status

namespace AdaptTimeline
{
    const juce::Colour TRACE_VELOCITY { 0xff00bfffu };
    const juce::Colour TRACE_LUFS { 0xff6bcb77u };
    const juce::Colour TRACE_CONTENT { 0xffff8844u };
    const juce::Colour TRACE_ALERT { 0xffff6b6bu };
    const juce::Colour TRACE_SHADOW { 0xff00e5ffu };
    const juce::Colour TRACE_INPUT_LUFS { 0xff9611ffu };
    const juce::Colour TRACE_OUTPUT_LUFS { 0xffda70d6u };
    const juce::Colour TRACE_LANE_C_RMS { 0xff00ffffu };
    const juce::Colour TRACE_LANE_C_MOM { 0xffffa500u };
    const juce::Colour TRACE_ACCEL_POSITIVE { 0xff00ffffu };
    const juce::Colour TRACE_ACCEL_NEGATIVE { 0xffffa500u };
    const juce::Colour PHASE_RAMP_BG { 0x15448affu };
    const juce::Colour PHASE_HOLD_BG { 0x1544ff88u };
    const juce::Colour PHASE_MONITOR_BG { 0x15ffcc44u };
    const juce::Colour PHASE_BASELINE_BG { 0x15aa44ffu };
    const juce::Colour EVENT_PHASE { 0xff448affu };
    const juce::Colour EVENT_SILENCE { 0xff4b5563u };
    const juce::Colour EVENT_GAP { 0xffffd740u };
    const juce::Colour EVENT_NEW_CONTENT { 0xff69f0aeu };
    const juce::Colour EVENT_LABEL_BG { 0xd9060010u };
    const juce::Colour CEILING_LINE { 0xaaff8844u };
    const juce::Colour PAUSED_TEXT { 0x30ffffffu };
    const juce::Colour TRACK_FILL { 0x66000000u };
    const juce::Colour CONTROL_SLIDER_TRACK { 0x2effffffu };
    const juce::Colour CONTROL_SLIDER_FILL { 0xb2c315ffu };
    const juce::Colour CONTROL_SLIDER_NEGATIVE { 0xd95518ffu };
    const juce::Colour CONTROL_SLIDER_CENTER_LINE { 0x66ffffffu };
    const juce::Colour CONTROL_EDITOR_BG { 0xa6000000u };
    const juce::Colour CONTROL_EDITOR_OUTLINE { 0xbfc315ffu };
} // namespace AdaptTimeline

} // namespace TemplateConstantsV2Default
