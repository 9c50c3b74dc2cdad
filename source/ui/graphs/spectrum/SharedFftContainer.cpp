/*
 * Ties an FFT view to the stored parameters and gives it a settings card with five rows. The
 * constructor binds the view's own controls, hands it the stored ballistics and then builds the
 * card. A choice in the card runs the row's handler, which turns the item position into a value
 * for the view, while the row's attachment links the drop-down to its parameter. A timer asks the
 * view to repaint its plot when a frame is pending. The overlay must exist before the language or
 * theme callbacks run, as they use it unchecked.
 */
#include "ui/graphs/spectrum/SharedFftContainer.h"

#include "services/PostToMessageThread.h"
#include "ui/graphs/spectrum/SpectrumTables.h"
#include "ui/locale/LocaleManager.h"

namespace
{
using FftCard = SharedFftContainer;

struct FftRowSpec
{
    const char* captionKey;
    const char* parameterID;
};

// The order must be that of the Row enum, of the captions and drop-downs, and of the handler list
// in setupSettingsOverlay, since one index serves them all: index 2 is averageRow, "fft_averaging"
// and applyAveragePosition.
constexpr std::array<FftRowSpec, FftCard::NUM_ROWS> FFT_ROWS { {
    { "spectrogram_setting_fft_size", "fft_size" },
    { "spectrogram_setting_window", "window_type" },
    { "spectrogram_setting_average", "fft_averaging" },
    { "spectrogram_setting_attack", "fft_attack" },
    { "spectrogram_setting_release", "fft_release" },
} };

constexpr std::array<const char*, 5> BUTTON_PARAMETERS { "stereoButton", "leftButton", "rightButton", "midButton",
                                                         "sidesButton" };
// Used to check that a position is on offer; the size itself is read from the row's text. The two
// lists must therefore keep the same length.
constexpr std::array<int, 5> FFT_SIZE_CHOICES { 1024, 2048, 4096, 8192, 16384 };

constexpr float FFT_CAPTION_FONT_HEIGHT = 11.0f;
constexpr float FFT_DROPDOWN_FONT_HEIGHT = 12.0f;

SettingsOverlay::Setup fftOverlaySetup()
{
    juce::StringArray captionKeys;
    for (const auto& row : FFT_ROWS)
        captionKeys.add (row.captionKey);
    return { "fft_settings_tooltip", "fft_close_settings_tooltip", captionKeys, FFT_CAPTION_FONT_HEIGHT,
             FFT_DROPDOWN_FONT_HEIGHT };
}

// An item's position is also the index into the matching table of values in SpectrumTables, so
// inserting or moving a text here needs the same change there.
juce::StringArray rowItemTexts (FftCard::Row row)
{
    switch (row)
    {
        case FftCard::sizeRow: return { "1024", "2048", "4096", "8192", "16384" };
        case FftCard::windowRow:
        {
            juce::StringArray names;
            for (auto* name : SpectrumTables::WINDOW_NAMES)
                names.add (name);
            return names;
        }
        case FftCard::averageRow: return { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" };
        case FftCard::attackRow: return { "1ms", "10ms", "20ms", "30ms", "40ms", "50ms", "75ms", "100ms" };
        case FftCard::releaseRow:
            return { "10ms", "50ms", "100ms", "150ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms" };
        default: return {};
    }
}

template <typename Table>
bool inRowTable (const Table& table, int position) noexcept
{
    return position >= 0 && position < (int) table.size();
}
} // namespace

SharedFftContainer::SharedFftContainer (juce::AudioProcessorValueTreeState& state, bool)
    : parameterState (state)
{
    view.setAnalysisEnabled (true);

    for (size_t c = 0; c < BUTTON_PARAMETERS.size(); ++c)
        if (auto* parameter = parameterState.getParameter (BUTTON_PARAMETERS[c]))
        {
            view.buttonAttachments[c] =
                std::make_unique<SafeButtonAttachment> (parameterState, BUTTON_PARAMETERS[c], *view.channelButtons[c]);
            // getValue gives the normalised value, 0 … 1, so a stored switch counts as on above
            // 0.5.
            view.channelButtons[c]->setToggleState (parameter->getValue() > 0.5f, juce::sendNotification);
        }
    if (parameterState.getParameter ("yAxisRange") != nullptr)
        view.dbRangeAttachment =
            std::make_unique<SafeComboBoxAttachment> (parameterState, "yAxisRange", view.dbRangeBox);

    view.setParameterState (&parameterState);
    view.localeChanged();

    // The view's ballistics from the stored choices, as their handler would set them; then it
    // follows the parameters.
    for (auto* id : { "fft_averaging", "fft_attack", "fft_release" })
        if (auto* value = parameterState.getRawParameterValue (id))
        {
            // A listener hears of later changes, not of the value already stored, so that value is
            // handed over once by hand before the view starts listening.
            view.parameterChanged (id, value->load());
            parameterState.addParameterListener (id, &view);
        }

    addAndMakeVisible (view);
    startTimer (REPAINT_INTERVAL_MS);

    // Comes after the view has been added, so that the gear and the card lie over it, and before
    // the locale listener is registered, whose callback needs the overlay.
    setupSettingsOverlay();

    LocaleManager::getInstance().addLocaleListener (this);
}

SharedFftContainer::~SharedFftContainer()
{
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    // The view is a member and is about to be destroyed, so the parameter tree must stop calling
    // it first.
    for (auto* id : { "fft_averaging", "fft_attack", "fft_release" })
        parameterState.removeParameterListener (id, &view);

    for (auto& attachment : dropDownAttachments)
        attachment.reset();

    settingsOverlay->onOpenRequested = nullptr;
    for (auto& dropDown : settingsDropDowns)
        dropDown.getComboBox().onChange = nullptr;
}

// Combo box ids start at 1 and 0 means that nothing is selected, so the third item gives 2 and an
// empty selection gives -1, which the range checks reject.
int SharedFftContainer::selectedPosition (Row row)
{
    return settingsDropDowns[(size_t) row].getComboBox().getSelectedId() - 1;
}

// The parameter's value in its own range, which for a choice is the item's position; -1 when the
// tree has no such parameter.
int SharedFftContainer::choiceIndexOf (const juce::String& parameterID) const
{
    if (auto* parameter = parameterState.getParameter (parameterID))
        return (int) parameter->convertFrom0to1 (parameter->getValue());

    return -1;
}

//==============================================================================
void SharedFftContainer::setupSettingsOverlay()
{
    const juce::Component::SafePointer<SharedFftContainer> safeThis (this);

    settingsOverlay = std::make_unique<SettingsOverlay> (*this, fftOverlaySetup(), settingsLabels, settingsDropDowns);
    settingsOverlay->onOpenRequested = [safeThis] (bool open)
    {
        if (safeThis != nullptr)
            safeThis->setSettingsOverlayVisible (open);
    };

    using Apply = void (SharedFftContainer::*) (int);
    constexpr std::array<Apply, NUM_ROWS> apply { &SharedFftContainer::applySizePosition,
                                                  &SharedFftContainer::applyWindowPosition,
                                                  &SharedFftContainer::applyAveragePosition,
                                                  &SharedFftContainer::applyAttackPosition,
                                                  &SharedFftContainer::applyReleasePosition };

    for (size_t r = 0; r < settingsDropDowns.size(); ++r)
    {
        auto& dropDown = settingsDropDowns[r];
        dropDown.setItems (rowItemTexts ((Row) r));
        // The first item is shown without running a handler. This is the item an attachment
        // compares the stored choice with.
        dropDown.setSelectedItemIndex (0, juce::dontSendNotification);
        dropDown.syncComboThemeColours();
        dropDown.scheduleAsyncComboThemeSync();

        dropDown.getComboBox().onChange = [safeThis, row = (Row) r, handler = apply[r]]
        {
            if (safeThis != nullptr)
                (safeThis.getComponent()->*handler) (safeThis->selectedPosition (row));
        };
    }

    // The handlers are already in place, so a selection made by an attachment can reach the view.
    // The size row is bound before the window row, so a size applied at that moment would go with
    // the window item shown first; the calls after this loop settle both.
    for (size_t r = 0; r < settingsDropDowns.size(); ++r)
        if (parameterState.getParameter (FFT_ROWS[r].parameterID) != nullptr)
            dropDownAttachments[r] = std::make_unique<SafeComboBoxAttachment> (parameterState, FFT_ROWS[r].parameterID,
                                                                               settingsDropDowns[r].getComboBox());

    // An attachment runs a row's handler only when the stored choice is not the item already
    // shown; the size and window take effect here, as their handlers would apply them.
    if (const int window = choiceIndexOf ("window_type"); window >= 0)
        applyWindowPosition (window);
    if (const int size = choiceIndexOf ("fft_size"); size >= 0)
        applySizePosition (size);

    setSettingsOverlayVisible (false);
}

//==============================================================================
void SharedFftContainer::applySizePosition (int position)
{
    // Only the offered sizes: with nothing selected the analysis stays as it is.
    if (! inRowTable (FFT_SIZE_CHOICES, position))
        return;

    const int windowPosition = selectedPosition (windowRow);
    // The number is read from the item's own text: position 2 is "4096", which gives 4096. The
    // window goes along with the size, taken from what its drop-down shows now.
    view.setFftSize (rowItemTexts (sizeRow)[position].getIntValue(),
                     SpectrumTables::sanitiseWindowKind (windowPosition));
}

void SharedFftContainer::applyWindowPosition (int position)
{
    view.setWindowKind (SpectrumTables::sanitiseWindowKind (position));
}

// A position outside the table, such as -1 for no selection, falls back to 0.1 s. Attack and
// release work the same way, with 0.01 s and 0.05 s.
void SharedFftContainer::applyAveragePosition (int position)
{
    view.setAveragingTime (inRowTable (SpectrumTables::AVERAGING_TIMES_S, position)
                               ? SpectrumTables::AVERAGING_TIMES_S[(size_t) position]
                               : 0.1f);
}

void SharedFftContainer::applyAttackPosition (int position)
{
    view.setAttackTime (inRowTable (SpectrumTables::ATTACK_TIMES_S, position)
                            ? SpectrumTables::ATTACK_TIMES_S[(size_t) position]
                            : 0.01f);
}

void SharedFftContainer::applyReleasePosition (int position)
{
    view.setReleaseTime (inRowTable (SpectrumTables::RELEASE_TIMES_S, position)
                             ? SpectrumTables::RELEASE_TIMES_S[(size_t) position]
                             : 0.05f);
}

//==============================================================================
void SharedFftContainer::setSettingsOverlayVisible (bool visible)
{
    settingsOverlay->setOpen (visible);
    // Laying out again also raises the card's parts over the view.
    resized();
    repaint();
}

void SharedFftContainer::visibilityChanged()
{
    // This tests the container's own visible flag, so hiding just a parent leaves the timer
    // running.
    if (isVisible())
        startTimer (REPAINT_INTERVAL_MS);
    else
        stopTimer();
}

void SharedFftContainer::paint (juce::Graphics&) {}

void SharedFftContainer::parentHierarchyChanged()
{
    view.getBorrowedCard().followParentCardOf (*this);
}

void SharedFftContainer::resized()
{
    const auto layout = FftContainerLayout::compute (getWidth(), getHeight());
    view.setBounds (layout.view);
    if (settingsOverlay == nullptr)
        return;

    settingsOverlay->placeGear (layout.gear);
    settingsOverlay->placeCard (layout.card, layout.close, layout.captions, layout.dropDowns);
}

void SharedFftContainer::timerCallback()
{
    // Only the plot moves, and only when a new frame has been analysed; everything else repaints
    // itself when it changes.
    view.repaintPlotIfFramePending();
}

void SharedFftContainer::refreshThemeColours()
{
    settingsOverlay->refreshThemeColours();
    view.refreshControlColours();
    repaint();
}

void SharedFftContainer::localeChanged()
{
    // On another thread the call is posted to the message thread and this one ends here; the
    // posted call then passes this test and updates the texts.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    settingsOverlay->refreshTexts();
}
