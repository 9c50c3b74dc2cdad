/*
 * Sets up a spectrogram view from stored parameters and lays two sets of controls over it: a
 * settings card of drop-downs, and a panel of sliders that fades in while the pointer is over the
 * container. A choice goes from a drop-down's handler, as a position, through a table to the view,
 * its analyser or its history. The layout step decides whether the slider panel is allowed and
 * where it lies; the timer combines that with the pointer and the card's state to step the fade.
 * The panel, rows and overlay are built in the constructor, before the callbacks that use them are
 * registered.
 */
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"

#include "services/PostToMessageThread.h"
#include "ui/graphs/spectrum/SpectrumTables.h"
#include "ui/locale/LocaleManager.h"

namespace
{
using Container = SharedSpectrogramContainer;

struct ItemSpec
{
    const char* labelKey;
    const char* parameterID;
};

// The index is the Item value and also the position in the caption and drop-down arrays, so a new
// entry must go to the same place in the enum, here and in itemTexts.
constexpr std::array<ItemSpec, Container::NUM_ITEMS> ITEMS { {
    { "spectrogram_setting_fft_size", "spectrogram_fft_size" },
    { "spectrogram_setting_window", "spectrogram_window_type" },
    { "spectrogram_setting_average", "spectrogram_averaging" },
    { "spectrogram_setting_release", "spectrogram_release" },
    { "spectrogram_setting_history", "spectrogram_history" },
    { "spectrogram_setting_slices", "spectrogram_slices" },
    { "spectrogram_setting_fade", "spectrogram_fade" },
    { "spectrogram_setting_intensity", "spectrogram_intensity" },
    { "spectrogram_setting_db_floor", "spectrogram_db_floor" },
    { "spectrogram_setting_projection", "spectrogram_projection" },
    { "spectrogram_setting_placement", "spectrogram_placement" },
} };

// The position in this list is passed on as the window kind, so the order must follow the kinds
// that the analyser knows, not the alphabet or the language.
constexpr std::array<const char*, SpectrumTables::NUM_WINDOW_KINDS> WINDOW_KEYS {
    "spectrogram_window_rectangular", "spectrogram_window_triangular", "spectrogram_window_hann",
    "spectrogram_window_hamming",     "spectrogram_window_blackman",   "spectrogram_window_blackman_harris",
    "spectrogram_window_flat_top",    "spectrogram_window_kaiser"
};

struct RowSpec
{
    const char* name;
    const char* labelKey;
    const char* parameterID;
    double minimum, maximum, interval;
    int decimals;
    // Gives the row a centre value of 0, for a range that runs to both sides of zero.
    bool centred;
};

// The order is shared with the row components, the slider attachments and the reset values in
// setupSettingsOverlay: yaw, pitch, roll, depth, perspective.
constexpr std::array<RowSpec, Container::NUM_ROWS> ROWS { {
    { "Yaw", "spectrogram_setting_yaw", "spectrogram_yaw", -180.0, 180.0, 0.1, 1, true },
    { "Pitch", "spectrogram_setting_pitch", "spectrogram_pitch", -180.0, 180.0, 0.1, 1, true },
    { "Roll", "spectrogram_setting_roll", "spectrogram_roll", 0.0, 360.0, 0.1, 1, false },
    { "Depth", "spectrogram_setting_view_depth", "spectrogram_depth", 0.0, 540.0, 1.0, 0, false },
    { "Perspective", "spectrogram_setting_perspective", "spectrogram_perspective", 0.5, 2.5, 0.01, 2, false },
} };

// The history drop-down lists exactly the stored lengths, so that item and choice agree.
constexpr std::array<int, 14> HISTORY_LENGTHS { 30, 45, 60, 75, 90, 120, 150, 180, 240, 300, 360, 420, 480, 540 };
// These numbers are written out a second time as texts in itemTexts, and the two are matched by
// position: item 3 reads "100" and must stand for 100 here. The fade opacities and the floors are
// paired with their texts in the same way.
constexpr std::array<int, 11> SLICE_COUNTS { 40, 60, 80, 100, 120, 160, 200, 240, 280, 320, 360 };
constexpr std::array<float, 16> FADE_ITEM_OPACITIES { 0.05f, 0.1f,  0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.38f,
                                                      0.4f,  0.45f, 0.5f,  0.6f, 0.7f,  0.8f, 0.9f,  1.0f };
constexpr std::array<float, 5> DB_FLOORS { -40.0f, -60.0f, -80.0f, -100.0f, -120.0f };
// Checks the position; the size itself is read from the item's text in applyFftSizePosition, so
// both lists need the same length.
constexpr std::array<int, 2> FFT_SIZES { 1024, 2048 };

constexpr float LABEL_FONT_HEIGHT = 14.0f;
constexpr float DROPDOWN_FONT_HEIGHT = 14.0f;

SettingsOverlay::Setup spectrogramOverlaySetup()
{
    juce::StringArray labelKeys;
    for (const auto& item : ITEMS)
        labelKeys.add (item.labelKey);
    return { "spectrogram_settings_tooltip", "spectrogram_close_settings_tooltip", labelKeys, LABEL_FONT_HEIGHT,
             DROPDOWN_FONT_HEIGHT };
}

juce::StringArray itemTexts (Container::Item item, const juce::StringArray& windowItems)
{
    switch (item)
    {
        case Container::fftSizeItem: return { "1024", "2048" };
        case Container::windowItem: return windowItems;
        case Container::averageItem: return { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" };
        case Container::releaseItem:
            return { "10ms", "50ms", "100ms", "150ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms" };
        case Container::historyItem:
        {
            juce::StringArray texts;
            for (auto rows : HISTORY_LENGTHS)
                texts.add (juce::String (rows));
            return texts;
        }
        case Container::slicesItem: return { "40", "60", "80", "100", "120", "160", "200", "240", "280", "320", "360" };
        case Container::fadeItem:
            return { "5%",  "10%", "15%", "20%", "25%", "30%", "35%", "38%",
                     "40%", "45%", "50%", "60%", "70%", "80%", "90%", "100%" };
        case Container::intensityItem: return { "40%", "50%", "60%", "70%", "80%", "90%", "100%" };
        case Container::dbFloorItem: return { "-40", "-60", "-80", "-100", "-120" };
        case Container::projectionItem: return { "Classic", "True 3D" };
        case Container::placementItem: return { "Envelope Grid", "Envelope Fit", "Front Grid", "Front Anchor" };
        default: return {};
    }
}

// Also turns away -1, the position of an empty selection and the result for a parameter the tree
// lacks, so callers can index the table without a further test.
template <typename Table>
bool inTable (const Table& table, int position) noexcept
{
    return position >= 0 && position < (int) table.size();
}
} // namespace

//==============================================================================
SharedSpectrogramContainer::SharedSpectrogramContainer (juce::AudioProcessorValueTreeState& state, bool, bool)
    : parameterState (state)
{
    // The rows come first because the overlay's setup, the layout and the language and theme
    // callbacks use them without a null check.
    for (size_t r = 0; r < viewControlRows.size(); ++r)
        viewControlRows[r] = std::make_unique<SpectrogramViewControlRow> (ROWS[r].name, miniSliderLookAndFeel);

    view.setAnalysisEnabled (true);
    view.setParameterState (&parameterState);

    // The view starts in the stored state: every value as a change of it would apply it. A
    // parameter the tree lacks keeps the view's own value, which is its default.
    for (int i = 0; i < SpectrogramComponent::NUM_PARAMETERS; ++i)
        if (auto* value = parameterState.getRawParameterValue (SpectrogramComponent::PARAMETER_IDS[(size_t) i]))
            view.applyParameterValue (i, value->load());

    // Set after the loop above, so both scales start at 1 whatever the stored values did to the
    // view's settings.
    view.viewSettings.plotWidthScale = 1.0f;
    view.viewSettings.plotHeightScale = 1.0f;
    view.localeChanged();
    addAndMakeVisible (view);

    // Comes after the view has been added, so that the controls lie over it, and after the stored
    // values have been applied, because the sliders' reset values are read from the view.
    setupSettingsOverlay();

    LocaleManager::getInstance().addLocaleListener (this);
    // Runs the language update once by hand, now that the overlay and the rows it writes to exist.
    localeChanged();
    // The view and the controls cover the container, so their mouse events are asked for too;
    // otherwise the watch would miss the pointer whenever it is over a child.
    addMouseListener (&pointerWatch, true);
    startTimer (FADE_INTERVAL_MS);
}

SharedSpectrogramContainer::~SharedSpectrogramContainer()
{
    // The timer stops first, since its callback works on the panel and the overlay.
    stopTimer();
    removeMouseListener (&pointerWatch);

    // The attachments let go of the parameters while the combo boxes and sliders still exist. The
    // handlers are cleared after that, so nothing runs into a container that is half taken down.
    for (auto& attachment : comboAttachments)
        attachment.reset();
    for (auto& attachment : sliderAttachments)
        attachment.reset();

    settingsOverlay->onOpenRequested = nullptr;
    for (auto& dropDown : settingsDropDowns)
        dropDown.getComboBox().onChange = nullptr;
    for (auto& row : viewControlRows)
        row->slider.onValueChange = nullptr;

    LocaleManager::getInstance().removeLocaleListener (this);
}

//==============================================================================
void SharedSpectrogramContainer::processAvailableSamples (SharedVisualization::SharedFFTBuffer& ring,
                                                          SharedVisualization::SharedFFTBuffer::Consumer consumer)
{
    view.analyser.processAvailableSamples (ring, consumer);
}

// Names in the current language, in the order of WINDOW_KEYS, so an item's position stays the
// window kind in every language.
juce::StringArray SharedSpectrogramContainer::getWindowItems() const
{
    juce::StringArray items;
    for (auto* key : WINDOW_KEYS)
        items.add (LocaleManager::getInstance().getString (key));
    return items;
}

// The parameter's value in its own range, cut to a whole number: the position for a choice
// parameter. It is -1 when the tree has no such parameter, and the callers then leave the control
// or the view as it is.
int SharedSpectrogramContainer::choiceIndexOf (const juce::String& parameterID) const
{
    if (auto* parameter = parameterState.getParameter (parameterID))
        return (int) parameter->convertFrom0to1 (parameter->getValue());

    return -1;
}

// Combo box ids start at 1 and 0 stands for no selection, so id 4 gives position 3 and an empty
// selection gives -1.
int SharedSpectrogramContainer::selectedPosition (Item item)
{
    return settingsDropDowns[(size_t) item].getComboBox().getSelectedId() - 1;
}

//==============================================================================
void SharedSpectrogramContainer::setupSettingsOverlay()
{
    auto& locale = LocaleManager::getInstance();
    const juce::Component::SafePointer<SharedSpectrogramContainer> safeThis (this);

    // Made before the rows are configured, because configureViewControlSlider adds a row to the
    // panel only if the panel exists. It starts hidden, transparent and open to clicks passing
    // through; the fade changes all three.
    viewControlPanel = std::make_unique<ViewControlPanel>();
    viewControlPanel->setAlpha (0.0f);
    // Keeps the panel's drawing as an image, so a fade step can blend that image instead of
    // drawing the rows and sliders again.
    viewControlPanel->setBufferedToImage (true);
    viewControlPanel->setInterceptsMouseClicks (false, false);
    addChildComponent (*viewControlPanel);

    settingsOverlay =
        std::make_unique<SettingsOverlay> (*this, spectrogramOverlaySetup(), settingsLabels, settingsDropDowns);
    settingsOverlay->onOpenRequested = [safeThis] (bool open)
    {
        if (safeThis != nullptr && safeThis->getParentComponent() != nullptr)
            safeThis->setSettingsOverlayVisible (open);
    };

    // A handler reads the drop-down's selection and applies it through the container.
    const auto handlerFor = [safeThis] (Item item, void (SharedSpectrogramContainer::*apply) (int))
    {
        // The selection is read when the handler runs, not when it is made. The container has no
        // parent during construction, so a selection that an attachment makes then does not get
        // past this test; applyStoredAnalysisSettings covers the window, the size and the floor.
        return [safeThis, item, apply]
        {
            if (safeThis != nullptr && safeThis->getParentComponent() != nullptr)
                (safeThis.getComponent()->*apply) (safeThis->selectedPosition (item));
        };
    };

    const auto windowItems = getWindowItems();
    for (size_t i = 0; i < settingsDropDowns.size(); ++i)
    {
        const auto item = (Item) i;
        auto& dropDown = settingsDropDowns[i];
        dropDown.setItems (itemTexts (item, windowItems));

        if (const int choice = choiceIndexOf (ITEMS[i].parameterID); choice >= 0)
            dropDown.setSelectedItemIndex (choice, juce::dontSendNotification);

        // Five items apply their choice at once; history, slices, fade and intensity get their
        // handlers after the attachments, projection and placement keep the drop-down's own.
        using Apply = void (SharedSpectrogramContainer::*) (int);
        const std::pair<Item, Apply> immediate[] = { { fftSizeItem, &SharedSpectrogramContainer::applyFftSizePosition },
                                                     { windowItem, &SharedSpectrogramContainer::applyWindowPosition },
                                                     { averageItem, &SharedSpectrogramContainer::applyAveragePosition },
                                                     { releaseItem, &SharedSpectrogramContainer::applyReleasePosition },
                                                     { dbFloorItem,
                                                       &SharedSpectrogramContainer::applyDbFloorPosition } };
        for (const auto& [which, apply] : immediate)
            if (which == item)
                dropDown.getComboBox().onChange = handlerFor (item, apply);
    }

    // Taken from the view's settings as they stand now, after the constructor has applied the
    // stored parameters. A double-click on a slider returns to these values.
    const std::array<double, NUM_ROWS> resetValues { view.viewSettings.yaw, view.viewSettings.pitch,
                                                     view.viewSettings.roll, view.viewSettings.depth,
                                                     view.viewSettings.perspective };
    for (size_t r = 0; r < viewControlRows.size(); ++r)
    {
        auto& row = *viewControlRows[r];
        const auto& spec = ROWS[r];
        configureViewControlSlider (row, locale.getString (spec.labelKey), spec.minimum, spec.maximum, spec.interval,
                                    resetValues[r], spec.decimals);
        if (spec.centred)
            row.setCenterValue (0.0);

        if (auto* value = parameterState.getRawParameterValue (spec.parameterID))
        {
            // Shows the stored value in place of the reset value that was just set, without a
            // notification, since the view already has it.
            row.slider.setValue (value->load(), juce::dontSendNotification);
            row.updateValueText();
        }
    }

    // The items are in the drop-downs by now, so a stored choice has an item to select. A control
    // whose parameter is not in the tree gets no attachment.
    for (size_t i = 0; i < settingsDropDowns.size(); ++i)
        if (parameterState.getParameter (ITEMS[i].parameterID) != nullptr)
            comboAttachments[i] = std::make_unique<SafeComboBoxAttachment> (parameterState, ITEMS[i].parameterID,
                                                                            settingsDropDowns[i].getComboBox());
    for (size_t r = 0; r < viewControlRows.size(); ++r)
        if (parameterState.getParameter (ROWS[r].parameterID) != nullptr)
            sliderAttachments[r] = std::make_unique<SafeSliderAttachment> (parameterState, ROWS[r].parameterID,
                                                                           viewControlRows[r]->slider);

    settingsDropDowns[historyItem].getComboBox().onChange =
        handlerFor (historyItem, &SharedSpectrogramContainer::applyHistoryPosition);
    settingsDropDowns[slicesItem].getComboBox().onChange =
        handlerFor (slicesItem, &SharedSpectrogramContainer::applySlicesPosition);
    settingsDropDowns[fadeItem].getComboBox().onChange =
        handlerFor (fadeItem, &SharedSpectrogramContainer::applyFadePosition);
    // Passes the id itself rather than a position, because applyIntensityId calculates the opacity
    // from it instead of using a table.
    settingsDropDowns[intensityItem].getComboBox().onChange = [safeThis]
    {
        if (safeThis != nullptr && safeThis->getParentComponent() != nullptr)
            safeThis->applyIntensityId (safeThis->settingsDropDowns[intensityItem].getComboBox().getSelectedId());
    };

    // Put every drop-down back on the position of its stored choice, and every row on its value.
    for (auto item : { historyItem, slicesItem, fadeItem, intensityItem, projectionItem, placementItem })
        if (const int choice = choiceIndexOf (ITEMS[(size_t) item].parameterID); choice >= 0)
            settingsDropDowns[(size_t) item].setSelectedItemIndex (choice, juce::dontSendNotification);
    for (size_t r = 0; r < viewControlRows.size(); ++r)
        if (auto* value = parameterState.getRawParameterValue (ROWS[r].parameterID))
        {
            viewControlRows[r]->slider.setValue (value->load(), juce::dontSendNotification);
            viewControlRows[r]->updateValueText();
        }

    // The attachments select a stored choice only when it differs from the item shown, so the
    // stored analysis settings and floor are applied here, as their handlers would.
    applyStoredAnalysisSettings();

    // Closes the card and, through resized, places the parts for the first time if the card is
    // enabled.
    setSettingsOverlayVisible (false);
}

// Applies the window before the size, as the size call passes on the window that the drop-down
// shows. A parameter the tree lacks gives -1 and is skipped, which leaves the view's own setting
// in place.
void SharedSpectrogramContainer::applyStoredAnalysisSettings()
{
    if (const int window = choiceIndexOf ("spectrogram_window_type"); window >= 0)
        applyWindowPosition (window);
    if (const int size = choiceIndexOf ("spectrogram_fft_size"); size >= 0)
        applyFftSizePosition (size);
    if (const int floor = choiceIndexOf ("spectrogram_db_floor"); floor >= 0)
        applyDbFloorPosition (floor);
}

void SharedSpectrogramContainer::configureViewControlSlider (SpectrogramViewControlRow& row,
                                                             const juce::String& labelText, double minimum,
                                                             double maximum, double interval, double defaultValue,
                                                             int decimals)
{
    row.nameLabel.setText (labelText, juce::dontSendNotification);
    // The range must come before the value, because a slider holds its value to its current range:
    // a depth of 300 would be cut down if the slider did not yet reach to 540.
    row.slider.setRange (minimum, maximum, interval);
    row.resetValue = juce::jlimit (minimum, maximum, row.resetValue);
    row.updateValueText();
    row.decimals = decimals;
    row.slider.setNumDecimalPlacesToDisplay (std::max (decimals, 0));
    row.updateValueText();
    row.slider.setValue (defaultValue, juce::dontSendNotification);
    row.updateValueText();
    // The reset value is held to the slider's range, so that a double-click leads to a value the
    // slider can take: a perspective of 3.0 would become 2.5.
    row.resetValue = juce::jlimit (minimum, maximum, defaultValue);
    row.slider.setDoubleClickReturnValue (true, row.resetValue);
    row.setTooltip (labelText);

    // As children of the panel the rows fade, hide and take clicks with it, and their bounds are
    // in the panel's coordinates.
    if (viewControlPanel != nullptr)
        viewControlPanel->addAndMakeVisible (row);
}

//==============================================================================
void SharedSpectrogramContainer::applyFftSizePosition (int position)
{
    // Only the offered sizes: with nothing selected the analysis stays as it is.
    if (! inTable (FFT_SIZES, position))
        return;

    // The window texts are not needed for this item, so an empty list is passed. Position 1 is
    // "2048", which gives 2048.
    const int size = itemTexts (fftSizeItem, {})[position].getIntValue();
    const int windowPosition = selectedPosition (windowItem);
    // The window goes with the size; if its drop-down shows nothing, the position is -1 and the
    // default kind is used.
    view.setFftSize (size,
                     inTable (WINDOW_KEYS, windowPosition) ? windowPosition : SpectrumTables::DEFAULT_WINDOW_KIND);
}

void SharedSpectrogramContainer::applyWindowPosition (int position)
{
    view.analyser.setWindowKind (SpectrumTables::sanitiseWindowKind (position));
}

// Position 0 takes the first time in the table; a position outside it, such as -1, gives 0.1 s.
void SharedSpectrogramContainer::applyAveragePosition (int position)
{
    view.analyser.setAveragingTime (inTable (SpectrumTables::AVERAGING_TIMES_S, position)
                                        ? SpectrumTables::AVERAGING_TIMES_S[(size_t) position]
                                        : 0.1f);
}

// Works as for the average, with 0.2 s as the fallback.
void SharedSpectrogramContainer::applyReleasePosition (int position)
{
    view.analyser.setReleaseTime (inTable (SpectrumTables::RELEASE_TIMES_S, position)
                                      ? SpectrumTables::RELEASE_TIMES_S[(size_t) position]
                                      : 0.2f);
}

void SharedSpectrogramContainer::applyHistoryPosition (int position)
{
    const int rows = inTable (HISTORY_LENGTHS, position) ? HISTORY_LENGTHS[(size_t) position] : 60;
    // A choice above the history's capacity is cut to it. The length is then read back from the
    // history, so the view's settings hold what is really in use rather than what was asked for.
    view.history.setHistoryLength (std::min (SpectrogramHistory::CAPACITY, rows));
    view.viewSettings.historyLength = view.history.getHistoryLength();
    view.repaint();
}

void SharedSpectrogramContainer::applySlicesPosition (int position)
{
    // Position 2 gives 80 slices, which is also the fallback for a position outside the table.
    view.renderedSliceCount = inTable (SLICE_COUNTS, position) ? SLICE_COUNTS[(size_t) position] : 80;
    view.repaint();
}

void SharedSpectrogramContainer::applyFadePosition (int position)
{
    // Position 7, shown as "38%", gives 0.38, the same value as the fallback.
    view.fadeOpacity = inTable (FADE_ITEM_OPACITIES, position) ? FADE_ITEM_OPACITIES[(size_t) position] : 0.38f;
    view.repaint();
}

void SharedSpectrogramContainer::applyIntensityId (int id)
{
    // Ids run from 1 to 7 in steps of ten percent: id 1 gives 0.4, id 4 gives 0.7 and id 7 gives
    // 1.0. Id 0, nothing selected, would give 0.3 and is raised to 0.4.
    view.intensityAlpha = juce::jlimit (0.4f, 1.0f, (float) id * 0.1f + 0.3f);
    view.repaint();
}

void SharedSpectrogramContainer::applyDbFloorPosition (int position)
{
    // The choice moves the lower end and the upper end stays at 0 dB: position 1 gives -60 … 0,
    // and no valid position gives -100 … 0.
    view.setLevelRange (inTable (DB_FLOORS, position) ? DB_FLOORS[(size_t) position] : -100.0f, 0.0f);
    view.repaint();
}

//==============================================================================
void SharedSpectrogramContainer::setSettingsOverlayVisible (bool visible)
{
    if (! settingsOverlayEnabled)
        return;

    settingsOverlay->setOpen (visible);
    // Laying out again raises the card's parts over the slider panel, which may still be fading
    // out when the card opens.
    resized();
    repaint();
}

void SharedSpectrogramContainer::visibilityChanged()
{
    // The fade rests while the container is hidden and goes on from where it stood when it is
    // shown again.
    if (isVisible())
        startTimer (FADE_INTERVAL_MS);
    else
        stopTimer();
}

void SharedSpectrogramContainer::paint (juce::Graphics&) {}

void SharedSpectrogramContainer::parentHierarchyChanged()
{
    view.getBorrowedCard().followParentCardOf (*this);
}

void SharedSpectrogramContainer::resized()
{
    layout = SpectrogramContainerLayout::compute (getWidth(), getHeight(), settingsOverlayEnabled);
    view.setBounds (layout.view);

    viewControlsAllowed = layout.viewControlsAllowed;
    // Stays empty unless the panel is allowed. The fade step reads an empty rectangle as no panel
    // to show.
    viewControlPanelBounds = {};
    if (viewControlPanel != nullptr)
    {
        // Uses the fade's present opacity, so a resize in the middle of a fade does not make a
        // transparent panel visible.
        viewControlPanel->setVisible (viewControlsAllowed && fade.alpha > 0.01f);
        if (! viewControlsAllowed)
        {
            viewControlPanel->setBounds ({});
        }
        else
        {
            viewControlPanelBounds = layout.viewControlPanel;
            viewControlPanel->setBounds (viewControlPanelBounds);
            for (size_t r = 0; r < viewControlRows.size(); ++r)
            {
                viewControlRows[r]->setBounds (layout.viewControlRows[r]);
                viewControlRows[r]->setVisible (true);
            }
            // The panel goes above the view and the gear above the panel, so that the gear can
            // still be clicked where the two overlap.
            viewControlPanel->toFront (false);
            if (settingsOverlay != nullptr)
                settingsOverlay->settingsButton.toFront (false);
        }
    }

    if (settingsOverlay == nullptr)
        return;

    // Comes after the panel, so the gear and an enabled card end up over it. The close button is
    // then the front child even while the card is closed; the next fade step with a visible panel
    // sees this and puts the panel and the gear in front again.
    settingsOverlay->placeGear (layout.gear);
    if (settingsOverlayEnabled)
        settingsOverlay->placeCard (layout.card, layout.close, layout.labels, layout.dropDowns);
}

void SharedSpectrogramContainer::timerCallback()
{
    // Passes on the number of ticks due rather than counting one per call, so the fade can catch
    // up after a late callback.
    stepViewControlFade (pointerWatch.inside, getTicksDue());
}

void SharedSpectrogramContainer::stepViewControlFade (bool pointerOver, int ticks)
{
    if (viewControlPanel == nullptr)
        return;

    // The panel is wanted while it is allowed, has a place, the card is closed and the pointer is
    // inside. If one of these fails, the fade is told to go the other way.
    const bool wanted =
        viewControlsAllowed && ! isSettingsOverlayVisible() && ! viewControlPanelBounds.isEmpty() && pointerOver;
    // Kept from before the step, so that the click setting below is touched when the fade crosses
    // its limit and not on every tick.
    const bool wasInteractive = fade.interactive;
    fade.step (wanted, viewControlsAllowed, ticks);

    if (viewControlPanel->isVisible() != fade.shown)
        viewControlPanel->setVisible (fade.shown);
    // Skips differences too small to see, so a finished fade does not set the opacity, and so
    // repaint the panel, on each tick.
    if (std::abs (viewControlPanel->getAlpha() - fade.alpha) > 0.001f)
        viewControlPanel->setAlpha (fade.alpha);

    // Below a third of full opacity clicks go through to the view.
    if (fade.interactive != wasInteractive)
        viewControlPanel->setInterceptsMouseClicks (fade.interactive, fade.interactive);

    // While the card is open the panel fades out beneath it rather than over it. Raised only when
    // out of order: every raise repaints the panel and the gear with the view beneath them.
    if (fade.shown && ! isSettingsOverlayVisible())
    {
        const auto& children = getChildren();
        const auto count = children.size();
        // Children are listed from back to front, so the right order is the panel second to last
        // and the gear last. The count is tested first, because count - 2 would be negative with
        // fewer than two children.
        const bool raised = count >= 2 && children.getLast() == &settingsOverlay->settingsButton
                            && children[count - 2] == viewControlPanel.get();
        if (! raised)
        {
            viewControlPanel->toFront (false);
            settingsOverlay->settingsButton.toFront (false);
        }
    }
}

void SharedSpectrogramContainer::localeChanged()
{
    // From another thread the update is posted to the message thread and this call ends; the
    // components below are then changed there.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    auto& locale = LocaleManager::getInstance();
    settingsOverlay->refreshTexts();

    for (size_t r = 0; r < viewControlRows.size(); ++r)
    {
        const auto text = locale.getString (ROWS[r].labelKey);
        viewControlRows[r]->nameLabel.setText (text, juce::dontSendNotification);
        viewControlRows[r]->setTooltip (text);
    }

    auto& windowDropDown = settingsDropDowns[windowItem];
    // Read before the items are replaced, because the new list is selected by position. The
    // position means the same window in each language, so the choice survives the change of names.
    const int position = windowDropDown.getComboBox().getSelectedItemIndex();
    const auto items = getWindowItems();
    windowDropDown.setItems (items);
    // With eight names the position is held to 0 … 7, so an empty selection, -1, becomes the first
    // item. No notification is sent: the names have changed, not the setting.
    windowDropDown.setSelectedItemIndex (juce::jlimit (0, items.size() - 1, position), juce::dontSendNotification);
    windowDropDown.syncComboThemeColours();
    windowDropDown.scheduleAsyncComboThemeSync();

    resized();
    repaint();
}

void SharedSpectrogramContainer::refreshThemeColours()
{
    // The overlay colours the captions, the buttons and the drop-downs; the slider rows and the
    // view are not part of it and are refreshed here.
    settingsOverlay->refreshThemeColours();
    for (auto& row : viewControlRows)
        row->applyThemeColours();
    view.refreshThemeColours();
    repaint();
}
