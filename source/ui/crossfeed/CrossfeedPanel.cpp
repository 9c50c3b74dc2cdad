/*
 * Builds the crossfeed card: three scrolling columns of controls bound to the parameter tree,
 * three response graphs with titles, and a visuals host for dashboard mode. The attachments tie
 * controls to parameters, while parameterChanged only leaves a mark, because it may run on another
 * thread. applyPendingChanges later picks up the marks, refreshes what depends on several values
 * and redraws the curves, also when only the sample rate has moved. Texts and tooltips are set in
 * localeChanged, and the child bounds are taken from CrossfeedPanelLayout in resized.
 */
#include "ui/crossfeed/CrossfeedPanel.h"

#include "dsp/crossfeed/CrossfeedParameterIds.h"
#include "dsp/crossfeed/CrossfeedParameterList.h"
#include "ui/crossfeed/BlendedComponentImage.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"
#include "ui/crossfeed/CrossfeedPanelLayout.h"
#include "ui/crossfeed/CrossfeedResponseModel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/widgets/AppFont.h"

#include <cmath>
#include <string_view>

namespace
{
constexpr float CARD_BORDER_WIDTH = 1.4f;
constexpr int HEADER_HEIGHT = 20;
constexpr int CUSTOM_ITEM_HEIGHT = 30;
constexpr float PILL_TEXT_HEIGHT = 14.0f;
constexpr float DROPDOWN_TEXT_HEIGHT = 13.0f;
constexpr float GRAPH_LABEL_HEIGHT = 12.0f;
// The graph titles stand on the moving background, which runs from near black to white behind
// them: each stands on a plate of the dark pill colour, as wide as its text and the label's border.
constexpr float CAPTION_PLATE_CORNER = 6.0f;
constexpr float MIN_CAPTION_CONTRAST = 4.5f;
constexpr int TOGGLE_PLACEMENT = 8;

/** A float parameter's range and step, as the parameter list states them. */
struct KnobRange
{
    std::string_view id;
    double low = 0.0, high = 0.0;
    float step = 0.0f;
};

// Turns each float entry of the parameter list into a table row: #id makes the id a string, and
// the variadic tail swallows the fields a knob does not need. The second macro expands the other
// entries to nothing.
#define TESSARY_CROSSFEED_KNOB_RANGE(id, name, low, high, step, ...) KnobRange { #id, low, high, step },
#define TESSARY_CROSSFEED_NOT_A_KNOB(...)
constexpr KnobRange FLOAT_PARAMETER_RANGES[] = { TESSARY_CROSSFEED_PARAMETERS (TESSARY_CROSSFEED_KNOB_RANGE,
                                                                               TESSARY_CROSSFEED_NOT_A_KNOB) };
#undef TESSARY_CROSSFEED_NOT_A_KNOB
#undef TESSARY_CROSSFEED_KNOB_RANGE

/** The range of the float parameter with the id; none (an empty id) for any other id. */
constexpr KnobRange knobRangeOf (std::string_view id) noexcept
{
    // A plain search is enough for this short table, and being constexpr it can also run inside
    // the static_assert below.
    for (const auto& range : FLOAT_PARAMETER_RANGES)
        if (range.id == id)
            return range;

    return {};
}

// One knob's fixed data. The id names the parameter, the knob's place in the map and its item in
// the column; the name is shown until localeChanged replaces it with the text for the key.
struct KnobSpec
{
    const char* id;
    const char* name;
    const char* key;
    int decimals;
    const char* const* tooltip;
};

// A knob spans its parameter's range: the attachment takes range, skew and step from the parameter
// itself, and a knob without one (a tree that lacks the id) keeps the same bounds.
constexpr KnobSpec KNOB_SPECS[] = {
    { "cf_feedback_param_db", "FEEDBACK", "crossfeedpanel_feedback", 2, TooltipStrings::crossfeed_feedback },
    { "cf_cutoff", "CUTOFF", "crossfeedpanel_cutoff", 2, TooltipStrings::crossfeed_cutoff },
    { "cf_boost_db", "BOOST", "crossfeedpanel_boost", 2, TooltipStrings::crossfeed_boost },
    { "cf_highshelf", "HIGH SHELF", "crossfeedpanel_high_shelf", 2, TooltipStrings::crossfeed_high_shelf },
    { "cf_wetdry", "WET/DRY", "crossfeedpanel_wet_dry", 2, TooltipStrings::crossfeed_wet_dry },
    { "cf_focus", "FOCUS", "crossfeedpanel_focus", 2, TooltipStrings::crossfeed_focus },
    { "cf_width", "WIDTH", "crossfeedpanel_width", 2, TooltipStrings::crossfeed_width },
    { "cf_peak_smoother", "PEAK SMOOTHER", "crossfeedpanel_peak_smoother", 3, TooltipStrings::crossfeed_peak_smoother },
    { "cf_rms_smoother", "RMS SMOOTHER", "crossfeedpanel_rms_smoother", 3, TooltipStrings::crossfeed_rms_smoother },
    { "cf_limiter_release", "RELEASE", "crossfeedpanel_limiter_release", 3, TooltipStrings::crossfeed_limiter_release },
};

// Checked at compile time, because a mistyped id would otherwise yield a knob that runs from 0 to
// 0.
constexpr bool everyKnobHasARange()
{
    for (const auto& spec : KNOB_SPECS)
        if (knobRangeOf (spec.id).id.empty())
            return false;

    return true;
}

static_assert (everyKnobHasARange(), "every knob stands for a float parameter of the list");

// The order combined, high, low is shared with the graphs array, and updateFilterGraphs fills the
// curves in the same order.
const char* const GRAPH_TITLE_KEYS[3] = { "crossfeedpanel_graph_combined", "crossfeedpanel_graph_high",
                                          "crossfeedpanel_graph_low" };
// These ids stand for the headers in the setLayoutOrder calls of the constructor.
const char* const COLUMN_HEADER_IDS[3] = { "cf_column_crossfeed_label", "cf_column_enhancement_label",
                                           "cf_column_auto_gain_label" };
const char* const COLUMN_HEADER_KEYS[3] = { "crossfeedpanel_column_crossfeed", "crossfeedpanel_column_enhancement",
                                            "crossfeedpanel_column_auto_gain" };
const char* const COLUMN_HEADER_TEXTS[3] = { "CROSSFEED", "ENHANCEMENT", "AUTO GAIN" };

std::unique_ptr<RotaryKnobContainer> makeKnob (const KnobSpec& spec)
{
    const auto range = knobRangeOf (spec.id);
    auto knob = std::make_unique<RotaryKnobContainer> (spec.name);
    knob->setLabelText (spec.name);
    knob->setRange (range.low, range.high, (double) range.step);
    knob->setDecimalPlaces (spec.decimals);
    return knob;
}

/** The plate the graph titles stand on: opaque, so that nothing of the background shows through. */
juce::Colour captionPlateColour()
{
    return TemplateConstantsV2::Button::DARK_FILL.withAlpha ((juce::uint8) 255);
}

/** The accent, where it reads on the plate; else the text colour the theme's rule gives the plate. */
juce::Colour captionTextColour()
{
    const auto accent = TemplateConstantsV2::CorePalette::ACCENT_PINK;
    const auto plate = captionPlateColour();
    return Theme::Detail::contrastRatio (accent, plate) >= MIN_CAPTION_CONTRAST
               ? accent
               : Theme::Detail::contrastTextColour (plate);
}

void configureGraphLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setFont (AppFont::bold (GRAPH_LABEL_HEIGHT));
    // Clicks pass through the title to whatever lies beneath it.
    label.setInterceptsMouseClicks (false, false);
}
} // namespace

const juce::StringArray& CrossfeedPanel::getCrossfeedParameterListenerIds()
{
    // The list's ids up to cf_legacyWarping, then the output trim; not the regulation's gain range
    // or limiter threshold.
    static const juce::StringArray ids = []
    {
        namespace Ids = CrossfeedParameterIds;
        constexpr auto last = Ids::indexOf ("cf_legacyWarping");
        constexpr auto trim = Ids::indexOf ("cf_OutTrim");
        // The trim has to lie after the run and inside the list; otherwise it would be added twice
        // or read past the end.
        static_assert (last < trim && trim < Ids::all.size());
        juce::StringArray list;

        // The ids are string views, which need not end in a null character, so the length is
        // passed along. The bound is inclusive: cf_legacyWarping itself belongs to the list.
        for (std::size_t i = 0; i <= last; ++i)
            list.add (juce::String (Ids::all[i].data(), Ids::all[i].size()));

        list.add (juce::String (Ids::all[trim].data(), Ids::all[trim].size()));
        return list;
    }();
    return ids;
}

CrossfeedPanel::CrossfeedPanel (juce::AudioProcessorValueTreeState& crossfeedTree,
                                VESKLimiterAudioProcessor& processorToUse, std::function<double()> provider)
    : parameters (crossfeedTree)
    , processor (processorToUse)
    , sampleRateProvider (std::move (provider))
{
    LocaleManager::getInstance().addLocaleListener (this);
    // A callback that arrives while the panel is still being built does no harm to it, since
    // parameterChanged only posts a mark. Ids the tree lacks are skipped, here and in the
    // destructor alike.
    for (const auto& id : getCrossfeedParameterListenerIds())
        if (parameters.getParameter (id) != nullptr)
            parameters.addParameterListener (id, this);

    setBorderWidth (CARD_BORDER_WIDTH);
    setFillSuppressed (true);
    setLookAndFeel (&lookAndFeel);

    for (size_t i = 0; i < 3; ++i)
    {
        columns[i] = std::make_unique<InnerColumnComponent>();
        columns[i]->setTopToBottom (true);
        configureGraphLabel (graphLabels[i], LocaleManager::text (GRAPH_TITLE_KEYS[i]));
        graphs[i] = std::make_unique<FilterGraphPanel> (parameters);
        // One channel is enough: updateFilterGraphs passes the same curve for both.
        graphs[i]->setVisibleChannels (true, false);
        // The editor repaints over its moving background every frame; the columns and graphs change
        // only when a control or a curve does, so each keeps its last rendering.
        BlendedComponentImage::attachTo (*columns[i]);
        BlendedComponentImage::attachTo (*graphs[i]);
        // The columns go into the scrolled content, the titles and graphs onto the card itself, so
        // only the controls move when scrolling.
        controlsContent.addAndMakeVisible (*columns[i]);
        addAndMakeVisible (graphLabels[i]);
        addAndMakeVisible (*graphs[i]);
    }

    // The false leaves ownership with the panel: the content is a member, which the viewport must
    // not delete.
    controlsViewport.setViewedComponent (&controlsContent, false);
    addAndMakeVisible (controlsViewport);

    // The dashboard: the visuals host on the processor's main tree, opening on the vectorscope.
    visualsHost = std::make_unique<PostDSPEQGraphHost> (processor.parameters, processor,
                                                        PostDSPEQGraphHost::ButtonLayout::sideColumn);
    visualsHost->selectView (PostDSPEQGraphHost::vectorscopeView);
    addAndMakeVisible (*visualsHost);

    for (size_t i = 0; i < 3; ++i)
    {
        columnHeaders[i] = std::make_unique<LabelComponent> (COLUMN_HEADER_TEXTS[i]);
        columnHeaders[i]->setTextColour (TemplateConstantsV2::CorePalette::ACCENT_PINK);
        // The panel keeps ownership of the header and the column gets a reference, unlike knobs
        // and toggles, which are moved into their column.
        columns[i]->addCustomComponent (*columnHeaders[i], COLUMN_HEADER_IDS[i], HEADER_HEIGHT);
    }

    auto addKnob = [this] (int column, const KnobSpec& spec)
    {
        auto knob = makeKnob (spec);
        // A plain pointer for later lookups by id. It stays good as long as the column, which
        // becomes the owner below, keeps the knob.
        knobs[spec.id] = knob.get();
        // The attachment has to be made before the knob is moved into the column, as the local
        // pointer is null after that. Without the parameter the knob is shown unattached.
        if (parameters.getParameter (spec.id) != nullptr)
            sliderAttachments.push_back (
                std::make_unique<SafeSliderAttachment> (parameters, spec.id, knob->getSlider()));
        columns[size_t (column)]->addKnob (std::move (knob), spec.id);
    };

    auto addToggle = [this] (int column, const char* id, const char* caption)
    {
        auto toggle = std::make_unique<ToggleButtonContainer> (caption);
        toggle->setLabelPlacement (TOGGLE_PLACEMENT);
        // Taken before the move, so that the caller can keep a pointer to a toggle the column
        // owns.
        auto* raw = toggle.get();
        if (parameters.getParameter (id) != nullptr)
            buttonAttachments.push_back (std::make_unique<SafeButtonAttachment> (parameters, id, raw->getButton()));
        columns[size_t (column)]->addToggle (std::move (toggle), id);
        return raw;
    };

    auto makePill = [this] (const char* id, const juce::String& off, const juce::String& on)
    {
        auto button = std::make_unique<HorizontalButton> (id);
        button->setClickingTogglesState (true);
        button->setFontSize (PILL_TEXT_HEIGHT);
        button->setStateTexts (off, on);
        button->setName (id);
        // Shows the current value from the start without sending a click or a change; a missing
        // parameter counts as off.
        button->setToggleState (rawValue (id, 0.0f) > 0.5f, juce::dontSendNotification);
        // Becomes null when the panel is deleted, so a late click does not reach for a button that
        // went with it.
        juce::Component::SafePointer<CrossfeedPanel> safeThis (this);
        auto* raw = button.get();
        button->onClick = [safeThis, raw]
        {
            if (safeThis != nullptr && safeThis->getParentComponent() != nullptr)
                raw->updateButtonText();
        };
        if (parameters.getParameter (id) != nullptr)
            buttonAttachments.push_back (std::make_unique<SafeButtonAttachment> (parameters, id, *button));
        return button;
    };

    // Knobs are picked by their position in KNOB_SPECS, so a row inserted there shifts the indices
    // after it: 3 is the high shelf, 4 wet/dry, and 7 to 9 are the two smoothers and the release.
    addKnob (0, KNOB_SPECS[0]);
    addKnob (0, KNOB_SPECS[1]);
    addKnob (0, KNOB_SPECS[2]);
    filterEnableToggle = addToggle (0, "cf_enable_fc", "FILTER ENABLE");
    addKnob (0, KNOB_SPECS[3]);

    addKnob (1, KNOB_SPECS[4]);
    approachButton = makePill ("cf_approach", "MODERN", "CLASSIC");
    columns[1]->addCustomComponent (*approachButton, "cf_approach", CUSTOM_ITEM_HEIGHT);
    warpingButton = makePill ("cf_legacyWarping", "WARP v2", "WARP v1");
    columns[1]->addCustomComponent (*warpingButton, "cf_legacyWarping", CUSTOM_ITEM_HEIGHT);
    addKnob (1, KNOB_SPECS[5]);
    addKnob (1, KNOB_SPECS[6]);
    oversamplingDropDown = std::make_unique<RoundedDropDownContainer> ("cf_targetSampleRate");
    oversamplingDropDown->setFontHeight (DROPDOWN_TEXT_HEIGHT);
    oversamplingDropDown->scheduleAsyncComboThemeSync();
    columns[1]->addCustomComponent (*oversamplingDropDown, "cf_targetSampleRate", CUSTOM_ITEM_HEIGHT);

    regulateToggle = addToggle (2, "cf_Regulate", "REGULATE");
    addKnob (2, KNOB_SPECS[7]);
    addKnob (2, KNOB_SPECS[8]);
    addKnob (2, KNOB_SPECS[9]);

    // The layout goes by id, so these strings must match the ones given to addKnob, addToggle and
    // addCustomComponent exactly.
    columns[0]->setLayoutOrder (
        { COLUMN_HEADER_IDS[0], "cf_feedback_param_db", "cf_cutoff", "cf_boost_db", "cf_enable_fc", "cf_highshelf" });
    columns[1]->setLayoutOrder ({ COLUMN_HEADER_IDS[1], "cf_wetdry", "cf_approach", "cf_legacyWarping", "cf_focus",
                                  "cf_width", "cf_targetSampleRate" });
    columns[2]->setLayoutOrder (
        { COLUMN_HEADER_IDS[2], "cf_Regulate", "cf_peak_smoother", "cf_rms_smoother", "cf_limiter_release" });

    // The box needs its items before the attachment is made, since the attachment selects the
    // parameter's current choice at once and an empty box has nothing to select.
    updateDropdownText();
    if (parameters.getParameter ("cf_targetSampleRate") != nullptr)
        comboAttachment = std::make_unique<SafeComboBoxAttachment> (parameters, "cf_targetSampleRate",
                                                                    oversamplingDropDown->getComboBox());

    applyThemeColours();
    // Uses the toggles, pills, headers and drop-down without null checks, so it can only be called
    // once all of them exist.
    localeChanged();
    updateControlStates();
    // Besides drawing the first curves, this sets the drawn rates that applyPendingChanges
    // compares against.
    updateFilterGraphs();
    for (auto& column : columns)
        column->setVisible (true);

    // Started last, when everything a refresh touches has been built.
    startTimer (APPLY_INTERVAL_MS);
}

CrossfeedPanel::~CrossfeedPanel()
{
    // Timer and listeners go first, so that no refresh or callback meets a panel that is partly
    // taken down.
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    for (const auto& id : getCrossfeedParameterListenerIds())
        if (parameters.getParameter (id) != nullptr)
            parameters.removeParameterListener (id, this);

    // The attachments go before the controls they bind.
    comboAttachment.reset();
    buttonAttachments.clear();
    sliderAttachments.clear();
    if (approachButton != nullptr)
        approachButton->onClick = nullptr;
    if (warpingButton != nullptr)
        warpingButton->onClick = nullptr;
    // The look is a member and is destroyed before the component base class, which must not be
    // left pointing at it.
    setLookAndFeel (nullptr);
}

float CrossfeedPanel::rawValue (const char* id, float fallback) const
{
    // The tree gives null for an unknown id, and the fallback then stands in. The value is in the
    // parameter's own units, not normalised to 0..1. A relaxed load will do, because no other data
    // depends on its order.
    if (const auto* value = parameters.getRawParameterValue (id))
        return value->load (std::memory_order_relaxed);
    return fallback;
}

RotaryKnobContainer* CrossfeedPanel::getKnob (const juce::String& id) const
{
    const auto found = knobs.find (id);
    // Null for an id that has no knob, which the callers check for.
    return found == knobs.end() ? nullptr : found->second;
}

void CrossfeedPanel::setKnobEnabled (RotaryKnobContainer& knob, bool enabled)
{
    const float alpha = enabled ? 1.0f : DIMMED_ALPHA;
    // The slider is both disabled and dimmed, its value label is dimmed with it, and the knob's
    // caption is left at full strength.
    knob.getSlider().setEnabled (enabled);
    knob.getSlider().setAlpha (alpha);
    knob.getValueLabel().setAlpha (alpha);
}

void CrossfeedPanel::updateControlStates()
{
    // The high shelf knob only works while the filter is enabled. Switches are stored as floats,
    // hence the test against 0.5; a tree without the switch reads as off and leaves the knob
    // dimmed.
    if (auto* shelf = getKnob ("cf_highshelf"))
        setKnobEnabled (*shelf, rawValue ("cf_enable_fc", 0.0f) > 0.5f);

    // The two smoothers and the limiter release follow the regulate switch in the same way.
    const bool regulate = rawValue ("cf_Regulate", 0.0f) > 0.5f;
    for (const char* id : { "cf_peak_smoother", "cf_rms_smoother", "cf_limiter_release" })
        if (auto* knob = getKnob (id))
            setKnobEnabled (*knob, regulate);
}

void CrossfeedPanel::updateDropdownText()
{
    const juce::StringArray items { LocaleManager::text ("crossfeedpanel_os_off"),
                                    LocaleManager::text ("crossfeedpanel_os_mid"),
                                    LocaleManager::text ("crossfeedpanel_os_high") };
    auto& combo = oversamplingDropDown->getComboBox();

    // Once filled, the box has its items renamed in place, so a change of language does not
    // disturb the selection. Item ids start at 1 and indices at 0: the text at index 2 belongs to
    // id 3.
    if (combo.getNumItems() > 0)
        for (int i = 0; i < items.size(); ++i)
            combo.changeItemText (i + 1, items[i]);
    else
        oversamplingDropDown->setItems (items);

    // The raw value is the choice's index, 0 to 2. Anything else leaves the selection alone, and
    // no notification is sent, so showing the value does not write it back.
    const int index = int (rawValue ("cf_targetSampleRate", 0.0f));
    if (index >= 0 && index <= 2)
        combo.setSelectedItemIndex (index, juce::dontSendNotification);
}

void CrossfeedPanel::updateFilterGraphs()
{
    // Draws nothing until all three graphs are there, as each is used below without a check.
    for (const auto& graph : graphs)
        if (graph == nullptr)
            return;

    const double rate = sampleRateProvider ? sampleRateProvider() : 0.0;
    const auto settings = CrossfeedResponseModel::readSettings (parameters, rate);
    // Both rates are remembered as the ones the curves were drawn for, so that applyPendingChanges
    // can tell when they have become stale.
    drawnDesignRate = CrossfeedResponseModel::designRate (settings);
    drawnRunningRate = CrossfeedResponseModel::evaluationRate (settings);
    const auto r = CrossfeedResponseModel::compute (settings);
    // The same curve is passed for both channels, as the graphs show only one.
    graphs[0]->setResponseData (r.frequencies, r.combinedDb, r.combinedDb);
    graphs[1]->setResponseData (r.frequencies, r.highPathDb, r.highPathDb);
    graphs[2]->setResponseData (r.frequencies, r.lowPathDb, r.lowPathDb);
}

void CrossfeedPanel::applyThemeColours()
{
    using namespace TemplateConstantsV2;
    for (auto& label : graphLabels)
    {
        label.setColour (juce::Label::textColourId, captionTextColour());
        // The label paints no background of its own: paintContent has already drawn the plate
        // beneath it, and a filled label would cover its rounded corners.
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    }
    for (auto& header : columnHeaders)
        if (header != nullptr)
            header->setTextColour (CorePalette::ACCENT_PINK);

    const juce::Colour curves[3] = { Graph::LEFT_CHANNEL, Graph::RIGHT_CHANNEL, Graph::GR_COLOR };
    for (size_t i = 0; i < 3; ++i)
        if (graphs[i] != nullptr)
            graphs[i]->setCurveColourOverride (curves[i]);

    repaint();
}

juce::Rectangle<float> CrossfeedPanel::getCaptionPlate (int index) const
{
    const auto& label = graphLabels[(size_t) index];

    // A hidden or empty title gets an empty rectangle, which paintContent skips.
    if (! label.isVisible() || label.getText().isEmpty())
        return {};

    // The text's width plus the label's side borders, rounded up and capped at the label: text
    // 71.3 wide with borders of 5 on each side gives 82, but only 60 in a label 60 wide.
    const auto width = captionTextWidths[(size_t) index] + (float) label.getBorderSize().getLeftAndRight();
    return label.getBounds().toFloat().withWidth (juce::jmin ((float) label.getWidth(), std::ceil (width)));
}

void CrossfeedPanel::paintContent (juce::Graphics& g)
{
    // The titles are child components and paint after the panel, so their text lands on top of
    // these plates.
    g.setColour (captionPlateColour());

    for (int i = 0; i < (int) graphLabels.size(); ++i)
        if (const auto plate = getCaptionPlate (i); ! plate.isEmpty())
            g.fillRoundedRectangle (plate, CAPTION_PLATE_CORNER);
}

void CrossfeedPanel::localeChanged()
{
    for (size_t i = 0; i < 3; ++i)
    {
        graphLabels[i].setText (LocaleManager::text (GRAPH_TITLE_KEYS[i]), juce::dontSendNotification);
        // Measured here, when the text changes, so that painting needs no text measurement. A
        // change of the label's font would call for a new measurement too.
        captionTextWidths[i] = graphLabels[i].getFont().getStringWidthFloat (graphLabels[i].getText());
        columnHeaders[i]->setText (LocaleManager::text (COLUMN_HEADER_KEYS[i]));
    }

    regulateToggle->setLabelText (LocaleManager::text ("crossfeedpanel_regulate"));
    filterEnableToggle->setLabelText (LocaleManager::text ("crossfeedpanel_filter_enable"));
    approachButton->setStateTexts (LocaleManager::text ("crossfeedpanel_approach_modern"),
                                   LocaleManager::text ("crossfeedpanel_approach_classic"));
    // New state texts are followed by an update, so that the pill shows the one for its present
    // state.
    approachButton->updateButtonText();
    warpingButton->setStateTexts (LocaleManager::text ("crossfeedpanel_warping_v2"),
                                  LocaleManager::text ("crossfeedpanel_warping_v1"));
    warpingButton->updateButtonText();

    for (const auto& spec : KNOB_SPECS)
        if (auto* knob = getKnob (spec.id))
            knob->setLabelText (LocaleManager::text (spec.key));

    // Renames the items if the box has been filled already, and fills it otherwise.
    updateDropdownText();

    // Tooltips follow the product's language, kept in the main tree.
    auto& mainTree = processor.parameters;
    for (const auto& spec : KNOB_SPECS)
        if (auto* knob = getKnob (spec.id))
            knob->setTooltip (TooltipStrings::getTooltipText (spec.tooltip, mainTree));
    filterEnableToggle->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::crossfeed_filter_enable, mainTree));
    regulateToggle->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::crossfeed_regulate, mainTree));
    approachButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::crossfeed_approach, mainTree));
    warpingButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::crossfeed_legacy_warping, mainTree));
    oversamplingDropDown->setTooltip (
        TooltipStrings::getTooltipText (TooltipStrings::crossfeed_target_level, mainTree));

    // The plates belong to the panel, not to the labels, and their widths have just changed with
    // the texts.
    repaint();
}

// The parameter's id is ignored: every change goes to the same slot, and the refresh reads all
// values again, so a burst on several parameters needs just one refresh.
void CrossfeedPanel::parameterChanged (const juce::String&, float newValue)
{
    // May run on the audio thread: only a mark here; the timer refreshes once per burst.
    pendingParameters.post (0, newValue);
}

void CrossfeedPanel::refreshFromParameters()
{
    // Covers what depends on parameters beyond a control's own position: which knobs are enabled,
    // the pill texts and the curves.
    updateControlStates();
    approachButton->updateButtonText();
    warpingButton->updateButtonText();
    updateFilterGraphs();
}

void CrossfeedPanel::setDashboardModeEnabled (bool on)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // Drops a request another thread may have left, so that an older one cannot undo this call
        // at the next check.
        requestedDashboard.store (-1, std::memory_order_relaxed);
        applyDashboardMode (on);
        return;
    }

    // The mark holds 1 for on, 0 for off and -1 for no request. A later call overwrites an earlier
    // one, so only the last wish is applied.
    requestedDashboard.store (on ? 1 : 0, std::memory_order_release);
}

void CrossfeedPanel::applyDashboardMode (bool on)
{
    if (dashboardMode == on)
        return;

    dashboardMode = on;
    // Called directly, because the panel's own size has not changed and JUCE would not start a
    // layout by itself.
    resized();
    repaint();
}

void CrossfeedPanel::applyPendingChanges()
{
    // The exchange reads and clears the mark in one step, so a request stored just after it waits
    // for the next check instead of being lost.
    if (const int requested = requestedDashboard.exchange (-1, std::memory_order_acq_rel); requested >= 0)
        applyDashboardMode (requested == 1);

    // A refresh has redrawn the curves at the current rate already, so the comparison below would
    // find nothing new.
    if (pendingParameters.apply ([this] (size_t, float) { refreshFromParameters(); }))
        return;

    // The engine's rate changes without a parameter change when the host prepares it again (a new
    // device rate, or the first preparation after the editor opened on the fallback rate).
    const double rate = sampleRateProvider ? sampleRateProvider() : 0.0;
    const auto settings = CrossfeedResponseModel::readSettings (parameters, rate);
    // Compares the derived rates rather than the provider's, so a change that leaves both as they
    // were costs no redraw. Exact comparison works because the same functions computed the stored
    // values.
    if (CrossfeedResponseModel::designRate (settings) != drawnDesignRate
        || CrossfeedResponseModel::evaluationRate (settings) != drawnRunningRate)
        updateFilterGraphs();
}

void CrossfeedPanel::resized()
{
    ++layoutPasses;
    const auto layout = CrossfeedPanelLayout::compute (getWidth(), getHeight(), dashboardMode);

    visualsHost->setVisible (layout.visualsHostVisible);
    if (layout.visualsHostVisible)
    {
        visualsHost->setBounds (layout.visualsHost);
        // Lifts the host above its siblings; the false keeps it from taking the keyboard focus.
        visualsHost->toFront (false);
    }

    controlsViewport.setVisible (layout.columnsVisible);
    controlsViewport.setBounds (layout.controlsView);
    // The content has its own size, independent of the window onto it; where it is taller than the
    // view, the viewport scrolls.
    controlsContent.setSize (layout.controlsContentWidth, layout.controlsContentHeight);

    for (size_t i = 0; i < 3; ++i)
    {
        columns[i]->setVisible (layout.columnsVisible);
        // These bounds are relative to the scrolled content, the columns' parent, whereas those of
        // the titles and graphs below are relative to the card.
        columns[i]->setBounds (layout.columns[i]);
        graphLabels[i].setVisible (layout.graphsVisible);
        graphs[i]->setVisible (layout.graphsVisible);
        // Hidden titles and graphs keep their last bounds.
        if (layout.graphsVisible)
        {
            graphLabels[i].setBounds (layout.graphLabels[i]);
            graphs[i]->setBounds (layout.graphs[i]);
        }
    }
}
