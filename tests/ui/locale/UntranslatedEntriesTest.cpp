/*
 * Looks for translations that are still equal to the English text, in the JSON resources and in
 * the compiled tables, and holds them against a list of allowed cases. The list is enforced both
 * ways: an equal text that is not listed fails, and so does a listed text that has come to differ.
 * The keys met on the way are collected, so that an entry whose key no longer turns up fails at
 * the end. A second test makes sure that the names shown without a key are not the English text of
 * any resource or LocaleStrings key.
 */
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"

#include "ui/locale/LocaleTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace UntranslatedEntriesTests
{
/** Entries rightly the same as in English, with the languages they are the same in ("*": every
    language). Anything else equal to English is a text a translator left behind. */
const std::map<juce::String, juce::String> ALLOWED_SAME_AS_ENGLISH {
    // Names: the product, its background styles, preset categories, window functions.
    { "topbarpanel_plugin_title_crossfeed", "*" },
    { "colorpanel_background_style_crossfeed", "*" },
    { "navigationpanel_crossfeed_title", "*" },
    { "colorpanel_background_style_hero_ripples", "*" },
    { "colorpanel_background_style_hero_terrain", "*" },
    { "colorpanel_background_style_hero_zephrin_pulse", "*" },
    { "colorpanel_background_style_plenara", "*" },
    { "presetcategory_soft_column", "*" },
    { "presetcategory_soft_legacy", "*" },
    { "presetcategory_soft_mvp2", "*" },
    { "crossfeedpanel_warping_v1", "*" },
    { "crossfeedpanel_warping_v2", "*" },
    { "spectrogram_window_blackman", "pt de es fr" },
    { "spectrogram_window_blackman_harris", "pt de es fr" },
    { "spectrogram_window_hamming", "pt de es fr" },
    { "spectrogram_window_hann", "pt de es fr" },
    { "spectrogram_window_kaiser", "pt de es fr" },
    { "spectrogram_window_flat_top", "ru pt es fr" },
    // Units, standards and abbreviations.
    { "loudnessmeter_lufs", "*" },
    { "loudnessmeter_lu", "*" },
    { "loudnessmeter_lra", "*" },
    { "loudnessmeter_true_peak", "*" },
    { "windowbuttonpanel_spectrum", "*" },
    { "waveformcontainer_gain_reduction_short", "*" },
    { "crossfeedpanel_os_high", "ru jp pt de es" },
    { "crossfeedpanel_os_mid", "ru jp pt de es" },
    { "customnotificationdialog_ok", "*" },
    { "presetdialog_ok_button", "*" },
    { "account_overlay_dismiss_button", "*" },
    { "fft_left", "jp de" },
    { "fft_right", "jp de" },
    { "graph_left_channel", "jp de" },
    { "graph_right_channel", "jp de" },
    { "waveformcontainer_input_short", "de" },
    { "waveformcontainer_output_short", "de" },
    // Audio terms these languages use as they are.
    { "crossfeedpanel_column_crossfeed", "pt de es fr" },
    { "crossfeedpanel_title", "pt de es fr" },
    { "essentials_nav_crossfeed_title", "pt de es fr" },
    { "crossfeedpanel_high_shelf", "pt de es fr" },
    { "crossfeedpanel_wet_dry", "*" },
    { "navigationpanel_drive_title", "pt de es fr" },
    { "topbarpanel_bypass_name", "pt de es fr" },
    { "presetpanel_preset_label", "pt de es fr" },
    { "presetpanel_col_preset", "pt de es fr" },
    { "presetpanel_title", "pt de es fr" },
    { "topbarpanel_preset", "pt de es fr" },
    { "topbarpanel_preset_name", "pt de es fr" },
    { "accountpanel_software_updates", "pt de es" },
    { "crossfeedpanel_limiter_release", "de" },
    { "spectrogram_setting_release", "de" },
    { "spectrogram_setting_attack", "de" },
    { "essentials_nav_limiter_title", "de" },
    { "navigationpanel_limiter_title", "de" },
    { "presetpanel_filter_group_limiter", "de" },
    { "colorpanel_background_style_bokeh", "pt de es fr" },
    { "colorpanel_background_style_bokeh_b", "pt de es fr" },
    // Words spelled the same in the language.
    { "colorpanel_background_style_aurora", "pt de es" },
    { "colorpanel_background_style_aurora_b", "pt de es" },
    { "colorpanel_background_style_grain", "fr" },
    { "colorpanel_background_style_grain_b", "fr" },
    { "colorpanel_background_style_matrix", "de" },
    { "colorpanel_background_style_matrix_b", "de" },
    { "colorpanel_pastel_row", "pt es fr" },
    { "bottombar_ui_simple", "es fr" },
    { "convo_filter_short", "de" },
    { "presetpanel_filter", "de" },
    { "convo_hearing_test_short", "de fr" },
    { "essentials_graph_dropdown_test", "de fr" },
    { "crossfeedpanel_approach_modern", "de" },
    { "crossfeedpanel_focus", "fr" },
    { "crossfeedpanel_pre_limiter_short", "es" },
    { "crossfeedpanel_post_limiter_short", "fr" },
    { "essentials_graph_dropdown_correction", "fr" },
    { "presetcategory_mbe_cr", "fr" },
    { "fft_stereo", "de" },
    { "loudnessmeter_delta", "pt de es fr" },
    { "migration_dialog_title", "fr" },
    { "migration_settings_button", "fr" },
    { "navigationpanel_crossfeed_eyebrow", "fr" },
    { "navigationpanel_title", "de fr" },
    { "navigationpanel_column1", "de" },
    { "polarsample_party", "de" },
    { "presetdialog_description_label", "fr" },
    { "presetpanel_col_name", "de" },
    { "presetpanel_col_source", "fr" },
    { "presetpanel_no", "es" },
    { "presetpanel_filter_group_color", "es" },
    { "bottommenu_color", "es" },
    { "bottommenu_menu", "pt fr" },
    { "bottommenu_manual", "pt es" },
    { "spectrogram_setting_perspective", "fr" },
    { "spectrogram_setting_placement", "fr" },
    { "spectrogram_setting_projection", "fr" },
    { "spectrogram_window_rectangular", "es" },
    { "spectrogram_window_triangular", "pt es" },
    { "update_version_prefix", "de fr" },
    { "presetsettings_mode_neutral", "de" },
    { "mobilesettings_section_system", "de" },
    { "graphpanel_layout_auto", "pt de es fr" },
    { "windowbuttonpanel_vectorscope", "es" },
    { "windowbuttonpanel_polar_sample", "de" },
    { "animation", "de fr" },
};

/** Names the editor shows in English in every language because no locale key carries them: the
    titles of the polar graphs (their window buttons and tooltips have keys and are translated). */
const juce::StringArray NAMES_WITHOUT_KEYS { "Polar Level", "Polar Sample" };

// Whole codes are compared, so the list must spell them as getLanguageCodes() does. For
// "crossfeedpanel_os_high", listed with "ru jp pt de es", the answer is true for "de" and false
// for "fr". A key that is not listed is allowed in no language.
bool allowed (const juce::String& key, const juce::String& code)
{
    const auto found = ALLOWED_SAME_AS_ENGLISH.find (key);
    return found != ALLOWED_SAME_AS_ENGLISH.end()
           && (found->second == "*" || juce::StringArray::fromTokens (found->second, " ", "").contains (code));
}

TEST (UntranslatedEntries, OnlyNamesUnitsAndSharedWordsStayEnglish)
{
    const auto& codes = LocaleManager::getLanguageCodes();
    const auto english = LocaleTest::loadResourceTable ("en");
    // An empty English table would leave the resource loop below nothing to compare.
    ASSERT_FALSE (english.empty());
    // Filled by check over all languages and tables, and read only after the loop, when the list
    // itself is checked for keys that were never met.
    std::set<juce::String> keysSeen;

    // Both sources go through this one check, and a list entry does not say which source it is
    // for. A key present in both must therefore be equal to English in both or translated in both;
    // the table argument serves only the failure message.
    const auto check = [&] (const juce::String& table, const juce::String& key, const juce::String& englishText,
                            const juce::String& text, const juce::String& code)
    {
        // Recorded before the comparison, so a key counts as met whatever its text turns out to
        // be.
        keysSeen.insert (key);
        // Take "fft_stereo", listed for "de" only. An unchanged German text passes, an unchanged
        // Spanish one fails as still English, and a German one that differs fails as translated
        // now. A "*" entry has to stay equal in each language checked, so one translation means
        // replacing the star with codes. English texts without a Latin letter, such as bare digits
        // or signs, have nothing to translate and pass when equal, listed or not.
        if (text == englishText && englishText.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
            EXPECT_TRUE (allowed (key, code))
                << table << " " << key << " [" << code << "] is still English: \"" << text << "\"";
        else
            EXPECT_FALSE (allowed (key, code) && text != englishText)
                << table << " " << key << " [" << code << "] is translated now: take it off the list";
    };

    // Starts at 1 because English compared with itself would be equal throughout.
    for (int language = 1; language < LocaleStrings::NUM_LANGUAGES; ++language)
    {
        const auto code = codes[language];
        const auto table = LocaleTest::loadResourceTable (code);
        // Without this, a resource that is missing or does not parse would skip its whole
        // comparison in silence.
        ASSERT_FALSE (table.empty()) << code;

        // A key the translation lacks is passed over here, since there is no text to compare;
        // LocaleResourcesTest.cpp is where a missing key fails.
        for (const auto& [key, englishText] : english)
            if (const auto found = table.find (key); found != table.end())
                check ("resource", key, englishText, found->second, code);

        // Takes its argument as auto so that one lambda serves the tables of both LocaleStrings
        // and TooltipStrings. It is made anew for each language because it uses the language and
        // code of this pass.
        const auto checkFamily = [&] (auto tables)
        {
            // The English side is table[0], but the other side comes from getLocalizedText and not
            // from table[language], so what is judged is the text that lookup returns.
            for (const auto& named : tables)
                check ("compiled", named.name, juce::String::fromUTF8 (named.table[0]),
                       LocaleStrings::getLocalizedText (named.table, language), code);
        };
        checkFamily (LocaleStrings::getAllTables());
        checkFamily (TooltipStrings::getAllTables());
    }

    // Every entry of the list still names a key.
    for (const auto& [key, languages] : ALLOWED_SAME_AS_ENGLISH)
        EXPECT_TRUE (keysSeen.count (key) > 0) << key;
}

TEST (UntranslatedEntries, NamesShownWithoutAKeyHaveNone)
{
    // The day a key carries one of these names, the editor shows it through that key, translated.
    const auto english = LocaleTest::loadResourceTable ("en");

    for (const auto& name : NAMES_WITHOUT_KEYS)
    {
        // The whole text has to match, in any case: "POLAR LEVEL" would fail, while a longer text
        // that merely contains the name passes.
        for (const auto& [key, text] : english)
            EXPECT_FALSE (text.equalsIgnoreCase (name)) << key << " carries " << name;

        // A key may exist in the compiled tables as well as in the resource, so their English
        // texts are searched too.
        for (const auto& named : LocaleStrings::getAllTables())
            EXPECT_FALSE (juce::String::fromUTF8 (named.table[0]).equalsIgnoreCase (name))
                << named.name << " carries " << name;
    }
}
} // namespace UntranslatedEntriesTests
