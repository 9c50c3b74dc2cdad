#pragma once

// A data table, kept in its aligned form.
// clang-format off
// Machine-generated from the palette tables; the tests compare it with tests/data/theme.

#include <juce_graphics/juce_graphics.h>

/** The factory palette: the colours the theme starts from. Read-only for the whole run. */
namespace TemplateConstantsV2Default
{
namespace CorePalette
{
    extern const juce::Colour DARK_BG;
    extern const juce::Colour DARK_BG_RAISED;
    extern const juce::Colour DARK_PURPLE_BLACK;
    extern const juce::Colour DARK_NAVY;
    extern const juce::Colour ACCENT_PURPLE;
    extern const juce::Colour ACCENT_PINK;
    extern const juce::Colour ACCENT_PINK_LIGHT;
    extern const juce::Colour PURPLE_MAGENTA;
    extern const juce::Colour PURPLE_MEDIUM;
    extern const juce::Colour PURPLE_VARIANT;
    extern const juce::Colour ACCENT_PINK_WARM;
    extern const juce::Colour ACCENT_PINK_BRIGHT;
    extern const juce::Colour HOVER_PURPLE;
    extern const juce::Colour HOVER_PINK;
    extern const juce::Colour LEFT_CHANNEL;
    extern const juce::Colour RIGHT_CHANNEL;
    extern const juce::Colour WAVEFORM_PURPLE;
    extern const juce::Colour WAVEFORM_PINK;
    extern const juce::Colour NEAR_BLACK;
    extern const juce::Colour DARK_CONTROL;
    extern const juce::Colour DARK_ELEMENT;
    extern const juce::Colour DARK_CONTROL_ACTIVE;
    extern const juce::Colour MATERIAL_GREEN;
    extern const juce::Colour TRACK_GRAY;
    extern const juce::Colour ACTIVE_ORANGE;
    extern const juce::Colour WARNING_RED;
    extern const juce::Colour SUCCESS_GREEN;
    extern const juce::Colour CLIPPING_RED;
    extern const juce::Colour DARK_PURPLE_PILL;
    extern const juce::Colour GRADIENT_PINK_START;
    extern const juce::Colour GRADIENT_PINK_END;
} // namespace CorePalette

namespace MasterTint
{
    extern const juce::Colour BACKGROUND_COLOR_1;
    extern const juce::Colour BACKGROUND_COLOR_2;
    extern const juce::Colour BORDER_ACCENT_1;
    extern const juce::Colour BORDER_ACCENT_2;
} // namespace MasterTint

namespace Text
{
    extern const juce::Colour PRIMARY;
    extern const juce::Colour SECONDARY;
    extern const juce::Colour HINT;
    extern const juce::Colour LABEL;
} // namespace Text

namespace Status
{
    extern const juce::Colour WARNING;
    extern const juce::Colour DANGER;
    extern const juce::Colour SUCCESS;
    extern const juce::Colour WARNING_ORANGE;
    extern const juce::Colour NOTICE_YELLOW;
} // namespace Status

namespace AdaptTimeline
{
    extern const juce::Colour TRACE_VELOCITY;
    extern const juce::Colour TRACE_LUFS;
    extern const juce::Colour TRACE_CONTENT;
    extern const juce::Colour TRACE_ALERT;
    extern const juce::Colour TRACE_SHADOW;
    extern const juce::Colour TRACE_INPUT_LUFS;
    extern const juce::Colour TRACE_OUTPUT_LUFS;
    extern const juce::Colour TRACE_LANE_C_RMS;
    extern const juce::Colour TRACE_LANE_C_MOM;
    extern const juce::Colour TRACE_ACCEL_POSITIVE;
    extern const juce::Colour TRACE_ACCEL_NEGATIVE;
    extern const juce::Colour PHASE_RAMP_BG;
    extern const juce::Colour PHASE_HOLD_BG;
    extern const juce::Colour PHASE_MONITOR_BG;
    extern const juce::Colour PHASE_BASELINE_BG;
    extern const juce::Colour EVENT_PHASE;
    extern const juce::Colour EVENT_SILENCE;
    extern const juce::Colour EVENT_GAP;
    extern const juce::Colour EVENT_NEW_CONTENT;
    extern const juce::Colour EVENT_LABEL_BG;
    extern const juce::Colour CEILING_LINE;
    extern const juce::Colour PAUSED_TEXT;
    extern const juce::Colour TRACK_FILL;
    extern const juce::Colour CONTROL_SLIDER_TRACK;
    extern const juce::Colour CONTROL_SLIDER_FILL;
    extern const juce::Colour CONTROL_SLIDER_NEGATIVE;
    extern const juce::Colour CONTROL_SLIDER_CENTER_LINE;
    extern const juce::Colour CONTROL_EDITOR_BG;
    extern const juce::Colour CONTROL_EDITOR_OUTLINE;
} // namespace AdaptTimeline

} // namespace TemplateConstantsV2Default
