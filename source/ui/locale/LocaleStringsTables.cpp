#include "ui/locale/LocaleStrings.h"

// Generated from the locale texts; the label tables that share a resource key carry that key's texts.

namespace LocaleStrings
{
const char* const presetsettings_title[NUM_LANGUAGES] = {
    "PRESET SETTINGS", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetsettings_factory_drive_label[NUM_LANGUAGES] = {
    "FACTORY PRESET DRIVE", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetsettings_factory_drive_desc[NUM_LANGUAGES] = {
    "Controls how a factory preset's built-in drive is applied. Neutral loads drive at 0 dB so you set your own; Baseline keeps the preset's tuned drive. Personalized scales it to your hearing profile.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetsettings_close_tooltip[NUM_LANGUAGES] = {
    "Close", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetsettings_mode_baseline[NUM_LANGUAGES] = {
    "Baseline (built-in)", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetsettings_mode_neutral[NUM_LANGUAGES] = {
    "Neutral (0 dB)", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetsettings_mode_personalized[NUM_LANGUAGES] = {
    "Personalized", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const waveformcontainer_input_short[NUM_LANGUAGES] = {
    "IN", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const waveformcontainer_output_short[NUM_LANGUAGES] = {
    "OUT", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const bottommenu_menu[NUM_LANGUAGES] = {
    "MENU", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const navigationpanel_column4[NUM_LANGUAGES] = {
    "DATA", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const bottombarpanel_account[NUM_LANGUAGES] = {
    "ACCOUNT", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const bottommenu_color[NUM_LANGUAGES] = {
    "COLOR", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const bottommenu_manual[NUM_LANGUAGES] = {
    "MANUAL", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const helppanel_default_message[NUM_LANGUAGES] = {
    "Hover over any parameter to see detailed information.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const helppanel_title[NUM_LANGUAGES] = {
    "HELP", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const waveformcontainer_gain_reduction_short[NUM_LANGUAGES] = {
    "GR", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const metercontainer_gain_reduction[NUM_LANGUAGES] = {
    "GAIN REDUCTION", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const metercontainer_input[NUM_LANGUAGES] = {
    "INPUT", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const metercontainer_output[NUM_LANGUAGES] = {
    "OUTPUT", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_option_on[NUM_LANGUAGES] = {
    "On", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_option_off[NUM_LANGUAGES] = {
    "Off", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const tooltip_mobilesettings_force_volume_slider[NUM_LANGUAGES] = {
    "Force the system volume slider to stay visible even when the output device does not advertise software volume control.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_graph_layout_last_used[NUM_LANGUAGES] = {
    "Last Used Layout", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_graph_layout_empty[NUM_LANGUAGES] = {
    "Empty", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const tooltip_mobilesettings_graph_layout_new_instance[NUM_LANGUAGES] = {
    "Choose whether a new plugin instance starts with your last graph layout or with an empty GRAPHS panel. Existing instances keep their own layout either way.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const defense_off[NUM_LANGUAGES] = {
    "OFF", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const defense_on[NUM_LANGUAGES] = {
    "ON", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const animated[NUM_LANGUAGES] = {
    "PLAYING", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const paused[NUM_LANGUAGES] = {
    "PAUSED", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_section_preferences[NUM_LANGUAGES] = {
    "PREFERENCES", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_section_system[NUM_LANGUAGES] = {
    "SYSTEM", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_force_volume_slider[NUM_LANGUAGES] = {
    "Always Show Volume Slider", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_desc_force_volume_slider[NUM_LANGUAGES] = {
    "Keeps the system volume slider visible even when the output device does not report software volume control.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_graph_layout_new_instance[NUM_LANGUAGES] = {
    "New Instance Graph Layout", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_desc_graph_layout_new_instance[NUM_LANGUAGES] = {
    "How the GRAPHS panel opens in a new instance of this product: with the layout you used last, or empty.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const buffer_defense[NUM_LANGUAGES] = {
    "BUFFER DEFENSE", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_desc_buffer_defense[NUM_LANGUAGES] = {
    "Adds extra buffer-safety logic for stability on stressed systems; turn on if you hear dropouts.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const animation[NUM_LANGUAGES] = {
    "ANIMATION", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const mobilesettings_desc_animation[NUM_LANGUAGES] = {
    "Plays or pauses background interface animation; pausing frees CPU and never affects audio.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const account_overlay_dismiss_button[NUM_LANGUAGES] = {
    "X", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimization_data_panel_title[NUM_LANGUAGES] = {
    "OPTIMIZATION DATA", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const graphpanel_layout_hero_column_bands[NUM_LANGUAGES] = {
    "Column + Rows", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const graphpanel_layout_hero_over_bands_full_column[NUM_LANGUAGES] = {
    "Full Column", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const graphpanel_layout_auto[NUM_LANGUAGES] = {
    "Auto", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const graphpanel_layout_picker_tooltip[NUM_LANGUAGES] = {
    "Panel arrangement. Auto uses the first arrangement that fits every graph and switches as graphs come and go; choosing one pins it until you return to Auto.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const navigationpanel_title[NUM_LANGUAGES] = {
    "NAVIGATION", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_reset_glitch[NUM_LANGUAGES] = {
    "Reset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_reset_cpu[NUM_LANGUAGES] = {
    "Reset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_cpu_load[NUM_LANGUAGES] = {
    "CPU Load", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_peak_cpu[NUM_LANGUAGES] = {
    "Peak CPU", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_avg_cpu[NUM_LANGUAGES] = {
    "Avg CPU", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_block_time[NUM_LANGUAGES] = {
    "Block Time", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_buffer_util[NUM_LANGUAGES] = {
    "Buffer Util", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_dropouts[NUM_LANGUAGES] = {
    "Dropouts", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_spikes[NUM_LANGUAGES] = {
    "Spikes", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_overruns[NUM_LANGUAGES] = {
    "Overruns", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_status_ok[NUM_LANGUAGES] = {
    "Audio Status: OK", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_title[NUM_LANGUAGES] = {
    "BACKGROUND", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_status_glitch[NUM_LANGUAGES] = {
    "Audio Status: GLITCH DETECTED", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const optimizationpanel_status_issues[NUM_LANGUAGES] = {
    "Audio Status: ISSUES DETECTED", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const windowbuttonpanel_spectrogram[NUM_LANGUAGES] = {
    "SPECTROGRAM", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const tooltip_window_spectrogram[NUM_LANGUAGES] = {
    "Open spectrogram window", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_title[NUM_LANGUAGES] = {
    "PRESETS", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_col_category[NUM_LANGUAGES] = {
    "Category", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_col_subcategory[NUM_LANGUAGES] = {
    "Subcategory", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_col_name[NUM_LANGUAGES] = {
    "Name", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_col_source[NUM_LANGUAGES] = {
    "Source", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_search_placeholder[NUM_LANGUAGES] = {
    "Filter presets...", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_full_state[NUM_LANGUAGES] = {
    "Full State", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_crossfeed_preset[NUM_LANGUAGES] = {
    "Verevoved Preset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_postdspeq[NUM_LANGUAGES] = {
    "PostDSPEQ Preset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_close[NUM_LANGUAGES] = {
    "CLOSE", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_open[NUM_LANGUAGES] = {
    "OPEN", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_load[NUM_LANGUAGES] = {
    "LOAD", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_save[NUM_LANGUAGES] = {
    "SAVE", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_resave[NUM_LANGUAGES] = {
    "RESAVE", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_delete[NUM_LANGUAGES] = {
    "DELETE", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_to_vesk[NUM_LANGUAGES] = {
    "TO VESK", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_export_hint[NUM_LANGUAGES] = {
    "Export the selected preset to VESK", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_filter[NUM_LANGUAGES] = {
    "FILTER", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_all[NUM_LANGUAGES] = {
    "ALL", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_factory[NUM_LANGUAGES] = {
    "FACTORY", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_user[NUM_LANGUAGES] = {
    "USER", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetsettings_gear_tooltip[NUM_LANGUAGES] = {
    "Preset settings", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_table1_title[NUM_LANGUAGES] = {
    "ALL PRESETS", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_table2_title[NUM_LANGUAGES] = {
    "LIMITER PASS 1", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_table3_title[NUM_LANGUAGES] = {
    "LIMITER PASS 2", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_col_preset[NUM_LANGUAGES] = {
    "Preset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetpanel_search[NUM_LANGUAGES] = {
    "SEARCH", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_meta_preset[NUM_LANGUAGES] = {
    "Meta Preset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_labs_full_preset[NUM_LANGUAGES] = {
    "Full Preset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_macro_preset[NUM_LANGUAGES] = {
    "Macro Preset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mood_preset[NUM_LANGUAGES] = {
    "Mood Preset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_graphs_full[NUM_LANGUAGES] = {
    "Graphs \302\267 Full Panel", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_graphs_split[NUM_LANGUAGES] = {
    "Graphs \302\267 Split Panel", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_color[NUM_LANGUAGES] = {
    "Colour Theme", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_vesk_pass1_l1[NUM_LANGUAGES] = {
    "VESK Pass 1", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_vesk_pass1_l2[NUM_LANGUAGES] = {
    "VESK Pass 2", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_simple_l1[NUM_LANGUAGES] = {
    "Simple Pass 1", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_simple_l2[NUM_LANGUAGES] = {
    "Simple Pass 2", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_standard_l1[NUM_LANGUAGES] = {
    "Standard Pass 1", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_standard_l2[NUM_LANGUAGES] = {
    "Standard Pass 2", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_enhanced_l1[NUM_LANGUAGES] = {
    "Enhanced Pass 1", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_enhanced_l2[NUM_LANGUAGES] = {
    "Enhanced Pass 2", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_global_column[NUM_LANGUAGES] = {
    "Global Column", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_multiband_column[NUM_LANGUAGES] = {
    "Multiband Column", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_soft_column[NUM_LANGUAGES] = {
    "Soft Safety", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_soft_legacy[NUM_LANGUAGES] = {
    "Soft Safety Legacy", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_soft_mvp2[NUM_LANGUAGES] = {
    "Soft Safety MVP2", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_safety_column[NUM_LANGUAGES] = {
    "Safety Column", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_meter_container[NUM_LANGUAGES] = {
    "Meter Container", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_drive_reduction[NUM_LANGUAGES] = {
    "Threshold x Drive Curve", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_adapt_in[NUM_LANGUAGES] = {
    "Adaptive Input", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_eq_full[NUM_LANGUAGES] = {
    "EQ Full State", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_hc_base[NUM_LANGUAGES] = {
    "EQ Base", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_profile[NUM_LANGUAGES] = {
    "Hearing Profile", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_ref[NUM_LANGUAGES] = {
    "Reference", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_htb[NUM_LANGUAGES] = {
    "Profile Blend", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_msm[NUM_LANGUAGES] = {
    "Middle", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_mss[NUM_LANGUAGES] = {
    "Sides", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_ms[NUM_LANGUAGES] = {
    "Mid/Sides", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_lrp[NUM_LANGUAGES] = {
    "Left-Right Combined", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_lrl[NUM_LANGUAGES] = {
    "Left Gain", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_lrr[NUM_LANGUAGES] = {
    "Right Gain", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const presetcategory_mbe_cr[NUM_LANGUAGES] = {
    "Correction", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbarpanel_bypass_name[NUM_LANGUAGES] = {
    "Bypass", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbarpanel_preset_name[NUM_LANGUAGES] = {
    "Preset", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const windowbuttonpanel_vectorscope[NUM_LANGUAGES] = {
    "VECTOR", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const windowbuttonpanel_polar_sample[NUM_LANGUAGES] = {
    "P.SAMPLE", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const windowbuttonpanel_polar_level[NUM_LANGUAGES] = {
    "P.LEVEL", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const windowbuttonpanel_spectrum[NUM_LANGUAGES] = {
    "FFT", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const windowbuttonpanel_waveform[NUM_LANGUAGES] = {
    "WAVEFORM", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const windowbuttonpanel_metering[NUM_LANGUAGES] = {
    "METERING", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const windowbuttonpanel_loudness[NUM_LANGUAGES] = {
    "LOUD", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const navigationpanel_column1[NUM_LANGUAGES] = {
    "GRAPH", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const fft_stereo[NUM_LANGUAGES] = {
    "STEREO", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const fft_left[NUM_LANGUAGES] = {
    "L", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const fft_right[NUM_LANGUAGES] = {
    "R", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const fft_mid[NUM_LANGUAGES] = {
    "MID", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const fft_sides[NUM_LANGUAGES] = {
    "SIDES", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};

namespace
{
const NamedTable ALL_TABLES[] = {
    { "presetsettings_title", presetsettings_title },
    { "presetsettings_factory_drive_label", presetsettings_factory_drive_label },
    { "presetsettings_factory_drive_desc", presetsettings_factory_drive_desc },
    { "presetsettings_close_tooltip", presetsettings_close_tooltip },
    { "presetsettings_mode_baseline", presetsettings_mode_baseline },
    { "presetsettings_mode_neutral", presetsettings_mode_neutral },
    { "presetsettings_mode_personalized", presetsettings_mode_personalized },
    { "waveformcontainer_input_short", waveformcontainer_input_short },
    { "waveformcontainer_output_short", waveformcontainer_output_short },
    { "bottommenu_menu", bottommenu_menu },
    { "navigationpanel_column4", navigationpanel_column4 },
    { "bottombarpanel_account", bottombarpanel_account },
    { "bottommenu_color", bottommenu_color },
    { "bottommenu_manual", bottommenu_manual },
    { "helppanel_default_message", helppanel_default_message },
    { "helppanel_title", helppanel_title },
    { "waveformcontainer_gain_reduction_short", waveformcontainer_gain_reduction_short },
    { "metercontainer_gain_reduction", metercontainer_gain_reduction },
    { "metercontainer_input", metercontainer_input },
    { "metercontainer_output", metercontainer_output },
    { "mobilesettings_option_on", mobilesettings_option_on },
    { "mobilesettings_option_off", mobilesettings_option_off },
    { "tooltip_mobilesettings_force_volume_slider", tooltip_mobilesettings_force_volume_slider },
    { "mobilesettings_graph_layout_last_used", mobilesettings_graph_layout_last_used },
    { "mobilesettings_graph_layout_empty", mobilesettings_graph_layout_empty },
    { "tooltip_mobilesettings_graph_layout_new_instance", tooltip_mobilesettings_graph_layout_new_instance },
    { "defense_off", defense_off },
    { "defense_on", defense_on },
    { "animated", animated },
    { "paused", paused },
    { "mobilesettings_section_preferences", mobilesettings_section_preferences },
    { "mobilesettings_section_system", mobilesettings_section_system },
    { "mobilesettings_force_volume_slider", mobilesettings_force_volume_slider },
    { "mobilesettings_desc_force_volume_slider", mobilesettings_desc_force_volume_slider },
    { "mobilesettings_graph_layout_new_instance", mobilesettings_graph_layout_new_instance },
    { "mobilesettings_desc_graph_layout_new_instance", mobilesettings_desc_graph_layout_new_instance },
    { "buffer_defense", buffer_defense },
    { "mobilesettings_desc_buffer_defense", mobilesettings_desc_buffer_defense },
    { "animation", animation },
    { "mobilesettings_desc_animation", mobilesettings_desc_animation },
    { "account_overlay_dismiss_button", account_overlay_dismiss_button },
    { "optimization_data_panel_title", optimization_data_panel_title },
    { "graphpanel_layout_hero_column_bands", graphpanel_layout_hero_column_bands },
    { "graphpanel_layout_hero_over_bands_full_column", graphpanel_layout_hero_over_bands_full_column },
    { "graphpanel_layout_auto", graphpanel_layout_auto },
    { "graphpanel_layout_picker_tooltip", graphpanel_layout_picker_tooltip },
    { "navigationpanel_title", navigationpanel_title },
    { "optimizationpanel_reset_glitch", optimizationpanel_reset_glitch },
    { "optimizationpanel_reset_cpu", optimizationpanel_reset_cpu },
    { "optimizationpanel_cpu_load", optimizationpanel_cpu_load },
    { "optimizationpanel_peak_cpu", optimizationpanel_peak_cpu },
    { "optimizationpanel_avg_cpu", optimizationpanel_avg_cpu },
    { "optimizationpanel_block_time", optimizationpanel_block_time },
    { "optimizationpanel_buffer_util", optimizationpanel_buffer_util },
    { "optimizationpanel_dropouts", optimizationpanel_dropouts },
    { "optimizationpanel_spikes", optimizationpanel_spikes },
    { "optimizationpanel_overruns", optimizationpanel_overruns },
    { "optimizationpanel_status_ok", optimizationpanel_status_ok },
    { "optimizationpanel_title", optimizationpanel_title },
    { "optimizationpanel_status_glitch", optimizationpanel_status_glitch },
    { "optimizationpanel_status_issues", optimizationpanel_status_issues },
    { "windowbuttonpanel_spectrogram", windowbuttonpanel_spectrogram },
    { "tooltip_window_spectrogram", tooltip_window_spectrogram },
    { "presetpanel_title", presetpanel_title },
    { "presetpanel_col_category", presetpanel_col_category },
    { "presetpanel_col_subcategory", presetpanel_col_subcategory },
    { "presetpanel_col_name", presetpanel_col_name },
    { "presetpanel_col_source", presetpanel_col_source },
    { "presetpanel_search_placeholder", presetpanel_search_placeholder },
    { "presetcategory_full_state", presetcategory_full_state },
    { "presetcategory_crossfeed_preset", presetcategory_crossfeed_preset },
    { "presetcategory_postdspeq", presetcategory_postdspeq },
    { "presetpanel_close", presetpanel_close },
    { "presetpanel_open", presetpanel_open },
    { "presetpanel_load", presetpanel_load },
    { "presetpanel_save", presetpanel_save },
    { "presetpanel_resave", presetpanel_resave },
    { "presetpanel_delete", presetpanel_delete },
    { "presetpanel_to_vesk", presetpanel_to_vesk },
    { "presetpanel_export_hint", presetpanel_export_hint },
    { "presetpanel_filter", presetpanel_filter },
    { "presetpanel_all", presetpanel_all },
    { "presetpanel_factory", presetpanel_factory },
    { "presetpanel_user", presetpanel_user },
    { "presetsettings_gear_tooltip", presetsettings_gear_tooltip },
    { "presetpanel_table1_title", presetpanel_table1_title },
    { "presetpanel_table2_title", presetpanel_table2_title },
    { "presetpanel_table3_title", presetpanel_table3_title },
    { "presetpanel_col_preset", presetpanel_col_preset },
    { "presetpanel_search", presetpanel_search },
    { "presetcategory_meta_preset", presetcategory_meta_preset },
    { "presetcategory_labs_full_preset", presetcategory_labs_full_preset },
    { "presetcategory_macro_preset", presetcategory_macro_preset },
    { "presetcategory_mood_preset", presetcategory_mood_preset },
    { "presetcategory_graphs_full", presetcategory_graphs_full },
    { "presetcategory_graphs_split", presetcategory_graphs_split },
    { "presetcategory_color", presetcategory_color },
    { "presetcategory_vesk_pass1_l1", presetcategory_vesk_pass1_l1 },
    { "presetcategory_vesk_pass1_l2", presetcategory_vesk_pass1_l2 },
    { "presetcategory_simple_l1", presetcategory_simple_l1 },
    { "presetcategory_simple_l2", presetcategory_simple_l2 },
    { "presetcategory_standard_l1", presetcategory_standard_l1 },
    { "presetcategory_standard_l2", presetcategory_standard_l2 },
    { "presetcategory_enhanced_l1", presetcategory_enhanced_l1 },
    { "presetcategory_enhanced_l2", presetcategory_enhanced_l2 },
    { "presetcategory_global_column", presetcategory_global_column },
    { "presetcategory_multiband_column", presetcategory_multiband_column },
    { "presetcategory_soft_column", presetcategory_soft_column },
    { "presetcategory_soft_legacy", presetcategory_soft_legacy },
    { "presetcategory_soft_mvp2", presetcategory_soft_mvp2 },
    { "presetcategory_safety_column", presetcategory_safety_column },
    { "presetcategory_meter_container", presetcategory_meter_container },
    { "presetcategory_drive_reduction", presetcategory_drive_reduction },
    { "presetcategory_adapt_in", presetcategory_adapt_in },
    { "presetcategory_eq_full", presetcategory_eq_full },
    { "presetcategory_hc_base", presetcategory_hc_base },
    { "presetcategory_profile", presetcategory_profile },
    { "presetcategory_mbe_ref", presetcategory_mbe_ref },
    { "presetcategory_mbe_htb", presetcategory_mbe_htb },
    { "presetcategory_mbe_msm", presetcategory_mbe_msm },
    { "presetcategory_mbe_mss", presetcategory_mbe_mss },
    { "presetcategory_mbe_ms", presetcategory_mbe_ms },
    { "presetcategory_mbe_lrp", presetcategory_mbe_lrp },
    { "presetcategory_mbe_lrl", presetcategory_mbe_lrl },
    { "presetcategory_mbe_lrr", presetcategory_mbe_lrr },
    { "presetcategory_mbe_cr", presetcategory_mbe_cr },
    { "topbarpanel_bypass_name", topbarpanel_bypass_name },
    { "topbarpanel_preset_name", topbarpanel_preset_name },
    { "windowbuttonpanel_vectorscope", windowbuttonpanel_vectorscope },
    { "windowbuttonpanel_polar_sample", windowbuttonpanel_polar_sample },
    { "windowbuttonpanel_polar_level", windowbuttonpanel_polar_level },
    { "windowbuttonpanel_spectrum", windowbuttonpanel_spectrum },
    { "windowbuttonpanel_waveform", windowbuttonpanel_waveform },
    { "windowbuttonpanel_metering", windowbuttonpanel_metering },
    { "windowbuttonpanel_loudness", windowbuttonpanel_loudness },
    { "navigationpanel_column1", navigationpanel_column1 },
    { "fft_stereo", fft_stereo },
    { "fft_left", fft_left },
    { "fft_right", fft_right },
    { "fft_mid", fft_mid },
    { "fft_sides", fft_sides },
};
} // namespace

std::span<const NamedTable> getAllTables()
{
    return ALL_TABLES;
}
} // namespace LocaleStrings
