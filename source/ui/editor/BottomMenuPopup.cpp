/*
 * Builds the menu card's buttons, stacks them in rows and turns a click into a drawer toggle or a
 * manual window. The constructor creates the buttons with placeholder captions and ends in
 * localeChanged(), which sets the real texts and also serves later language changes. getEntries()
 * fixes the row order for both listener registration and resized(). buttonClicked() identifies the
 * sender by comparing pointers with the owned buttons, then runs the close callback. The audio
 * settings entry may be null, so code that touches it has to check first.
 */
#include "ui/editor/BottomMenuPopup.h"

#include "BinaryData.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "ui/editor/EditorDrawerTarget.h"
#include "ui/widgets/GearIcon.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/navigation/UserManualWindow.h"
#include "ui/navigation/UserManualWindows.h"
#include "ui/widgets/TextCase.h"

namespace
{
constexpr float POPUP_BORDER_WIDTH = 1.4f;
constexpr int PADDING = 8;
constexpr int DISMISS_SIZE = 24;
constexpr int HEADER_GAP = 6;
constexpr int ROW_GAP = 8;

juce::String resourceText (const char* data, int size)
{
    return juce::String::fromUTF8 (data, size);
}

// Both toggle states get the same caption, so the text never depends on the state. Text that has
// not changed is not set again.
void setStateTextsIfChanged (HorizontalButtonWToggle& button, const juce::String& text)
{
    if (button.getButtonText() != text)
        button.setStateTexts (text, text);
}
} // namespace

juce::String BottomMenuPopup::personSvg()
{
    return resourceText (BinaryData::person_svg, BinaryData::person_svgSize);
}

juce::String BottomMenuPopup::paletteSvg()
{
    return resourceText (BinaryData::palette_svg, BinaryData::palette_svgSize);
}

juce::String BottomMenuPopup::questionSvg()
{
    return resourceText (BinaryData::question_circle_svg, BinaryData::question_circle_svgSize);
}

// Unlike the other icons this one comes from the GearIcon constant, and it serves both the
// settings and the audio settings entry.
juce::String BottomMenuPopup::gearSvg()
{
    return GearIcon::SVG;
}

BottomMenuPopup::BottomMenuPopup (juce::AudioProcessorValueTreeState& parameters, bool standaloneApplication)
    : valueTreeState (parameters)
    , standalone (standaloneApplication)
{
    setBorderWidth (POPUP_BORDER_WIDTH);

    surfacePanel = std::make_unique<RoundedPanelBase>();
    underlayPanel = std::make_unique<RoundedPanelBase>();
    // With both flags off, neither the panels nor their children take mouse clicks, so the
    // backgrounds cannot swallow input.
    surfacePanel->setInterceptsMouseClicks (false, false);
    underlayPanel->setInterceptsMouseClicks (false, false);

    const auto dismissText =
        LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, parameters);
    dismissButton = std::make_unique<HorizontalButton> (dismissText);
    dismissButton->setAccentStyle (true);
    dataEntry = std::make_unique<HorizontalButton> ("DATA");

    const auto makeEntry = [] (const juce::String& icon)
    {
        // "entry" is a placeholder that localeChanged() replaces at the end of the constructor.
        auto entry = std::make_unique<HorizontalButtonWToggle> ("entry");
        entry->setMainIconFromSvg (icon);
        return entry;
    };

    accountEntry = makeEntry (personSvg());
    settingsEntry = makeEntry (gearSvg());
    colourEntry = makeEntry (paletteSvg());
    // Stays null in a plug-in, which is how the other methods know that the row does not exist.
    if (standalone)
        audioSettingsEntry = makeEntry (gearSvg());
    manualEntry = makeEntry (questionSvg());

    addAndMakeVisible (*underlayPanel);
    addAndMakeVisible (*surfacePanel);

    for (auto* button : std::initializer_list<juce::Button*> { dismissButton.get(), dataEntry.get() })
    {
        // A click only notifies the listener; it does not flip the button's own toggle state.
        button->setClickingTogglesState (false);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    for (auto* entry : getEntries())
    {
        // The loop above has already registered and added this button.
        if (entry == dataEntry.get())
            continue;
        entry->setClickingTogglesState (false);
        entry->addListener (this);
        addAndMakeVisible (*entry);
    }

    // Comes after all buttons exist, because localeChanged() dereferences them, mostly without
    // null checks.
    LocaleManager::getInstance().addLocaleListener (this);
    localeChanged();
}

BottomMenuPopup::~BottomMenuPopup()
{
    // A static JUCE call: it closes any active popup menu, not just one belonging to this card.
    juce::PopupMenu::dismissAllActiveMenus();
    // Must precede the resets below, since a locale callback after them would dereference null
    // buttons.
    LocaleManager::getInstance().removeLocaleListener (this);
    onCloseRequested = nullptr;

    manualEntry.reset();
    audioSettingsEntry.reset();
    colourEntry.reset();
    settingsEntry.reset();
    accountEntry.reset();
    dataEntry.reset();
    dismissButton.reset();
    underlayPanel.reset();
    surfacePanel.reset();
}

// Leaves out a missing audio settings entry, so callers can dereference each pointer: six entries
// in the standalone application, five otherwise.
std::vector<juce::Button*> BottomMenuPopup::getEntries() const
{
    std::vector<juce::Button*> entries { dataEntry.get(), accountEntry.get(), settingsEntry.get(), colourEntry.get() };
    if (audioSettingsEntry != nullptr)
        entries.push_back (audioSettingsEntry.get());
    entries.push_back (manualEntry.get());
    return entries;
}

void BottomMenuPopup::resized()
{
    for (auto* panel : { surfacePanel.get(), underlayPanel.get() })
    {
        panel->setBounds (getLocalBounds());
        // The underlay is sent back last and so ends up behind the surface panel, the same
        // stacking as in the constructor.
        panel->toBack();
    }

    const int contentWidth = std::max (0, getWidth() - 2 * PADDING);
    const int contentHeight = std::max (0, getHeight() - 2 * PADDING);

    // The 16 is DISMISS_SIZE minus PADDING, which puts the right edge PADDING from the card's
    // edge: at width 240, x is 224 - 16 = 208 and the button ends at 232. Changing either constant
    // means changing this number.
    dismissButton->setBounds (contentWidth - 16, PADDING, DISMISS_SIZE, DISMISS_SIZE);

    int y = PADDING;
    int remaining = contentHeight;
    // Moves y down by at most what remains and returns the amount taken, so on a card that is too
    // short the lower rows shrink to zero height instead of running past the padding.
    const auto advance = [&] (int amount)
    {
        const int taken = std::min (amount, remaining);
        y += taken;
        remaining -= taken;
        return taken;
    };

    advance (DISMISS_SIZE);
    advance (HEADER_GAP);

    // At the card height of 266 the rows start at 8 + 24 + 6 = 38 with 220 left. Six rows of 30
    // with five gaps of 8 use exactly 220, so a seventh row would need a taller card.
    for (auto* entry : getEntries())
    {
        const int top = y;
        const int height = advance (ROW_HEIGHT);
        entry->setBounds (PADDING, top, contentWidth, height);
        advance (ROW_GAP);
    }
}

void BottomMenuPopup::refreshThemeColours()
{
    dismissButton->refreshThemeColours();
    dataEntry->refreshThemeColours();
    for (auto* entry :
         { accountEntry.get(), settingsEntry.get(), colourEntry.get(), audioSettingsEntry.get(), manualEntry.get() })
        if (entry != nullptr)
            entry->refreshThemeColours();

    if (audioSettingsEntry != nullptr)
        audioSettingsEntry->setVisible (true);

    repaint();
}

void BottomMenuPopup::localeChanged()
{
    // The code below changes components, so when the helper returns true this call stops here and
    // the lambda runs the method again.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    auto& locale = LocaleManager::getInstance();
    auto& tree = valueTreeState;

    const auto dataText = LocaleStrings::getLocalizedText (LocaleStrings::navigationpanel_column4, tree);
    // This entry is a HorizontalButton, which the helper above is not declared to take, so the
    // same check is written out using its off text.
    if (dataEntry->getTextWhenOff() != dataText)
        dataEntry->setStateTexts (dataText, dataText);
    dataEntry->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::nav_data, tree));

    setStateTextsIfChanged (*accountEntry,
                            LocaleStrings::getLocalizedText (LocaleStrings::bottombarpanel_account, tree));
    setStateTextsIfChanged (*settingsEntry, TextCase::toUpper (locale.getString ("mobile_topbar_settings")));
    settingsEntry->setTooltip (locale.getString ("tooltip_mobiletopbar_settings"));
    setStateTextsIfChanged (*colourEntry, LocaleStrings::getLocalizedText (LocaleStrings::bottommenu_color, tree));

    if (audioSettingsEntry != nullptr)
    {
        // One string serves twice: in upper case as the caption and unchanged as the tooltip.
        const auto audioText = locale.getString ("top_bar_audio_settings_button1");
        setStateTextsIfChanged (*audioSettingsEntry, TextCase::toUpper (audioText));
        audioSettingsEntry->setTooltip (audioText);
    }

    setStateTextsIfChanged (*manualEntry, LocaleStrings::getLocalizedText (LocaleStrings::bottommenu_manual, tree));
    manualEntry->setTooltip (locale.getString ("tooltip_bottommenu_manual"));

    repaint();
}

// The manual needs no editor, while the drawer entries do: without an EditorDrawerTarget among the
// parents they toggle nothing. The close callback is called in either case, and only after the
// drawer has been toggled.
void BottomMenuPopup::buttonClicked (juce::Button* button)
{
    if (button != dismissButton.get())
    {
        if (button == manualEntry.get())
        {
            openUserManualWindow();
        }
        else if (auto* editor = findParentComponentOfClass<EditorDrawerTarget>())
        {
            using Drawer = EditorDrawerTarget::Drawer;
            // In a plug-in the audio settings pointer here is null and matches no clicked button.
            // The other pointers are distinct, so one click toggles at most one drawer.
            const std::pair<juce::Button*, Drawer> entries[] = {
                { dataEntry.get(), Drawer::optimizationData },       { accountEntry.get(), Drawer::about },
                { settingsEntry.get(), Drawer::generalSettings },    { colourEntry.get(), Drawer::colour },
                { audioSettingsEntry.get(), Drawer::audioSettings },
            };

            for (const auto& [entry, drawer] : entries)
                if (button == entry)
                    editor->toggleDrawer (drawer);
        }
    }

    // The close callback hides this card.
    callCopy (onCloseRequested);
}

void BottomMenuPopup::openUserManualWindow()
{
    // Every click opens another window. The process-wide owner keeps it, so that it may outlive
    // the editor but never the program or the plug-in's library.
    UserManualWindows::getInstance()->open (LocaleManager::getInstance().getCurrentLanguage());
}
