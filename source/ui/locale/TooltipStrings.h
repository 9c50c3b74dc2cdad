#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/locale/LocaleStrings.h"

#include <span>

/** Compiled seven-language tooltip tables, selected by the parameter current_language. */
namespace TooltipStrings
{
/** The tooltip of the language in current_language (an index outside 0-6 counts as 0); a
    null entry falls back to English, a null English entry to "No tooltip available". */
juce::String getTooltipText (const char* const* table, juce::AudioProcessorValueTreeState& parameters);

/** The same lookup for a language index. */
juce::String getTooltipText (const char* const* table, int languageIndex);

/** A table and its name, for checks over every table. */
struct NamedTable
{
    const char* name;
    const char* const* table;
};

/** Every table of this namespace. */
std::span<const NamedTable> getAllTables();

extern const char* const language_dropdown[LocaleStrings::NUM_LANGUAGES];
extern const char* const nav_data[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_approach[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_legacy_warping[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_enabled[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_regulate[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_filter_enable[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_insertion_point[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_input_gain[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_output_gain[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_feedback[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_wet_dry[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_boost[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_cutoff[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_focus[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_width[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_high_shelf[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_peak_smoother[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_rms_smoother[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_limiter_release[LocaleStrings::NUM_LANGUAGES];
extern const char* const crossfeed_target_level[LocaleStrings::NUM_LANGUAGES];
extern const char* const meter_input[LocaleStrings::NUM_LANGUAGES];
extern const char* const meter_output[LocaleStrings::NUM_LANGUAGES];
extern const char* const meter_drive[LocaleStrings::NUM_LANGUAGES];
extern const char* const global_buffer_defense[LocaleStrings::NUM_LANGUAGES];
extern const char* const global_animation[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_close[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_load[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_save[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_resave[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_delete[LocaleStrings::NUM_LANGUAGES];
extern const char* const export_preset_to_vesk[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_filter[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_type_all[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_type_factory[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_type_user[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_search[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_table_all[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_table_pass1[LocaleStrings::NUM_LANGUAGES];
extern const char* const preset_table_pass2[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_bypass[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_preset[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_preset_category[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_preset_previous[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_preset_next[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_product_state_undo[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_product_state_redo[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_product_state_copy[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_product_state_slot_a[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_product_state_slot_b[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_product_state_slot_c[LocaleStrings::NUM_LANGUAGES];
extern const char* const topbar_product_state_slot_d[LocaleStrings::NUM_LANGUAGES];
extern const char* const window_vectorscope[LocaleStrings::NUM_LANGUAGES];
extern const char* const window_polar_sample[LocaleStrings::NUM_LANGUAGES];
extern const char* const window_polar_level[LocaleStrings::NUM_LANGUAGES];
extern const char* const window_spectrum[LocaleStrings::NUM_LANGUAGES];
extern const char* const window_waveform[LocaleStrings::NUM_LANGUAGES];
extern const char* const window_metering[LocaleStrings::NUM_LANGUAGES];
extern const char* const window_loudness[LocaleStrings::NUM_LANGUAGES];
} // namespace TooltipStrings
