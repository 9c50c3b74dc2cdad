#pragma once

// A data table, kept in its aligned form.
// clang-format off
// Machine-generated from the palette tables; the tests compare it with tests/data/theme.

#include <juce_graphics/juce_graphics.h>

/** The palette of the user interface, one namespace per role. Live members are written by the
    theme manager only (message thread); const members never change. */
namespace TemplateConstantsV2
{
namespace CorePalette
{
    extern juce::Colour DARK_BG;
    extern juce::Colour DARK_BG_RAISED;
    extern juce::Colour DARK_PURPLE_BLACK;
    extern juce::Colour DARK_NAVY;
    extern juce::Colour ACCENT_PURPLE;
    extern juce::Colour ACCENT_PINK;
    extern juce::Colour ACCENT_PINK_LIGHT;
    extern juce::Colour PURPLE_MAGENTA;
    extern juce::Colour PURPLE_MEDIUM;
    extern juce::Colour PURPLE_VARIANT;
    extern juce::Colour ACCENT_PINK_WARM;
    extern juce::Colour NEAR_BLACK;
    extern juce::Colour DARK_CONTROL;
    extern juce::Colour DARK_ELEMENT;
    extern juce::Colour DARK_CONTROL_ACTIVE;
    extern juce::Colour ACCENT_PINK_BRIGHT;
    extern juce::Colour HOVER_PURPLE;
    extern juce::Colour HOVER_PINK;
    extern juce::Colour LEFT_CHANNEL;
    extern juce::Colour RIGHT_CHANNEL;
    extern juce::Colour WAVEFORM_PURPLE;
    extern juce::Colour WAVEFORM_PINK;
    extern juce::Colour MATERIAL_GREEN;
    extern juce::Colour TRACK_GRAY;
    extern juce::Colour SUCCESS_GREEN;
    extern juce::Colour CLIPPING_RED;
    extern juce::Colour DARK_PURPLE_PILL;
    extern juce::Colour GRADIENT_PINK_START;
    extern juce::Colour GRADIENT_PINK_END;
} // namespace CorePalette

namespace WhiteAlpha
{
    extern const juce::Colour A02;
    extern const juce::Colour A04;
    extern const juce::Colour A05;
    extern const juce::Colour A06;
    extern const juce::Colour A08;
    extern const juce::Colour A10;
    extern const juce::Colour A12;
    extern const juce::Colour A15;
    extern const juce::Colour A19;
    extern const juce::Colour A25;
    extern const juce::Colour A30;
    extern const juce::Colour A33;
    extern const juce::Colour A37;
    extern const juce::Colour A40;
    extern const juce::Colour A50;
    extern const juce::Colour A67;
    extern const juce::Colour A80;
    extern const juce::Colour A85;
} // namespace WhiteAlpha

namespace BlackAlpha
{
    extern const juce::Colour A18;
    extern const juce::Colour A20;
    extern const juce::Colour A25;
    extern const juce::Colour A33;
    extern const juce::Colour A40;
    extern const juce::Colour A81;
    extern const juce::Colour A85;
} // namespace BlackAlpha

namespace MasterTint
{
    extern juce::Colour BACKGROUND_COLOR_1;
    extern juce::Colour BACKGROUND_COLOR_2;
    extern juce::Colour BORDER_ACCENT_1;
    extern juce::Colour BORDER_ACCENT_2;
    extern const juce::Colour BORDER_NEUTRAL_1;
    extern const juce::Colour BORDER_NEUTRAL_2;
} // namespace MasterTint

namespace Text
{
    extern juce::Colour PRIMARY;
    extern juce::Colour SECONDARY;
    extern juce::Colour HINT;
    extern juce::Colour LABEL;
    extern const juce::Colour PLACEHOLDER;
    extern const juce::Colour HEADER_GRAY;
    extern const juce::Colour DISABLED;
    extern const juce::Colour SEPARATOR_DARK;
    extern const juce::Colour SEPARATOR_LIGHT;
    extern const juce::Colour COMBOBOX_BACKGROUND;
} // namespace Text

namespace Status
{
    extern juce::Colour ACTIVE;
    extern juce::Colour INFO;
    extern juce::Colour ATTENTION;
    extern juce::Colour WARNING;
    extern juce::Colour DANGER;
    extern juce::Colour SUCCESS;
    extern juce::Colour AUTH_OK;
    extern const juce::Colour LINK_BLUE;
    extern const juce::Colour DIAGNOSTIC;
} // namespace Status

namespace RoundedPanel
{
    extern bool MOBILE_BACKING_ENABLED;
    extern juce::Colour DEFAULT_BACKGROUND;
    extern juce::Colour BG_GRADIENT_1;
    extern juce::Colour BG_GRADIENT_2;
    extern juce::Colour BORDER_GRADIENT_1;
    extern juce::Colour BORDER_GRADIENT_2;
    extern juce::Colour BORDER_GRADIENT_3;
    extern juce::Colour BORDER_GRADIENT_4;
    extern juce::Colour BACK_PANEL;
    extern juce::Colour BACK_PANEL_RADIAL_1;
    extern juce::Colour BACK_PANEL_RADIAL_2;
    extern juce::Colour FILL_1;
    extern juce::Colour FILL_2;
    extern juce::Colour HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1;
    extern juce::Colour HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2;
    extern juce::Colour NESTED_CARD_FILL_1;
    extern juce::Colour NESTED_CARD_FILL_2;
    extern juce::Colour INSET_SECTION_FILL_1;
    extern juce::Colour INSET_SECTION_FILL_2;
    extern juce::Colour MOBILE_BACKING_BASE_FILL_1;
    extern juce::Colour MOBILE_BACKING_BASE_FILL_2;
    extern juce::Colour MOBILE_BACKING_BASE_BORDER;
    extern juce::Colour MOBILE_BACKING_STACKED_FILL_1;
    extern juce::Colour MOBILE_BACKING_STACKED_FILL_2;
    extern juce::Colour MOBILE_BACKING_STACKED_BORDER;
    extern juce::Colour MOBILE_BACKING_FILL;
    extern juce::Colour MOBILE_BACKING_GLOW_1;
    extern juce::Colour MOBILE_BACKING_GLOW_2;
    extern juce::Colour MOBILE_BACKING_BORDER;
    extern const juce::Colour DEFAULT_BORDER;
} // namespace RoundedPanel

namespace FrostedGlass
{
    extern const juce::Colour BORDER_COLOR;
    extern const juce::Colour TINT_DEFAULT;
    extern const juce::Colour FALLBACK_BG;
} // namespace FrostedGlass

namespace Button
{
    extern juce::Colour DARK_FILL;
    extern juce::Colour PINK_GRADIENT_1;
    extern juce::Colour PINK_GRADIENT_2;
    extern juce::Colour HOVER_FILL_1;
    extern juce::Colour HOVER_FILL_2;
    extern juce::Colour NESTED_HOVER_FILL_1;
    extern juce::Colour NESTED_HOVER_FILL_2;
    extern juce::Colour BORDER_NORMAL_1;
    extern juce::Colour BORDER_NORMAL_2;
    extern juce::Colour BORDER_ACTIVE_1;
    extern juce::Colour BORDER_ACTIVE_2;
    extern juce::Colour BORDER_HOVER_1;
    extern juce::Colour BORDER_HOVER_2;
    extern juce::Colour TEXT_NORMAL;
    extern juce::Colour TEXT_PINK;
    extern juce::Colour ICON_COLOR;
    extern juce::Colour CIRCULAR_ACTIVE_1;
    extern juce::Colour CIRCULAR_ACTIVE_2;
    extern juce::Colour CIRCULAR_HOVER_1;
    extern juce::Colour CIRCULAR_HOVER_2;
    extern juce::Colour DARK_FILL_DIM;
    extern juce::Colour GLASS_OFF_TEXT;
    extern juce::Colour GLASS_HOVER_TEXT;
    extern juce::Colour GLASS_ACTIVE_FILL_1;
    extern juce::Colour GLASS_ACTIVE_FILL_2;
    extern juce::Colour GLASS_ACTIVE_TEXT;
    extern const juce::Colour PRESSED_OVERLAY;
    extern const juce::Colour HOVER_OVERLAY;
    extern const juce::Colour TRANSPARENT_BG;
    extern const juce::Colour GLASS_OFF_FILL;
    extern const juce::Colour GLASS_HOVER_FILL;
} // namespace Button

namespace Slider
{
    extern juce::Colour TRACK_BACKGROUND;
    extern juce::Colour BIPOLAR_CENTER_LINE;
    extern juce::Colour BIPOLAR_NEGATIVE_FILL_1;
    extern juce::Colour BIPOLAR_NEGATIVE_FILL_2;
    extern juce::Colour VALUE_TEXT;
    extern juce::Colour VALUE_BACKGROUND;
    extern juce::Colour LABEL_COLOR;
    extern juce::Colour BACKGROUND_COLOR;
    extern juce::Colour EDITOR_TEXT;
    extern juce::Colour EDITOR_BACKGROUND;
    extern juce::Colour EDITOR_OUTLINE;
    extern juce::Colour MINI_TRACK_BG;
    extern juce::Colour MINI_FILL;
    extern juce::Colour MINI_THUMB_INNER;
} // namespace Slider

namespace RotaryKnob
{
    extern juce::Colour ARC_FILL;
    extern juce::Colour ARC_FILL_NEGATIVE;
    extern juce::Colour TICK_MARKER;
    extern juce::Colour VALUE_TEXT;
    extern juce::Colour LABEL_TEXT;
    extern const juce::Colour ARC_TRACK;
    extern const juce::Colour VALUE_BACKGROUND;
    extern const juce::Colour VALUE_OUTLINE;
    extern const juce::Colour LABEL_BACKGROUND;
} // namespace RotaryKnob

namespace Dropdown
{
    extern juce::Colour POPUP_BG;
    extern juce::Colour ITEM_BG;
    extern juce::Colour ITEM_HIGHLIGHT;
    extern juce::Colour SEPARATOR_DARK;
    extern juce::Colour SEPARATOR_LIGHT;
    extern juce::Colour TEXT;
    extern juce::Colour TEXT_DISABLED_ALPHA;
    extern juce::Colour ARROW;
    extern juce::Colour COMBO_BG;
    extern juce::Colour COMBO_OUTLINE;
    extern juce::Colour COMBO_BUTTON;
    extern juce::Colour POPUP_MENU_BG;
    extern juce::Colour TRANSPARENT_FILL;
    extern juce::Colour TRANSPARENT_OUTLINE;
    extern juce::Colour LABEL_COLOR;
} // namespace Dropdown

namespace DialogOverlay
{
    extern juce::Colour BACKGROUND;
    extern juce::Colour BORDER_1;
    extern juce::Colour BORDER_2;
    extern juce::Colour BORDER_3;
    extern juce::Colour RADIAL_CENTER;
    extern juce::Colour RADIAL_EDGE;
    extern juce::Colour PILL_FILL;
    extern juce::Colour PILL_BORDER_1;
    extern juce::Colour PILL_BORDER_2;
    extern juce::Colour FIELD_BG;
    extern juce::Colour FIELD_OUTLINE;
    extern juce::Colour FIELD_FOCUSED;
    extern juce::Colour PILL_FIELD_BG;
    extern juce::Colour POPUP_BG;
    extern juce::Colour COMBO_FILL;
    extern const juce::Colour POPUP_HEADER_TEXT;
    extern const juce::Colour POPUP_SEPARATOR;
    extern const juce::Colour COMBO_HOVER_BORDER_1;
    extern const juce::Colour COMBO_HOVER_BORDER_2;
    extern const juce::Colour SEARCH_PLACEHOLDER;
    extern const juce::Colour COMBO_ARROW;
    extern const juce::Colour COMBO_BORDER_1;
    extern const juce::Colour COMBO_BORDER_2;
} // namespace DialogOverlay

namespace StylizedTable
{
    extern juce::Colour DEFAULT_BG;
    extern juce::Colour LIGHT_ACCENT;
    extern juce::Colour DARK_ACCENT;
    extern juce::Colour BORDER_START;
    extern juce::Colour BORDER_END;
    extern juce::Colour TEXT;
    extern juce::Colour SCROLLBAR_THUMB;
} // namespace StylizedTable

namespace ColorPanel
{
    extern juce::Colour SCROLLBAR_THUMB;
    extern juce::Colour SCROLLBAR_TRACK;
    extern juce::Colour SCROLLBAR_BG;
} // namespace ColorPanel

namespace Auth
{
    extern juce::Colour PILL_EDITOR_OUTLINE;
    extern const juce::Colour DIVIDER;
    extern const juce::Colour CLOSE_BTN_BG;
    extern const juce::Colour CLOSE_BTN_BG_HOVER;
} // namespace Auth

namespace Browser
{
    extern juce::Colour SEARCH_BG;
    extern juce::Colour SEARCH_OUTLINE;
    extern juce::Colour SEARCH_FOCUSED_OUTLINE;
    extern juce::Colour ROW_CATEGORY_BG;
    extern juce::Colour ROW_CATEGORY_BORDER;
    extern juce::Colour ROW_SELECTED;
    extern juce::Colour ROW_EVEN;
    extern juce::Colour ROW_ODD;
    extern juce::Colour ROW_SELECTED_ALT;
    extern juce::Colour ROW_EVEN_ALT;
    extern juce::Colour ROW_ODD_ALT;
    extern juce::Colour TEXT_PRODUCT;
    extern juce::Colour TEXT_CATEGORY;
    extern juce::Colour TEXT_PRESET;
    extern juce::Colour TEXT_SOURCE_FACTORY;
    extern juce::Colour TEXT_SOURCE_USER;
    extern const juce::Colour POPUP_BG;
    extern const juce::Colour POPUP_HIGHLIGHT;
    extern const juce::Colour POPUP_BORDER_END;
    extern const juce::Colour POPUP_BORDER_START;
    extern const juce::Colour SEPARATOR_DARK;
    extern const juce::Colour SEPARATOR_LIGHT;
} // namespace Browser

namespace BrowserOverlay
{
    extern juce::Colour OVERLAY_BACKGROUND;
    extern juce::Colour PANEL_FILL;
    extern juce::Colour TABLE_PANEL_BACKGROUND;
    extern juce::Colour TABLE_PANEL_BORDER;
    extern juce::Colour ROW_SELECTED;
    extern juce::Colour ROW_EVEN;
    extern juce::Colour ROW_ODD;
    extern juce::Colour ROW_SELECTED_ALT;
    extern juce::Colour ROW_EVEN_ALT;
    extern juce::Colour ROW_ODD_ALT;
} // namespace BrowserOverlay

namespace GraphPalette
{
    extern juce::Colour DEEP_PURPLE;
    extern juce::Colour DARK_ORCHID;
    extern juce::Colour ORCHID;
    extern juce::Colour HOT_PINK;
    extern juce::Colour BRIGHT_PURPLE;
    extern juce::Colour MUTED_PURPLE;
    extern juce::Colour DARK_MAGENTA;
    extern juce::Colour ENDPOINT_BLUE;
    extern juce::Colour PLOT_DARK;
    extern juce::Colour BORDER_GRAY;
    extern const juce::Colour GRID_GRAY;
    extern const juce::Colour REF_DARK;
} // namespace GraphPalette

namespace Graph
{
    extern juce::Colour PLOT_BACKGROUND;
    extern juce::Colour GRID_LINE;
    extern juce::Colour AXIS_LABEL;
    extern juce::Colour HOVER_HIGHLIGHT;
    extern juce::Colour HOVER_BORDER;
    extern juce::Colour LEFT_CHANNEL;
    extern juce::Colour RIGHT_CHANNEL;
    extern juce::Colour INPUT_WAVEFORM;
    extern juce::Colour INPUT_WAVEFORM_GRADIENT;
    extern juce::Colour OUTPUT_WAVEFORM;
    extern juce::Colour OUTPUT_WAVEFORM_LINE;
    extern juce::Colour GR_COLOR;
    extern juce::Colour GR_LINE;
    extern juce::Colour WAVEFORM_OVERLAY_BG;
    extern juce::Colour ATMOSPHERIC_BASE;
    extern juce::Colour FFT_STEREO;
    extern juce::Colour FFT_LEFT;
    extern juce::Colour FFT_RIGHT;
    extern juce::Colour FFT_MID;
    extern juce::Colour FFT_SIDES;
    extern juce::Colour CURVE_COLOR;
    extern juce::Colour DRIVE_POINT_0;
    extern juce::Colour DRIVE_POINT_1;
    extern juce::Colour DRIVE_POINT_2;
    extern juce::Colour DRIVE_POINT_3;
    extern juce::Colour DRIVE_POINT_4;
    extern juce::Colour DRIVE_POINT_5;
    extern juce::Colour VECTORSCOPE_POINT;
    extern juce::Colour VECTORSCOPE_GRID;
    extern juce::Colour POLAR_ACCENT;
    extern juce::Colour POLAR_OUT_OF_PHASE;
    extern juce::Colour PILL_BUTTON_BORDER;
    extern juce::Colour PILL_BUTTON_TEXT_ON;
    extern juce::Colour PILL_POPUP_BG;
    extern juce::Colour PILL_POPUP_HIGHLIGHT;
    extern const juce::Colour ZERO_LINE;
    extern const juce::Colour ZERO_LINE_SECONDARY;
    extern const juce::Colour WAVEFORM_OVERLAY_BORDER;
} // namespace Graph

namespace Meter
{
    extern juce::Colour GRADIENT_PURPLE;
    extern juce::Colour GRADIENT_MID;
    extern juce::Colour GRADIENT_PINK;
    extern juce::Colour TEXT_POSITIVE;
    extern juce::Colour SECTION_BG;
    extern juce::Colour WINDOW_OVERLAY;
    extern juce::Colour SLIDER_THUMB;
    extern juce::Colour SLIDER_TRACK;
    extern juce::Colour LOUDNESS_LABEL;
    extern juce::Colour TEXT_HIDDEN;
} // namespace Meter

namespace WindowMeter
{
    extern juce::Colour POLARITY_GRID;
    extern juce::Colour POLARITY_LABEL;
    extern juce::Colour POLARITY_INDICATOR;
    extern juce::Colour BALANCE_GRID;
    extern juce::Colour BALANCE_INDICATOR;
} // namespace WindowMeter

namespace WindowContainer
{
    extern const juce::Colour OVERLAY_BG;
    extern const juce::Colour CONTROL_LABEL;
} // namespace WindowContainer

namespace Transport
{
    extern const juce::Colour ICON_SVG_SOURCE;
} // namespace Transport

namespace AudioPlayer
{
    extern juce::Colour FROSTED_TINT;
    extern juce::Colour NOW_PLAYING_TEXT_PRIMARY;
    extern juce::Colour NOW_PLAYING_TEXT_SECONDARY;
    extern juce::Colour NOW_PLAYING_THUMBNAIL_FILL;
    extern juce::Colour NOW_PLAYING_THUMBNAIL_BORDER;
    extern juce::Colour NOW_PLAYING_THUMBNAIL_ICON;
    extern juce::Colour TRACK_PROGRESS_BACKGROUND;
    extern juce::Colour TRACK_PROGRESS_FILL_1;
    extern juce::Colour TRACK_PROGRESS_FILL_2;
} // namespace AudioPlayer

namespace AdaptTimeline
{
    extern juce::Colour TRACE_DRIVE;
    extern juce::Colour TRACE_VELOCITY;
    extern juce::Colour TRACE_GR;
    extern juce::Colour TRACE_CREST;
    extern juce::Colour TRACE_LUFS;
    extern juce::Colour TRACE_CONTENT;
    extern juce::Colour TRACE_ALERT;
    extern juce::Colour TRACE_SHADOW;
    extern juce::Colour TRACE_INPUT_LUFS;
    extern juce::Colour TRACE_OUTPUT_LUFS;
    extern juce::Colour TRACE_LANE_A_RMS;
    extern juce::Colour TRACE_LANE_A_MOM;
    extern juce::Colour TRACE_LANE_B_RMS;
    extern juce::Colour TRACE_LANE_B_MOM;
    extern juce::Colour TRACE_LANE_C_RMS;
    extern juce::Colour TRACE_LANE_C_MOM;
    extern juce::Colour TRACE_ACCEL_POSITIVE;
    extern juce::Colour TRACE_ACCEL_NEGATIVE;
    extern juce::Colour PHASE_RAMP_BG;
    extern juce::Colour PHASE_HOLD_BG;
    extern juce::Colour PHASE_MONITOR_BG;
    extern juce::Colour PHASE_BASELINE_BG;
    extern juce::Colour EVENT_PHASE;
    extern juce::Colour EVENT_SILENCE;
    extern juce::Colour EVENT_GAP;
    extern juce::Colour EVENT_NEW_CONTENT;
    extern juce::Colour EVENT_LABEL_BG;
    extern juce::Colour EVENT_LABEL_TEXT;
    extern juce::Colour CEILING_LINE;
    extern juce::Colour PILL_TAB_BORDER;
    extern juce::Colour PAUSED_TEXT;
    extern juce::Colour TRACK_FILL;
    extern juce::Colour DIAG_TEXT;
    extern juce::Colour TRACK_LINE;
    extern juce::Colour TRACK_LINE_SUBTLE;
    extern juce::Colour TRACK_FRAME;
    extern juce::Colour CONTROL_SLIDER_TRACK;
    extern juce::Colour CONTROL_SLIDER_FILL;
    extern juce::Colour CONTROL_SLIDER_NEGATIVE;
    extern juce::Colour CONTROL_SLIDER_CENTER_LINE;
    extern juce::Colour CONTROL_SLIDER_THUMB_OUTER;
    extern juce::Colour CONTROL_SLIDER_THUMB_INNER;
    extern juce::Colour CONTROL_EDITOR_BG;
    extern juce::Colour CONTROL_EDITOR_TEXT;
    extern juce::Colour CONTROL_EDITOR_OUTLINE;
    extern juce::Colour CONTENT_POS_BLUE;
    extern juce::Colour CONTENT_POS_GREEN;
    extern juce::Colour CONTENT_POS_GRAY;
    extern juce::Colour CONTENT_POS_PURPLE;
    extern juce::Colour CONTENT_POS_RED;
    extern juce::Colour CONTENT_POS_ORANGE;
} // namespace AdaptTimeline

namespace Atmospheric
{
    extern juce::Colour BASE;
    extern juce::Colour RADIAL_LARGE;
    extern juce::Colour RADIAL_MEDIUM_1;
    extern juce::Colour RADIAL_MEDIUM_2;
    extern juce::Colour RADIAL_SMALL;
    extern juce::Colour RADIAL_ROAM;
    extern juce::Colour RADIAL_UPPER_1;
    extern juce::Colour RADIAL_UPPER_2;
    extern juce::Colour DODGE_PRIMARY;
    extern juce::Colour DODGE_SECONDARY;
    extern juce::Colour OVERLAY_GRAD_1;
    extern juce::Colour OVERLAY_GRAD_2;
    extern juce::Colour WAVY_SET_0;
    extern juce::Colour WAVY_SET_1;
    extern juce::Colour WAVY_SET_2;
    extern const juce::Colour DARK_OVERLAY;
} // namespace Atmospheric

namespace AtmosphericB
{
    extern const juce::Colour BASE;
    extern const juce::Colour RADIAL_LARGE;
    extern const juce::Colour RADIAL_MEDIUM_1;
    extern const juce::Colour RADIAL_MEDIUM_2;
    extern const juce::Colour RADIAL_SMALL;
    extern const juce::Colour RADIAL_ROAM;
    extern const juce::Colour RADIAL_UPPER_1;
    extern const juce::Colour RADIAL_UPPER_2;
    extern const juce::Colour DODGE_PRIMARY;
    extern const juce::Colour DODGE_SECONDARY;
    extern const juce::Colour OVERLAY_GRAD_1;
    extern const juce::Colour OVERLAY_GRAD_2;
    extern const juce::Colour WAVY_SET_0;
    extern const juce::Colour WAVY_SET_1;
    extern const juce::Colour WAVY_SET_2;
    extern const juce::Colour DARK_OVERLAY;
} // namespace AtmosphericB

namespace PLDialog
{
    extern const juce::Colour TOOLTIP_BG;
} // namespace PLDialog

namespace PLDataViz
{
    extern juce::Colour BUTTON_TEXT_ON;
    extern juce::Colour ICON_GRAD_END;
    extern juce::Colour TABLE_BG;
    extern juce::Colour TABLE_SEPARATOR;
    extern const juce::Colour POPUP_HIGHLIGHT_BG;
    extern const juce::Colour SLIDER_TRACK_GRAY;
    extern const juce::Colour SLIDER_THUMB_FILL;
    extern const juce::Colour SLIDER_THUMB_OUTLINE;
} // namespace PLDataViz

namespace EssentialsNotice
{
    extern juce::Colour SCRIM;
    extern juce::Colour ACCENT;
} // namespace EssentialsNotice

namespace SyncUI
{
    extern juce::Colour PANEL_BG;
    extern juce::Colour DARK_PURPLE;
    extern juce::Colour PROGRESS_FILL;
    extern juce::Colour ROW_ODD;
    extern juce::Colour ROW_CATEGORY_HEADER;
    extern juce::Colour SERVER_ACCENT;
    extern juce::Colour PRODUCT_HEADER_TEXT;
} // namespace SyncUI

namespace MacroUI
{
    extern juce::Colour MENU_BG;
    extern juce::Colour MENU_BG_ALT;
    extern juce::Colour TITLE_EDITOR_BG;
    extern juce::Colour TITLE_EDITOR_OUTLINE;
    extern juce::Colour COMBO_BG;
    extern juce::Colour COMBO_OUTLINE;
} // namespace MacroUI

namespace MacroVisualization
{
    extern juce::Colour PANEL_BORDER;
    extern juce::Colour GLOW_PRIMARY;
    extern juce::Colour GLOW_SECONDARY;
} // namespace MacroVisualization

namespace MobileUI
{
    extern juce::Colour POPUP_BG;
    extern juce::Colour POPUP_BG_SOLID;
    extern juce::Colour POPUP_ITEM_BG;
    extern juce::Colour POPUP_ITEM_BG_95;
    extern juce::Colour OVERLAY_DIM;
    extern juce::Colour OVERLAY_BACKDROP;
    extern juce::Colour TEXT_LIGHT_GRAY;
    extern juce::Colour TEXT_WHITE_70;
    extern juce::Colour TEXT_WHITE_60;
    extern juce::Colour TEXT_WHITE_50;
    extern juce::Colour TEXT_WHITE_45;
    extern juce::Colour TEXT_WHITE_40;
    extern juce::Colour TEXT_WHITE_30;
    extern juce::Colour TEXT_WHITE_15;
    extern juce::Colour TEXT_WHITE_10;
    extern juce::Colour TEXT_WHITE_08;
    extern juce::Colour SUBTLE_OVERLAY;
    extern juce::Colour SUB_CARD_FILL;
    extern juce::Colour SUB_CARD_BORDER;
    extern juce::Colour MATRIX_PANEL_BG;
    extern juce::Colour STEPPER_BUTTON_PRESS_FILL;
    extern juce::Colour STEPPER_BUTTON_HOVER_FILL;
    extern juce::Colour STEPPER_BUTTON_BORDER;
    extern juce::Colour STEPPER_BUTTON_BORDER_ACTIVE;
    extern juce::Colour STEPPER_BUTTON_SUNLIGHT_BORDER;
    extern juce::Colour STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE;
    extern juce::Colour DEVICE_CARD_SURFACE_WASH;
    extern juce::Colour DEVICE_CARD_OVERLAY;
    extern juce::Colour DEVICE_ACCENT_PINK_FAINT;
    extern juce::Colour PINK_GRAD_1;
    extern juce::Colour PINK_GRAD_2;
    extern juce::Colour GLOW_PURPLE_MAGENTA;
    extern juce::Colour GLOW_LEFT_CHANNEL;
    extern const juce::Colour VOLUME_TRACK_GRAY;
} // namespace MobileUI

namespace Mobile
{
    extern juce::Colour TRANSPORT_ICON;
    extern juce::Colour TRANSPORT_ICON_DIM;
    extern juce::Colour TRANSPORT_BG_CIRCLE;
    extern juce::Colour TRANSPORT_BG_LIGHT;
    extern juce::Colour TRANSPORT_BG_FAINT;
    extern juce::Colour REPEAT_ACTIVE_BG;
    extern juce::Colour REPEAT_ACTIVE_FILL;
    extern juce::Colour REPEAT_ACTIVE_FILL_BRIGHT;
} // namespace Mobile

namespace Onboarding
{
    extern juce::Colour TEXT_PRIMARY;
    extern juce::Colour TEXT_PRIMARY_90;
    extern juce::Colour TEXT_PRIMARY_85;
    extern juce::Colour TEXT_PRIMARY_80;
    extern juce::Colour TEXT_PRIMARY_70;
    extern juce::Colour TEXT_PRIMARY_60;
    extern juce::Colour TEXT_PRIMARY_50;
    extern juce::Colour TEXT_PRIMARY_30;
    extern juce::Colour ACCENT_1;
    extern juce::Colour ACCENT_2;
    extern juce::Colour WHITE_OVERLAY_05;
    extern juce::Colour WHITE_OVERLAY_08;
    extern juce::Colour WHITE_OVERLAY_12;
    extern juce::Colour WHITE_OVERLAY_15;
    extern juce::Colour WHITE_OVERLAY_19;
    extern juce::Colour WHITE_OVERLAY_25;
    extern juce::Colour WHITE_OVERLAY_37;
    extern juce::Colour WHITE_OVERLAY_50;
    extern juce::Colour SCROLLBAR_THUMB;
    extern juce::Colour CLOSE_X_COLOR;
} // namespace Onboarding

namespace Onboarding::PLFlow
{
    extern juce::Colour PANEL_BG;
    extern juce::Colour BORDER_GRAD_1;
    extern juce::Colour BORDER_GRAD_2;
    extern juce::Colour BORDER_GRAD_3;
    extern juce::Colour DISMISS_OUTLINE_HOVER;
    extern juce::Colour DISMISS_OUTLINE_NORMAL;
    extern juce::Colour INPUT_BG;
    extern juce::Colour INPUT_TEXT;
    extern juce::Colour INPUT_OUTLINE;
    extern juce::Colour INPUT_OUTLINE_FOCUSED;
    extern juce::Colour LOCKED_TEXT;
    extern juce::Colour RESULT_HOVER_BG;
    extern juce::Colour TABLE_ROW_ALT_1;
    extern juce::Colour TABLE_ROW_ALT_2;
    extern juce::Colour TABLE_ROW_SELECTED;
    extern juce::Colour ALPHABET_BAR_TEXT;
    extern juce::Colour ICON_CIRCLE_OUTLINE;
    extern juce::Colour AXIS_LABEL;
    extern juce::Colour PLACEHOLDER_TEXT;
    extern juce::Colour FORM_PLACEHOLDER;
    extern juce::Colour FORM_FIELD_BG;
    extern juce::Colour CIRCLE_BG;
    extern juce::Colour BUTTON_BG;
    extern juce::Colour TRACK_BG;
    extern juce::Colour GRID_MARKER;
    extern juce::Colour LEGEND_TEXT;
    extern juce::Colour MARKER_WHITE;
} // namespace Onboarding::PLFlow

/** CSS-style text of a colour: #RRGGBB when opaque, otherwise #RRGGBBAA (alpha last),
    upper-case hex digits. */
juce::String toCssHex (const juce::Colour& colour);
} // namespace TemplateConstantsV2
