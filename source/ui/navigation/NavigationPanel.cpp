/*
 * Builds the six navigation cards, binds five of them to parameters and passes their clicks to the
 * editor. A click on a card reaches buttonClicked(), which also settles which of the crossfeed,
 * visuals and graphs cards stay on, while a card's power switch goes straight to writeParameter().
 * Switch parameters report back through parameterChanged(), which posts the value to
 * pendingSwitchStates for the message thread to apply. resized() stacks the crossfeed and graphs
 * cards above a divider and a row of three tiles, and runs again when a card's hover expansion
 * changes. The parameter trees and the editor are borrowed, and the editor may be null.
 */
#include "ui/navigation/NavigationPanel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/navigation/EditorNavigationTarget.h"
#include "ui/locale/LocaleManager.h"
#include "services/PostToMessageThread.h"
#include "ui/widgets/SafeButtonAttachment.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

namespace
{
constexpr float PANEL_BORDER_WIDTH = 1.4f;
constexpr int MARGIN = 5;
constexpr int TOP_INSET = 4;
constexpr int GAP = 5;
// A hovered full card grows from 54 to 84 pixels. resized() plans with the 54, so the tile row
// gives up the other 30 when the panel has no height to spare.
constexpr int FULL_COLLAPSED_HEIGHT = 54;
constexpr int FULL_EXPANDED_HEIGHT = 84;
constexpr int COMPACT_HEIGHT = 40;
constexpr int TILE_ROW_HEIGHT = 66;
// Sums that resized() uses to choose a card form: 5 + 66 = 71 for the tile row with the gap above
// it, 54 + 5 = 59 for a full card and 40 + 5 = 45 for a compact one, each with the gap below it.
constexpr int GAP_AND_TILE_ROW = GAP + TILE_ROW_HEIGHT;
constexpr int FULL_CARD_AND_GAP = FULL_COLLAPSED_HEIGHT + GAP;
constexpr int COMPACT_CARD_AND_GAP = COMPACT_HEIGHT + GAP;
constexpr float DIVIDER_INSET = 12.0f;

// Glyph outlines as SVG path data, stored in cardGlyphPath by the constructor. The graphs and
// visuals cards share this one.
const char* const GRAPHS_GLYPH = "M3.5 18.49l6-6.01 4 4L22 6.92l-1.41-1.41-7.09 7.97-4-4L2 16.99z";
const char* const CROSSFEED_GLYPH = "M6.99 11L3 15l3.99 4v-3H14v-2H6.99v-3zM21 9l-3.99-4v3H10v2h7.01v3L21 9z";
const char* const HELP_GLYPH =
    "M11 18h2v-2h-2v2zm1-16C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm0 18c-4.41 "
    "0-8-3.59-8-8s3.59-8 8-8 8 3.59 8 8-3.59 8-8 8zm0-14c-2.21 0-4 1.79-4 4h2c0-1.1.9-2 2-2s2 .9 2 2c0 "
    "2-3 1.75-3 5h2c0-2.25 3-2.5 3-5 0-2.21-1.79-4-4-4z";
const char* const METERS_GLYPH = "M10 20h4V4h-4v16zm-6 0h4v-8H4v8zM16 9v11h4V9h-4z";
const char* const SPLIT_GLYPH = "M3 15h8v-2H3v2zm0 4h8v-2H3v2zm0-8h8V9H3v2zm0-6v2h8V5H3zm10 0h8v14h-8V5z";

/** A switch parameter's state: on at or above the threshold (normalised); off when missing. */
bool isSwitchOn (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, bool inclusive)
{
    if (tree == nullptr)
        return false;

    const auto* parameter = static_cast<const juce::AudioProcessorParameter*> (tree->getParameter (parameterID));

    if (parameter == nullptr)
        return false;

    const auto value = parameter->getValue();
    // The value is normalised, from 0 to 1. The flag matters only at exactly 0.5, which is on when
    // inclusive and off otherwise.
    return inclusive ? value >= 0.5f : value > 0.5f;
}
} // namespace

// The order matters: the cards are built and this panel becomes their listener before the
// attachments exist, so that the first click from an attachment finds buttonClicked() connected.
// Both parameter trees are used again in the destructor and must outlive the panel; the crossfeed
// tree may be null.
NavigationPanel::NavigationPanel (juce::AudioProcessorValueTreeState& tree, VESKLimiterAudioProcessor& owner,
                                  EditorNavigationTarget* editorToUse)
    : parameters (tree)
    , crossfeedParameters (owner.crossfeedState.get())
    , processor (owner)
    , editor (editorToUse)
{
    LocaleManager::getInstance().addLocaleListener (this);

    graphsCard = std::make_unique<NavigationCardButton> (LocaleManager::text ("navigationpanel_graphs_title"));
    crossfeedCard = std::make_unique<NavigationCardButton> (LocaleManager::text ("navigationpanel_crossfeed_title"));
    visualsCard = std::make_unique<NavigationCardButton> (LocaleManager::text ("navigationpanel_visuals_title"));
    helpCard = std::make_unique<NavigationCardButton> (LocaleManager::text ("navigationpanel_help_title"));
    metersCard = std::make_unique<NavigationCardButton> (LocaleManager::text ("navigationpanel_meters_title"));

    // The two flags are showPowerSwitch and opensView. Graphs, visuals and meters open a view and
    // have no switch; crossfeed and help are the other way round.
    configureNavigationCard (*graphsCard, LocaleManager::text ("navigationpanel_graphs_title"),
                             LocaleManager::text ("navigationpanel_graphs_description"),
                             NavigationCardButton::iconGraphs, LocaleManager::text ("navigationpanel_graphs_eyebrow"),
                             {}, false, true);
    configureNavigationCard (*crossfeedCard, LocaleManager::text ("navigationpanel_crossfeed_title"),
                             LocaleManager::text ("navigationpanel_crossfeed_description"),
                             NavigationCardButton::iconCrossfeed,
                             LocaleManager::text ("navigationpanel_crossfeed_eyebrow"),
                             LocaleManager::text ("navigationpanel_crossfeed_status"), true, false);
    configureNavigationCard (*visualsCard, LocaleManager::text ("navigationpanel_visuals_title"),
                             LocaleManager::text ("navigationpanel_visuals_description"),
                             NavigationCardButton::iconGraphs, LocaleManager::text ("navigationpanel_visuals_eyebrow"),
                             {}, false, true);
    configureNavigationCard (*helpCard, LocaleManager::text ("navigationpanel_help_title"),
                             LocaleManager::text ("navigationpanel_help_description"), NavigationCardButton::iconHelp,
                             LocaleManager::text ("navigationpanel_help_eyebrow"),
                             LocaleManager::text ("navigationpanel_help_status"), true, false);
    configureNavigationCard (*metersCard, LocaleManager::text ("navigationpanel_meters_title"),
                             LocaleManager::text ("navigationpanel_meters_description"),
                             NavigationCardButton::iconMeters, LocaleManager::text ("navigationpanel_meters_eyebrow"),
                             {}, false, true);

    const std::pair<NavigationCardButton*, const char*> named[] = { { graphsCard.get(), "Graphs Column" },
                                                                    { crossfeedCard.get(), "Verevoved Panel" },
                                                                    { visualsCard.get(), "Verevoved Visuals" },
                                                                    { helpCard.get(), "Help Column" },
                                                                    { metersCard.get(), "Meter Column" } };

    for (const auto& [card, name] : named)
    {
        addAndMakeVisible (*card);
        card->setClickingTogglesState (true);
        card->addListener (this);
        // A fixed component name replaces the localised title passed to the card's constructor.
        card->setName (name);

        if (card == helpCard.get())
        {
            card->setPowerToggleVisible (true);
            // The stored state is set before onPowerToggled is assigned, so that loading it does
            // not write the parameter back.
            card->setPowerToggleState (isSwitchOn (&parameters, "tooltip_enabled", true), juce::dontSendNotification);
            card->onPowerToggled = [this] (bool on) { writeParameter (&parameters, "tooltip_enabled", on); };
        }
    }

    // As tiles, these two take their bounds from the row in resized(), which does not look at the
    // 54 and 84 pixel heights they were configured with.
    helpCard->setDisplayMode (NavigationCardButton::DisplayMode::tile);
    metersCard->setDisplayMode (NavigationCardButton::DisplayMode::tile);

    // This card does not go through configureNavigationCard(), so it gets no hover callback and
    // does not trigger a new layout. Its size comes from the tile row alone.
    rightColumnCard = std::make_unique<NavigationCardButton> (LocaleManager::text ("navigationpanel_split_title"));
    rightColumnCard->setDisplayMode (NavigationCardButton::DisplayMode::tile);
    rightColumnCard->setPowerToggleVisible (false);
    rightColumnCard->setCardText (LocaleManager::text ("navigationpanel_split_title"),
                                  LocaleManager::text ("navigationpanel_split_description"), {}, {});
    rightColumnCard->setClickingTogglesState (true);
    addAndMakeVisible (*rightColumnCard);
    rightColumnCard->addListener (this);
    rightColumnCard->setName ("Inspector Column");

    const std::pair<NavigationCardButton*, const char*> glyphs[] = {
        { graphsCard.get(), GRAPHS_GLYPH },       { helpCard.get(), HELP_GLYPH },
        { metersCard.get(), METERS_GLYPH },       { rightColumnCard.get(), SPLIT_GLYPH },
        { crossfeedCard.get(), CROSSFEED_GLYPH }, { visualsCard.get(), GRAPHS_GLYPH }
    };

    for (const auto& [card, glyph] : glyphs)
    {
        // The path has to be stored first, because applyGlyphForMode() reads it from the card.
        card->cardGlyphPath = glyph;
        card->applyGlyphForMode();
    }

    // Creating an attachment applies the parameter to its card with a click notification, so the
    // editor already hears about every bound view that is on.
    graphsAttachment = std::make_unique<SafeButtonAttachment> (parameters, "nav1_button", *graphsCard);
    helpAttachment = std::make_unique<SafeButtonAttachment> (parameters, "nav7_button", *helpCard);
    metersAttachment = std::make_unique<SafeButtonAttachment> (parameters, "nav8_button", *metersCard);
    rightColumnAttachment = std::make_unique<SafeButtonAttachment> (parameters, "right_column_open", *rightColumnCard);
    // The visuals card has no attachment. Its state comes from clicks, from the other cards'
    // branches in buttonClicked() and from setEditor().
    crossfeedAttachment = std::make_unique<SafeButtonAttachment> (parameters, "nav10_button", *crossfeedCard);

    crossfeedCard->setPowerToggleVisible (true);
    // The exclusive test matches the value > 0.5 in applyPendingSwitchStates(), so a value of
    // exactly 0.5 reads as off in both places. As with the help card, the state is set before the
    // callback exists.
    crossfeedCard->setPowerToggleState (isSwitchOn (crossfeedParameters, "cf_enabled", false),
                                        juce::dontSendNotification);
    crossfeedCard->onPowerToggled = [this] (bool on) { writeParameter (crossfeedParameters, "cf_enabled", on); };

    parameters.addParameterListener ("tooltip_enabled", this);

    // Without a crossfeed tree the switch starts off, and writeParameter() ignores its changes.
    if (crossfeedParameters != nullptr)
        crossfeedParameters->addParameterListener ("cf_enabled", this);

    // Runs after the attachments, so the editor's actual state has the last word over what the
    // parameters put on the cards.
    setEditor (editor);

    borderWidth = PANEL_BORDER_WIDTH;
    backingEnabled = true;
    fillSuppressed = true;
    // The cards are children without a look-and-feel set here, so they take this one from the
    // panel.
    setLookAndFeel (&lookAndFeel);
    // A panel that has no size yet leaves no height to hand out, so this call hides all the cards
    // until a real layout follows.
    resized();

    startTimer (SWITCH_POLL_INTERVAL_MS);
}

// The timer and the listener registrations go first, so that these sources no longer call a panel
// that is being taken apart. The attachments are released while the cards they refer to still
// exist.
NavigationPanel::~NavigationPanel()
{
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    parameters.removeParameterListener ("tooltip_enabled", this);

    if (crossfeedParameters != nullptr)
        crossfeedParameters->removeParameterListener ("cf_enabled", this);

    for (auto* card : { graphsCard.get(), crossfeedCard.get(), visualsCard.get(), helpCard.get(), metersCard.get(),
                        rightColumnCard.get() })
        card->removeListener (this);

    // JUCE requires a LookAndFeel to be detached from its components before it is destroyed, and
    // lookAndFeel is a member of this panel.
    setLookAndFeel (nullptr);

    graphsAttachment.reset();
    helpAttachment.reset();
    metersAttachment.reset();
    rightColumnAttachment.reset();
    crossfeedAttachment.reset();
}

// Copies the editor's state onto the cards without notification, so that buttonClicked() does not
// send the same commands back to it. With a null editor the cards keep their state and later
// clicks are ignored.
void NavigationPanel::setEditor (EditorNavigationTarget* newEditor)
{
    editor = newEditor;

    if (editor == nullptr)
        return;

    graphsCard->setToggleState (editor->isGraphPanelShown(), juce::dontSendNotification);
    rightColumnCard->setToggleState (editor->isRightColumnOpen(), juce::dontSendNotification);
    crossfeedCard->setToggleState (editor->isCrossfeedPanelShown(), juce::dontSendNotification);
    // The visuals flag alone is not enough: while the crossfeed panel is hidden this card is off.
    visualsCard->setToggleState (editor->isCrossfeedPanelShown() && editor->isCrossfeedVisualsShown(),
                                 juce::dontSendNotification);
    helpCard->setToggleState (editor->isHelpPanelShown(), juce::dontSendNotification);
    metersCard->setToggleState (editor->isMeterContainerShown(), juce::dontSendNotification);
}

// Gives a card its heights, texts, switch and hover callback. The model is written straight into
// the card's public field, so updateSurfaceModel() has to follow or the painted surface keeps its
// old copy.
void NavigationPanel::configureNavigationCard (NavigationCardButton& card, const juce::String& title,
                                               const juce::String& description, NavigationCardButton::Icon icon,
                                               const juce::String& eyebrow, const juce::String& status,
                                               bool showPowerSwitch, bool opensView)
{
    card.setClickingTogglesState (true);
    card.collapsedHeight = FULL_COLLAPSED_HEIGHT;
    card.expandedHeight = FULL_EXPANDED_HEIGHT;
    card.setPowerToggleVisible (showPowerSwitch);

    // The values follow the field order of Model, and the constant false is muted. Reordering the
    // struct would silently swap the four strings.
    card.model = { eyebrow, title, description, status, icon, false, opensView };

    if (card.getButtonText() != title)
    {
        card.setButtonText (title);
        card.repaint();
    }

    card.setTooltip (description);
    card.updateSurfaceModel();

    // When a card expands or collapses, resized() reads its new height through
    // getPreferredHeight() and moves everything below it. The SafePointer turns the call into
    // nothing once the panel is gone.
    card.onHoverExpandedChanged = [safeThis = juce::Component::SafePointer<NavigationPanel> (this)] (bool)
    {
        if (safeThis != nullptr)
            safeThis->resized();
    };
}

void NavigationPanel::hideAllNavigationButtons()
{
    for (auto* card : { graphsCard.get(), crossfeedCard.get(), visualsCard.get(), helpCard.get(), metersCard.get(),
                        rightColumnCard.get() })
        if (card != nullptr)
            card->setVisible (false);
}

// Works from top to bottom, with y as the next free pixel and rest as the height still left. Each
// piece takes at most rest, so a short panel first shrinks and then drops the lowest pieces, and
// no height becomes negative.
void NavigationPanel::resized()
{
    // Everything is hidden first, so that the early returns below leave the pieces that found no
    // room invisible.
    hideAllNavigationButtons();

    for (auto* tile : { metersCard.get(), helpCard.get(), rightColumnCard.get() })
        if (tile != nullptr)
            tile->setDisplayMode (NavigationCardButton::DisplayMode::tile);

    // Zero tells paint() to draw no divider. A real divider lies at least MARGIN pixels down, so
    // the two cannot be confused.
    dividerY = 0.0f;
    dividerWidth = 0.0f;

    // A panel smaller than its margins gives 0 instead of a negative size. A height of 300 gives
    // 290, so y starts at 5 + 4 = 9 and rest at 286.
    const int width = juce::jmax (0, getWidth() - 2 * MARGIN);
    const int height = juce::jmax (0, getHeight() - 2 * MARGIN);
    int y = MARGIN + juce::jmin (height, TOP_INSET);
    int rest = height - juce::jmin (height, TOP_INSET);

    // Rounds to the nearest whole pixel: a thickness of 1.4 would reserve 1 and 1.5 would reserve
    // 2.
    const int band = (int) (dividerThickness + 0.5f);
    const int withCrossfeed = crossfeedCard != nullptr ? 1 : 0;
    const int withGraphs = graphsCard != nullptr ? 1 : 0;
    // Both sums assume cards that are not expanded. With both cards full this is band + 71 + 59 +
    // 59 = band + 189, and with a compact graphs card band + 175.
    const int fullNeeds = band + GAP_AND_TILE_ROW + FULL_CARD_AND_GAP * withCrossfeed + FULL_CARD_AND_GAP * withGraphs;
    const int compactGraphsNeeds =
        band + GAP_AND_TILE_ROW + FULL_CARD_AND_GAP * withCrossfeed + COMPACT_CARD_AND_GAP * withGraphs;

    const auto applyForm = [] (NavigationCardButton* card, bool compact)
    {
        if (card == nullptr)
            return;

        // A compact card has the same height in both states, so hovering over it does not shift
        // the layout.
        card->collapsedHeight = compact ? COMPACT_HEIGHT : FULL_COLLAPSED_HEIGHT;
        card->expandedHeight = compact ? COMPACT_HEIGHT : FULL_EXPANDED_HEIGHT;
        card->setDisplayMode (compact ? NavigationCardButton::DisplayMode::compact
                                      : NavigationCardButton::DisplayMode::full);
    };

    // Graphs gives way first. With a band of 2 the limits are 191 and 177: a rest of 180 makes
    // graphs compact and keeps crossfeed full, and below 177 both are compact.
    applyForm (crossfeedCard.get(), rest < compactGraphsNeeds);
    applyForm (graphsCard.get(), rest < fullNeeds);

    for (auto* card : { crossfeedCard.get(), graphsCard.get() })
    {
        if (card == nullptr || rest <= 0)
            continue;

        card->setVisible (true);
        // An expanded card takes its 84 pixels here. With a band of 2 and a rest of 191, one
        // expanded card leaves 191 - 89 - 59 = 43, and after the divider and its gap the tiles are
        // 36 pixels high instead of 66.
        const int h = juce::jmin (rest, card->getPreferredHeight());
        card->setBounds (MARGIN, y, width, h);
        y += h;
        rest -= h;
        const int gap = juce::jmin (rest, GAP);
        y += gap;
        rest -= gap;
    }

    if (rest <= 0)
        return;

    dividerY = (float) y;
    dividerWidth = (float) getWidth();
    const int b = juce::jmin (rest, band);
    rest -= b;
    const int c = juce::jmin (rest, GAP);
    rest -= c;

    if (rest <= 0)
        return;

    const int rowTop = y + b + c;
    const int rowHeight = juce::jmin (rest, TILE_ROW_HEIGHT);
    // Three columns share what two gaps leave over, and the last tile absorbs the rounding: a
    // width of 200 gives 190 / 3 = 63, so meters and help get 63 each and the right column tile
    // gets 200 - 68 - 68 = 64.
    const int column = juce::jmax (1, (width - 2 * GAP) / 3);
    int x = MARGIN;
    int w = width;

    metersCard->setVisible (true);
    int m = juce::jmin (w, column);
    metersCard->setBounds (MARGIN, rowTop, m, rowHeight);
    w -= m;
    int gap = juce::jmin (w, GAP);
    w -= gap;
    x = MARGIN + m + gap;

    helpCard->setVisible (true);
    // Tile widths and gaps are limited to the width w still free, so the row does not run past the
    // right margin. At a width of 8, meters and help get 1 pixel each and the last tile gets 0.
    m = juce::jmin (w, column);
    helpCard->setBounds (x, rowTop, m, rowHeight);
    gap = juce::jmin (w - m, GAP);
    x += m + gap;
    w -= m + gap;

    rightColumnCard->setVisible (true);
    rightColumnCard->setBounds (x, rowTop, w, rowHeight);
}

void NavigationPanel::paint (juce::Graphics& g)
{
    RoundedPanelBase::paint (g);

    if (dividerY <= 0.0f)
        return;

    // The gradient spans the whole panel while the bar stops 12 pixels short on both sides. At a
    // width of 210 the bar covers 12 to 198, so its ends already show slightly mixed colours.
    g.setGradientFill (juce::ColourGradient (TemplateConstantsV2::CorePalette::ACCENT_PURPLE, 0.0f, dividerY,
                                             TemplateConstantsV2::CorePalette::ACCENT_PINK, dividerWidth, dividerY,
                                             false));
    g.fillRoundedRectangle (DIVIDER_INSET, dividerY, dividerWidth - 2.0f * DIVIDER_INSET, dividerThickness,
                            dividerThickness * 0.5f);
}

// Sends 1 or 0 as a normalised value and notifies the host. A null tree or an unknown ID is
// ignored, so callers need no check of their own.
void NavigationPanel::writeParameter (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                                      bool on)
{
    if (tree == nullptr)
        return;

    if (auto* parameter = tree->getParameter (parameterID))
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

// Turns a card's new toggle state into editor calls, for user clicks as well as for clicks raised
// by an attachment. Cards that have to give way are switched off without notification; otherwise
// their own off branch would run and hide the crossfeed panel while another view is being opened.
void NavigationPanel::buttonClicked (juce::Button* button)
{
    if (editor == nullptr || button == nullptr)
        return;

    const bool on = button->getToggleState();

    if (button == crossfeedCard.get())
    {
        if (on)
        {
            // The crossfeed and visuals cards exclude each other. The editor drops the visuals
            // before it is asked to show the panel.
            visualsCard->setToggleState (false, juce::dontSendNotification);
            writeParameter (&parameters, "nav10_button", true);
            editor->setCrossfeedVisualsVisible (false);
            editor->setCrossfeedPanelVisible (true);
        }
        else
        {
            editor->setCrossfeedPanelVisible (false);
        }
    }
    else if (button == visualsCard.get())
    {
        if (on)
        {
            // The card goes off before its parameter is written. When that change comes back to
            // the card it finds the state already right, so no second click follows.
            crossfeedCard->setToggleState (false, juce::dontSendNotification);
            writeParameter (&parameters, "nav10_button", false);
            editor->setCrossfeedVisualsVisible (true);
        }
        else
        {
            // Switching the visuals off closes the crossfeed panel, and nothing here turns the
            // crossfeed card back on.
            editor->setCrossfeedPanelVisible (false);
        }
    }
    else if (button == graphsCard.get())
    {
        // Only opening the graphs clears the crossfeed and visuals cards; closing the graphs
        // leaves both as they are.
        if (on)
        {
            crossfeedCard->setToggleState (false, juce::dontSendNotification);
            writeParameter (&parameters, "nav10_button", false);
            visualsCard->setToggleState (false, juce::dontSendNotification);
        }

        editor->setGraphPanelVisible (on);
    }
    else if (button == rightColumnCard.get())
    {
        editor->setRightColumnOpen (on);
    }
    else if (button == helpCard.get())
    {
        editor->setHelpPanelShown (on);
        // Set again after the editor call, so that the card ends in the clicked state even if that
        // call changed it.
        helpCard->setToggleState (on, juce::dontSendNotification);
    }
    else if (button == metersCard.get())
    {
        editor->setMeterContainerVisible (on);
    }
}

// Touches no component itself: the value goes into the slot of its switch, and other IDs are
// dropped.
void NavigationPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == "tooltip_enabled")
        pendingSwitchStates.post (tooltipSwitch, newValue);
    else if (parameterID == "cf_enabled")
        pendingSwitchStates.post (crossfeedSwitch, newValue);
    else
        return;

    // From another thread (a host's automation, the audio thread) the timer applies it.
    if (juce::MessageManager::existsAndIsCurrentThread())
        applyPendingSwitchStates();
}

void NavigationPanel::applyPendingSwitchStates()
{
    // Any index other than tooltipSwitch is taken as the crossfeed switch, so a third switch would
    // need its own case here.
    pendingSwitchStates.apply (
        [this] (size_t index, float value)
        { applySwitchState (index == tooltipSwitch ? helpCard.get() : crossfeedCard.get(), value > 0.5f); });
}

// Brings a card's switch in line with its parameter. Equal states return early, which also ends
// the round trip that begins when a switch writes its own parameter.
void NavigationPanel::applySwitchState (NavigationCardButton* card, bool on)
{
    if (card == nullptr)
        return;

    auto* toggle = card->getPowerToggle();

    if (toggle == nullptr || toggle->getToggleState() == on)
        return;

    // Set the switch directly, so onPowerToggled does not write the parameter back.
    toggle->setToggleState (on, juce::dontSendNotification);
    // The surface paints from its own copy of the state, so it has to be handed the change.
    card->updateSurfaceModel();
}

void NavigationPanel::localeChanged()
{
    // A true result means the work was passed to the message thread, where it is skipped if the
    // panel has no parent by then. Otherwise the texts are applied right away.
    if (repostUnlessOnMessageThread (this,
                                     [] (auto& self)
                                     {
                                         if (self.getParentComponent() != nullptr)
                                             self.applyLocaleTexts();
                                     }))
        return;

    applyLocaleTexts();
}

// Repeats the text keys used in the constructor, so a renamed key has to be changed in both
// places. Empty arguments mark texts a card does not have: graphs, visuals and meters have no
// status, and the right column card has neither eyebrow nor status.
void NavigationPanel::applyLocaleTexts()
{
    if (graphsCard != nullptr)
        graphsCard->setCardText (LocaleManager::text ("navigationpanel_graphs_title"),
                                 LocaleManager::text ("navigationpanel_graphs_description"),
                                 LocaleManager::text ("navigationpanel_graphs_eyebrow"), {});

    if (crossfeedCard != nullptr)
        crossfeedCard->setCardText (LocaleManager::text ("navigationpanel_crossfeed_title"),
                                    LocaleManager::text ("navigationpanel_crossfeed_description"),
                                    LocaleManager::text ("navigationpanel_crossfeed_eyebrow"),
                                    LocaleManager::text ("navigationpanel_crossfeed_status"));

    if (visualsCard != nullptr)
        visualsCard->setCardText (LocaleManager::text ("navigationpanel_visuals_title"),
                                  LocaleManager::text ("navigationpanel_visuals_description"),
                                  LocaleManager::text ("navigationpanel_visuals_eyebrow"), {});

    if (helpCard != nullptr)
        helpCard->setCardText (LocaleManager::text ("navigationpanel_help_title"),
                               LocaleManager::text ("navigationpanel_help_description"),
                               LocaleManager::text ("navigationpanel_help_eyebrow"),
                               LocaleManager::text ("navigationpanel_help_status"));

    if (metersCard != nullptr)
        metersCard->setCardText (LocaleManager::text ("navigationpanel_meters_title"),
                                 LocaleManager::text ("navigationpanel_meters_description"),
                                 LocaleManager::text ("navigationpanel_meters_eyebrow"), {});

    if (rightColumnCard != nullptr)
        rightColumnCard->setCardText (LocaleManager::text ("navigationpanel_split_title"),
                                      LocaleManager::text ("navigationpanel_split_description"), {}, {});

    repaint();
}

void NavigationPanel::refreshThemeColours()
{
    // Each card is told directly, hidden ones included, so that a card shown by a later layout
    // already has the new colours.
    for (auto* card : { graphsCard.get(), crossfeedCard.get(), visualsCard.get(), helpCard.get(), metersCard.get(),
                        rightColumnCard.get() })
        if (card != nullptr)
            card->refreshThemeColours();

    repaint();
}
