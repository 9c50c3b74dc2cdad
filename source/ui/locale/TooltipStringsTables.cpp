#include "ui/locale/TooltipStrings.h"

// Generated from the locale texts; the label tables that share a resource key carry that key's texts.

namespace TooltipStrings
{
const char* const language_dropdown[LocaleStrings::NUM_LANGUAGES] = {
    "Select interface language. Changes text and tooltips throughout the plugin in real time.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const nav_data[LocaleStrings::NUM_LANGUAGES] = {
    "Toggle real\342\200\221time performance metrics. Monitor CPU usage, buffer statistics, and related system information.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_approach[LocaleStrings::NUM_LANGUAGES] = {
    "Select the crossfeed coefficient design variant. Standard follows the default method; Alternative uses the secondary design path.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_legacy_warping[LocaleStrings::NUM_LANGUAGES] = {
    "Use the original legacy-warped filter coefficient behavior for compatibility with the earlier crossfeed implementation.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_enabled[LocaleStrings::NUM_LANGUAGES] = {
    "Switch the crossfeed processor on or off. When off, the signal passes through unchanged.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_regulate[LocaleStrings::NUM_LANGUAGES] = {
    "Enable adaptive gain regulation inside the crossfeed processor. Helps stabilize level after crossfeed, SRC, and filter changes.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_filter_enable[LocaleStrings::NUM_LANGUAGES] = {
    "Enable the manual high-frequency filter override used by the crossfeed coefficient design.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_insertion_point[LocaleStrings::NUM_LANGUAGES] = {
    "Choose where in the signal chain the crossfeed is inserted: before or after the limiter stage.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_input_gain[LocaleStrings::NUM_LANGUAGES] = {
    "Gain applied to the signal before the crossfeed processor, in dB.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_output_gain[LocaleStrings::NUM_LANGUAGES] = {
    "Gain applied to the signal after the crossfeed processor, in dB.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_feedback[LocaleStrings::NUM_LANGUAGES] = {
    "Amount of crossfed signal fed between channels, expressed in dB. Lower values produce subtler blending; higher values strengthen left/right bleed.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_wet_dry[LocaleStrings::NUM_LANGUAGES] = {
    "Blend between dry input and processed crossfeed signal. Lower values preserve more of the original stereo image; higher values increase the crossfeed effect.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_boost[LocaleStrings::NUM_LANGUAGES] = {
    "High-frequency boost or compensation applied in the crossfeed path. Use it to rebalance brightness lost or added by the filter network.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_cutoff[LocaleStrings::NUM_LANGUAGES] = {
    "Low-pass corner frequency for the crossfed signal path. Lower values keep the crossfeed darker and more speaker-like; higher values allow more upper-mid content to blend between channels.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_focus[LocaleStrings::NUM_LANGUAGES] = {
    "Mid emphasis applied after crossfeed mixing. Higher values pull the image toward the center; lower values preserve a softer phantom center.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_width[LocaleStrings::NUM_LANGUAGES] = {
    "Stereo width scaling after crossfeed processing. Lower values narrow the image; higher values reopen it after channel blending.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_high_shelf[LocaleStrings::NUM_LANGUAGES] = {
    "Manual high-shelf control used in the crossfeed filter design. Adjusts the upper-band shaping of the crossed signal.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_peak_smoother[LocaleStrings::NUM_LANGUAGES] = {
    "Smoothing applied to the peak detector in the regulation stage. Higher values reduce rapid gain swings.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_rms_smoother[LocaleStrings::NUM_LANGUAGES] = {
    "Smoothing applied to the RMS detector in the regulation stage. Higher values create steadier loudness tracking.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_limiter_release[LocaleStrings::NUM_LANGUAGES] = {
    "Release time for the internal crossfeed limiter/regulation stage. Shorter values recover faster; longer values sound smoother but react more slowly.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const crossfeed_target_level[LocaleStrings::NUM_LANGUAGES] = {
    "Select the internal target processing-rate family. Higher levels raise the oversampled processing rate for heavier-duty internal processing.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const meter_input[LocaleStrings::NUM_LANGUAGES] = {
    "Input metering. Displays pre\342\200\221processing signal level with peak and RMS readouts.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const meter_output[LocaleStrings::NUM_LANGUAGES] = {
    "Output metering. Displays post\342\200\221processing signal level with final peak and RMS readouts.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const meter_drive[LocaleStrings::NUM_LANGUAGES] = {
    "Drive metering. Displays the gain the drive stage adds ahead of the limiter.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const global_buffer_defense[LocaleStrings::NUM_LANGUAGES] = {
    "Additional buffer-safety logic for extra stability on stressed systems. Enable when experiencing audio dropouts or system instability.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const global_animation[LocaleStrings::NUM_LANGUAGES] = {
    "UI animation processing control. Disable to reclaim CPU during heavy sessions. Does not affect audio processing.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_close[LocaleStrings::NUM_LANGUAGES] = {
    "Close the preset panel and return to the main interface.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_load[LocaleStrings::NUM_LANGUAGES] = {
    "Load the selected preset from the current category. Double\342\200\221click a preset name to load immediately.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_save[LocaleStrings::NUM_LANGUAGES] = {
    "Save the current state as a new preset. Choose category (Full State, algorithm\342\200\221specific, or column\342\200\221specific).", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_resave[LocaleStrings::NUM_LANGUAGES] = {
    "Update the selected User preset with current settings. Factory presets cannot be overwritten.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_delete[LocaleStrings::NUM_LANGUAGES] = {
    "Remove the selected User preset from disk. Factory presets cannot be deleted.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const export_preset_to_vesk[LocaleStrings::NUM_LANGUAGES] = {
    "Export the selected preset to VESK. The file is written to the shared VESK preset folder.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_filter[LocaleStrings::NUM_LANGUAGES] = {
    "Open the category filter menu. Choose which preset categories are visible in the preset list.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_type_all[LocaleStrings::NUM_LANGUAGES] = {
    "Show all presets (Factory and User).", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_type_factory[LocaleStrings::NUM_LANGUAGES] = {
    "Show only Factory presets (built\342\200\221in).", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_type_user[LocaleStrings::NUM_LANGUAGES] = {
    "Show only User presets (saved by the user).", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_search[LocaleStrings::NUM_LANGUAGES] = {
    "Search and filter presets by name or category.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_table_all[LocaleStrings::NUM_LANGUAGES] = {
    "Main preset table of all available presets organized by category. Select to load.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_table_pass1[LocaleStrings::NUM_LANGUAGES] = {
    "Presets for limiter pass 1. Select one to load it into the first limiter column.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const preset_table_pass2[LocaleStrings::NUM_LANGUAGES] = {
    "Presets for limiter pass 2. Select one to load it into the second limiter column.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_bypass[LocaleStrings::NUM_LANGUAGES] = {
    "Bypass all processing to compare processed vs unprocessed signal in real\342\200\221time.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_preset[LocaleStrings::NUM_LANGUAGES] = {
    "Open the preset manager to load, save, and organize presets.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_preset_category[LocaleStrings::NUM_LANGUAGES] = {
    "Select the preset browsing category (e.g., Full State, Pass 1, Pass 2, Multi).", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_preset_previous[LocaleStrings::NUM_LANGUAGES] = {
    "Load the previous preset in the selected category.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_preset_next[LocaleStrings::NUM_LANGUAGES] = {
    "Load the next preset in the selected category.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_product_state_undo[LocaleStrings::NUM_LANGUAGES] = {
    "Undo the last captured product-state edit.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_product_state_redo[LocaleStrings::NUM_LANGUAGES] = {
    "Redo the next captured product-state edit.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_product_state_copy[LocaleStrings::NUM_LANGUAGES] = {
    "Copy the current product state. After copying, select A-D to paste into a slot.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_product_state_slot_a[LocaleStrings::NUM_LANGUAGES] = {
    "Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_product_state_slot_b[LocaleStrings::NUM_LANGUAGES] = {
    "Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_product_state_slot_c[LocaleStrings::NUM_LANGUAGES] = {
    "Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const topbar_product_state_slot_d[LocaleStrings::NUM_LANGUAGES] = {
    "Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const window_vectorscope[LocaleStrings::NUM_LANGUAGES] = {
    "Open Vectorscope window. Displays stereo correlation and phase relationships to assess mono compatibility and stereo width.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const window_polar_sample[LocaleStrings::NUM_LANGUAGES] = {
    "Open Polar Sample window. Shows per\342\200\221sample stereo position in polar coordinates for detailed spatial inspection.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const window_polar_level[LocaleStrings::NUM_LANGUAGES] = {
    "Open Polar Level window. Displays level\342\200\221weighted stereo position over time to examine image balance.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const window_spectrum[LocaleStrings::NUM_LANGUAGES] = {
    "Open FFT Spectrum analyzer window. Real\342\200\221time magnitude spectrum with configurable resolution and display options.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const window_waveform[LocaleStrings::NUM_LANGUAGES] = {
    "Open Waveform window. Time\342\200\221domain display with zoom/pan and multi\342\200\221channel view for transient and timing inspection.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const window_metering[LocaleStrings::NUM_LANGUAGES] = {
    "Open Metering window. Provides level and loudness measurement in a dedicated view.", // en
    nullptr, // ru
    nullptr, // jp
    nullptr, // pt
    nullptr, // de
    nullptr, // es
    nullptr, // fr
};
const char* const window_loudness[LocaleStrings::NUM_LANGUAGES] = {
    "Open Loudness window. Displays ITU-R BS.1770 loudness meters showing Momentary, Short-term, Integrated loudness, Loudness Range, and True Peak for both input and output.", // en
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
    { "language_dropdown", language_dropdown },
    { "nav_data", nav_data },
    { "crossfeed_approach", crossfeed_approach },
    { "crossfeed_legacy_warping", crossfeed_legacy_warping },
    { "crossfeed_enabled", crossfeed_enabled },
    { "crossfeed_regulate", crossfeed_regulate },
    { "crossfeed_filter_enable", crossfeed_filter_enable },
    { "crossfeed_insertion_point", crossfeed_insertion_point },
    { "crossfeed_input_gain", crossfeed_input_gain },
    { "crossfeed_output_gain", crossfeed_output_gain },
    { "crossfeed_feedback", crossfeed_feedback },
    { "crossfeed_wet_dry", crossfeed_wet_dry },
    { "crossfeed_boost", crossfeed_boost },
    { "crossfeed_cutoff", crossfeed_cutoff },
    { "crossfeed_focus", crossfeed_focus },
    { "crossfeed_width", crossfeed_width },
    { "crossfeed_high_shelf", crossfeed_high_shelf },
    { "crossfeed_peak_smoother", crossfeed_peak_smoother },
    { "crossfeed_rms_smoother", crossfeed_rms_smoother },
    { "crossfeed_limiter_release", crossfeed_limiter_release },
    { "crossfeed_target_level", crossfeed_target_level },
    { "meter_input", meter_input },
    { "meter_output", meter_output },
    { "meter_drive", meter_drive },
    { "global_buffer_defense", global_buffer_defense },
    { "global_animation", global_animation },
    { "preset_close", preset_close },
    { "preset_load", preset_load },
    { "preset_save", preset_save },
    { "preset_resave", preset_resave },
    { "preset_delete", preset_delete },
    { "export_preset_to_vesk", export_preset_to_vesk },
    { "preset_filter", preset_filter },
    { "preset_type_all", preset_type_all },
    { "preset_type_factory", preset_type_factory },
    { "preset_type_user", preset_type_user },
    { "preset_search", preset_search },
    { "preset_table_all", preset_table_all },
    { "preset_table_pass1", preset_table_pass1 },
    { "preset_table_pass2", preset_table_pass2 },
    { "topbar_bypass", topbar_bypass },
    { "topbar_preset", topbar_preset },
    { "topbar_preset_category", topbar_preset_category },
    { "topbar_preset_previous", topbar_preset_previous },
    { "topbar_preset_next", topbar_preset_next },
    { "topbar_product_state_undo", topbar_product_state_undo },
    { "topbar_product_state_redo", topbar_product_state_redo },
    { "topbar_product_state_copy", topbar_product_state_copy },
    { "topbar_product_state_slot_a", topbar_product_state_slot_a },
    { "topbar_product_state_slot_b", topbar_product_state_slot_b },
    { "topbar_product_state_slot_c", topbar_product_state_slot_c },
    { "topbar_product_state_slot_d", topbar_product_state_slot_d },
    { "window_vectorscope", window_vectorscope },
    { "window_polar_sample", window_polar_sample },
    { "window_polar_level", window_polar_level },
    { "window_spectrum", window_spectrum },
    { "window_waveform", window_waveform },
    { "window_metering", window_metering },
    { "window_loudness", window_loudness },
};
} // namespace

std::span<const NamedTable> getAllTables()
{
    return ALL_TABLES;
}
} // namespace TooltipStrings
