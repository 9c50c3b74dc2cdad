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

/** English: "PRESET SETTINGS" */
extern const char* const presetsettings_title[NUM_LANGUAGES];
/** English: "FACTORY PRESET DRIVE" */
extern const char* const presetsettings_factory_drive_label[NUM_LANGUAGES];
/** English: "Controls how a factory preset's built-in drive is applied. Neutral loads driv..." */
extern const char* const presetsettings_factory_drive_desc[NUM_LANGUAGES];
/** English: "Close" */
extern const char* const presetsettings_close_tooltip[NUM_LANGUAGES];
/** English: "Baseline (built-in)" */
extern const char* const presetsettings_mode_baseline[NUM_LANGUAGES];
/** English: "Neutral (0 dB)" */
extern const char* const presetsettings_mode_neutral[NUM_LANGUAGES];
/** English: "Personalized" */
extern const char* const presetsettings_mode_personalized[NUM_LANGUAGES];
/** English: "IN" */
extern const char* const waveformcontainer_input_short[NUM_LANGUAGES];
/** English: "OUT" */
extern const char* const waveformcontainer_output_short[NUM_LANGUAGES];
/** English: "MENU" */
extern const char* const bottommenu_menu[NUM_LANGUAGES];
/** English: "DATA" */
extern const char* const navigationpanel_column4[NUM_LANGUAGES];
/** English: "ACCOUNT" */
extern const char* const bottombarpanel_account[NUM_LANGUAGES];
/** English: "COLOR" */
extern const char* const bottommenu_color[NUM_LANGUAGES];
/** English: "MANUAL" */
extern const char* const bottommenu_manual[NUM_LANGUAGES];
/** English: "Hover over any parameter to see detailed information." */
extern const char* const helppanel_default_message[NUM_LANGUAGES];
/** English: "HELP" */
extern const char* const helppanel_title[NUM_LANGUAGES];
/** English: "GR" */
extern const char* const waveformcontainer_gain_reduction_short[NUM_LANGUAGES];
/** English: "GAIN REDUCTION" */
extern const char* const metercontainer_gain_reduction[NUM_LANGUAGES];
/** English: "INPUT" */
extern const char* const metercontainer_input[NUM_LANGUAGES];
/** English: "OUTPUT" */
extern const char* const metercontainer_output[NUM_LANGUAGES];
/** English: "On" */
extern const char* const mobilesettings_option_on[NUM_LANGUAGES];
/** English: "Off" */
extern const char* const mobilesettings_option_off[NUM_LANGUAGES];
/** English: "Force the system volume slider to stay visible even when the output device do..." */
extern const char* const tooltip_mobilesettings_force_volume_slider[NUM_LANGUAGES];
/** English: "Last Used Layout" */
extern const char* const mobilesettings_graph_layout_last_used[NUM_LANGUAGES];
/** English: "Empty" */
extern const char* const mobilesettings_graph_layout_empty[NUM_LANGUAGES];
/** English: "Choose whether a new plugin instance starts with your last graph layout or wi..." */
extern const char* const tooltip_mobilesettings_graph_layout_new_instance[NUM_LANGUAGES];
/** English: "OFF" */
extern const char* const defense_off[NUM_LANGUAGES];
/** English: "ON" */
extern const char* const defense_on[NUM_LANGUAGES];
/** English: "PLAYING" */
extern const char* const animated[NUM_LANGUAGES];
/** English: "PAUSED" */
extern const char* const paused[NUM_LANGUAGES];
/** English: "PREFERENCES" */
extern const char* const mobilesettings_section_preferences[NUM_LANGUAGES];
/** English: "SYSTEM" */
extern const char* const mobilesettings_section_system[NUM_LANGUAGES];
/** English: "Always Show Volume Slider" */
extern const char* const mobilesettings_force_volume_slider[NUM_LANGUAGES];
/** English: "Keeps the system volume slider visible even when the output device does not r..." */
extern const char* const mobilesettings_desc_force_volume_slider[NUM_LANGUAGES];
/** English: "New Instance Graph Layout" */
extern const char* const mobilesettings_graph_layout_new_instance[NUM_LANGUAGES];
/** English: "How the GRAPHS panel opens in a new instance of this product: with the layout..." */
extern const char* const mobilesettings_desc_graph_layout_new_instance[NUM_LANGUAGES];
/** English: "BUFFER DEFENSE" */
extern const char* const buffer_defense[NUM_LANGUAGES];
/** English: "Adds extra buffer-safety logic for stability on stressed systems; turn on if..." */
extern const char* const mobilesettings_desc_buffer_defense[NUM_LANGUAGES];
/** English: "ANIMATION" */
extern const char* const animation[NUM_LANGUAGES];
/** English: "Plays or pauses background interface animation; pausing frees CPU and never a..." */
extern const char* const mobilesettings_desc_animation[NUM_LANGUAGES];
/** English: "X" */
extern const char* const account_overlay_dismiss_button[NUM_LANGUAGES];
/** English: "OPTIMIZATION DATA" */
extern const char* const optimization_data_panel_title[NUM_LANGUAGES];
/** English: "Column + Rows" */
extern const char* const graphpanel_layout_hero_column_bands[NUM_LANGUAGES];
/** English: "Full Column" */
extern const char* const graphpanel_layout_hero_over_bands_full_column[NUM_LANGUAGES];
/** English: "Auto" */
extern const char* const graphpanel_layout_auto[NUM_LANGUAGES];
/** English: "Panel arrangement. Auto uses the first arrangement that fits every graph and..." */
extern const char* const graphpanel_layout_picker_tooltip[NUM_LANGUAGES];
/** English: "NAVIGATION" */
extern const char* const navigationpanel_title[NUM_LANGUAGES];
/** English: "Reset" */
extern const char* const optimizationpanel_reset_glitch[NUM_LANGUAGES];
/** English: "Reset" */
extern const char* const optimizationpanel_reset_cpu[NUM_LANGUAGES];
/** English: "CPU Load" */
extern const char* const optimizationpanel_cpu_load[NUM_LANGUAGES];
/** English: "Peak CPU" */
extern const char* const optimizationpanel_peak_cpu[NUM_LANGUAGES];
/** English: "Avg CPU" */
extern const char* const optimizationpanel_avg_cpu[NUM_LANGUAGES];
/** English: "Block Time" */
extern const char* const optimizationpanel_block_time[NUM_LANGUAGES];
/** English: "Buffer Util" */
extern const char* const optimizationpanel_buffer_util[NUM_LANGUAGES];
/** English: "Dropouts" */
extern const char* const optimizationpanel_dropouts[NUM_LANGUAGES];
/** English: "Spikes" */
extern const char* const optimizationpanel_spikes[NUM_LANGUAGES];
/** English: "Overruns" */
extern const char* const optimizationpanel_overruns[NUM_LANGUAGES];
/** English: "Audio Status: OK" */
extern const char* const optimizationpanel_status_ok[NUM_LANGUAGES];
/** English: "BACKGROUND" */
extern const char* const optimizationpanel_title[NUM_LANGUAGES];
/** English: "Audio Status: GLITCH DETECTED" */
extern const char* const optimizationpanel_status_glitch[NUM_LANGUAGES];
/** English: "Audio Status: ISSUES DETECTED" */
extern const char* const optimizationpanel_status_issues[NUM_LANGUAGES];
/** English: "SPECTROGRAM" */
extern const char* const windowbuttonpanel_spectrogram[NUM_LANGUAGES];
/** English: "Open spectrogram window" */
extern const char* const tooltip_window_spectrogram[NUM_LANGUAGES];
/** English: "PRESETS" */
extern const char* const presetpanel_title[NUM_LANGUAGES];
/** English: "Category" */
extern const char* const presetpanel_col_category[NUM_LANGUAGES];
/** English: "Subcategory" */
extern const char* const presetpanel_col_subcategory[NUM_LANGUAGES];
/** English: "Name" */
extern const char* const presetpanel_col_name[NUM_LANGUAGES];
/** English: "Source" */
extern const char* const presetpanel_col_source[NUM_LANGUAGES];
/** English: "Filter presets..." */
extern const char* const presetpanel_search_placeholder[NUM_LANGUAGES];
/** English: "Full State" */
extern const char* const presetcategory_full_state[NUM_LANGUAGES];
/** English: "Verevoved Preset" */
extern const char* const presetcategory_crossfeed_preset[NUM_LANGUAGES];
/** English: "PostDSPEQ Preset" */
extern const char* const presetcategory_postdspeq[NUM_LANGUAGES];
/** English: "CLOSE" */
extern const char* const presetpanel_close[NUM_LANGUAGES];
/** English: "OPEN" */
extern const char* const presetpanel_open[NUM_LANGUAGES];
/** English: "LOAD" */
extern const char* const presetpanel_load[NUM_LANGUAGES];
/** English: "SAVE" */
extern const char* const presetpanel_save[NUM_LANGUAGES];
/** English: "RESAVE" */
extern const char* const presetpanel_resave[NUM_LANGUAGES];
/** English: "DELETE" */
extern const char* const presetpanel_delete[NUM_LANGUAGES];
/** English: "TO VESK" */
extern const char* const presetpanel_to_vesk[NUM_LANGUAGES];
/** English: "Export the selected preset to VESK" */
extern const char* const presetpanel_export_hint[NUM_LANGUAGES];
/** English: "FILTER" */
extern const char* const presetpanel_filter[NUM_LANGUAGES];
/** English: "ALL" */
extern const char* const presetpanel_all[NUM_LANGUAGES];
/** English: "FACTORY" */
extern const char* const presetpanel_factory[NUM_LANGUAGES];
/** English: "USER" */
extern const char* const presetpanel_user[NUM_LANGUAGES];
/** English: "Preset settings" */
extern const char* const presetsettings_gear_tooltip[NUM_LANGUAGES];
/** English: "ALL PRESETS" */
extern const char* const presetpanel_table1_title[NUM_LANGUAGES];
/** English: "LIMITER PASS 1" */
extern const char* const presetpanel_table2_title[NUM_LANGUAGES];
/** English: "LIMITER PASS 2" */
extern const char* const presetpanel_table3_title[NUM_LANGUAGES];
/** English: "Preset" */
extern const char* const presetpanel_col_preset[NUM_LANGUAGES];
/** English: "SEARCH" */
extern const char* const presetpanel_search[NUM_LANGUAGES];
/** English: "Meta Preset" */
extern const char* const presetcategory_meta_preset[NUM_LANGUAGES];
/** English: "Full Preset" */
extern const char* const presetcategory_labs_full_preset[NUM_LANGUAGES];
/** English: "Macro Preset" */
extern const char* const presetcategory_macro_preset[NUM_LANGUAGES];
/** English: "Mood Preset" */
extern const char* const presetcategory_mood_preset[NUM_LANGUAGES];
/** English: "Graphs · Full Panel" */
extern const char* const presetcategory_graphs_full[NUM_LANGUAGES];
/** English: "Graphs · Split Panel" */
extern const char* const presetcategory_graphs_split[NUM_LANGUAGES];
/** English: "Colour Theme" */
extern const char* const presetcategory_color[NUM_LANGUAGES];
/** English: "VESK Pass 1" */
extern const char* const presetcategory_vesk_pass1_l1[NUM_LANGUAGES];
/** English: "VESK Pass 2" */
extern const char* const presetcategory_vesk_pass1_l2[NUM_LANGUAGES];
/** English: "Simple Pass 1" */
extern const char* const presetcategory_simple_l1[NUM_LANGUAGES];
/** English: "Simple Pass 2" */
extern const char* const presetcategory_simple_l2[NUM_LANGUAGES];
/** English: "Standard Pass 1" */
extern const char* const presetcategory_standard_l1[NUM_LANGUAGES];
/** English: "Standard Pass 2" */
extern const char* const presetcategory_standard_l2[NUM_LANGUAGES];
/** English: "Enhanced Pass 1" */
extern const char* const presetcategory_enhanced_l1[NUM_LANGUAGES];
/** English: "Enhanced Pass 2" */
extern const char* const presetcategory_enhanced_l2[NUM_LANGUAGES];
/** English: "Global Column" */
extern const char* const presetcategory_global_column[NUM_LANGUAGES];
/** English: "Multiband Column" */
extern const char* const presetcategory_multiband_column[NUM_LANGUAGES];
/** English: "Soft Safety" */
extern const char* const presetcategory_soft_column[NUM_LANGUAGES];
/** English: "Soft Safety Legacy" */
extern const char* const presetcategory_soft_legacy[NUM_LANGUAGES];
/** English: "Soft Safety MVP2" */
extern const char* const presetcategory_soft_mvp2[NUM_LANGUAGES];
/** English: "Safety Column" */
extern const char* const presetcategory_safety_column[NUM_LANGUAGES];
/** English: "Meter Container" */
extern const char* const presetcategory_meter_container[NUM_LANGUAGES];
/** English: "Threshold x Drive Curve" */
extern const char* const presetcategory_drive_reduction[NUM_LANGUAGES];
/** English: "Adaptive Input" */
extern const char* const presetcategory_adapt_in[NUM_LANGUAGES];
/** English: "EQ Full State" */
extern const char* const presetcategory_eq_full[NUM_LANGUAGES];
/** English: "EQ Base" */
extern const char* const presetcategory_hc_base[NUM_LANGUAGES];
/** English: "Hearing Profile" */
extern const char* const presetcategory_profile[NUM_LANGUAGES];
/** English: "Reference" */
extern const char* const presetcategory_mbe_ref[NUM_LANGUAGES];
/** English: "Profile Blend" */
extern const char* const presetcategory_mbe_htb[NUM_LANGUAGES];
/** English: "Middle" */
extern const char* const presetcategory_mbe_msm[NUM_LANGUAGES];
/** English: "Sides" */
extern const char* const presetcategory_mbe_mss[NUM_LANGUAGES];
/** English: "Mid/Sides" */
extern const char* const presetcategory_mbe_ms[NUM_LANGUAGES];
/** English: "Left-Right Combined" */
extern const char* const presetcategory_mbe_lrp[NUM_LANGUAGES];
/** English: "Left Gain" */
extern const char* const presetcategory_mbe_lrl[NUM_LANGUAGES];
/** English: "Right Gain" */
extern const char* const presetcategory_mbe_lrr[NUM_LANGUAGES];
/** English: "Correction" */
extern const char* const presetcategory_mbe_cr[NUM_LANGUAGES];
/** English: "Bypass" */
extern const char* const topbarpanel_bypass_name[NUM_LANGUAGES];
/** English: "Preset" */
extern const char* const topbarpanel_preset_name[NUM_LANGUAGES];
/** English: "VECTOR" */
extern const char* const windowbuttonpanel_vectorscope[NUM_LANGUAGES];
/** English: "P.SAMPLE" */
extern const char* const windowbuttonpanel_polar_sample[NUM_LANGUAGES];
/** English: "P.LEVEL" */
extern const char* const windowbuttonpanel_polar_level[NUM_LANGUAGES];
/** English: "FFT" */
extern const char* const windowbuttonpanel_spectrum[NUM_LANGUAGES];
/** English: "WAVEFORM" */
extern const char* const windowbuttonpanel_waveform[NUM_LANGUAGES];
/** English: "METERING" */
extern const char* const windowbuttonpanel_metering[NUM_LANGUAGES];
/** English: "LOUD" */
extern const char* const windowbuttonpanel_loudness[NUM_LANGUAGES];
/** English: "GRAPH" */
extern const char* const navigationpanel_column1[NUM_LANGUAGES];
/** English: "STEREO" */
extern const char* const fft_stereo[NUM_LANGUAGES];
/** English: "L" */
extern const char* const fft_left[NUM_LANGUAGES];
/** English: "R" */
extern const char* const fft_right[NUM_LANGUAGES];
/** English: "MID" */
extern const char* const fft_mid[NUM_LANGUAGES];
/** English: "SIDES" */
extern const char* const fft_sides[NUM_LANGUAGES];
} // namespace LocaleStrings
