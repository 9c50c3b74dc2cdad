#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <span>

/** Compiled seven-language label tables, selected by the parameter current_language. */
namespace LocaleStrings
{
/** Number of languages of every table, in the order of the current_language parameter:
    English, Russian, Japanese, Portuguese, German, Spanish, French. */
inline constexpr int NUM_LANGUAGES = 7;

/** The raw value of the integer parameter "current_language", or 0 when the tree has no such
    integer parameter. Not clamped. */
int getCurrentLanguageIndex (juce::AudioProcessorValueTreeState& parameters);

/** The entry of the language in current_language (an index outside 0-6 counts as 0); a null
    entry falls back to English, a null English entry to "FALLBACK". */
juce::String getLocalizedText (const char* const* table, juce::AudioProcessorValueTreeState& parameters);

/** The same lookup for a language index. */
juce::String getLocalizedText (const char* const* table, int languageIndex);

/** The entry at a language index with the English fallback; null when both are null. Shared by
    the label and tooltip lookups. */
const char* selectEntry (const char* const* table, int languageIndex);

/** A table and its name, for checks over every table. */
struct NamedTable
{
    const char* name;
    const char* const* table;
};

/** Every table of this namespace. */
std::span<const NamedTable> getAllTables();

extern const char* const presetsettings_title[NUM_LANGUAGES];
extern const char* const presetsettings_factory_drive_label[NUM_LANGUAGES];
extern const char* const presetsettings_factory_drive_desc[NUM_LANGUAGES];
extern const char* const presetsettings_close_tooltip[NUM_LANGUAGES];
extern const char* const presetsettings_mode_baseline[NUM_LANGUAGES];
extern const char* const presetsettings_mode_neutral[NUM_LANGUAGES];
extern const char* const presetsettings_mode_personalized[NUM_LANGUAGES];
extern const char* const waveformcontainer_input_short[NUM_LANGUAGES];
extern const char* const waveformcontainer_output_short[NUM_LANGUAGES];
extern const char* const bottommenu_menu[NUM_LANGUAGES];
extern const char* const navigationpanel_column4[NUM_LANGUAGES];
extern const char* const bottombarpanel_account[NUM_LANGUAGES];
extern const char* const bottommenu_color[NUM_LANGUAGES];
extern const char* const bottommenu_manual[NUM_LANGUAGES];
extern const char* const helppanel_default_message[NUM_LANGUAGES];
extern const char* const helppanel_title[NUM_LANGUAGES];
extern const char* const waveformcontainer_gain_reduction_short[NUM_LANGUAGES];
extern const char* const metercontainer_gain_reduction[NUM_LANGUAGES];
extern const char* const metercontainer_input[NUM_LANGUAGES];
extern const char* const metercontainer_output[NUM_LANGUAGES];
extern const char* const mobilesettings_option_on[NUM_LANGUAGES];
extern const char* const mobilesettings_option_off[NUM_LANGUAGES];
extern const char* const tooltip_mobilesettings_force_volume_slider[NUM_LANGUAGES];
extern const char* const mobilesettings_graph_layout_last_used[NUM_LANGUAGES];
extern const char* const mobilesettings_graph_layout_empty[NUM_LANGUAGES];
extern const char* const tooltip_mobilesettings_graph_layout_new_instance[NUM_LANGUAGES];
extern const char* const defense_off[NUM_LANGUAGES];
extern const char* const defense_on[NUM_LANGUAGES];
extern const char* const animated[NUM_LANGUAGES];
extern const char* const paused[NUM_LANGUAGES];
extern const char* const mobilesettings_section_preferences[NUM_LANGUAGES];
extern const char* const mobilesettings_section_system[NUM_LANGUAGES];
extern const char* const mobilesettings_force_volume_slider[NUM_LANGUAGES];
extern const char* const mobilesettings_desc_force_volume_slider[NUM_LANGUAGES];
extern const char* const mobilesettings_graph_layout_new_instance[NUM_LANGUAGES];
extern const char* const mobilesettings_desc_graph_layout_new_instance[NUM_LANGUAGES];
extern const char* const buffer_defense[NUM_LANGUAGES];
extern const char* const mobilesettings_desc_buffer_defense[NUM_LANGUAGES];
extern const char* const animation[NUM_LANGUAGES];
extern const char* const mobilesettings_desc_animation[NUM_LANGUAGES];
extern const char* const account_overlay_dismiss_button[NUM_LANGUAGES];
extern const char* const optimization_data_panel_title[NUM_LANGUAGES];
extern const char* const graphpanel_layout_hero_column_bands[NUM_LANGUAGES];
extern const char* const graphpanel_layout_hero_over_bands_full_column[NUM_LANGUAGES];
extern const char* const graphpanel_layout_auto[NUM_LANGUAGES];
extern const char* const graphpanel_layout_picker_tooltip[NUM_LANGUAGES];
extern const char* const navigationpanel_title[NUM_LANGUAGES];
extern const char* const optimizationpanel_reset_glitch[NUM_LANGUAGES];
extern const char* const optimizationpanel_reset_cpu[NUM_LANGUAGES];
extern const char* const optimizationpanel_cpu_load[NUM_LANGUAGES];
extern const char* const optimizationpanel_peak_cpu[NUM_LANGUAGES];
extern const char* const optimizationpanel_avg_cpu[NUM_LANGUAGES];
extern const char* const optimizationpanel_block_time[NUM_LANGUAGES];
extern const char* const optimizationpanel_buffer_util[NUM_LANGUAGES];
extern const char* const optimizationpanel_dropouts[NUM_LANGUAGES];
extern const char* const optimizationpanel_spikes[NUM_LANGUAGES];
extern const char* const optimizationpanel_overruns[NUM_LANGUAGES];
extern const char* const optimizationpanel_status_ok[NUM_LANGUAGES];
extern const char* const optimizationpanel_title[NUM_LANGUAGES];
extern const char* const optimizationpanel_status_glitch[NUM_LANGUAGES];
extern const char* const optimizationpanel_status_issues[NUM_LANGUAGES];
extern const char* const windowbuttonpanel_spectrogram[NUM_LANGUAGES];
extern const char* const tooltip_window_spectrogram[NUM_LANGUAGES];
extern const char* const presetpanel_title[NUM_LANGUAGES];
extern const char* const presetpanel_col_category[NUM_LANGUAGES];
extern const char* const presetpanel_col_subcategory[NUM_LANGUAGES];
extern const char* const presetpanel_col_name[NUM_LANGUAGES];
extern const char* const presetpanel_col_source[NUM_LANGUAGES];
extern const char* const presetpanel_search_placeholder[NUM_LANGUAGES];
extern const char* const presetcategory_full_state[NUM_LANGUAGES];
extern const char* const presetcategory_crossfeed_preset[NUM_LANGUAGES];
extern const char* const presetcategory_postdspeq[NUM_LANGUAGES];
extern const char* const presetpanel_close[NUM_LANGUAGES];
extern const char* const presetpanel_open[NUM_LANGUAGES];
extern const char* const presetpanel_load[NUM_LANGUAGES];
extern const char* const presetpanel_save[NUM_LANGUAGES];
extern const char* const presetpanel_resave[NUM_LANGUAGES];
extern const char* const presetpanel_delete[NUM_LANGUAGES];
extern const char* const presetpanel_to_vesk[NUM_LANGUAGES];
extern const char* const presetpanel_export_hint[NUM_LANGUAGES];
extern const char* const presetpanel_filter[NUM_LANGUAGES];
extern const char* const presetpanel_all[NUM_LANGUAGES];
extern const char* const presetpanel_factory[NUM_LANGUAGES];
extern const char* const presetpanel_user[NUM_LANGUAGES];
extern const char* const presetsettings_gear_tooltip[NUM_LANGUAGES];
extern const char* const presetpanel_table1_title[NUM_LANGUAGES];
extern const char* const presetpanel_table2_title[NUM_LANGUAGES];
extern const char* const presetpanel_table3_title[NUM_LANGUAGES];
extern const char* const presetpanel_col_preset[NUM_LANGUAGES];
extern const char* const presetpanel_search[NUM_LANGUAGES];
extern const char* const presetcategory_meta_preset[NUM_LANGUAGES];
extern const char* const presetcategory_labs_full_preset[NUM_LANGUAGES];
extern const char* const presetcategory_macro_preset[NUM_LANGUAGES];
extern const char* const presetcategory_mood_preset[NUM_LANGUAGES];
extern const char* const presetcategory_graphs_full[NUM_LANGUAGES];
extern const char* const presetcategory_graphs_split[NUM_LANGUAGES];
extern const char* const presetcategory_color[NUM_LANGUAGES];
extern const char* const presetcategory_vesk_pass1_l1[NUM_LANGUAGES];
extern const char* const presetcategory_vesk_pass1_l2[NUM_LANGUAGES];
extern const char* const presetcategory_simple_l1[NUM_LANGUAGES];
extern const char* const presetcategory_simple_l2[NUM_LANGUAGES];
extern const char* const presetcategory_standard_l1[NUM_LANGUAGES];
extern const char* const presetcategory_standard_l2[NUM_LANGUAGES];
extern const char* const presetcategory_enhanced_l1[NUM_LANGUAGES];
extern const char* const presetcategory_enhanced_l2[NUM_LANGUAGES];
extern const char* const presetcategory_global_column[NUM_LANGUAGES];
extern const char* const presetcategory_multiband_column[NUM_LANGUAGES];
extern const char* const presetcategory_soft_column[NUM_LANGUAGES];
extern const char* const presetcategory_soft_legacy[NUM_LANGUAGES];
extern const char* const presetcategory_soft_mvp2[NUM_LANGUAGES];
extern const char* const presetcategory_safety_column[NUM_LANGUAGES];
extern const char* const presetcategory_meter_container[NUM_LANGUAGES];
extern const char* const presetcategory_drive_reduction[NUM_LANGUAGES];
extern const char* const presetcategory_adapt_in[NUM_LANGUAGES];
extern const char* const presetcategory_eq_full[NUM_LANGUAGES];
extern const char* const presetcategory_hc_base[NUM_LANGUAGES];
extern const char* const presetcategory_profile[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_ref[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_htb[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_msm[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_mss[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_ms[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_lrp[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_lrl[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_lrr[NUM_LANGUAGES];
extern const char* const presetcategory_mbe_cr[NUM_LANGUAGES];
extern const char* const topbarpanel_bypass_name[NUM_LANGUAGES];
extern const char* const topbarpanel_preset_name[NUM_LANGUAGES];
extern const char* const windowbuttonpanel_vectorscope[NUM_LANGUAGES];
extern const char* const windowbuttonpanel_polar_sample[NUM_LANGUAGES];
extern const char* const windowbuttonpanel_polar_level[NUM_LANGUAGES];
extern const char* const windowbuttonpanel_spectrum[NUM_LANGUAGES];
extern const char* const windowbuttonpanel_waveform[NUM_LANGUAGES];
extern const char* const windowbuttonpanel_metering[NUM_LANGUAGES];
extern const char* const windowbuttonpanel_loudness[NUM_LANGUAGES];
extern const char* const navigationpanel_column1[NUM_LANGUAGES];
extern const char* const fft_stereo[NUM_LANGUAGES];
extern const char* const fft_left[NUM_LANGUAGES];
extern const char* const fft_right[NUM_LANGUAGES];
extern const char* const fft_mid[NUM_LANGUAGES];
extern const char* const fft_sides[NUM_LANGUAGES];
} // namespace LocaleStrings
