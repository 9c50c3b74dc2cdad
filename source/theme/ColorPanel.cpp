/*
 * Builds and lays out the panel that edits the theme's colours, pastel amounts, presets and
 * background style. A row edit writes one field of workingSeeds and calls applyWorkingSeeds; a
 * factory preset or an undo replaces all the seeds, so it also calls syncRowsFromSeeds to bring
 * the rows in line. New changes pass true to applyWorkingSeeds, and undo, which takes its seeds
 * from history, passes false. The rows, cards and buttons sit in scrollContent and move with the
 * viewport, while the close button belongs to the panel itself.
 */
#include "theme/ColorPanel.h"

#include "demo/LegacyDemoRegistration.h"
#include "demo/LegacyDemoTargetIds.h"
#include "services/CallCopy.h"
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"
#include "ui/backgrounds/HeroWaveLayerCache.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"

namespace
{
const juce::String BACKGROUND_STYLE_ID ("backgroundStyle");

constexpr float DROP_DOWN_FONT_HEIGHT = 14.0f;
constexpr float PILL_FONT_SIZE = 14.0f;

// The normal layout shows no scroll bar from this viewport height on.
constexpr int FULL_CONTENT_HEIGHT = 816;
} // namespace

//==============================================================================
ColorPanel::SectionCard::SectionCard()
{
    cornerRadius = 15.0f;
    borderWidth = 1.4f;
    fillSuppressed = true;
}

ColorPanel::RowCard::RowCard()
{
    cornerRadius = 10.0f;
    borderWidth = 1.4f;
}

//==============================================================================
ColorPanel::ColorPanel (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
    , workingSeeds (Theme::ThemeSeeds::factory())
{
    requestHeroWave = [] (const HeroBackground::Style& style)
    { HeroBackground::WaveLayerCache::getInstance().buildThemedWaveAsync (style, {}); };

    setWantsKeyboardFocus (true);

    // The false keeps ownership here: scrollContent is a member, so the viewport must not delete
    // it.
    viewport.setViewedComponent (&scrollContent, false);
    viewport.setScrollBarsShown (true, false, true, false);
    // Dragging scrolls with the mouse as well as by touch.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    addAndMakeVisible (viewport);

    LocaleManager::getInstance().addLocaleListener (this);

    for (auto& card : sectionCards)
    {
        // The cards are decoration behind the controls, so clicks must pass through them to
        // whatever lies there.
        card.setInterceptsMouseClicks (false, false);
        scrollContent.addAndMakeVisible (card);
    }

    for (auto& card : rowCards)
    {
        card.setInterceptsMouseClicks (false, false);
        scrollContent.addAndMakeVisible (card);
    }

    takeUserSlotsFromFile();

    auto& manager = Theme::ThemeManager::getInstance();
    manager.addChangeListener (this);
    workingSeeds = manager.getSeeds();

    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    titleLabel.setFont (AppFont::bold (18.0f));
    subtitleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::SECONDARY);
    subtitleLabel.setFont (AppFont::plain (13.0f));
    backgroundSectionLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    backgroundSectionLabel.setFont (AppFont::bold (16.0f));
    scrollContent.addAndMakeVisible (titleLabel);
    scrollContent.addAndMakeVisible (subtitleLabel);
    scrollContent.addAndMakeVisible (backgroundSectionLabel);

    backgroundStyleDropDown = std::make_unique<RoundedDropDownContainer> (juce::String());
    {
        auto& combo = backgroundStyleDropDown->getComboBox();
        // Item ids start at 1 because a combo box uses id 0 for "nothing selected". The items go
        // in before the index is selected and before the parameter is attached, since both need
        // entries to choose from.
        combo.addItemList (getLocalizedBackgroundStyleItems(), 1);

        // The cast gives null when the parameter is missing or is no choice parameter, and the
        // combo then keeps its empty selection. No notification is sent, because showing the
        // current value is not a change by the user.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (BACKGROUND_STYLE_ID)))
            combo.setSelectedItemIndex (choice->getIndex(), juce::dontSendNotification);

        backgroundStyleDropDown->setFontHeight (DROP_DOWN_FONT_HEIGHT);
        backgroundStyleDropDown->scheduleAsyncComboThemeSync();
        backgroundStyleDropDown->setTooltip (
            LocaleManager::getInstance().getString ("colorpanel_background_style_tooltip"));
        scrollContent.addAndMakeVisible (*backgroundStyleDropDown);
        backgroundStyleDropDown->setParameterAttachment (parameters, BACKGROUND_STYLE_ID);
    }

    systemTitleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    systemTitleLabel.setFont (AppFont::bold (18.0f));
    scrollContent.addAndMakeVisible (systemTitleLabel);

    closeButton.onClick = [this] { callCopy (onCloseRequested); };
    addAndMakeVisible (closeButton);

    buildRows();

    themePresetsLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    themePresetsLabel.setFont (AppFont::bold (14.0f));
    scrollContent.addAndMakeVisible (themePresetsLabel);

    buildPresetSection();

    syncRowsFromSeeds();
    localeChanged();
    applyThemeColours();
    undoButton->setEnabled (! history.empty());
    updateUserSlotButtonText();
    // Must stay last: the size change runs resized() at once, and layoutContent uses the drop-down
    // and the undo, save and done buttons without a null check, so they have to exist by now.
    setSize (INITIAL_WIDTH, INITIAL_HEIGHT);
}

void ColorPanel::buildRows()
{
    // Pairs each row with the seed field it edits, so one loop can wire all four. A colour picked
    // in panelTintRow, for example, is written to workingSeeds.panelTint through the member
    // pointer.
    const std::array<std::pair<ColourRow*, juce::Colour Theme::ThemeSeeds::*>, 4> colourRows { {
        { &backgroundRow, &Theme::ThemeSeeds::backgroundBase },
        { &panelTintRow, &Theme::ThemeSeeds::panelTint },
        { &primaryAccentRow, &Theme::ThemeSeeds::accentPrimary },
        { &secondaryAccentRow, &Theme::ThemeSeeds::accentSecondary },
    } };

    for (auto [row, field] : colourRows)
    {
        row->nameLabel.setText ({}, juce::dontSendNotification);
        row->descriptionLabel.setText ({}, juce::dontSendNotification);
        // The field is captured with an initialiser because a C++17 lambda cannot capture a
        // structured binding by name. It is a copy, so the callback does not depend on the local
        // table after this method returns.
        row->onColourChanged = [this, field = field] (juce::Colour colour)
        {
            workingSeeds.*field = colour;
            applyWorkingSeeds (true);
        };
        scrollContent.addAndMakeVisible (*row);
    }

    pastelRow.onValueChanged = [this] (float value)
    {
        workingSeeds.pastelAmount = value;
        applyWorkingSeeds (true);
    };
    panelBackingRow.onToggled = [this] (bool on)
    {
        workingSeeds.sunlightPanelBacking = on;
        applyWorkingSeeds (true);
    };
    backingPastel1Row.onValueChanged = [this] (float value)
    {
        workingSeeds.sunlightBasePastel = value;
        applyWorkingSeeds (true);
    };
    backingPastel2Row.onValueChanged = [this] (float value)
    {
        workingSeeds.sunlightStackedPastel = value;
        applyWorkingSeeds (true);
    };

    scrollContent.addAndMakeVisible (pastelRow);
    scrollContent.addAndMakeVisible (panelBackingRow);
    scrollContent.addAndMakeVisible (backingPastel1Row);
    scrollContent.addAndMakeVisible (backingPastel2Row);
}

void ColorPanel::buildPresetSection()
{
    // Captions count from 1 and indices from 0: the button marked "1" applies preset 0, and "U1"
    // below stands for slot 0. The index is captured by value, so each button keeps its own.
    for (int i = 0; i < NUM_FACTORY_PRESETS; ++i)
        configurePresetButton (factoryPresetButtons[(size_t) i], juce::String (i + 1),
                               [this, i] { applyFactoryPreset (i); });

    for (int i = 0; i < NUM_USER_SLOTS; ++i)
        configurePresetButton (userSlotButtons[(size_t) i], "U" + juce::String (i + 1),
                               [this, i] { handleUserSlotClicked (i); });

    userSlotMenuLookAndFeel = std::make_unique<UserSlotMenuLookAndFeel>();
    // The cast picks the 8-bit overload of withAlpha, where 0x80 is 128 of 255, about half opaque;
    // the float overload expects 0 to 1.
    userSlotMenuLookAndFeel->setColour (juce::PopupMenu::backgroundColourId,
                                        TemplateConstantsV2::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x80));
    userSlotMenuLookAndFeel->setColour (juce::PopupMenu::textColourId, TemplateConstantsV2::Text::PRIMARY);
    userSlotMenuLookAndFeel->setColour (juce::PopupMenu::highlightedBackgroundColourId,
                                        TemplateConstantsV2::CorePalette::ACCENT_PINK);
    userSlotMenuLookAndFeel->setColour (juce::PopupMenu::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);

    const auto makePill = [this]
    {
        auto button = std::make_unique<HorizontalButton> (juce::String());
        button->setFontSize (PILL_FONT_SIZE);
        // The pills act as push buttons: a click runs onClick and leaves no toggled state behind.
        button->setClickingTogglesState (false);
        scrollContent.addAndMakeVisible (*button);
        return button;
    };

    undoButton = makePill();
    saveButton = makePill();
    doneButton = makePill();

    undoButton->onClick = [this] { undo(); };
    saveButton->onClick = [this] { saveToFile(); };
    // Asks for the same close as closeButton and saves nothing itself.
    doneButton->onClick = [this] { callCopy (onCloseRequested); };
}

ColorPanel::~ColorPanel()
{
    // The close callback is cleared first, so that taking the callout down cannot call back into a
    // panel that is being destroyed. It then leaves the component tree before it is deleted.
    if (pickerCallout != nullptr)
    {
        pickerCallout->onClose = nullptr;
        removeChildComponent (pickerCallout.get());
        pickerCallout.reset();
    }

    closingPicker.reset();

    // A timer that still runs here would be stopped with the panel and its callback would not
    // come, so the save is made at once. With no timer running, nothing is written.
    if (isTimerRunning())
    {
        stopTimer();
        saveToFile();
    }

    // Both managers are reached through getInstance and do not belong to the panel; left
    // registered, they would go on to notify a deleted object.
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    LocaleManager::getInstance().removeLocaleListener (this);
    backgroundStyleDropDown.reset();
}

//==============================================================================
void ColorPanel::applyFactoryPreset (int index)
{
    // The preset replaces every seed, including fields the user had just edited, and none of it
    // came from the rows, so they are synced before the seeds are applied.
    workingSeeds = Theme::FactoryThemePresets::get (index);
    syncRowsFromSeeds();
    applyWorkingSeeds (true);
}

void ColorPanel::undo()
{
    // back() on an empty history is undefined, so the check is needed even though the constructor
    // disables the button while there is nothing to undo.
    if (history.empty())
        return;

    // The newest entry is taken first and removed, so repeated undos walk backwards through the
    // changes.
    workingSeeds = history.back();
    history.pop_back();
    syncRowsFromSeeds();
    applyWorkingSeeds (false);
}

void ColorPanel::registerDemoTargets (TargetRegistry& registry)
{
    namespace Ids = LegacyDemoTargetIds;
    // The registered actions can be run after the panel is gone, so they hold this pointer, which
    // turns null on deletion, instead of a plain this.
    const juce::Component::SafePointer<ColorPanel> safeThis (this);

    LegacyDemoRegistration::registerPanel (registry, Ids::Panel::color, this, {});
    LegacyDemoRegistration::registerButton (registry, Ids::Button::colorClose, &closeButton,
                                            [safeThis]
                                            {
                                                if (safeThis != nullptr)
                                                    callCopy (safeThis->onCloseRequested);
                                            },
                                            {});

    if (backgroundStyleDropDown != nullptr)
        LegacyDemoRegistration::registerVtsControl (registry, Ids::Control::colorBackgroundStyle,
                                                    backgroundStyleDropDown.get(), BACKGROUND_STYLE_ID,
                                                    RegisteredTarget::VtsSource::mainParameters, {}, "slider");

    // Registers a button whose action clicks it, so that the demo takes the same path through
    // onClick as the user. The registry is captured by reference because this helper is used only
    // during the call; the action it stores keeps just the two safe pointers.
    const auto registerClick = [&registry, safeThis] (const juce::String& id, juce::Button* button)
    {
        if (button == nullptr)
            return;

        const juce::Component::SafePointer<juce::Button> safeButton (button);
        LegacyDemoRegistration::registerButton (registry, id, button,
                                                [safeThis, safeButton]
                                                {
                                                    if (safeThis != nullptr && safeButton != nullptr)
                                                        safeButton->triggerClick();
                                                },
                                                {});
    };

    registerClick (Ids::Button::colorUndo, undoButton.get());
    registerClick (Ids::Button::colorSave, saveButton.get());
    registerClick (Ids::Button::colorDone, doneButton.get());

    for (int i = 0; i < NUM_FACTORY_PRESETS; ++i)
        registerClick (Ids::Button::colorFactoryPresetPrefix + juce::String (i + 1), &factoryPresetButtons[(size_t) i]);

    for (int i = 0; i < NUM_USER_SLOTS; ++i)
        registerClick (Ids::Button::colorUserSlotPrefix + juce::String (i + 1), &userSlotButtons[(size_t) i]);
}

//==============================================================================
void ColorPanel::resized()
{
    // Switches between the two layouts in the arithmetic: each size is the compact value plus n
    // times the difference. The margin, for example, is 12 in the compact layout and 16 in the
    // normal one.
    const int n = compactLayout ? 0 : 1;
    const int margin = 12 + 4 * n;

    viewport.setBounds (getLocalBounds());

    // The third argument keeps vertical scrolling possible while the bar is hidden.
    if (compactLayout)
        viewport.setScrollBarsShown (true, false, true, false);
    else
        viewport.setScrollBarsShown (viewport.getHeight() < FULL_CONTENT_HEIGHT, false, true, false);

    // At least 820 in the compact layout and 816 in the normal one, or the viewport's height when
    // that is larger, so the content fills the view.
    const int contentHeight = juce::jmax (FULL_CONTENT_HEIGHT + 4 * (1 - n), viewport.getHeight());

    // The scroll bar's presence follows the content's height; the width follows the bar.
    scrollContent.setSize (juce::jmax (1, scrollContent.getWidth()), contentHeight);
    const int width = viewport.getMaximumVisibleWidth();
    scrollContent.setSize (width, contentHeight);

    // Everything fits here, so an offset left from a smaller size is reset; otherwise the top
    // could stay out of view.
    if (! compactLayout && viewport.getHeight() >= FULL_CONTENT_HEIGHT)
        viewport.setViewPosition (0, 0);

    const int headerHeight = 28 + 2 * n;
    auto header = getLocalBounds().reduced (margin);
    // Limited to what the margins leave, so a very low panel gets a smaller header. The button is
    // placed in the panel's own coordinates and stays put while the content scrolls beneath it.
    header = header.removeFromTop (juce::jmin (headerHeight, getHeight() - 2 * margin));
    closeButton.setBounds (DrawerCloseButton::placeAtEndOf (header));
    closeButton.toFront (false);

    layoutContent (width);
}

void ColorPanel::layoutContent (int width)
{
    const int n = compactLayout ? 0 : 1;
    const int margin = 12 + 4 * n;
    const int innerWidth = juce::jmax (0, width - 2 * margin);
    auto area = juce::Rectangle<int> (margin, margin, innerWidth, juce::jmax (0, scrollContent.getHeight() - margin));

    // Cuts the next strip off the top of the remaining area, so the order of the calls is the
    // order on screen; a call whose result is dropped makes a gap. Once the area is used up, the
    // strips have no height.
    const auto take = [&area] (int h) { return area.removeFromTop (juce::jmin (h, area.getHeight())); };
    // The card spans the full width, margins included, while the controls on it are inset. A
    // bottom above the top gives a height of 0.
    const auto spanCard = [width] (SectionCard& card, int top, int bottom)
    { card.setBounds (0, top, width, juce::jmax (0, bottom - top)); };

    for (auto& card : sectionCards)
        card.setVisible (showCards);

    for (auto& card : rowCards)
        card.setVisible (showCards);

    // Header.
    auto header = take (28 + 2 * n);
    // The last 38 pixels stay free of text, because the close button lies over this header.
    systemTitleLabel.setBounds (header.withTrimmedRight (38));

    // Background.
    take (8 + 4 * n);
    backgroundSectionLabel.setBounds (take (28 + 2 * n));
    take (4 + n);
    backgroundStyleDropDown->setBounds (take (30 + 2 * n));
    spanCard (sectionCards[0], backgroundSectionLabel.getY(), backgroundStyleDropDown->getBottom());

    const int rowHeight = 50 + 2 * n;
    const int rowGap = 6 - (1 - n);
    size_t rowIndex = 0;
    // Each call uses up one row card, so rowCards needs an entry for each of the eight rows placed
    // below: four for colours, then four for pastels. The card gets the row's exact bounds,
    // without the gap.
    const auto placeRow = [&] (juce::Component& row)
    {
        row.setBounds (take (rowHeight));
        rowCards[rowIndex++].setBounds (row.getBounds());
        take (rowGap);
    };

    // Colour theme.
    take (8 + 4 * n);
    titleLabel.setBounds (take (24 + 2 * n));
    subtitleLabel.setBounds (take (32 - 2 * n));
    take (6 + 2 * n);

    for (auto* row : std::initializer_list<juce::Component*> { &backgroundRow, &panelTintRow, &primaryAccentRow,
                                                               &secondaryAccentRow })
        placeRow (*row);

    // The area's top already lies below the last row's gap, so the card reaches past that row by
    // rowGap.
    spanCard (sectionCards[1], titleLabel.getY(), area.getY());

    // Pastel.
    take (8 + 4 * n);
    const int pastelTop = area.getY();

    for (auto* row : std::initializer_list<juce::Component*> { &pastelRow, &panelBackingRow, &backingPastel1Row,
                                                               &backingPastel2Row })
        placeRow (*row);

    spanCard (sectionCards[2], pastelTop, area.getY());

    // Presets.
    take (8 + 4 * n);
    themePresetsLabel.setBounds (take (18));
    take (4 - (1 - n));
    // Exactly two button rows and the gap of 6 between them: 2 * 34 + 6 = 74 in the normal layout,
    // 2 * 32 + 6 = 70 in the compact one. These numbers must change together with buttonSize.
    const auto block = take (70 + 4 * n);
    saveButton->setVisible (compactLayout);

    const int buttonSize = 32 + 2 * n;
    const int step = buttonSize + 6;
    // Seven buttons with six gaps of 6: 274 wide in the normal layout, 260 in the compact one.
    const int gridWidth = 7 * buttonSize + 36;

    auto blockRest = block;
    const auto firstRow = blockRest.removeFromTop (juce::jmin (blockRest.getHeight(), buttonSize));
    blockRest.removeFromTop (juce::jmin (6, blockRest.getHeight()));
    const auto secondRow = blockRest.removeFromTop (juce::jmin (buttonSize, blockRest.getHeight()));

    int gridLeft = 0;
    int cardBottom = block.getBottom();

    if (! compactLayout)
    {
        const int x = innerWidth - gridWidth;
        // The column for undo and done takes the width beside the grid less a gap of 12, from 72
        // up to 112. With an innerWidth of 388, x is 114 and the column 102; then 102 + 12 + 274
        // fills the width and gridLeft equals the margin. With 500, the column stops at 112 and
        // the spare 102 is split evenly around the grid.
        int column = x > 83 ? juce::jmin (x, 124) - 12 : 72;
        column = juce::jmin (column, innerWidth);
        const int gap = juce::jmin (12, innerWidth - column);
        gridLeft = margin + (innerWidth - column - gap - gridWidth) / 2;

        const int columnX = margin + innerWidth - column;
        undoButton->setBounds (columnX, firstRow.getY(), column, firstRow.getHeight());
        doneButton->setBounds (columnX, secondRow.getY(), column, secondRow.getHeight());
        saveButton->setBounds ({});
    }
    else
    {
        gridLeft = margin + (innerWidth - gridWidth) / 2;
        take (8);
        auto buttonRow = take (32);
        // A third of the width after two gaps of 10: an innerWidth of 356 gives 112 each. Below
        // 200 the minimum of 60 applies, and the limits on the remaining width then leave the last
        // button, done, with less.
        const int buttonWidth = juce::jmax (60, (innerWidth - 20) / 3);
        undoButton->setBounds (buttonRow.removeFromLeft (juce::jmin (buttonWidth, buttonRow.getWidth())));
        buttonRow.removeFromLeft (juce::jmin (10, buttonRow.getWidth()));
        saveButton->setBounds (buttonRow.removeFromLeft (juce::jmin (buttonWidth, buttonRow.getWidth())));
        doneButton->setBounds (buttonRow.removeFromRight (juce::jmin (buttonWidth, buttonRow.getWidth())));
        cardBottom = buttonRow.getBottom();
    }

    // The button keeps its square size even when the row has been cut short, and is centred on the
    // row's height.
    const auto placeButton = [buttonSize] (juce::Button& button, int x, juce::Rectangle<int> row)
    { button.setBounds (x, row.getY() + (row.getHeight() - buttonSize) / 2, buttonSize, buttonSize); };

    for (int i = 0; i < 7; ++i)
        placeButton (factoryPresetButtons[(size_t) i], gridLeft + i * step, firstRow);

    // The second row is shared: further presets start at column 0 and the user slots at column 3.
    // The seven columns therefore hold up to ten presets and four slots; more would overlap or run
    // past the grid.
    for (int i = 7; i < NUM_FACTORY_PRESETS; ++i)
        placeButton (factoryPresetButtons[(size_t) i], gridLeft + (i - 7) * step, secondRow);

    for (int i = 0; i < NUM_USER_SLOTS; ++i)
        placeButton (userSlotButtons[(size_t) i], gridLeft + (3 + i) * step, secondRow);

    spanCard (sectionCards[3], themePresetsLabel.getY(), cardBottom);

    // Each call puts a card behind everything else, so the section cards end up below the row
    // cards and controls. Going from last to first keeps their own order, with the first card at
    // the very back.
    for (auto it = sectionCards.rbegin(); it != sectionCards.rend(); ++it)
        it->toBack();
}
