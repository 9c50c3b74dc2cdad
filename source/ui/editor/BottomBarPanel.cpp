/*
 * Runs the strip at the bottom of the editor: the menu, language and blackout buttons, the migrate
 * pill and two status notices. Parameter and state-tree changes are only stored when they arrive,
 * and timerCallback applies them; locale and migration changes are moved to the message thread
 * first. The update methods set a notice's or the pill's text and its shown flag, then call
 * resized, which measures the shown texts, has BottomBarLayout compute the rectangles and hands
 * them out. The language is held by the state's parameter, and the selected index and the loaded
 * locale are brought into line with it.
 */
#include "ui/editor/BottomBarPanel.h"

#include "BinaryData.h"
#include "migrations/MigrationDialog.h"
#include "migrations/MigrationSetup.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"
#include "theme/ThemeManager.h"
#include "ui/editor/MasterEditor.h"
#include "ui/locale/LocaleFormat.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"
#include "ui/widgets/WidgetColours.h"

#include <cmath>

namespace
{
constexpr float BOTTOM_BAR_BORDER_WIDTH = 1.4f;
constexpr float NOTICE_FONT_HEIGHT = 12.0f;
constexpr float NOTICE_MIN_SCALE = 0.7f;
constexpr float PILL_FONT_HEIGHT = 12.0f;
constexpr float MENU_FONT_HEIGHT = 14.0f;
constexpr int LANGUAGE_MENU_MIN_WIDTH = 170;
constexpr float LANGUAGE_MENU_CORNER = 8.0f;
constexpr juce::uint8 LANGUAGE_MENU_BACKGROUND_ALPHA = 0xf2;
// Highest index that handleLanguageMenuResult writes to the parameter; a language beyond it would
// be loaded without being stored there.
constexpr int MAX_LANGUAGE_INDEX = 6;
constexpr const char* PEAK_NOTICE_PREFIX = "WINDOW peak detection forced: ";

// A change of this property on the state tree makes the next timer callback refresh the
// migrations.
const juce::Identifier profileSyncProperty { "profile_sync_last_success_ms" };

// Judges the theme by the brightness of its background colour rather than by a theme name. The
// drawing functions ask on each call, so a repaint is enough to follow a theme change.
bool isLightTheme()
{
    return Theme::Detail::perceivedBrightness (Theme::ThemeManager::getInstance().getPalette().darkBg) > 0.5f;
}

/** Shared by every bar: a localeChanged nested in another one returns at once. */
bool localeChangeRunning = false;
} // namespace

//==============================================================================
/** The language menu's skin: a dark rounded card with a gradient border, bold items. */
class BottomBarLanguageMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BottomBarLanguageMenuLookAndFeel()
    {
        // JUCE treats the menu window as opaque when this colour is opaque, so it is left
        // transparent for the rounded corners and the slightly translucent card drawn below.
        setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
        setColour (juce::PopupMenu::textColourId, TemplateConstantsV2::Text::PRIMARY);
        setColour (juce::PopupMenu::highlightedBackgroundColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK);
        setColour (juce::PopupMenu::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);
    }

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override
    {
        const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);
        g.setColour (TemplateConstantsV2::CorePalette::DARK_PURPLE_BLACK.withAlpha (LANGUAGE_MENU_BACKGROUND_ALPHA));
        g.fillRoundedRectangle (area, LANGUAGE_MENU_CORNER);
        g.setGradientFill (juce::ColourGradient (TemplateConstantsV2::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f,
                                                 TemplateConstantsV2::CorePalette::ACCENT_PINK, (float) width,
                                                 (float) height, false));
        g.drawRoundedRectangle (area, LANGUAGE_MENU_CORNER, 1.4f);
    }

    // Forwards to the plain version so that the menu gets the same card whichever of the two
    // callbacks is used.
    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                             const juce::PopupMenu::Options&) override
    {
        drawPopupMenuBackground (g, width, height);
    }

    // The product's composite face, so Japanese and Cyrillic labels show in every language.
    juce::Font getPopupMenuFont() override { return AppFont::bold (MENU_FONT_HEIGHT); }
};

//==============================================================================
void drawStatusBadge (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent, juce::Colour glow, float pulse)
{
    const int x = area.getX(), y = area.getY(), width = area.getWidth(), height = area.getHeight();
    // The body is inset by 2 px at the sides and 7 px at the top and bottom, so an area of at most
    // 4 × 14 would leave it without a size. At a height of 26 the body is 12 px high with a radius
    // of 6.
    if (width <= 0 || height <= 0 || width - 4 <= 0 || height - 14 <= 0)
        return;

    const bool light = isLightTheme();
    // The first value is for dark themes, the second for light ones, where the effects are
    // fainter. For the glow, a pulse of 0 to 1 gives an alpha of 0.14 to 0.24 on dark and 0.10 to
    // 0.16 on light.
    const auto pick = [light] (float dark, float bright) { return light ? bright : dark; };

    const juce::Rectangle<float> inner ((float) x + 2.0f, (float) y + 7.0f, (float) width - 4.0f,
                                        (float) height - 14.0f);
    const float innerRadius = ((float) height - 14.0f) / 2.0f;

    // The glow reaches 1 px past the area on the left and right and stands 2 px above and below
    // the body, so a repaint of the label's bounds alone would miss its outer edge.
    const juce::Rectangle<float> glowArea ((float) x - 1.0f, (float) y + 5.0f, (float) width + 2.0f,
                                           (float) height - 10.0f);
    g.setColour (WidgetColours::withAlphaFraction (glow, pulse * pick (0.10f, 0.06f) + pick (0.14f, 0.10f)));
    g.fillRoundedRectangle (glowArea, ((float) height - 10.0f) / 2.0f);

    g.setColour (WidgetColours::withAlphaFraction (accent, pulse * pick (0.12f, 0.08f) + pick (0.18f, 0.14f)));
    g.fillRoundedRectangle (inner, innerRadius);

    g.setColour (
        WidgetColours::withAlphaFraction (accent.interpolatedWith (glow, 0.25f), 0.14f * pulse + pick (0.72f, 0.56f)));
    g.drawRoundedRectangle (inner.reduced (0.5f), innerRadius, 1.0f);
}

void drawStatusLabelShadow (juce::Graphics& g, const juce::Label& label, juce::Colour glow, float pulse)
{
    const auto bounds = label.getBounds();
    if (bounds.isEmpty() || label.getText().isEmpty())
        return;

    const bool light = isLightTheme();
    const auto pick = [light] (float dark, float bright) { return light ? bright : dark; };

    g.setFont (label.getFont());
    // Draws only the two faint offset copies of the text, one pixel up in the glow colour and one
    // down in the primary colour; the label draws the text itself. The 4 px trimmed at each side
    // keep the copies off the badge's ends.
    const auto textArea =
        juce::Rectangle<int> (bounds.getX() + 4, bounds.getY(), bounds.getWidth() - 8, bounds.getHeight());

    g.setColour (WidgetColours::withAlphaFraction (glow, pulse * pick (0.04f, 0.03f) + pick (0.04f, 0.02f)));
    g.drawFittedText (label.getText(), textArea.translated (0, -1), juce::Justification::centred, 1);

    g.setColour (WidgetColours::withAlphaFraction (TemplateConstantsV2::Text::PRIMARY,
                                                   pulse * pick (0.14f, 0.10f) + pick (0.28f, 0.20f)));
    g.drawFittedText (label.getText(), textArea.translated (0, 1), juce::Justification::centred, 1);
}

//==============================================================================
juce::String BottomBarPanel::moonSvg()
{
    return juce::String::fromUTF8 (BinaryData::crescent_moon_svg, BinaryData::crescent_moon_svgSize);
}

juce::String BottomBarPanel::globeSvg()
{
    return juce::String::fromUTF8 (BinaryData::globe_svg, BinaryData::globe_svgSize);
}

juce::String BottomBarPanel::languageLabelFor (const juce::String& code)
{
    // The escapes are UTF-8 bytes, hence fromUTF8 below. The French entry is split in two because
    // a hex escape takes in every hex digit that follows: joined up, the A of "AIS" would be read
    // as part of \x87.
    static const char* const table[][2] = { { "en", "ENGLISH (EN)" },
                                            { "ru", "\xd0\xa0\xd0\xa3\xd0\xa1\xd0\xa1\xd0\x9a\xd0\x98\xd0\x99 (RU)" },
                                            { "jp", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e (JP)" },
                                            { "pt", "PORTUGU\xc3\x8aS (PT)" },
                                            { "de", "DEUTSCH (DE)" },
                                            { "es", "ESPA\xc3\x91OL (ES)" },
                                            { "fr", "FRAN\xc3\x87"
                                                    "AIS (FR)" } };

    for (const auto& row : table)
        if (code.equalsIgnoreCase (row[0]))
            return juce::String::fromUTF8 (row[1]);

    // A code without a row is shown as itself in capitals, so "it" would give "IT".
    return TextCase::toUpper (code);
}

juce::String BottomBarPanel::peakDetectionNoticeText (int reason)
{
    // An empty text is what tells updatePeakDetectionForceNotice to hide the notice.
    if (reason == 0)
        return {};

    static const char* const reasons[] = { "Enhanced sidechain at 96 kHz+", "Standard sidechain above 48 kHz",
                                           "sample rate above 196 kHz", "limiter settling transition" };
    // Reasons 1 to 4 map to entries 0 to 3. Any other non-zero value, such as 5 or -1, still
    // yields the prefix, so the notice appears without a cause.
    const auto* reasonText = reason >= 1 && reason <= 4 ? reasons[reason - 1] : "";
    return TextCase::toUpper (juce::String (PEAK_NOTICE_PREFIX) + reasonText);
}

//==============================================================================
BottomBarPanel::BottomBarPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor)
    : valueTreeState (parameters)
    , audioProcessor (processor)
{
    setFillSuppressed (true);

    LocaleManager::getInstance().addLocaleListener (this);
    valueTreeState.state.addListener (this);

    setBorderWidth (BOTTOM_BAR_BORDER_WIDTH);

    for (auto* label : { &peakDetectionNotice, &internalPlayerNotice })
    {
        label->setFont (AppFont::bold (NOTICE_FONT_HEIGHT));
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        label->setMinimumHorizontalScale (NOTICE_MIN_SCALE);
        label->setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
        // Added hidden; the notices become visible only through their update methods, which keep
        // the shown flags in step.
        addChildComponent (*label);
    }

    menuComponent = std::make_unique<BottomMenuComponent> (parameters, processor);
    addAndMakeVisible (*menuComponent);

    // The callbacks below hold this weak pointer instead of this, and do nothing once the bar is
    // gone.
    juce::Component::SafePointer<BottomBarPanel> weakThis (this);

    blackoutButton = std::make_unique<ToggleIconButtonComponent>();
    // The button starts an action and has no on state of its own, so a click must not flip it.
    blackoutButton->setClickingTogglesState (false);
    blackoutButton->setIconFromSvg (moonSvg());
    blackoutButton->setDesignStyle (ToggleIconButtonComponent::toggleCircle);
    blackoutButton->setTooltip (LocaleManager::getInstance().getString ("tooltip_blackout_button"));
    blackoutButton->onClick = [weakThis]
    {
        if (weakThis != nullptr)
            weakThis->switchToBlackout();
    };
    addAndMakeVisible (*blackoutButton);

    languageMenuLookAndFeel = std::make_unique<BottomBarLanguageMenuLookAndFeel>();

    languageButton = std::make_unique<HorizontalButtonWToggle> ("");
    languageButton->setClickingTogglesState (false);
    languageButton->setMainIconFromSvg (globeSvg());
    languageButton->setNestedToggleEnabled (true);
    languageButton->setNestedToggleKind (HorizontalButtonWToggle::dropDownChevron);
    languageButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::language_dropdown, valueTreeState));
    languageButton->onClick = [weakThis]
    {
        if (weakThis != nullptr)
            weakThis->showLanguagePopupMenu();
    };
    languageButton->onNestedMenuToggle = [weakThis] (bool on)
    {
        // Ignoring the off state means that resetting the chevron below cannot open the menu a
        // second time.
        if (weakThis == nullptr || ! on)
            return;
        // The chevron acts once per click: it does not stay latched while the menu is up.
        weakThis->languageButton->setNestedToggleOn (false);
        weakThis->showLanguagePopupMenu();
    };
    addAndMakeVisible (*languageButton);

    setupLanguageDropdown();

    valueTreeState.addParameterListener ("demoPlayerEnabled", this);
    // This parameter is optional, and the destructor makes the same check before it removes the
    // listener. The demo player's listener is added without one.
    if (hasParameter ("current_language"))
        valueTreeState.addParameterListener ("current_language", this);

    // A listener hears only of later changes, so the present value is read once here.
    if (auto* player = valueTreeState.getRawParameterValue ("demoPlayerEnabled"))
        updateInternalAudioPlayerNotice (player->load() > 0.5f);

    // The pill does not exist yet, so this call passes over it and sets up the rest; the same null
    // checks let resized run this early.
    localeChanged();
    updatePeakDetectionForceNotice();

    migratePill = std::make_unique<HorizontalButton> (LocaleManager::getInstance().getString ("migration_pill_label"));
    migratePill->setFontSize (PILL_FONT_HEIGHT);
    migratePill->setClickingTogglesState (false);
    migratePill->onClick = [weakThis]
    {
        if (weakThis != nullptr)
            weakThis->showMigrationDialog();
    };
    addChildComponent (*migratePill);

    migrationListenerId = audioProcessor.migrationRegistry.addListener (
        [weakThis]
        {
            // A run started from the migration dialog may report from a worker thread.
            const auto update = [] (BottomBarPanel& panel) { panel.updateMigratePill(); };
            if (! repostUnlessOnMessageThread (weakThis, update) && weakThis != nullptr)
                update (*weakThis);
        });

    // Runs after the listener is added, so that changes reported during the automatic run reach
    // the pill. The call that follows sets the pill up even if nothing was reported.
    Migration::refreshAndRunAutomatic (audioProcessor.migrationRegistry);
    updateMigratePill();

    // Started last, when everything timerCallback touches has been built.
    startTimer (TIMER_INTERVAL_MS);
}

BottomBarPanel::~BottomBarPanel()
{
    // The sources of callbacks are cut off first, meaning the timer, the registry, the locale
    // manager, the state tree and the parameters. The buttons and the pill they would update are
    // freed only at the end.
    stopTimer();
    audioProcessor.migrationRegistry.removeListener (migrationListenerId);
    migrationDialog.reset();
    LocaleManager::getInstance().removeLocaleListener (this);
    valueTreeState.state.removeListener (this);
    valueTreeState.removeParameterListener ("demoPlayerEnabled", this);
    if (hasParameter ("current_language"))
        valueTreeState.removeParameterListener ("current_language", this);

    // Every open menu goes before the language menu's look-and-feel does.
    juce::PopupMenu::dismissAllActiveMenus();

    // The click handlers are cleared while all the buttons still exist, so none can fire during
    // the teardown below.
    languageButton->onClick = nullptr;
    languageButton->onNestedMenuToggle = nullptr;
    blackoutButton->onClick = nullptr;

    menuComponent.reset();
    blackoutButton.reset();
    languageButton.reset();
    languageMenuLookAndFeel.reset();
    migratePill.reset();
}

bool BottomBarPanel::hasParameter (const char* id) const
{
    return valueTreeState.getParameter (id) != nullptr;
}

//==============================================================================
void BottomBarPanel::resized()
{
    BottomBarLayout::Input input;
    input.width = getWidth();
    input.height = getHeight();
    // Both conditions are needed: resized also runs during construction, before the pill is
    // created, and later while the pill is hidden.
    input.pillShown = migratePillShown && migratePill != nullptr;
    if (input.pillShown)
        input.pillTextWidth = AppFont::bold (PILL_FONT_HEIGHT).getStringWidthFloat (migratePill->getButtonText());

    juce::Label* shown[2] {};
    int count = 0;
    // This order is the order from left to right. shown fills up in step with noticeTextWidths, so
    // shown[i] belongs to notices[i]; with only the peak notice on, it is entry 0.
    for (auto* label : { &internalPlayerNotice, &peakDetectionNotice })
    {
        const bool isShown = label == &internalPlayerNotice ? internalPlayerNoticeShown : peakDetectionNoticeShown;
        if (isShown)
        {
            input.noticeTextWidths.push_back (label->getFont().getStringWidthFloat (label->getText()));
            shown[count++] = label;
        }
    }

    lastLayout = BottomBarLayout::compute (input);

    if (menuComponent != nullptr)
    {
        menuComponent->setBounds (lastLayout.menu);
        menuComponent->setVisible (true);
        menuComponent->updatePopupPosition();
    }

    if (languageButton != nullptr)
    {
        languageButton->setBounds (lastLayout.language);
        languageButton->setVisible (true);
    }

    if (blackoutButton != nullptr)
    {
        blackoutButton->setBounds (lastLayout.blackout);
        blackoutButton->setVisible (true);
    }

    if (migratePill != nullptr)
        migratePill->setBounds (input.pillShown ? lastLayout.pill : juce::Rectangle<int>());

    // Both are emptied first so that a hidden notice does not keep the bounds of an earlier
    // layout.
    peakDetectionNotice.setBounds ({});
    internalPlayerNotice.setBounds ({});
    for (int i = 0; i < count; ++i)
        shown[i]->setBounds (lastLayout.notices[(size_t) i]);
}

void BottomBarPanel::paintContent (juce::Graphics& g)
{
    const auto accent = TemplateConstantsV2::Status::ATTENTION;
    const auto glow = TemplateConstantsV2::CorePalette::PURPLE_MAGENTA;

    if (peakDetectionNoticeShown && peakDetectionNotice.isVisible())
    {
        drawStatusBadge (g, peakDetectionNotice.getBounds(), accent, glow, NOTICE_PULSE);
        drawStatusLabelShadow (g, peakDetectionNotice, glow, NOTICE_PULSE);
    }

    if (internalPlayerNoticeShown && internalPlayerNotice.isVisible())
    {
        drawStatusBadge (g, internalPlayerNotice.getBounds(), accent, glow, NOTICE_PULSE);
        drawStatusLabelShadow (g, internalPlayerNotice, glow, NOTICE_PULSE);
    }
}

//==============================================================================
void BottomBarPanel::localeChanged()
{
    // A true result means the call has been handed to the message thread and will run there, so
    // this one must stop.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    // Stands before the nesting check, so that even a nested call refreshes the pill.
    // updateMigratePill then sets the text for the current state, with its count.
    if (migratePill != nullptr)
    {
        const auto text = LocaleManager::getInstance().getString ("migration_pill_label");
        if (migratePill->getTextWhenOff() != text)
            migratePill->setStateTexts (text, text);
        updateMigratePill();
    }

    if (localeChangeRunning)
        return;

    // Set before the updates below and cleared at the very end, so there must be no early return
    // in between: the flag would stay set and later calls would stop above.
    localeChangeRunning = true;
    ++localeChangeCount;

    // Fetches the notice's text again in the new language; the flag stays the same, but the
    // changed text is enough to trigger a new layout.
    if (auto* player = valueTreeState.getRawParameterValue ("demoPlayerEnabled"))
        updateInternalAudioPlayerNotice (player->load() > 0.5f);

    if (languageButton != nullptr)
    {
        if (languageButton->getButtonText().isNotEmpty())
            languageButton->setStateTexts ({}, {});
        languageButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::language_dropdown, valueTreeState));
    }

    if (blackoutButton != nullptr)
        blackoutButton->setTooltip (LocaleManager::getInstance().getString ("tooltip_blackout_button"));

    if (! languageCodes.isEmpty())
    {
        const auto index = LocaleStrings::getCurrentLanguageIndex (valueTreeState);
        // The cast turns a negative index into a huge number, so one comparison rejects both -1
        // and an index past the end. Only the index for the menu's tick is set here; unlike
        // syncLanguageSelectionFromState, this loads no locale.
        selectedLanguageIndex = (unsigned) index < (unsigned) languageCodes.size() ? index : 0;
    }

    // The notices' and the pill's text widths change with the language.
    resized();
    repaint();
    localeChangeRunning = false;
}

void BottomBarPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    // May run on the audio thread (host automation): store, and let the timer apply it.
    if (parameterID == "demoPlayerEnabled")
        pendingParameters.post (playerEnabledValue, newValue);
    else if (parameterID == "current_language")
        pendingParameters.post (languageValue, newValue);
}

void BottomBarPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Only a flag is set, since the refresh can run migrations and belongs in the timer callback.
    // Several changes before the next callback lead to one refresh.
    if (property == profileSyncProperty)
        migrationRefreshPending.store (true, std::memory_order_release);
}

void BottomBarPanel::refreshThemeColours()
{
    // The labels hold copies of the colour, so a new palette reaches them only when it is set
    // again.
    peakDetectionNotice.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    internalPlayerNotice.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);

    // Comes after the colours above because it picks the disabled colour when the player is off.
    if (auto* player = valueTreeState.getRawParameterValue ("demoPlayerEnabled"))
        updateInternalAudioPlayerNotice (player->load() > 0.5f);

    if (menuComponent != nullptr)
        menuComponent->refreshThemeColours();
    if (blackoutButton != nullptr)
        blackoutButton->refreshThemeColours();
    if (languageButton != nullptr)
        languageButton->refreshThemeColours();

    repaint();
}

void BottomBarPanel::timerCallback()
{
    pendingParameters.apply (
        [this] (size_t index, float value)
        {
            // The value posted for the language is not used: the sync reads the current index from
            // the state again.
            if (index == playerEnabledValue)
                updateInternalAudioPlayerNotice (value > 0.5f);
            else
                syncLanguageSelectionFromState();
        });

    // The exchange clears the flag before the work starts, so a change that arrives during the
    // refresh sets it again and is handled by the next callback.
    if (migrationRefreshPending.exchange (false, std::memory_order_acq_rel))
    {
        Migration::refreshAndRunAutomatic (audioProcessor.migrationRegistry);
        updateMigratePill();
    }

    // The peak reason is an atomic that the bar has to poll, and it does so only once
    // NOTICE_POLL_TICKS ticks have added up. The stored changes above are handled in every
    // callback.
    timerTicks += getTicksDue();
    if (timerTicks < NOTICE_POLL_TICKS)
        return;

    timerTicks = 0;
    updatePeakDetectionForceNotice();
    if (peakDetectionNoticeShown || internalPlayerNoticeShown)
        repaint();
}

void BottomBarPanel::switchToBlackout()
{
    // The switch deletes the main editor with this bar and the button whose click is running, so
    // it is posted; the master editor is the one enclosing the bar now.
    if (auto* master = findParentComponentOfClass<MasterEditor>())
        postToMessageThread (master, [] (MasterEditor& editor) { editor.switchToBlackout(); });
}

//==============================================================================
void BottomBarPanel::updateInternalAudioPlayerNotice (bool enabled)
{
    const auto text =
        enabled ? LocaleManager::getInstance().getString ("bottombar_internal_audio_player_enabled") : juce::String();
    // Has to be worked out before the label and the flag are overwritten. The text is compared
    // too, because a language switch changes the width without changing the flag.
    const bool changed = internalPlayerNoticeShown != enabled || internalPlayerNotice.getText() != text;

    internalPlayerNotice.setText (text, juce::dontSendNotification);
    internalPlayerNotice.setColour (juce::Label::textColourId,
                                    enabled ? TemplateConstantsV2::Text::PRIMARY : TemplateConstantsV2::Text::DISABLED);
    internalPlayerNoticeShown = enabled;
    internalPlayerNotice.setVisible (enabled);

    if (changed)
        resized();
}

void BottomBarPanel::updatePeakDetectionForceNotice()
{
    // Relaxed order is enough, as the number is used by itself and no other data is read on the
    // strength of it.
    const auto reason = (int) audioProcessor.peakDetectionForceReason.load (std::memory_order_relaxed);
    const auto display = peakDetectionNoticeText (reason);
    const bool shown = display.isNotEmpty();
    const bool changed = peakDetectionNoticeShown != shown || peakDetectionNotice.getText() != display;

    peakDetectionNotice.setText (display, juce::dontSendNotification);
    peakDetectionNoticeShown = shown;
    peakDetectionNotice.setVisible (shown);

    // Skipping the layout when nothing changed matters because this runs on every poll. The
    // repaint is needed since the bar, not the label, paints the badge.
    if (changed)
    {
        resized();
        repaint();
    }
}

void BottomBarPanel::updateMigratePill()
{
    if (migratePill == nullptr)
        return;

    const auto state = MigratePillState::compute (audioProcessor.migrationRegistry, acknowledgedMigrationRecords);
    auto& locale = LocaleManager::getInstance();

    const auto text = LocaleFormat::fill (locale.getString (state.textKey),
                                          { { "{count}", LocaleFormat::integer (state.textCount) } });
    // The text is set only when it differs, and the pulse below only when it starts or stops, so
    // repeated updates leave a running pulse alone.
    if (migratePill->getTextWhenOff() != text)
        migratePill->setStateTexts (text, text);

    if (state.sweep != migratePill->isPulsing())
        migratePill->setPulsing (state.sweep);

    migratePill->setTooltip (LocaleFormat::fill (locale.getString (state.tooltipKey),
                                                 { { "{count}", LocaleFormat::integer (state.tooltipCount) } }));

    pillState = state;
    // The flag must be stored before resized, which reads it to decide whether the pill takes up
    // space. The layout runs every time, as a new count or language can change the width.
    migratePill->setVisible (state.visible);
    migratePillShown = state.visible;
    resized();
}

void BottomBarPanel::showMigrationDialog()
{
    MigrationDialog::openFor (*this, audioProcessor.migrationRegistry, migrationDialog);
    // All records present at this point count as seen. With three records the number becomes 3, so
    // a fourth one added later lies beyond it; the update that follows applies this to the pill at
    // once.
    acknowledgedMigrationRecords = audioProcessor.migrationRegistry.sessionRecords.size();
    updateMigratePill();
}

//==============================================================================
void BottomBarPanel::setupLanguageDropdown()
{
    auto& locale = LocaleManager::getInstance();
    // A fallback for the first use only; a language that is already set is left as it is.
    if (locale.getCurrentLanguage().isEmpty())
        locale.initialize ("en");

    languageCodes = LocaleManager::getLanguageCodes();
    languageLabels.clear();
    // One label per code in the same order, since the menu builds its items from the labels and
    // its result is used as an index into the codes.
    for (const auto& code : languageCodes)
        languageLabels.add (languageLabelFor (code));

    syncLanguageSelectionFromState();
}

void BottomBarPanel::syncLanguageSelectionFromState()
{
    if (languageCodes.isEmpty())
        return;

    auto index = LocaleStrings::getCurrentLanguageIndex (valueTreeState);
    // An index outside the list, negative ones included, falls back to the first language.
    if ((unsigned) index >= (unsigned) languageCodes.size())
        index = 0;

    selectedLanguageIndex = index;

    // Loads only when the language differs, so opening the menu or applying a change that the menu
    // itself has made does not load the same locale twice.
    if (LocaleManager::getInstance().getCurrentLanguage() != languageCodes[index])
        LocaleManager::getInstance().loadLocale (languageCodes[index]);
}

void BottomBarPanel::showLanguagePopupMenu()
{
    if (languageCodes.isEmpty() || languageLabels.isEmpty())
        setupLanguageDropdown();

    // Brings the tick up to date in case the parameter has changed and the timer has not applied
    // it yet.
    syncLanguageSelectionFromState();

    if (languageCodes.isEmpty() || languageLabels.isEmpty() || languageButton == nullptr)
        return;

    juce::PopupMenu menu;
    menu.setLookAndFeel (languageMenuLookAndFeel.get());
    // Item numbers start at 1 because JUCE reports 0 when a menu is closed without a choice;
    // handleLanguageMenuResult subtracts the 1 again.
    for (int i = 0; i < languageLabels.size(); ++i)
        menu.addItem (i + 1, languageLabels[i], true, i == selectedLanguageIndex);

    const auto button = languageButton->getScreenBounds();
    // The target is a strip 1 px high along the button's lower edge, in screen coordinates, so the
    // menu lines up with the button. With a parent component it is shown inside the editor's
    // top-level component instead of a desktop window of its own.
    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea ({ button.getX(), button.getBottom(), button.getWidth(), 1 })
                             .withParentComponent (getTopLevelComponent())
                             .withMinimumWidth (LANGUAGE_MENU_MIN_WIDTH)
                             .withMaximumNumColumns (1);

    // The menu is asynchronous, so this method returns before a choice is made and the bar may be
    // gone when the result arrives.
    juce::Component::SafePointer<BottomBarPanel> weakThis (this);
    menu.showMenuAsync (options,
                        [weakThis] (int result)
                        {
                            if (weakThis != nullptr)
                                weakThis->handleLanguageMenuResult (result);
                        });
}

void BottomBarPanel::handleLanguageMenuResult (int result)
{
    if (result < 1)
        return;

    const int index = result - 1;
    // The list could differ from the one the menu was built with, so the index is checked again
    // before use.
    if (index >= languageCodes.size())
        return;

    selectedLanguageIndex = index;

    if (index <= MAX_LANGUAGE_INDEX)
        if (auto* parameter = valueTreeState.getParameter ("current_language"))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));

    LocaleManager::getInstance().loadLocale (languageCodes[index]);
}
