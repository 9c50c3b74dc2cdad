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

/** English: "Select interface language. Changes text and tooltips throughout the plugin in..." */
extern const char* const language_dropdown[LocaleStrings::NUM_LANGUAGES];
/** English: "Toggle real‑time performance metrics. Monitor CPU usage, buffer statistics, a..." */
extern const char* const nav_data[LocaleStrings::NUM_LANGUAGES];
/** English: "Select the crossfeed coefficient design variant. Standard follows the default..." */
extern const char* const crossfeed_approach[LocaleStrings::NUM_LANGUAGES];
/** English: "Use the original legacy-warped filter coefficient behavior for compatibility..." */
extern const char* const crossfeed_legacy_warping[LocaleStrings::NUM_LANGUAGES];
/** English: "Switch the crossfeed processor on or off. When off, the signal passes through..." */
extern const char* const crossfeed_enabled[LocaleStrings::NUM_LANGUAGES];
/** English: "Enable adaptive gain regulation inside the crossfeed processor. Helps stabili..." */
extern const char* const crossfeed_regulate[LocaleStrings::NUM_LANGUAGES];
/** English: "Enable the manual high-frequency filter override used by the crossfeed coeffi..." */
extern const char* const crossfeed_filter_enable[LocaleStrings::NUM_LANGUAGES];
/** English: "Choose where in the signal chain the crossfeed is inserted: before or after t..." */
extern const char* const crossfeed_insertion_point[LocaleStrings::NUM_LANGUAGES];
/** English: "Gain applied to the signal before the crossfeed processor, in dB." */
extern const char* const crossfeed_input_gain[LocaleStrings::NUM_LANGUAGES];
/** English: "Gain applied to the signal after the crossfeed processor, in dB." */
extern const char* const crossfeed_output_gain[LocaleStrings::NUM_LANGUAGES];
/** English: "Attenuation of the crossfed signal between channels, in dB. Higher values..." */
extern const char* const crossfeed_feedback[LocaleStrings::NUM_LANGUAGES];
/** English: "Blend between dry input and processed crossfeed signal. Lower values preserve..." */
extern const char* const crossfeed_wet_dry[LocaleStrings::NUM_LANGUAGES];
/** English: "High-frequency boost or compensation applied in the crossfeed path. Use it to..." */
extern const char* const crossfeed_boost[LocaleStrings::NUM_LANGUAGES];
/** English: "Low-pass corner frequency for the crossfed signal path. Lower values keep the..." */
extern const char* const crossfeed_cutoff[LocaleStrings::NUM_LANGUAGES];
/** English: "Mid emphasis applied after crossfeed mixing. Higher values pull the image tow..." */
extern const char* const crossfeed_focus[LocaleStrings::NUM_LANGUAGES];
/** English: "Stereo width scaling after crossfeed processing. Lower values narrow the imag..." */
extern const char* const crossfeed_width[LocaleStrings::NUM_LANGUAGES];
/** English: "Manual high-shelf control used in the crossfeed filter design. Adjusts the up..." */
extern const char* const crossfeed_high_shelf[LocaleStrings::NUM_LANGUAGES];
/** English: "Smoothing applied to the peak detector in the regulation stage. Higher values..." */
extern const char* const crossfeed_peak_smoother[LocaleStrings::NUM_LANGUAGES];
/** English: "Smoothing applied to the RMS detector in the regulation stage. Higher values..." */
extern const char* const crossfeed_rms_smoother[LocaleStrings::NUM_LANGUAGES];
/** English: "Release time for the internal crossfeed limiter/regulation stage. Shorter val..." */
extern const char* const crossfeed_limiter_release[LocaleStrings::NUM_LANGUAGES];
/** English: "Select the internal target processing-rate family. Higher levels raise the ov..." */
extern const char* const crossfeed_target_level[LocaleStrings::NUM_LANGUAGES];
/** English: "Input metering. Displays pre‑processing signal level with peak and RMS readouts." */
extern const char* const meter_input[LocaleStrings::NUM_LANGUAGES];
/** English: "Output metering. Displays post‑processing signal level with final peak and RM..." */
extern const char* const meter_output[LocaleStrings::NUM_LANGUAGES];
/** English: "Drive metering. Displays the gain the drive stage adds ahead of the limiter." */
extern const char* const meter_drive[LocaleStrings::NUM_LANGUAGES];
/** English: "Additional buffer-safety logic for extra stability on stressed systems. Enabl..." */
extern const char* const global_buffer_defense[LocaleStrings::NUM_LANGUAGES];
/** English: "UI animation processing control. Disable to reclaim CPU during heavy sessions..." */
extern const char* const global_animation[LocaleStrings::NUM_LANGUAGES];
/** English: "Close the preset panel and return to the main interface." */
extern const char* const preset_close[LocaleStrings::NUM_LANGUAGES];
/** English: "Load the selected preset from the current category. Double‑click a preset nam..." */
extern const char* const preset_load[LocaleStrings::NUM_LANGUAGES];
/** English: "Save the current state as a new preset. Choose category (Full State, algorith..." */
extern const char* const preset_save[LocaleStrings::NUM_LANGUAGES];
/** English: "Update the selected User preset with current settings. Factory presets cannot..." */
extern const char* const preset_resave[LocaleStrings::NUM_LANGUAGES];
/** English: "Remove the selected User preset from disk. Factory presets cannot be deleted." */
extern const char* const preset_delete[LocaleStrings::NUM_LANGUAGES];
/** English: "Export the selected preset to VESK. The file is written to the shared VESK pr..." */
extern const char* const export_preset_to_vesk[LocaleStrings::NUM_LANGUAGES];
/** English: "Open the category filter menu. Choose which preset categories are visible in..." */
extern const char* const preset_filter[LocaleStrings::NUM_LANGUAGES];
/** English: "Show all presets (Factory and User)." */
extern const char* const preset_type_all[LocaleStrings::NUM_LANGUAGES];
/** English: "Show only Factory presets (built‑in)." */
extern const char* const preset_type_factory[LocaleStrings::NUM_LANGUAGES];
/** English: "Show only User presets (saved by the user)." */
extern const char* const preset_type_user[LocaleStrings::NUM_LANGUAGES];
/** English: "Search and filter presets by name or category." */
extern const char* const preset_search[LocaleStrings::NUM_LANGUAGES];
/** English: "Main preset table of all available presets organized by category. Select to l..." */
extern const char* const preset_table_all[LocaleStrings::NUM_LANGUAGES];
/** English: "Presets for limiter pass 1. Select one to load it into the first limiter column." */
extern const char* const preset_table_pass1[LocaleStrings::NUM_LANGUAGES];
/** English: "Presets for limiter pass 2. Select one to load it into the second limiter col..." */
extern const char* const preset_table_pass2[LocaleStrings::NUM_LANGUAGES];
/** English: "Bypass all processing to compare processed vs unprocessed signal in real‑time." */
extern const char* const topbar_bypass[LocaleStrings::NUM_LANGUAGES];
/** English: "Open the preset manager to load, save, and organize presets." */
extern const char* const topbar_preset[LocaleStrings::NUM_LANGUAGES];
/** English: "Select the preset browsing category (e.g., Full State, Pass 1, Pass 2, Multi)." */
extern const char* const topbar_preset_category[LocaleStrings::NUM_LANGUAGES];
/** English: "Load the previous preset in the selected category." */
extern const char* const topbar_preset_previous[LocaleStrings::NUM_LANGUAGES];
/** English: "Load the next preset in the selected category." */
extern const char* const topbar_preset_next[LocaleStrings::NUM_LANGUAGES];
/** English: "Undo the last captured product-state edit." */
extern const char* const topbar_product_state_undo[LocaleStrings::NUM_LANGUAGES];
/** English: "Redo the next captured product-state edit." */
extern const char* const topbar_product_state_redo[LocaleStrings::NUM_LANGUAGES];
/** English: "Copy the current product state. After copying, select A-D to paste into a slot." */
extern const char* const topbar_product_state_copy[LocaleStrings::NUM_LANGUAGES];
/** English: "Comparison slot. Empty slots capture the current state; filled slots apply th..." */
extern const char* const topbar_product_state_slot_a[LocaleStrings::NUM_LANGUAGES];
/** English: "Comparison slot. Empty slots capture the current state; filled slots apply th..." */
extern const char* const topbar_product_state_slot_b[LocaleStrings::NUM_LANGUAGES];
/** English: "Comparison slot. Empty slots capture the current state; filled slots apply th..." */
extern const char* const topbar_product_state_slot_c[LocaleStrings::NUM_LANGUAGES];
/** English: "Comparison slot. Empty slots capture the current state; filled slots apply th..." */
extern const char* const topbar_product_state_slot_d[LocaleStrings::NUM_LANGUAGES];
/** English: "Open Vectorscope window. Displays stereo correlation and phase relationships..." */
extern const char* const window_vectorscope[LocaleStrings::NUM_LANGUAGES];
/** English: "Open Polar Sample window. Shows per‑sample stereo position in polar coordinat..." */
extern const char* const window_polar_sample[LocaleStrings::NUM_LANGUAGES];
/** English: "Open Polar Level window. Displays level‑weighted stereo position over time to..." */
extern const char* const window_polar_level[LocaleStrings::NUM_LANGUAGES];
/** English: "Open FFT Spectrum analyzer window. Real‑time magnitude spectrum with configur..." */
extern const char* const window_spectrum[LocaleStrings::NUM_LANGUAGES];
/** English: "Open Waveform window. Time‑domain display with zoom/pan and multi‑channel vie..." */
extern const char* const window_waveform[LocaleStrings::NUM_LANGUAGES];
/** English: "Open Metering window. Provides level and loudness measurement in a dedicated..." */
extern const char* const window_metering[LocaleStrings::NUM_LANGUAGES];
/** English: "Open Loudness window. Displays ITU-R BS.1770 loudness meters showing Momentar..." */
extern const char* const window_loudness[LocaleStrings::NUM_LANGUAGES];
} // namespace TooltipStrings
