#include "theme/ThemeManager.h"

#include "theme/PaletteWriter.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/TemplateConstantsV2Default.h"
#include "theme/ThemeColourRules.h"
#include "theme/ThemeEngine.h"

// Machine-generated from the palette tables; the tests compare it with tests/data/theme.

namespace Theme
{
namespace
{
namespace T = TemplateConstantsV2;
namespace D = TemplateConstantsV2Default;
} // namespace

void ThemeManager::applyPaletteToTemplateConstantsV2()
{
    const auto P = Detail::applyPastelAmount (seeds);
    const auto derive = [&P] (int role, juce::Colour reference) {
        return Detail::deriveColour (P, ThemeRecipe { role, reference });
    };
    Detail::PaletteWriter writer (Detail::PalettePass::dark);

    // The dark theme always paints with the factory text colours, whatever the palette says.
    writer.set (T::CorePalette::TRACK_GRAY, D::CorePalette::TRACK_GRAY);
    writer.set (T::Text::PRIMARY, D::Text::PRIMARY);
    writer.set (T::Text::SECONDARY, D::Text::SECONDARY);
    writer.set (T::Text::HINT, D::Text::HINT);
    writer.set (T::Text::LABEL, D::Text::LABEL);

    {
        const auto source = palette.darkBg;
        writer.set (T::CorePalette::DARK_BG, source);
    }
    {
        const auto source = palette.darkBgRaised;
        writer.set (T::CorePalette::DARK_BG_RAISED, source);
    }
    {
        const auto source = palette.darkPurpleBlack;
        writer.set (T::CorePalette::DARK_PURPLE_BLACK, source);
    }
    {
        const auto source = palette.darkNavy;
        writer.set (T::CorePalette::DARK_NAVY, source);
    }
    {
        const auto source = derive (0, D::CorePalette::NEAR_BLACK);
        writer.set (T::CorePalette::NEAR_BLACK, source);
    }
    {
        const auto source = derive (0, D::CorePalette::DARK_CONTROL);
        writer.set (T::CorePalette::DARK_CONTROL, source);
    }
    {
        const auto source = derive (0, D::CorePalette::DARK_ELEMENT);
        writer.set (T::CorePalette::DARK_ELEMENT, source);
    }
    {
        const auto source = derive (0, D::CorePalette::DARK_CONTROL_ACTIVE);
        writer.set (T::CorePalette::DARK_CONTROL_ACTIVE, source);
    }
    {
        const auto source = derive (1, D::CorePalette::DARK_PURPLE_PILL);
        writer.set (T::CorePalette::DARK_PURPLE_PILL, source);
    }
    {
        const auto source = palette.accentPink;
        writer.set (T::CorePalette::ACCENT_PINK, source);
    }
    {
        const auto source = derive (2, D::CorePalette::ACCENT_PINK_LIGHT);
        writer.set (T::CorePalette::ACCENT_PINK_LIGHT, source);
    }
    {
        const auto source = derive (2, D::CorePalette::ACCENT_PINK_WARM);
        writer.set (T::CorePalette::ACCENT_PINK_WARM, source);
    }
    {
        const auto source = palette.accentPinkBright;
        writer.set (T::CorePalette::ACCENT_PINK_BRIGHT, source);
    }
    {
        const auto source = palette.accentPurple;
        writer.set (T::CorePalette::ACCENT_PURPLE, source);
    }
    {
        const auto source = palette.hoverPurple;
        writer.set (T::CorePalette::HOVER_PURPLE, source);
    }
    {
        const auto source = derive (2, D::CorePalette::HOVER_PINK);
        writer.set (T::CorePalette::HOVER_PINK, source);
    }
    {
        const auto source = palette.purpleMagenta;
        writer.set (T::CorePalette::PURPLE_MAGENTA, source);
    }
    {
        const auto source = derive (3, D::CorePalette::PURPLE_MEDIUM);
        writer.set (T::CorePalette::PURPLE_MEDIUM, source);
    }
    {
        const auto source = derive (3, D::CorePalette::PURPLE_VARIANT);
        writer.set (T::CorePalette::PURPLE_VARIANT, source);
    }
    {
        const auto source = palette.leftChannel;
        writer.set (T::CorePalette::LEFT_CHANNEL, source);
    }
    {
        const auto source = palette.rightChannel;
        writer.set (T::CorePalette::RIGHT_CHANNEL, source);
    }
    {
        const auto source = palette.waveformPurple;
        writer.set (T::CorePalette::WAVEFORM_PURPLE, source);
    }
    {
        const auto source = palette.waveformPink;
        writer.set (T::CorePalette::WAVEFORM_PINK, source);
    }
    {
        const auto source = derive (3, D::CorePalette::MATERIAL_GREEN);
        writer.set (T::CorePalette::MATERIAL_GREEN, source);
    }
    {
        const auto source = palette.successGreen;
        writer.set (T::CorePalette::SUCCESS_GREEN, source);
    }
    {
        const auto source = derive (2, D::CorePalette::CLIPPING_RED);
        writer.set (T::CorePalette::CLIPPING_RED, source);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK;
        writer.set (T::CorePalette::GRADIENT_PINK_START, source, 217);
        writer.set (T::Button::PINK_GRADIENT_1, source, 217);
        writer.set (T::RotaryKnob::ARC_FILL, source, 217);
        writer.set (T::AudioPlayer::TRACK_PROGRESS_FILL_1, source, 217);
        writer.set (T::SyncUI::PROGRESS_FILL, source, 217);
        writer.set (T::SyncUI::PRODUCT_HEADER_TEXT, source, 217);
        writer.set (T::Status::ACTIVE, source);
        writer.set (T::Status::ATTENTION, source);
        writer.set (T::Button::BORDER_NORMAL_2, source);
        writer.set (T::Button::TEXT_PINK, source);
        writer.set (T::Slider::MINI_THUMB_INNER, source);
        writer.set (T::ColorPanel::SCROLLBAR_THUMB, source);
        writer.set (T::EssentialsNotice::ACCENT, source);
        writer.set (T::Dropdown::ITEM_HIGHLIGHT, source);
        writer.set (T::Graph::FFT_MID, source);
        writer.set (T::Graph::CURVE_COLOR, source);
        writer.set (T::Graph::DRIVE_POINT_4, source);
        writer.set (T::PLDataViz::BUTTON_TEXT_ON, source);
        writer.set (T::AdaptTimeline::TRACE_DRIVE, source);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER, source);
        writer.set (T::Graph::POLAR_ACCENT, source);
        writer.set (T::Graph::POLAR_OUT_OF_PHASE, source);
        writer.set (T::Graph::PILL_BUTTON_TEXT_ON, source);
        writer.set (T::Browser::TEXT_PRODUCT, source);
        writer.set (T::SyncUI::SERVER_ACCENT, source);
        writer.set (T::StylizedTable::SCROLLBAR_THUMB, source);
        writer.set (T::Button::HOVER_FILL_1, source, 191);
        writer.set (T::AdaptTimeline::CONTROL_EDITOR_OUTLINE, source, 191);
        writer.set (T::Browser::SEARCH_FOCUSED_OUTLINE, source, 191);
        writer.set (T::Button::NESTED_HOVER_FILL_1, source, 128);
        writer.set (T::Button::CIRCULAR_ACTIVE_1, source, 230);
        writer.set (T::Button::CIRCULAR_HOVER_1, source, 102);
        writer.set (T::Slider::MINI_FILL, source, 178);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_FILL, source, 178);
        writer.set (T::Mobile::REPEAT_ACTIVE_FILL, source, 178);
        writer.set (T::MobileUI::DEVICE_ACCENT_PINK_FAINT, source, 18);
        writer.set (T::Mobile::REPEAT_ACTIVE_BG, source, 153);
        writer.set (T::Mobile::REPEAT_ACTIVE_FILL_BRIGHT, source, 204);
        writer.set (T::Browser::TEXT_SOURCE_USER, source, 204);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK_BRIGHT;
        writer.set (T::CorePalette::GRADIENT_PINK_END, source, 191);
        writer.set (T::Button::PINK_GRADIENT_2, source, 191);
        writer.set (T::AudioPlayer::TRACK_PROGRESS_FILL_2, source, 191);
        writer.set (T::Button::HOVER_FILL_2, source, 166);
        writer.set (T::Button::NESTED_HOVER_FILL_2, source, 102);
    }
    {
        const auto source = palette.backgroundColour1;
        writer.set (T::MasterTint::BACKGROUND_COLOR_1, source);
    }
    {
        const auto source = derive (1, D::MasterTint::BACKGROUND_COLOR_2);
        writer.set (T::MasterTint::BACKGROUND_COLOR_2, source);
    }
    {
        const auto source = palette.borderAccent1;
        writer.set (T::MasterTint::BORDER_ACCENT_1, source);
    }
    {
        const auto source = derive (3, D::MasterTint::BORDER_ACCENT_2);
        writer.set (T::MasterTint::BORDER_ACCENT_2, source);
    }
    {
        const auto source = T::CorePalette::ACCENT_PURPLE;
        writer.set (T::Status::INFO, source);
        writer.set (T::Button::BORDER_NORMAL_1, source);
        writer.set (T::DialogOverlay::BORDER_1, source);
        writer.set (T::DialogOverlay::PILL_BORDER_1, source);
        writer.set (T::DialogOverlay::FIELD_OUTLINE, source);
        writer.set (T::AdaptTimeline::TRACE_LANE_B_RMS, source);
        writer.set (T::MacroUI::COMBO_OUTLINE, source);
        writer.set (T::Browser::ROW_SELECTED, source, 66);
        writer.set (T::BrowserOverlay::ROW_SELECTED, source, 66);
        writer.set (T::StylizedTable::LIGHT_ACCENT, source, 66);
        writer.set (T::Browser::ROW_SELECTED_ALT, source, 51);
        writer.set (T::BrowserOverlay::ROW_SELECTED_ALT, source, 51);
    }
    {
        const auto source = D::Status::WARNING;
        writer.set (T::Status::WARNING, source);
    }
    {
        const auto source = D::Status::DANGER;
        writer.set (T::Status::DANGER, source);
    }
    {
        const auto source = T::CorePalette::SUCCESS_GREEN;
        writer.set (T::Status::SUCCESS, source);
    }
    {
        const auto source = T::CorePalette::MATERIAL_GREEN;
        writer.set (T::Status::AUTH_OK, source);
    }
    writer.set (T::RoundedPanel::MOBILE_BACKING_ENABLED, seeds.sunlightPanelBacking);
    {
        const auto source = T::CorePalette::DARK_BG;
        writer.set (T::RoundedPanel::DEFAULT_BACKGROUND, source);
        writer.set (T::RoundedPanel::BACK_PANEL, source);
        writer.set (T::RoundedPanel::BACK_PANEL_RADIAL_2, source);
        writer.set (T::RoundedPanel::FILL_2, source);
    }
    {
        const auto source = T::MasterTint::BACKGROUND_COLOR_1;
        writer.set (T::RoundedPanel::BG_GRADIENT_1, source, 87);
        writer.set (T::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1, source, 87);
    }
    {
        const auto source = T::MasterTint::BACKGROUND_COLOR_2;
        writer.set (T::RoundedPanel::BG_GRADIENT_2, source, 122);
        writer.set (T::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2, source, 122);
    }
    {
        const auto source = T::MasterTint::BORDER_ACCENT_1;
        writer.set (T::RoundedPanel::BORDER_GRADIENT_1, source, 133);
        writer.set (T::RoundedPanel::MOBILE_BACKING_BASE_BORDER, source, 133);
        writer.set (T::RoundedPanel::MOBILE_BACKING_STACKED_BORDER, source, 133);
        writer.set (T::RoundedPanel::MOBILE_BACKING_BORDER, source, 133);
    }
    {
        const auto source = T::MasterTint::BORDER_NEUTRAL_1;
        writer.set (T::RoundedPanel::BORDER_GRADIENT_2, source, 153);
    }
    {
        const auto source = T::MasterTint::BORDER_NEUTRAL_2;
        writer.set (T::RoundedPanel::BORDER_GRADIENT_3, source, 178);
    }
    {
        const auto source = T::MasterTint::BORDER_ACCENT_2;
        writer.set (T::RoundedPanel::BORDER_GRADIENT_4, source, 245);
    }
    {
        const auto source = T::CorePalette::DARK_BG_RAISED;
        writer.set (T::RoundedPanel::BACK_PANEL_RADIAL_1, source);
        writer.set (T::RoundedPanel::FILL_1, source);
        writer.set (T::Slider::BACKGROUND_COLOR, source);
        writer.set (T::DialogOverlay::FIELD_BG, source);
        writer.set (T::StylizedTable::DEFAULT_BG, source, 89);
    }
    {
        const auto source = T::CorePalette::DARK_BG.overlaidWith (T::RoundedPanel::BG_GRADIENT_1);
        writer.set (T::RoundedPanel::NESTED_CARD_FILL_1, source);
    }
    {
        const auto source = T::CorePalette::DARK_BG.overlaidWith (T::RoundedPanel::BG_GRADIENT_2);
        writer.set (T::RoundedPanel::NESTED_CARD_FILL_2, source);
    }
    {
        const auto source = T::Text::PRIMARY;
        writer.set (T::RoundedPanel::INSET_SECTION_FILL_1, source, 20);
        writer.set (T::ColorPanel::SCROLLBAR_TRACK, source, 20);
        writer.set (T::MobileUI::TEXT_WHITE_08, source, 20);
        writer.set (T::RoundedPanel::INSET_SECTION_FILL_2, source, 13);
        writer.set (T::PLDataViz::TABLE_BG, source, 13);
        writer.set (T::Button::TEXT_NORMAL, source);
        writer.set (T::Button::ICON_COLOR, source);
        writer.set (T::Button::GLASS_HOVER_TEXT, source);
        writer.set (T::Button::GLASS_ACTIVE_TEXT, source);
        writer.set (T::RotaryKnob::VALUE_TEXT, source);
        writer.set (T::RotaryKnob::LABEL_TEXT, source);
        writer.set (T::Slider::VALUE_TEXT, source);
        writer.set (T::Slider::EDITOR_TEXT, source);
        writer.set (T::Dropdown::TEXT, source);
        writer.set (T::Dropdown::ARROW, source);
        writer.set (T::Graph::AXIS_LABEL, source);
        writer.set (T::Graph::HOVER_HIGHLIGHT, source);
        writer.set (T::Graph::HOVER_BORDER, source);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER, source);
        writer.set (T::Mobile::TRANSPORT_ICON, source);
        writer.set (T::StylizedTable::TEXT, source);
        writer.set (T::Button::GLASS_OFF_TEXT, source, 217);
        writer.set (T::Slider::BIPOLAR_CENTER_LINE, source, 102);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE, source, 102);
        writer.set (T::MobileUI::TEXT_WHITE_40, source, 102);
        writer.set (T::AudioPlayer::NOW_PLAYING_TEXT_PRIMARY, source, 242);
        writer.set (T::AudioPlayer::NOW_PLAYING_TEXT_SECONDARY, source, 166);
        writer.set (T::AudioPlayer::NOW_PLAYING_THUMBNAIL_FILL, source, 31);
        writer.set (T::AdaptTimeline::TRACK_LINE_SUBTLE, source, 31);
        writer.set (T::Browser::ROW_CATEGORY_BORDER, source, 31);
        writer.set (T::AudioPlayer::NOW_PLAYING_THUMBNAIL_BORDER, source, 97);
        writer.set (T::AudioPlayer::NOW_PLAYING_THUMBNAIL_ICON, source, 128);
        writer.set (T::Dropdown::TEXT_DISABLED_ALPHA, source, 128);
        writer.set (T::MobileUI::TEXT_WHITE_50, source, 128);
        writer.set (T::AudioPlayer::TRACK_PROGRESS_BACKGROUND, source, 48);
        writer.set (T::AdaptTimeline::PAUSED_TEXT, source, 48);
        writer.set (T::MobileUI::SUBTLE_OVERLAY, source, 48);
        writer.set (T::Mobile::TRANSPORT_BG_LIGHT, source, 48);
        writer.set (T::Auth::PILL_EDITOR_OUTLINE, source, 178);
        writer.set (T::MobileUI::TEXT_WHITE_70, source, 178);
        writer.set (T::Dropdown::TRANSPARENT_OUTLINE, source, 76);
        writer.set (T::MobileUI::TEXT_WHITE_30, source, 76);
        writer.set (T::MacroUI::TITLE_EDITOR_OUTLINE, source, 76);
        writer.set (T::PLDataViz::TABLE_SEPARATOR, source, 51);
        writer.set (T::AdaptTimeline::DIAG_TEXT, source, 171);
        writer.set (T::AdaptTimeline::TRACK_LINE, source, 56);
        writer.set (T::AdaptTimeline::TRACK_FRAME, source, 115);
        writer.set (T::MobileUI::TEXT_WHITE_45, source, 115);
        writer.set (T::Browser::TEXT_SOURCE_FACTORY, source, 115);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_TRACK, source, 46);
        writer.set (T::MobileUI::STEPPER_BUTTON_BORDER, source, 46);
        writer.set (T::MobileUI::TEXT_WHITE_60, source, 153);
        writer.set (T::Mobile::TRANSPORT_ICON_DIM, source, 153);
        writer.set (T::MobileUI::TEXT_WHITE_15, source, 38);
        writer.set (T::MobileUI::TEXT_WHITE_10, source, 26);
        writer.set (T::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER, source, 133);
        writer.set (T::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE, source, 189);
        writer.set (T::Mobile::TRANSPORT_BG_CIRCLE, source, 64);
        writer.set (T::Mobile::TRANSPORT_BG_FAINT, source, 33);
        writer.set (T::WindowMeter::POLARITY_LABEL, source, 184);
        writer.set (T::Browser::ROW_CATEGORY_BG, source, 18);
        writer.set (T::SyncUI::ROW_CATEGORY_HEADER, source, 18);
        writer.set (T::Browser::ROW_ODD, source, 10);
        writer.set (T::Browser::ROW_ODD_ALT, source, 10);
        writer.set (T::BrowserOverlay::ROW_ODD, source, 10);
        writer.set (T::BrowserOverlay::ROW_ODD_ALT, source, 10);
        writer.set (T::SyncUI::ROW_ODD, source, 10);
        writer.set (T::StylizedTable::DARK_ACCENT, source, 10);
        writer.set (T::Browser::TEXT_CATEGORY, source, 158);
        writer.set (T::Browser::TEXT_PRESET, source, 237);
    }
    {
        const auto source = Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_1, seeds.sunlightBasePastel, 173);
        writer.set (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1, source);
    }
    {
        const auto source = Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_2, seeds.sunlightBasePastel, 173);
        writer.set (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_2, source);
    }
    {
        const auto source = Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_1, seeds.sunlightStackedPastel, 184);
        writer.set (T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_1, source);
    }
    {
        const auto source = Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_2, seeds.sunlightStackedPastel, 184);
        writer.set (T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_2, source);
    }
    {
        const auto source = T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1;
        writer.set (T::RoundedPanel::MOBILE_BACKING_FILL, source);
        writer.set (T::RoundedPanel::MOBILE_BACKING_GLOW_1, source);
    }
    {
        const auto source = T::RoundedPanel::MOBILE_BACKING_BASE_FILL_2;
        writer.set (T::RoundedPanel::MOBILE_BACKING_GLOW_2, source);
    }
    {
        const auto source = T::CorePalette::DARK_PURPLE_BLACK;
        writer.set (T::Button::DARK_FILL, source);
        writer.set (T::DialogOverlay::PILL_FILL, source);
        writer.set (T::DialogOverlay::COMBO_FILL, source);
        writer.set (T::BrowserOverlay::PANEL_FILL, source);
        writer.set (T::SyncUI::PANEL_BG, source);
        writer.set (T::Button::DARK_FILL_DIM, source, 204);
        writer.set (T::MobileUI::POPUP_ITEM_BG_95, source, 242);
    }
    {
        const auto source = T::CorePalette::PURPLE_MEDIUM;
        writer.set (T::Button::BORDER_ACTIVE_1, source);
    }
    {
        const auto source = T::CorePalette::PURPLE_VARIANT;
        writer.set (T::Button::BORDER_ACTIVE_2, source);
    }
    {
        const auto source = T::CorePalette::HOVER_PURPLE;
        writer.set (T::Button::BORDER_HOVER_1, source);
    }
    {
        const auto source = T::CorePalette::HOVER_PINK;
        writer.set (T::Button::BORDER_HOVER_2, source);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK_WARM;
        writer.set (T::Button::CIRCULAR_ACTIVE_2, source, 230);
        writer.set (T::Button::CIRCULAR_HOVER_2, source, 102);
        writer.set (T::AdaptTimeline::TRACE_LANE_B_MOM, source);
    }
    {
        const auto source = T::CorePalette::WAVEFORM_PINK;
        writer.set (T::Button::GLASS_ACTIVE_FILL_1, source, 128);
        writer.set (T::Graph::GR_COLOR, source);
        writer.set (T::AdaptTimeline::TRACE_GR, source);
        writer.set (T::Meter::GRADIENT_PINK, source);
    }
    {
        const auto source = T::CorePalette::WAVEFORM_PURPLE;
        writer.set (T::Button::GLASS_ACTIVE_FILL_2, source, 128);
        writer.set (T::Graph::OUTPUT_WAVEFORM, source);
        writer.set (T::Meter::GRADIENT_PURPLE, source);
    }
    {
        const auto source = T::CorePalette::LEFT_CHANNEL;
        writer.set (T::RotaryKnob::ARC_FILL_NEGATIVE, source, 217);
        writer.set (T::Slider::BIPOLAR_NEGATIVE_FILL_1, source, 217);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_NEGATIVE, source, 217);
        writer.set (T::Slider::BIPOLAR_NEGATIVE_FILL_2, source, 140);
        writer.set (T::Graph::LEFT_CHANNEL, source);
        writer.set (T::Graph::OUTPUT_WAVEFORM_LINE, source);
        writer.set (T::AdaptTimeline::TRACE_LANE_A_RMS, source);
        writer.set (T::MobileUI::GLOW_LEFT_CHANNEL, source);
        writer.set (T::MacroVisualization::GLOW_SECONDARY, source);
    }
    {
        const auto source = T::CorePalette::NEAR_BLACK;
        writer.set (T::RotaryKnob::TICK_MARKER, source);
        writer.set (T::DialogOverlay::POPUP_BG, source);
        writer.set (T::Dropdown::POPUP_BG, source);
        writer.set (T::Graph::WAVEFORM_OVERLAY_BG, source);
        writer.set (T::Atmospheric::BASE, source);
        writer.set (T::MobileUI::POPUP_BG_SOLID, source);
        writer.set (T::Graph::PILL_POPUP_BG, source);
        writer.set (T::Meter::SECTION_BG, source);
        writer.set (T::MacroUI::MENU_BG, source);
        writer.set (T::Dropdown::ITEM_BG, source, 140);
        writer.set (T::MobileUI::POPUP_ITEM_BG, source, 140);
        writer.set (T::AdaptTimeline::EVENT_LABEL_BG, source, 217);
        writer.set (T::MobileUI::OVERLAY_BACKDROP, source, 217);
        writer.set (T::AdaptTimeline::TRACK_FILL, source, 102);
        writer.set (T::MobileUI::POPUP_BG, source, 128);
        writer.set (T::MobileUI::OVERLAY_DIM, source, 64);
        writer.set (T::BrowserOverlay::OVERLAY_BACKGROUND, source, 64);
        writer.set (T::BrowserOverlay::TABLE_PANEL_BACKGROUND, source, 153);
    }
    {
        const auto source = T::CorePalette::TRACK_GRAY;
        writer.set (T::Slider::TRACK_BACKGROUND, source, 76);
        writer.set (T::AdaptTimeline::PILL_TAB_BORDER, source);
        writer.set (T::Graph::PILL_BUTTON_BORDER, source);
        writer.set (T::Graph::PILL_POPUP_HIGHLIGHT, source);
    }
    {
        const auto source = T::Text::COMBOBOX_BACKGROUND;
        writer.set (T::Slider::VALUE_BACKGROUND, source);
        writer.set (T::Slider::EDITOR_BACKGROUND, source);
        writer.set (T::Slider::EDITOR_OUTLINE, source);
        writer.set (T::Dropdown::COMBO_BG, source);
        writer.set (T::Dropdown::COMBO_OUTLINE, source);
        writer.set (T::Dropdown::COMBO_BUTTON, source);
    }
    {
        const auto source = T::Text::LABEL;
        writer.set (T::Slider::LABEL_COLOR, source);
        writer.set (T::Dropdown::LABEL_COLOR, source);
    }
    {
        const auto source = T::CorePalette::DARK_ELEMENT;
        writer.set (T::Slider::MINI_TRACK_BG, source);
    }
    {
        const auto source = juce::Colours::transparentBlack;
        writer.set (T::ColorPanel::SCROLLBAR_BG, source);
        writer.set (T::Browser::ROW_EVEN, source);
        writer.set (T::Browser::ROW_EVEN_ALT, source);
        writer.set (T::BrowserOverlay::ROW_EVEN, source);
        writer.set (T::BrowserOverlay::ROW_EVEN_ALT, source);
    }
    {
        const auto source = juce::Colours::black;
        writer.set (T::AudioPlayer::FROSTED_TINT, source, 69);
        writer.set (T::MobileUI::MATRIX_PANEL_BG, source, 46);
        writer.set (T::MobileUI::DEVICE_CARD_OVERLAY, source, 46);
    }
    {
        const auto source = derive (0, juce::Colours::black);
        writer.set (T::DialogOverlay::BACKGROUND, source);
    }
    {
        const auto source = T::CorePalette::PURPLE_MAGENTA;
        writer.set (T::DialogOverlay::BORDER_2, source);
        writer.set (T::AdaptTimeline::CONTENT_POS_PURPLE, source);
        writer.set (T::MobileUI::GLOW_PURPLE_MAGENTA, source);
        writer.set (T::MacroVisualization::GLOW_PRIMARY, source);
        writer.set (T::DialogOverlay::RADIAL_CENTER, source, 48);
        writer.set (T::DialogOverlay::RADIAL_EDGE, source, 0);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK_LIGHT;
        writer.set (T::DialogOverlay::BORDER_3, source);
        writer.set (T::DialogOverlay::PILL_BORDER_2, source);
        writer.set (T::DialogOverlay::FIELD_FOCUSED, source);
        writer.set (T::PLDataViz::ICON_GRAD_END, source);
        writer.set (T::AdaptTimeline::TRACE_CREST, source);
    }
    {
        const auto source = T::CorePalette::DARK_PURPLE_PILL;
        writer.set (T::DialogOverlay::PILL_FIELD_BG, source);
        writer.set (T::Dropdown::TRANSPARENT_FILL, source, 102);
        writer.set (T::MacroUI::TITLE_EDITOR_BG, source, 204);
    }
    {
        const auto source = juce::Colour { 0x73000000u };
        writer.set (T::EssentialsNotice::SCRIM, source);
    }
    {
        const auto source = T::Text::SEPARATOR_DARK;
        writer.set (T::Dropdown::SEPARATOR_DARK, source);
    }
    {
        const auto source = T::Text::SEPARATOR_LIGHT;
        writer.set (T::Dropdown::SEPARATOR_LIGHT, source);
    }
    {
        const auto source = juce::Colour { 0xff1e2b45u };
        writer.set (T::Dropdown::POPUP_MENU_BG, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff5b15b6u });
        writer.set (T::GraphPalette::DEEP_PURPLE, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff9932ccu });
        writer.set (T::GraphPalette::DARK_ORCHID, source);
    }
    {
        const auto source = derive (2, juce::Colour { 0xffda70d6u });
        writer.set (T::GraphPalette::ORCHID, source);
    }
    {
        const auto source = derive (2, juce::Colour { 0xfff702f6u });
        writer.set (T::GraphPalette::HOT_PINK, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff9611ffu });
        writer.set (T::GraphPalette::BRIGHT_PURPLE, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff5d2ea9u });
        writer.set (T::GraphPalette::MUTED_PURPLE, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff650074u });
        writer.set (T::GraphPalette::DARK_MAGENTA, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff3a7ceau });
        writer.set (T::GraphPalette::ENDPOINT_BLUE, source);
    }
    {
        const auto source = derive (0, juce::Colour { 0xff040008u });
        writer.set (T::GraphPalette::PLOT_DARK, source);
    }
    {
        const auto source = palette.borderGray;
        writer.set (T::GraphPalette::BORDER_GRAY, source);
    }
    {
        const auto source = T::GraphPalette::PLOT_DARK;
        writer.set (T::Graph::PLOT_BACKGROUND, source);
        writer.set (T::Graph::ATMOSPHERIC_BASE, source);
    }
    {
        const auto source = T::GraphPalette::GRID_GRAY;
        writer.set (T::Graph::GRID_LINE, source);
    }
    {
        const auto source = T::CorePalette::RIGHT_CHANNEL;
        writer.set (T::Graph::RIGHT_CHANNEL, source);
        writer.set (T::Graph::GR_LINE, source);
        writer.set (T::AdaptTimeline::TRACE_LANE_A_MOM, source);
    }
    {
        const auto source = T::GraphPalette::BRIGHT_PURPLE;
        writer.set (T::Graph::INPUT_WAVEFORM, source);
        writer.set (T::AdaptTimeline::TRACE_INPUT_LUFS, source);
        writer.set (T::Atmospheric::OVERLAY_GRAD_1, source);
        writer.set (T::Atmospheric::WAVY_SET_0, source);
    }
    {
        const auto source = T::GraphPalette::MUTED_PURPLE;
        writer.set (T::Graph::INPUT_WAVEFORM_GRADIENT, source);
    }
    {
        const auto source = T::GraphPalette::DEEP_PURPLE;
        writer.set (T::Graph::FFT_STEREO, source);
        writer.set (T::Graph::DRIVE_POINT_1, source);
        writer.set (T::Graph::VECTORSCOPE_POINT, source);
        writer.set (T::WindowMeter::POLARITY_INDICATOR, source);
        writer.set (T::WindowMeter::BALANCE_INDICATOR, source);
    }
    {
        const auto source = T::GraphPalette::DARK_ORCHID;
        writer.set (T::Graph::FFT_LEFT, source);
        writer.set (T::Graph::DRIVE_POINT_2, source);
    }
    {
        const auto source = T::GraphPalette::ORCHID;
        writer.set (T::Graph::FFT_RIGHT, source);
        writer.set (T::Graph::DRIVE_POINT_3, source);
        writer.set (T::AdaptTimeline::TRACE_OUTPUT_LUFS, source);
    }
    {
        const auto source = T::GraphPalette::HOT_PINK;
        writer.set (T::Graph::FFT_SIDES, source);
        writer.set (T::Atmospheric::DODGE_PRIMARY, source);
    }
    {
        const auto source = T::GraphPalette::ENDPOINT_BLUE;
        writer.set (T::Graph::DRIVE_POINT_0, source);
        writer.set (T::Graph::DRIVE_POINT_5, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::TRACE_VELOCITY);
        writer.set (T::AdaptTimeline::TRACE_VELOCITY, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::TRACE_LUFS);
        writer.set (T::AdaptTimeline::TRACE_LUFS, source);
    }
    {
        const auto source = derive (2, D::AdaptTimeline::TRACE_CONTENT);
        writer.set (T::AdaptTimeline::TRACE_CONTENT, source);
    }
    {
        const auto source = derive (2, D::AdaptTimeline::TRACE_ALERT);
        writer.set (T::AdaptTimeline::TRACE_ALERT, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::TRACE_SHADOW);
        writer.set (T::AdaptTimeline::TRACE_SHADOW, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::TRACE_LANE_C_RMS);
        writer.set (T::AdaptTimeline::TRACE_LANE_C_RMS, source);
    }
    {
        const auto source = derive (2, D::AdaptTimeline::TRACE_LANE_C_MOM);
        writer.set (T::AdaptTimeline::TRACE_LANE_C_MOM, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::TRACE_ACCEL_POSITIVE);
        writer.set (T::AdaptTimeline::TRACE_ACCEL_POSITIVE, source);
    }
    {
        const auto source = derive (2, D::AdaptTimeline::TRACE_ACCEL_NEGATIVE);
        writer.set (T::AdaptTimeline::TRACE_ACCEL_NEGATIVE, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::PHASE_RAMP_BG);
        writer.set (T::AdaptTimeline::PHASE_RAMP_BG, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::PHASE_HOLD_BG);
        writer.set (T::AdaptTimeline::PHASE_HOLD_BG, source);
    }
    {
        const auto source = derive (2, D::AdaptTimeline::PHASE_MONITOR_BG);
        writer.set (T::AdaptTimeline::PHASE_MONITOR_BG, source);
    }
    {
        const auto source = derive (2, D::AdaptTimeline::PHASE_BASELINE_BG);
        writer.set (T::AdaptTimeline::PHASE_BASELINE_BG, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::EVENT_PHASE);
        writer.set (T::AdaptTimeline::EVENT_PHASE, source);
    }
    {
        const auto source = derive (0, D::AdaptTimeline::EVENT_SILENCE);
        writer.set (T::AdaptTimeline::EVENT_SILENCE, source);
    }
    {
        const auto source = derive (2, D::AdaptTimeline::EVENT_GAP);
        writer.set (T::AdaptTimeline::EVENT_GAP, source);
    }
    {
        const auto source = derive (3, D::AdaptTimeline::EVENT_NEW_CONTENT);
        writer.set (T::AdaptTimeline::EVENT_NEW_CONTENT, source);
    }
    {
        const auto source = Detail::contrastTextColour (T::CorePalette::NEAR_BLACK);
        writer.set (T::AdaptTimeline::EVENT_LABEL_TEXT, source);
    }
    {
        const auto source = derive (2, D::AdaptTimeline::CEILING_LINE);
        writer.set (T::AdaptTimeline::CEILING_LINE, source);
    }
    {
        const auto source = T::DialogOverlay::BACKGROUND;
        writer.set (T::AdaptTimeline::CONTROL_EDITOR_BG, source, 166);
    }
    {
        const auto source = Detail::contrastTextColour (T::DialogOverlay::BACKGROUND);
        writer.set (T::AdaptTimeline::CONTROL_EDITOR_TEXT, source);
    }
    {
        const auto source = T::AdaptTimeline::TRACE_VELOCITY;
        writer.set (T::AdaptTimeline::CONTENT_POS_BLUE, source);
    }
    {
        const auto source = T::AdaptTimeline::TRACE_LUFS;
        writer.set (T::AdaptTimeline::CONTENT_POS_GREEN, source);
    }
    {
        const auto source = T::AdaptTimeline::EVENT_SILENCE;
        writer.set (T::AdaptTimeline::CONTENT_POS_GRAY, source);
    }
    {
        const auto source = T::AdaptTimeline::TRACE_ALERT;
        writer.set (T::AdaptTimeline::CONTENT_POS_RED, source);
    }
    {
        const auto source = T::AdaptTimeline::TRACE_CONTENT;
        writer.set (T::AdaptTimeline::CONTENT_POS_ORANGE, source);
    }
    {
        const auto source = T::GraphPalette::DARK_MAGENTA;
        writer.set (T::Atmospheric::RADIAL_LARGE, source);
        writer.set (T::BrowserOverlay::TABLE_PANEL_BORDER, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff3d0246u });
        writer.set (T::Atmospheric::RADIAL_MEDIUM_1, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff5d0366u });
        writer.set (T::Atmospheric::RADIAL_MEDIUM_2, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff8b00ffu });
        writer.set (T::Atmospheric::RADIAL_SMALL, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff4a0e5cu });
        writer.set (T::Atmospheric::RADIAL_ROAM, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff7b2cbfu });
        writer.set (T::Atmospheric::RADIAL_UPPER_1, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff9d4eddu });
        writer.set (T::Atmospheric::RADIAL_UPPER_2, source);
    }
    {
        const auto source = derive (2, juce::Colour { 0xffc315ffu });
        writer.set (T::Atmospheric::DODGE_SECONDARY, source);
    }
    {
        const auto source = T::Atmospheric::DODGE_SECONDARY;
        writer.set (T::Atmospheric::OVERLAY_GRAD_2, source);
        writer.set (T::Atmospheric::WAVY_SET_1, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff6b1ae5u });
        writer.set (T::Atmospheric::WAVY_SET_2, source);
    }
    {
        const auto source = T::CorePalette::GRADIENT_PINK_START;
        writer.set (T::MobileUI::PINK_GRAD_1, source);
    }
    {
        const auto source = T::CorePalette::GRADIENT_PINK_END;
        writer.set (T::MobileUI::PINK_GRAD_2, source);
    }
    {
        const auto source = T::Text::SECONDARY;
        writer.set (T::MobileUI::TEXT_LIGHT_GRAY, source);
    }
    {
        const auto source = juce::Colours::white;
        writer.set (T::MobileUI::SUB_CARD_FILL, source, 10);
        writer.set (T::MobileUI::SUB_CARD_BORDER, source, 26);
        writer.set (T::MobileUI::STEPPER_BUTTON_PRESS_FILL, source, 31);
        writer.set (T::MobileUI::STEPPER_BUTTON_HOVER_FILL, source, 15);
        writer.set (T::MobileUI::STEPPER_BUTTON_BORDER_ACTIVE, source, 76);
        writer.set (T::MobileUI::DEVICE_CARD_SURFACE_WASH, source, 14);
    }
    {
        const auto source = derive (0, juce::Colour { 0xff555555u });
        writer.set (T::Graph::VECTORSCOPE_GRID, source);
    }
    {
        const auto source = T::Graph::VECTORSCOPE_GRID;
        writer.set (T::WindowMeter::POLARITY_GRID, source);
        writer.set (T::WindowMeter::BALANCE_GRID, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff5553a4u });
        writer.set (T::Meter::GRADIENT_MID, source);
    }
    {
        const auto source = derive (0, juce::Colour { 0xff000000u });
        writer.set (T::Meter::WINDOW_OVERLAY, source);
    }
    {
        const auto source = derive (0, juce::Colour { 0xff0a0015u });
        writer.set (T::MacroUI::MENU_BG_ALT, source);
    }
    {
        const auto source = derive (0, juce::Colour { 0xff1a0a2eu });
        writer.set (T::MacroUI::COMBO_BG, source);
    }
    {
        const auto source = derive (0, juce::Colour { 0xff1e1e1eu });
        writer.set (T::Browser::SEARCH_BG, source);
    }
    {
        const auto source = derive (1, juce::Colour { 0xff4e198eu });
        writer.set (T::Browser::SEARCH_OUTLINE, source);
    }
    {
        const auto source = derive (1, juce::Colour { 0xff1a0d2eu });
        writer.set (T::SyncUI::DARK_PURPLE, source);
    }
    {
        const auto source = T::RoundedPanel::BORDER_GRADIENT_1;
        writer.set (T::StylizedTable::BORDER_START, source);
    }
    {
        const auto source = T::RoundedPanel::BORDER_GRADIENT_4;
        writer.set (T::StylizedTable::BORDER_END, source);
    }
    {
        const auto source = derive (3, juce::Colour { 0xff2a2a44u });
        writer.set (T::MacroVisualization::PANEL_BORDER, source);
    }

    applyOnboardingRamp (false);

    if (Detail::isLightBackground (seeds.backgroundBase))
        applyLightModeOverrides();
}

void ThemeManager::applyOnboardingRamp (bool fromLightMode)
{
    Detail::PaletteWriter writer (Detail::PalettePass::ramp);

    {
        const auto source = T::Text::PRIMARY;
        writer.set (T::Onboarding::TEXT_PRIMARY, source);
        writer.set (T::Onboarding::PLFlow::DISMISS_OUTLINE_HOVER, source);
        writer.set (T::Onboarding::PLFlow::INPUT_TEXT, source);
        writer.set (T::Onboarding::TEXT_PRIMARY_90, source, 230);
        writer.set (T::Onboarding::TEXT_PRIMARY_85, source, 217);
        writer.set (T::Onboarding::PLFlow::ALPHABET_BAR_TEXT, source, 217);
        writer.set (T::Onboarding::TEXT_PRIMARY_80, source, 204);
        writer.set (T::Onboarding::PLFlow::LOCKED_TEXT, source, 204);
        writer.set (T::Onboarding::PLFlow::AXIS_LABEL, source, 204);
        writer.set (T::Onboarding::PLFlow::FORM_PLACEHOLDER, source, 204);
        writer.set (T::Onboarding::TEXT_PRIMARY_70, source, 178);
        writer.set (T::Onboarding::CLOSE_X_COLOR, source, 178);
        writer.set (T::Onboarding::TEXT_PRIMARY_60, source, 153);
        writer.set (T::Onboarding::TEXT_PRIMARY_50, source, 128);
        writer.set (T::Onboarding::WHITE_OVERLAY_50, source, 128);
        writer.set (T::Onboarding::TEXT_PRIMARY_30, source, 76);
        writer.set (T::Onboarding::PLFlow::ICON_CIRCLE_OUTLINE, source, 76);
        writer.set (T::Onboarding::WHITE_OVERLAY_05, source, 13);
        writer.set (T::Onboarding::WHITE_OVERLAY_08, source, 20);
        writer.set (T::Onboarding::WHITE_OVERLAY_12, source, 31);
        writer.set (T::Onboarding::PLFlow::FORM_FIELD_BG, source, 31);
        writer.set (T::Onboarding::WHITE_OVERLAY_15, source, 38);
        writer.set (T::Onboarding::PLFlow::TRACK_BG, source, 38);
        writer.set (T::Onboarding::WHITE_OVERLAY_19, source, 48);
        writer.set (T::Onboarding::WHITE_OVERLAY_25, source, 64);
        writer.set (T::Onboarding::PLFlow::GRID_MARKER, source, 64);
        writer.set (T::Onboarding::WHITE_OVERLAY_37, source, 94);
        writer.set (T::Onboarding::PLFlow::DISMISS_OUTLINE_NORMAL, source, 84);
        writer.set (T::Onboarding::PLFlow::RESULT_HOVER_BG, source, 26);
        writer.set (T::Onboarding::PLFlow::BUTTON_BG, source, 26);
        writer.set (T::Onboarding::PLFlow::TABLE_ROW_ALT_1, source, 15);
        writer.set (T::Onboarding::PLFlow::TABLE_ROW_ALT_2, source, 5);
        writer.set (T::Onboarding::PLFlow::TABLE_ROW_SELECTED, source, 46);
        writer.set (T::Onboarding::PLFlow::LEGEND_TEXT, source, 171);
        writer.set (T::Onboarding::PLFlow::MARKER_WHITE, source, 102);
    }
    {
        const auto source = T::CorePalette::GRADIENT_PINK_START;
        writer.set (T::Onboarding::ACCENT_1, source);
        writer.set (T::Onboarding::SCROLLBAR_THUMB, source, 128);
    }
    {
        const auto source = T::CorePalette::GRADIENT_PINK_END;
        writer.set (T::Onboarding::ACCENT_2, source);
    }
    {
        const auto source = T::CorePalette::ACCENT_PURPLE;
        writer.set (T::Onboarding::PLFlow::BORDER_GRAD_1, source);
        writer.set (T::Onboarding::PLFlow::INPUT_OUTLINE, source);
    }
    {
        const auto source = T::CorePalette::PURPLE_MAGENTA;
        writer.set (T::Onboarding::PLFlow::BORDER_GRAD_2, source);
        writer.set (T::Onboarding::PLFlow::INPUT_OUTLINE_FOCUSED, source);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK_LIGHT;
        writer.set (T::Onboarding::PLFlow::BORDER_GRAD_3, source);
    }
    {
        const auto source = T::CorePalette::DARK_BG_RAISED;
        writer.set (T::Onboarding::PLFlow::INPUT_BG, source);
    }
    {
        const auto source = T::Text::SECONDARY;
        writer.set (T::Onboarding::PLFlow::PLACEHOLDER_TEXT, source, 204);
    }
    {
        const auto source = T::CorePalette::NEAR_BLACK;
        writer.set (T::Onboarding::PLFlow::CIRCLE_BG, source);
    }

    writer.set (T::Onboarding::PLFlow::PANEL_BG,
                fromLightMode ? T::CorePalette::DARK_PURPLE_BLACK : juce::Colour { 0xff000000u });
}

void ThemeManager::applyLightModeOverrides()
{
    const Detail::LightModeTones light (seeds);
    Detail::PaletteWriter writer (Detail::PalettePass::light);

    {
        const auto source = juce::Colour { 0xff111827u };
        writer.set (T::Text::PRIMARY, source);
        writer.set (T::Text::LABEL, source);
    }
    {
        const auto source = juce::Colour { 0xff374151u };
        writer.set (T::Text::SECONDARY, source);
    }
    {
        const auto source = juce::Colour { 0xff6b7280u };
        writer.set (T::Text::HINT, source);
    }
    {
        const auto source = seeds.backgroundBase.withAlpha ((juce::uint8) 255);
        writer.set (T::CorePalette::DARK_BG, source);
        writer.set (T::RoundedPanel::DEFAULT_BACKGROUND, source);
        writer.set (T::RoundedPanel::BACK_PANEL, source);
        writer.set (T::RoundedPanel::BACK_PANEL_RADIAL_2, source);
    }
    {
        const auto source = light.surfaceMix (0.045f, 0.055f, 0.18f);
        writer.set (T::CorePalette::DARK_BG_RAISED, source);
        writer.set (T::Slider::BACKGROUND_COLOR, source);
        writer.set (T::DialogOverlay::BACKGROUND, source);
    }
    {
        const auto source = light.surfaceMix (0.02f, 0.03f, 0.24f);
        writer.set (T::CorePalette::DARK_PURPLE_BLACK, source);
        writer.set (T::Button::DARK_FILL, source);
        writer.set (T::Button::DARK_FILL_DIM, source, 204);
        writer.set (T::BrowserOverlay::PANEL_FILL, source, 245);
    }
    {
        const auto source = light.surfaceMix (-0.01f, 0.0f, 0.24f);
        writer.set (T::CorePalette::DARK_NAVY, source);
    }
    {
        const auto source = light.controlGrey (0.12f, -0.10f);
        writer.set (T::CorePalette::DARK_CONTROL, source);
    }
    {
        const auto source = light.controlGrey (0.10f, -0.16f);
        writer.set (T::CorePalette::DARK_ELEMENT, source);
        writer.set (T::Slider::MINI_TRACK_BG, source);
    }
    {
        const auto source = light.controlGrey (0.12f, -0.13f);
        writer.set (T::CorePalette::DARK_CONTROL_ACTIVE, source);
    }
    {
        const auto source = light.surfaceMix (0.03f, 0.04f, 0.34f);
        writer.set (T::CorePalette::DARK_PURPLE_PILL, source);
    }
    {
        const auto source = light.controlGrey (0.08f, -0.24f);
        writer.set (T::CorePalette::NEAR_BLACK, source);
    }
    {
        const auto source = light.controlGrey (0.05f, -0.34f);
        writer.set (T::CorePalette::TRACK_GRAY, source);
        writer.set (T::Slider::TRACK_BACKGROUND, source, 102);
    }
    {
        const auto source = light.accent (seeds.accentPrimary, 0.78f);
        writer.set (T::CorePalette::ACCENT_PINK, source);
        writer.set (T::Status::ACTIVE, source);
        writer.set (T::Status::ATTENTION, source);
        writer.set (T::Button::BORDER_NORMAL_2, source);
        writer.set (T::Button::TEXT_PINK, source);
        writer.set (T::Slider::MINI_THUMB_INNER, source);
        writer.set (T::ColorPanel::SCROLLBAR_THUMB, source);
        writer.set (T::MasterTint::BORDER_ACCENT_2, source);
        writer.set (T::Button::NESTED_HOVER_FILL_1, source, 31);
        writer.set (T::Button::HOVER_FILL_1, source, 46);
        writer.set (T::Button::CIRCULAR_HOVER_1, source, 46);
        writer.set (T::Button::CIRCULAR_ACTIVE_1, source, 199);
        writer.set (T::RotaryKnob::ARC_FILL, source, 199);
        writer.set (T::Slider::MINI_FILL, source, 173);
        writer.set (T::CorePalette::GRADIENT_PINK_START, source, 209);
        writer.set (T::Button::PINK_GRADIENT_1, source, 209);
        writer.set (T::AudioPlayer::TRACK_PROGRESS_FILL_1, source, 209);
        writer.set (T::RoundedPanel::BORDER_GRADIENT_4, source, 148);
    }
    {
        const auto source = light.accent (seeds.accentPrimary, 0.84f);
        writer.set (T::CorePalette::ACCENT_PINK_LIGHT, source);
        writer.set (T::CorePalette::ACCENT_PINK_WARM, source);
        writer.set (T::CorePalette::ACCENT_PINK_BRIGHT, source);
        writer.set (T::CorePalette::HOVER_PINK, source);
        writer.set (T::Button::BORDER_HOVER_2, source);
        writer.set (T::DialogOverlay::BORDER_3, source);
        writer.set (T::DialogOverlay::PILL_BORDER_2, source);
        writer.set (T::DialogOverlay::FIELD_FOCUSED, source);
        writer.set (T::Button::HOVER_FILL_2, source, 36);
        writer.set (T::Button::NESTED_HOVER_FILL_2, source, 26);
        writer.set (T::Button::CIRCULAR_ACTIVE_2, source, 199);
        writer.set (T::Button::CIRCULAR_HOVER_2, source, 41);
        writer.set (T::CorePalette::GRADIENT_PINK_END, source, 184);
        writer.set (T::Button::PINK_GRADIENT_2, source, 184);
        writer.set (T::AudioPlayer::TRACK_PROGRESS_FILL_2, source, 184);
    }
    {
        const auto source = light.accent (seeds.accentSecondary, 0.70f);
        writer.set (T::CorePalette::ACCENT_PURPLE, source);
        writer.set (T::Status::INFO, source);
        writer.set (T::Button::BORDER_NORMAL_1, source);
        writer.set (T::MasterTint::BORDER_ACCENT_1, source);
        writer.set (T::DialogOverlay::BORDER_1, source);
        writer.set (T::DialogOverlay::PILL_BORDER_1, source);
        writer.set (T::RoundedPanel::BORDER_GRADIENT_1, source, 117);
        writer.set (T::RoundedPanel::MOBILE_BACKING_BASE_BORDER, source, 117);
        writer.set (T::RoundedPanel::MOBILE_BACKING_STACKED_BORDER, source, 117);
        writer.set (T::RoundedPanel::MOBILE_BACKING_BORDER, source, 117);
        writer.set (T::DialogOverlay::FIELD_OUTLINE, source, 184);
    }
    {
        const auto source = light.accent (seeds.accentSecondary, 0.76f);
        writer.set (T::CorePalette::HOVER_PURPLE, source);
        writer.set (T::CorePalette::PURPLE_VARIANT, source);
        writer.set (T::Button::BORDER_ACTIVE_2, source);
        writer.set (T::Button::BORDER_HOVER_1, source);
    }
    {
        const auto source = light.accent (seeds.accentPrimary, 0.74f);
        writer.set (T::CorePalette::PURPLE_MAGENTA, source);
        writer.set (T::DialogOverlay::BORDER_2, source);
        writer.set (T::DialogOverlay::RADIAL_CENTER, source, 13);
        writer.set (T::DialogOverlay::RADIAL_EDGE, source, 0);
    }
    {
        const auto source = light.accent (seeds.accentSecondary, 0.66f);
        writer.set (T::CorePalette::PURPLE_MEDIUM, source);
        writer.set (T::Button::BORDER_ACTIVE_1, source);
        writer.set (T::AdaptTimeline::TRACE_SHADOW, source);
    }
    {
        const auto source = T::CorePalette::WAVEFORM_PINK;
        writer.set (T::Button::GLASS_ACTIVE_FILL_1, source, 71);
        writer.set (T::AdaptTimeline::TRACE_GR, source);
    }
    {
        const auto source = T::CorePalette::WAVEFORM_PURPLE;
        writer.set (T::Button::GLASS_ACTIVE_FILL_2, source, 61);
        writer.set (T::Meter::GRADIENT_PURPLE, source, 209);
    }
    {
        const auto source = T::CorePalette::LEFT_CHANNEL;
        writer.set (T::RotaryKnob::ARC_FILL_NEGATIVE, source, 184);
        writer.set (T::Slider::BIPOLAR_NEGATIVE_FILL_1, source, 184);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_NEGATIVE, source, 184);
        writer.set (T::Slider::BIPOLAR_NEGATIVE_FILL_2, source, 122);
        writer.set (T::AdaptTimeline::TRACE_LANE_A_RMS, source);
        writer.set (T::MobileUI::GLOW_LEFT_CHANNEL, source, 178);
    }
    {
        const auto source = T::Text::COMBOBOX_BACKGROUND;
        writer.set (T::Slider::VALUE_BACKGROUND, source);
        writer.set (T::Slider::EDITOR_BACKGROUND, source);
        writer.set (T::Slider::EDITOR_OUTLINE, source);
    }
    {
        const auto source = juce::Colours::black;
        writer.set (T::AudioPlayer::FROSTED_TINT, source, 69);
        writer.set (T::MobileUI::DEVICE_CARD_SURFACE_WASH, source, 41);
        writer.set (T::Browser::ROW_ODD_ALT, source, 41);
        writer.set (T::BrowserOverlay::ROW_ODD_ALT, source, 41);
        writer.set (T::MobileUI::DEVICE_CARD_OVERLAY, source, 26);
        writer.set (T::Browser::ROW_EVEN_ALT, source, 20);
        writer.set (T::BrowserOverlay::ROW_EVEN_ALT, source, 20);
    }
    {
        const auto source = T::Text::PRIMARY;
        writer.set (T::Button::TEXT_NORMAL, source);
        writer.set (T::Button::ICON_COLOR, source);
        writer.set (T::Button::GLASS_HOVER_TEXT, source);
        writer.set (T::Button::GLASS_ACTIVE_TEXT, source);
        writer.set (T::RotaryKnob::TICK_MARKER, source);
        writer.set (T::RotaryKnob::VALUE_TEXT, source);
        writer.set (T::RotaryKnob::LABEL_TEXT, source);
        writer.set (T::Slider::VALUE_TEXT, source);
        writer.set (T::Slider::LABEL_COLOR, source);
        writer.set (T::Slider::EDITOR_TEXT, source);
        writer.set (T::Dropdown::TEXT, source);
        writer.set (T::Dropdown::ARROW, source);
        writer.set (T::Graph::AXIS_LABEL, source);
        writer.set (T::Graph::HOVER_HIGHLIGHT, source);
        writer.set (T::Graph::HOVER_BORDER, source);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER, source);
        writer.set (T::Mobile::TRANSPORT_ICON, source);
        writer.set (T::StylizedTable::TEXT, source);
        writer.set (T::Button::GLASS_OFF_TEXT, source, 217);
        writer.set (T::Slider::BIPOLAR_CENTER_LINE, source, 102);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE, source, 102);
        writer.set (T::MobileUI::TEXT_WHITE_40, source, 102);
        writer.set (T::ColorPanel::SCROLLBAR_TRACK, source, 20);
        writer.set (T::RoundedPanel::INSET_SECTION_FILL_1, source, 20);
        writer.set (T::AdaptTimeline::TRACK_FILL, source, 20);
        writer.set (T::MobileUI::OVERLAY_DIM, source, 20);
        writer.set (T::MobileUI::TEXT_WHITE_08, source, 20);
        writer.set (T::AudioPlayer::NOW_PLAYING_TEXT_PRIMARY, source, 242);
        writer.set (T::AudioPlayer::NOW_PLAYING_TEXT_SECONDARY, source, 166);
        writer.set (T::AudioPlayer::NOW_PLAYING_THUMBNAIL_FILL, source, 26);
        writer.set (T::Graph::PILL_POPUP_HIGHLIGHT, source, 26);
        writer.set (T::MobileUI::TEXT_WHITE_10, source, 26);
        writer.set (T::MobileUI::SUB_CARD_BORDER, source, 26);
        writer.set (T::MobileUI::STEPPER_BUTTON_PRESS_FILL, source, 26);
        writer.set (T::AudioPlayer::NOW_PLAYING_THUMBNAIL_BORDER, source, 66);
        writer.set (T::AudioPlayer::NOW_PLAYING_THUMBNAIL_ICON, source, 128);
        writer.set (T::MobileUI::TEXT_WHITE_50, source, 128);
        writer.set (T::AudioPlayer::TRACK_PROGRESS_BACKGROUND, source, 46);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_TRACK, source, 46);
        writer.set (T::MobileUI::STEPPER_BUTTON_BORDER, source, 46);
        writer.set (T::RoundedPanel::BORDER_GRADIENT_3, source, 36);
        writer.set (T::RoundedPanel::INSET_SECTION_FILL_2, source, 13);
        writer.set (T::PLDataViz::TABLE_BG, source, 13);
        writer.set (T::Auth::PILL_EDITOR_OUTLINE, source, 178);
        writer.set (T::MobileUI::TEXT_WHITE_70, source, 178);
        writer.set (T::Dropdown::ITEM_BG, source, 14);
        writer.set (T::MobileUI::MATRIX_PANEL_BG, source, 14);
        writer.set (T::MobileUI::STEPPER_BUTTON_HOVER_FILL, source, 14);
        writer.set (T::Mobile::TRANSPORT_BG_FAINT, source, 14);
        writer.set (T::Dropdown::SEPARATOR_DARK, source, 31);
        writer.set (T::MobileUI::SUBTLE_OVERLAY, source, 31);
        writer.set (T::Mobile::TRANSPORT_BG_CIRCLE, source, 31);
        writer.set (T::Dropdown::TEXT_DISABLED_ALPHA, source, 115);
        writer.set (T::MobileUI::TEXT_WHITE_45, source, 115);
        writer.set (T::Dropdown::TRANSPARENT_OUTLINE, source, 87);
        writer.set (T::AdaptTimeline::TRACK_LINE, source, 87);
        writer.set (T::MacroUI::TITLE_EDITOR_OUTLINE, source, 76);
        writer.set (T::MobileUI::TEXT_WHITE_30, source, 76);
        writer.set (T::WindowMeter::POLARITY_LABEL, source, 184);
        writer.set (T::PLDataViz::TABLE_SEPARATOR, source, 51);
        writer.set (T::Meter::WINDOW_OVERLAY, source, 15);
        writer.set (T::MobileUI::POPUP_ITEM_BG, source, 15);
        writer.set (T::BrowserOverlay::OVERLAY_BACKGROUND, source, 15);
        writer.set (T::AdaptTimeline::PAUSED_TEXT, source, 48);
        writer.set (T::AdaptTimeline::DIAG_TEXT, source, 209);
        writer.set (T::AdaptTimeline::TRACK_LINE_SUBTLE, source, 56);
        writer.set (T::AdaptTimeline::TRACK_FRAME, source, 140);
        writer.set (T::MobileUI::OVERLAY_BACKDROP, source, 41);
        writer.set (T::MobileUI::TEXT_WHITE_60, source, 153);
        writer.set (T::MobileUI::TEXT_WHITE_15, source, 38);
        writer.set (T::MobileUI::SUB_CARD_FILL, source, 9);
        writer.set (T::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER, source, 122);
        writer.set (T::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE, source, 168);
        writer.set (T::Mobile::TRANSPORT_ICON_DIM, source, 148);
        writer.set (T::Mobile::TRANSPORT_BG_LIGHT, source, 22);
        writer.set (T::Browser::TEXT_PRESET, source, 237);
    }
    {
        const auto source = juce::Colours::transparentBlack;
        writer.set (T::ColorPanel::SCROLLBAR_BG, source);
        writer.set (T::Dropdown::COMBO_BG, source);
        writer.set (T::Dropdown::COMBO_OUTLINE, source);
        writer.set (T::Dropdown::COMBO_BUTTON, source);
    }
    {
        const auto source = light.surfaceMix (0.055f, 0.065f, 0.30f);
        writer.set (T::MasterTint::BACKGROUND_COLOR_1, source);
        writer.set (T::RoundedPanel::BG_GRADIENT_1, source, 143);
        writer.set (T::RoundedPanel::FILL_1, source, 143);
    }
    {
        const auto source = light.surfaceMix (0.01f, 0.02f, 0.24f);
        writer.set (T::MasterTint::BACKGROUND_COLOR_2, source);
        writer.set (T::RoundedPanel::BG_GRADIENT_2, source, 117);
        writer.set (T::RoundedPanel::FILL_2, source, 117);
    }
    {
        const auto source = juce::Colours::white;
        writer.set (T::RoundedPanel::BORDER_GRADIENT_2, source, 184);
        writer.set (T::Dropdown::SEPARATOR_LIGHT, source, 140);
    }
    {
        const auto source = light.surfaceMix (0.035f, 0.045f, 0.14f);
        writer.set (T::RoundedPanel::BACK_PANEL_RADIAL_1, source);
        writer.set (T::DialogOverlay::POPUP_BG, source);
        writer.set (T::MacroUI::MENU_BG_ALT, source);
        writer.set (T::Graph::PILL_POPUP_BG, source);
    }
    {
        const auto source = light.surfaceMix (-0.07f, -0.06f, 0.40f);
        writer.set (T::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1, source);
    }
    {
        const auto source = light.surfaceMix (-0.10f, -0.09f, 0.34f);
        writer.set (T::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2, source);
    }
    {
        const auto source = T::CorePalette::DARK_BG.overlaidWith (T::RoundedPanel::BG_GRADIENT_1);
        writer.set (T::RoundedPanel::NESTED_CARD_FILL_1, source);
    }
    {
        const auto source = T::CorePalette::DARK_BG.overlaidWith (T::RoundedPanel::BG_GRADIENT_2);
        writer.set (T::RoundedPanel::NESTED_CARD_FILL_2, source);
    }
    {
        const auto source = Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_1, seeds.sunlightBasePastel, 173);
        writer.set (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1, source);
    }
    {
        const auto source = Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_2, seeds.sunlightBasePastel, 173);
        writer.set (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_2, source);
    }
    {
        const auto source = Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_1, seeds.sunlightStackedPastel, 184);
        writer.set (T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_1, source);
    }
    {
        const auto source = Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_2, seeds.sunlightStackedPastel, 184);
        writer.set (T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_2, source);
    }
    {
        const auto source = T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1;
        writer.set (T::RoundedPanel::MOBILE_BACKING_FILL, source);
        writer.set (T::RoundedPanel::MOBILE_BACKING_GLOW_1, source);
    }
    {
        const auto source = T::RoundedPanel::MOBILE_BACKING_BASE_FILL_2;
        writer.set (T::RoundedPanel::MOBILE_BACKING_GLOW_2, source);
    }
    {
        const auto source = light.surfaceMix (0.02f, 0.03f, 0.30f);
        writer.set (T::DialogOverlay::PILL_FILL, source);
    }
    {
        const auto source = light.surfaceMix (0.025f, 0.035f, 0.16f);
        writer.set (T::DialogOverlay::FIELD_BG, source);
    }
    {
        const auto source = light.surfaceMix (0.015f, 0.025f, 0.26f);
        writer.set (T::DialogOverlay::PILL_FIELD_BG, source);
    }
    {
        const auto source = light.surfaceMix (0.025f, 0.035f, 0.20f);
        writer.set (T::DialogOverlay::COMBO_FILL, source);
    }
    {
        const auto source = light.surfaceMix (0.04f, 0.05f, 0.10f);
        writer.set (T::EssentialsNotice::SCRIM, source, 158);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK;
        writer.set (T::EssentialsNotice::ACCENT, source);
        writer.set (T::Graph::POLAR_ACCENT, source);
        writer.set (T::Graph::POLAR_OUT_OF_PHASE, source);
        writer.set (T::Graph::PILL_BUTTON_TEXT_ON, source);
        writer.set (T::Graph::FFT_MID, source);
        writer.set (T::Graph::CURVE_COLOR, source);
        writer.set (T::Graph::DRIVE_POINT_4, source);
        writer.set (T::PLDataViz::BUTTON_TEXT_ON, source);
        writer.set (T::AdaptTimeline::TRACE_DRIVE, source);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER, source);
        writer.set (T::Browser::TEXT_PRODUCT, source);
        writer.set (T::SyncUI::SERVER_ACCENT, source);
        writer.set (T::StylizedTable::SCROLLBAR_THUMB, source);
        writer.set (T::Dropdown::ITEM_HIGHLIGHT, source, 56);
        writer.set (T::Meter::GRADIENT_PINK, source, 209);
        writer.set (T::AdaptTimeline::CONTROL_SLIDER_FILL, source, 173);
        writer.set (T::AdaptTimeline::CONTROL_EDITOR_OUTLINE, source, 140);
        writer.set (T::Browser::SEARCH_FOCUSED_OUTLINE, source, 140);
        writer.set (T::StylizedTable::LIGHT_ACCENT, source, 140);
        writer.set (T::MobileUI::DEVICE_ACCENT_PINK_FAINT, source, 23);
        writer.set (T::MobileUI::PINK_GRAD_1, source, 199);
        writer.set (T::Mobile::REPEAT_ACTIVE_BG, source, 87);
        writer.set (T::Mobile::REPEAT_ACTIVE_FILL, source, 133);
        writer.set (T::Mobile::REPEAT_ACTIVE_FILL_BRIGHT, source, 158);
        writer.set (T::SyncUI::PROGRESS_FILL, source, 217);
        writer.set (T::SyncUI::PRODUCT_HEADER_TEXT, source, 217);
    }
    {
        const auto source = light.surfaceMix (0.04f, 0.05f, 0.14f);
        writer.set (T::Dropdown::POPUP_BG, source);
    }
    {
        const auto source = light.surfaceMix (0.045f, 0.055f, 0.14f);
        writer.set (T::Dropdown::POPUP_MENU_BG, source);
    }
    {
        const auto source = light.surfaceMix (0.015f, 0.025f, 0.24f);
        writer.set (T::Dropdown::TRANSPARENT_FILL, source, 173);
        writer.set (T::MacroUI::TITLE_EDITOR_BG, source, 204);
        writer.set (T::MacroUI::COMBO_BG, source);
    }
    {
        const auto source = T::Text::LABEL;
        writer.set (T::Dropdown::LABEL_COLOR, source);
    }
    {
        const auto source = light.surfaceMix (0.02f, 0.03f, 0.16f);
        writer.set (T::MacroUI::MENU_BG, source);
    }
    {
        const auto source = T::CorePalette::ACCENT_PURPLE;
        writer.set (T::MacroUI::COMBO_OUTLINE, source, 184);
        writer.set (T::Meter::GRADIENT_MID, source, 199);
        writer.set (T::AdaptTimeline::TRACE_LANE_B_RMS, source);
        writer.set (T::Browser::TEXT_CATEGORY, source);
        writer.set (T::Browser::TEXT_SOURCE_FACTORY, source);
        writer.set (T::AdaptTimeline::PHASE_BASELINE_BG, source, 31);
        writer.set (T::MobileUI::STEPPER_BUTTON_BORDER_ACTIVE, source, 87);
        writer.set (T::Browser::ROW_SELECTED, source, 140);
        writer.set (T::BrowserOverlay::TABLE_PANEL_BORDER, source, 140);
        writer.set (T::BrowserOverlay::ROW_SELECTED, source, 140);
        writer.set (T::Browser::ROW_SELECTED_ALT, source, 89);
        writer.set (T::BrowserOverlay::ROW_SELECTED_ALT, source, 89);
    }
    {
        const auto source = light.surfaceMix (-0.02f, -0.01f, 0.12f);
        writer.set (T::GraphPalette::PLOT_DARK, source);
        writer.set (T::Graph::PLOT_BACKGROUND, source);
        writer.set (T::Graph::ATMOSPHERIC_BASE, source);
    }
    {
        const auto source = T::CorePalette::NEAR_BLACK;
        writer.set (T::Graph::WAVEFORM_OVERLAY_BG, source);
    }
    {
        const auto source = T::CorePalette::TRACK_GRAY;
        writer.set (T::Graph::PILL_BUTTON_BORDER, source);
        writer.set (T::AdaptTimeline::EVENT_SILENCE, source);
        writer.set (T::AdaptTimeline::PILL_TAB_BORDER, source);
    }
    {
        const auto source = light.controlGrey (0.06f, -0.30f);
        writer.set (T::Graph::VECTORSCOPE_GRID, source);
        writer.set (T::WindowMeter::POLARITY_GRID, source);
        writer.set (T::WindowMeter::BALANCE_GRID, source);
    }
    {
        const auto source = T::Graph::VECTORSCOPE_POINT;
        writer.set (T::WindowMeter::POLARITY_INDICATOR, source);
        writer.set (T::WindowMeter::BALANCE_INDICATOR, source);
    }
    {
        const auto source = T::GraphPalette::DEEP_PURPLE;
        writer.set (T::Graph::FFT_STEREO, source);
        writer.set (T::Graph::DRIVE_POINT_1, source);
    }
    {
        const auto source = T::GraphPalette::DARK_ORCHID;
        writer.set (T::Graph::FFT_LEFT, source);
        writer.set (T::Graph::DRIVE_POINT_2, source);
    }
    {
        const auto source = T::GraphPalette::ORCHID;
        writer.set (T::Graph::FFT_RIGHT, source);
        writer.set (T::Graph::DRIVE_POINT_3, source);
        writer.set (T::AdaptTimeline::TRACE_OUTPUT_LUFS, source);
    }
    {
        const auto source = T::GraphPalette::HOT_PINK;
        writer.set (T::Graph::FFT_SIDES, source);
    }
    {
        const auto source = T::GraphPalette::ENDPOINT_BLUE;
        writer.set (T::Graph::DRIVE_POINT_0, source);
        writer.set (T::Graph::DRIVE_POINT_5, source);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK_LIGHT;
        writer.set (T::PLDataViz::ICON_GRAD_END, source);
        writer.set (T::AdaptTimeline::TRACE_CREST, source);
    }
    {
        const auto source = light.surfaceMix (-0.025f, -0.015f, 0.12f);
        writer.set (T::Meter::SECTION_BG, source);
    }
    {
        const auto source = light.accent (seeds.accentSecondary, 0.62f);
        writer.set (T::AdaptTimeline::TRACE_VELOCITY, source);
        writer.set (T::AdaptTimeline::EVENT_PHASE, source);
        writer.set (T::AdaptTimeline::PHASE_RAMP_BG, source, 31);
    }
    {
        const auto source = light.accent (seeds.accentSecondary, 0.58f);
        writer.set (T::AdaptTimeline::TRACE_LUFS, source);
        writer.set (T::AdaptTimeline::EVENT_NEW_CONTENT, source);
        writer.set (T::AdaptTimeline::PHASE_HOLD_BG, source, 31);
    }
    {
        const auto source = light.accent (seeds.accentPrimary, 0.64f);
        writer.set (T::AdaptTimeline::TRACE_CONTENT, source);
        writer.set (T::AdaptTimeline::EVENT_GAP, source);
        writer.set (T::AdaptTimeline::PHASE_MONITOR_BG, source, 31);
        writer.set (T::AdaptTimeline::CEILING_LINE, source, 171);
    }
    {
        const auto source = light.accent (seeds.accentPrimary, 0.58f);
        writer.set (T::AdaptTimeline::TRACE_ALERT, source);
    }
    {
        const auto source = T::GraphPalette::BRIGHT_PURPLE;
        writer.set (T::AdaptTimeline::TRACE_INPUT_LUFS, source);
    }
    {
        const auto source = T::CorePalette::RIGHT_CHANNEL;
        writer.set (T::AdaptTimeline::TRACE_LANE_A_MOM, source);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK_WARM;
        writer.set (T::AdaptTimeline::TRACE_LANE_B_MOM, source);
    }
    {
        const auto source = light.accent (seeds.accentSecondary, 0.54f);
        writer.set (T::AdaptTimeline::TRACE_LANE_C_RMS, source);
        writer.set (T::AdaptTimeline::TRACE_ACCEL_POSITIVE, source);
    }
    {
        const auto source = light.accent (seeds.accentPrimary, 0.52f);
        writer.set (T::AdaptTimeline::TRACE_LANE_C_MOM, source);
        writer.set (T::AdaptTimeline::TRACE_ACCEL_NEGATIVE, source);
    }
    {
        const auto source = T::CorePalette::DARK_BG_RAISED;
        writer.set (T::AdaptTimeline::EVENT_LABEL_BG, source, 245);
    }
    {
        const auto source = T::DialogOverlay::BACKGROUND;
        writer.set (T::AdaptTimeline::CONTROL_EDITOR_BG, source, 194);
    }
    {
        const auto source = Detail::contrastTextColour (T::CorePalette::DARK_BG_RAISED);
        writer.set (T::AdaptTimeline::EVENT_LABEL_TEXT, source);
    }
    {
        const auto source = Detail::contrastTextColour (T::DialogOverlay::BACKGROUND);
        writer.set (T::AdaptTimeline::CONTROL_EDITOR_TEXT, source);
    }
    {
        const auto source = T::AdaptTimeline::TRACE_VELOCITY;
        writer.set (T::AdaptTimeline::CONTENT_POS_BLUE, source);
    }
    {
        const auto source = T::AdaptTimeline::TRACE_LUFS;
        writer.set (T::AdaptTimeline::CONTENT_POS_GREEN, source);
    }
    {
        const auto source = T::AdaptTimeline::EVENT_SILENCE;
        writer.set (T::AdaptTimeline::CONTENT_POS_GRAY, source);
    }
    {
        const auto source = T::CorePalette::PURPLE_MAGENTA;
        writer.set (T::AdaptTimeline::CONTENT_POS_PURPLE, source);
        writer.set (T::MobileUI::GLOW_PURPLE_MAGENTA, source, 178);
    }
    {
        const auto source = T::AdaptTimeline::TRACE_ALERT;
        writer.set (T::AdaptTimeline::CONTENT_POS_RED, source);
    }
    {
        const auto source = T::AdaptTimeline::TRACE_CONTENT;
        writer.set (T::AdaptTimeline::CONTENT_POS_ORANGE, source);
    }
    {
        const auto source = light.surfaceMix (0.04f, 0.05f, 0.12f);
        writer.set (T::MobileUI::POPUP_BG, source, 240);
    }
    {
        const auto source = light.surfaceMix (0.045f, 0.055f, 0.12f);
        writer.set (T::MobileUI::POPUP_BG_SOLID, source);
    }
    {
        const auto source = light.surfaceMix (0.03f, 0.04f, 0.16f);
        writer.set (T::MobileUI::POPUP_ITEM_BG_95, source, 242);
    }
    {
        const auto source = T::CorePalette::ACCENT_PINK_BRIGHT;
        writer.set (T::MobileUI::PINK_GRAD_2, source, 173);
    }
    {
        const auto source = T::Text::SECONDARY;
        writer.set (T::MobileUI::TEXT_LIGHT_GRAY, source);
    }
    {
        const auto source = light.row (-0.22f);
        writer.set (T::Browser::ROW_CATEGORY_BG, source);
        writer.set (T::SyncUI::ROW_CATEGORY_HEADER, source);
    }
    {
        const auto source = light.row (-0.30f);
        writer.set (T::Browser::ROW_CATEGORY_BORDER, source);
        writer.set (T::Browser::SEARCH_OUTLINE, source);
    }
    {
        const auto source = light.surfaceMix (-0.005f, 0.005f, 0.16f);
        writer.set (T::Browser::SEARCH_BG, source);
        writer.set (T::BrowserOverlay::TABLE_PANEL_BACKGROUND, source, 224);
    }
    {
        const auto source = light.row (-0.12f);
        writer.set (T::Browser::ROW_EVEN, source);
        writer.set (T::BrowserOverlay::ROW_EVEN, source);
    }
    {
        const auto source = light.row (-0.17f);
        writer.set (T::Browser::ROW_ODD, source);
        writer.set (T::BrowserOverlay::ROW_ODD, source);
    }
    {
        const auto source = T::CorePalette::MATERIAL_GREEN;
        writer.set (T::Browser::TEXT_SOURCE_USER, source);
    }
    {
        const auto source = T::CorePalette::DARK_PURPLE_BLACK;
        writer.set (T::SyncUI::PANEL_BG, source);
    }
    {
        const auto source = T::CorePalette::DARK_NAVY;
        writer.set (T::SyncUI::DARK_PURPLE, source);
    }
    {
        const auto source = light.row (-0.14f);
        writer.set (T::SyncUI::ROW_ODD, source);
    }
    {
        const auto source = light.row (-0.10f);
        writer.set (T::StylizedTable::DEFAULT_BG, source);
    }
    {
        const auto source = light.row (-0.16f);
        writer.set (T::StylizedTable::DARK_ACCENT, source);
    }
    {
        const auto source = T::RoundedPanel::BORDER_GRADIENT_1;
        writer.set (T::StylizedTable::BORDER_START, source);
    }
    {
        const auto source = T::RoundedPanel::BORDER_GRADIENT_4;
        writer.set (T::StylizedTable::BORDER_END, source);
    }
    {
        const auto source = T::CorePalette::DARK_BG;
        writer.set (T::Atmospheric::BASE, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentSecondary, 0.66f, 0.34f);
        writer.set (T::Atmospheric::RADIAL_LARGE, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentSecondary, 0.60f, 0.26f);
        writer.set (T::Atmospheric::RADIAL_MEDIUM_1, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentPrimary, 0.68f, 0.28f);
        writer.set (T::Atmospheric::RADIAL_MEDIUM_2, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentPrimary, 0.72f, 0.38f);
        writer.set (T::Atmospheric::RADIAL_SMALL, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentSecondary, 0.64f, 0.30f);
        writer.set (T::Atmospheric::RADIAL_ROAM, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentSecondary, 0.70f, 0.32f);
        writer.set (T::Atmospheric::RADIAL_UPPER_1, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentPrimary, 0.74f, 0.34f);
        writer.set (T::Atmospheric::RADIAL_UPPER_2, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentPrimary, 0.76f, 0.42f);
        writer.set (T::Atmospheric::DODGE_PRIMARY, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentSecondary, 0.72f, 0.38f);
        writer.set (T::Atmospheric::DODGE_SECONDARY, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentSecondary, 0.68f, 0.32f);
        writer.set (T::Atmospheric::OVERLAY_GRAD_1, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentPrimary, 0.72f, 0.34f);
        writer.set (T::Atmospheric::OVERLAY_GRAD_2, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentSecondary, 0.62f, 0.46f);
        writer.set (T::Atmospheric::WAVY_SET_0, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentPrimary, 0.68f, 0.46f);
        writer.set (T::Atmospheric::WAVY_SET_1, source);
    }
    {
        const auto source = light.atmosphere (seeds.accentSecondary, 0.60f, 0.42f);
        writer.set (T::Atmospheric::WAVY_SET_2, source);
    }

    applyOnboardingRamp (true);

    // Paint code that reads the palette must see the light scheme too.
    palette.darkBg = T::CorePalette::DARK_BG;
    palette.darkBgRaised = T::CorePalette::DARK_BG_RAISED;
    palette.darkPurpleBlack = T::CorePalette::DARK_PURPLE_BLACK;
    palette.backgroundColour1 = T::MasterTint::BACKGROUND_COLOR_1;
    palette.darkNavy = T::CorePalette::DARK_NAVY;
    palette.borderAccent1 = T::MasterTint::BORDER_ACCENT_1;
    palette.borderGray = T::Text::PRIMARY.withAlpha ((juce::uint8) 46);
    palette.textPrimary = T::Text::PRIMARY;
    palette.textSecondary = T::Text::SECONDARY;
    palette.textHint = T::Text::HINT;
    palette.accentPink = T::CorePalette::ACCENT_PINK;
    palette.accentPinkBright = T::CorePalette::ACCENT_PINK_BRIGHT;
    palette.accentPurple = T::CorePalette::ACCENT_PURPLE;
    palette.hoverPurple = T::CorePalette::HOVER_PURPLE;
    palette.purpleMagenta = T::CorePalette::PURPLE_MAGENTA;
    palette.leftChannel = T::CorePalette::LEFT_CHANNEL;
    palette.rightChannel = T::CorePalette::RIGHT_CHANNEL;
    palette.waveformPurple = T::CorePalette::WAVEFORM_PURPLE;
    palette.waveformPink = T::CorePalette::WAVEFORM_PINK;
}
} // namespace Theme
