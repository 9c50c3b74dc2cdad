/*
 * Draws a localised title in a fixed column and shows pushed help text in a read-only editor
 * beside it. Text arrives through showTooltipText and stays until clearTooltip or a locale change
 * puts the default message back. Palette colours are copied into the editor and into the panel's
 * own look-and-feel, so a theme change has to run applyThemeColours again before repainting. The
 * title is not stored: each paint looks it up, and a repaint is enough to bring it into the
 * current language.
 */
#include "ui/navigation/HelpPanel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/AppFont.h"

namespace
{
constexpr float HELP_PANEL_BORDER_WIDTH = 1.4f;
constexpr float TEXT_FONT_HEIGHT = 16.0f;
constexpr float HELP_TITLE_FONT_HEIGHT = 16.0f;
constexpr int TEXT_GAP = 15;
constexpr int TEXT_RIGHT_MARGIN = 10;
constexpr int TEXT_VERTICAL_MARGIN = 3;
constexpr juce::uint8 HIGHLIGHT_ALPHA = 0x2E;
constexpr juce::uint8 MENU_BACKGROUND_ALPHA = 0x4C;
constexpr juce::uint8 THUMB_ALPHA = 0x4C;
constexpr juce::uint8 TOOLTIP_BACKGROUND_ALPHA = 0xCF;
} // namespace

HelpPanel::HelpPanel (juce::AudioProcessorValueTreeState& tree, VESKLimiterAudioProcessor& owner)
    : parameters (tree)
    , processor (owner)
{
    juce::ignoreUnused (processor);
    setFillSuppressed (true);
    LocaleManager::getInstance().addLocaleListener (this);
    setBorderWidth (HELP_PANEL_BORDER_WIDTH);

    // The colour table is filled before the look-and-feel is attached, so the panel and its child
    // never resolve colours from an unfilled table.
    refreshLookAndFeelColours();
    setLookAndFeel (&helpLookAndFeel);

    addAndMakeVisible (helpText);
    helpText.setFont (AppFont::plain (TEXT_FONT_HEIGHT));
    applyThemeColours();

    helpText.setJustification (juce::Justification::topLeft);
    helpText.setMultiLine (true, true);
    helpText.setReadOnly (true);
    helpText.setCaretVisible (false);
    helpText.setScrollbarsShown (false);

    // Comes last because it needs the editor's font and colours in place; the panel therefore
    // starts with the default message rather than empty.
    showDefaultMessage();
}

HelpPanel::~HelpPanel()
{
    // Unregistering comes first so that no locale callback can reach a panel that is being torn
    // down. The look-and-feel is a member and dies before the Component base, so the pointer to it
    // must be cleared here.
    LocaleManager::getInstance().removeLocaleListener (this);
    setLookAndFeel (nullptr);
    removeChildComponent (&helpText);
}

juce::String HelpPanel::getTitleText() const
{
    return LocaleStrings::getLocalizedText (LocaleStrings::helppanel_title, parameters);
}

void HelpPanel::resized()
{
    // Each part takes at most what the previous one left, so no size can turn negative. At 400 by
    // 60 the title takes 80 and the gap 15, which puts the editor at x 95, y 3 with width 295 and
    // height 54. At width 90 the gap shrinks to the remaining 10 and the editor's width is 0.
    const int w = getWidth(), h = getHeight();
    const int title = juce::jmin (w, TITLE_COLUMN_WIDTH);
    const int rest = w - title;
    const int gap = juce::jmin (rest, TEXT_GAP);
    const int afterGap = rest - gap;
    const int top = juce::jmin (h, TEXT_VERTICAL_MARGIN);
    const int belowTop = h - top;

    helpText.setBounds (title + gap, top, afterGap - juce::jmin (afterGap, TEXT_RIGHT_MARGIN),
                        belowTop - juce::jmin (belowTop, TEXT_VERTICAL_MARGIN));
}

void HelpPanel::paintContent (juce::Graphics& g)
{
    g.setColour (TemplateConstantsV2::Text::PRIMARY);
    g.setFont (AppFont::bold (HELP_TITLE_FONT_HEIGHT));
    g.drawText (getTitleText(), 0, 0, juce::jmin (getWidth(), TITLE_COLUMN_WIDTH), getHeight(),
                juce::Justification::centred, true);
}

// Recolours the text already in the editor and sets the colour for text inserted later. An editor
// keeps a colour with each stretch of text, so changing the colour id alone would leave existing
// text as it was.
void HelpPanel::applyTextColour()
{
    helpText.applyColourToAllText (TemplateConstantsV2::Text::PRIMARY);
    helpText.setColour (juce::TextEditor::textColourId, TemplateConstantsV2::Text::PRIMARY);
}

void HelpPanel::showTooltipText (const juce::String& text)
{
    // Sent without notification because this is a display update, not an edit that text listeners
    // should hear about.
    helpText.setText (text, juce::dontSendNotification);
    applyTextColour();
    repaint();
}

void HelpPanel::showDefaultMessage()
{
    helpText.setText (LocaleStrings::getLocalizedText (LocaleStrings::helppanel_default_message, parameters),
                      juce::dontSendNotification);
    applyTextColour();
}

void HelpPanel::clearTooltip()
{
    showDefaultMessage();
    repaint();
}

void HelpPanel::refreshLookAndFeelColours()
{
    namespace Palette = TemplateConstantsV2;
    // withAlpha with a byte replaces the palette colour's own alpha: 0x4C is 76 of 255, about 30
    // percent opaque.
    const auto menuBackground = Palette::DialogOverlay::BACKGROUND.withAlpha (MENU_BACKGROUND_ALPHA);
    auto& lf = helpLookAndFeel;

    lf.setColour (juce::PopupMenu::backgroundColourId, menuBackground);
    lf.setColour (juce::PopupMenu::textColourId, Palette::Text::PRIMARY);
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::PLDataViz::POPUP_HIGHLIGHT_BG);
    lf.setColour (juce::PopupMenu::highlightedTextColourId, Palette::Text::PRIMARY);
    lf.setColour (juce::PopupMenu::headerTextColourId, Palette::CorePalette::ACCENT_PINK);
    lf.setColour (juce::ComboBox::backgroundColourId, menuBackground);
    lf.setColour (juce::ComboBox::textColourId, Palette::Text::PRIMARY);
    lf.setColour (juce::ComboBox::outlineColourId, Palette::CorePalette::TRACK_GRAY);
    lf.setColour (juce::ComboBox::buttonColourId, Palette::CorePalette::ACCENT_PINK);
    lf.setColour (juce::ComboBox::arrowColourId, Palette::Text::PRIMARY);
    lf.setColour (juce::ComboBox::focusedOutlineColourId, Palette::CorePalette::ACCENT_PINK);
    lf.setColour (juce::ScrollBar::thumbColourId, Palette::Text::PRIMARY.withAlpha (THUMB_ALPHA));
    lf.setColour (juce::ScrollBar::trackColourId, Palette::Button::TRANSPARENT_BG);
    lf.setColour (juce::TooltipWindow::textColourId, Palette::Text::PRIMARY);
    lf.setColour (juce::TooltipWindow::backgroundColourId,
                  Palette::DialogOverlay::BACKGROUND.withAlpha (TOOLTIP_BACKGROUND_ALPHA));
    lf.setColour (juce::TooltipWindow::outlineColourId, Palette::CorePalette::ACCENT_PINK);
}

void HelpPanel::applyThemeColours()
{
    namespace Palette = TemplateConstantsV2;
    refreshLookAndFeelColours();

    helpText.setColour (juce::TextEditor::textColourId, Palette::Text::PRIMARY);
    // Background and both outlines share one colour, so no frame stands out around the text, even
    // when the editor has keyboard focus.
    helpText.setColour (juce::TextEditor::backgroundColourId, Palette::Text::COMBOBOX_BACKGROUND);
    helpText.setColour (juce::TextEditor::outlineColourId, Palette::Text::COMBOBOX_BACKGROUND);
    helpText.setColour (juce::TextEditor::focusedOutlineColourId, Palette::Text::COMBOBOX_BACKGROUND);
    helpText.setColour (juce::TextEditor::highlightColourId, Palette::Text::PRIMARY.withAlpha (HIGHLIGHT_ALPHA));
    helpText.setColour (juce::TextEditor::highlightedTextColourId, Palette::Text::PRIMARY);
    helpText.setColour (juce::CaretComponent::caretColourId, Palette::Text::PRIMARY);

    applyTextColour();
}

void HelpPanel::refreshThemeColours()
{
    applyThemeColours();
    helpText.repaint();
    repaint();
}

void HelpPanel::localeChanged()
{
    // A tooltip on show was pushed as finished text in the former language and cannot be
    // translated here, so it gives way to the default message until the next one is pushed.
    clearTooltip();
    repaint();
}
