/*
 * Builds a two-column card whose buttons open and close the processor's graph windows. The row
 * number ties everything together: texts, parameter IDs, attachments, buttons and layout slots
 * share one index, with the loudness row last. A changed button parameter reaches its button
 * through the attachment, and the click that follows lands in buttonClicked, which asks the
 * processor to open or close the window. The loudness power switch takes a separate path, through
 * a pending value that timerCallback applies. Construction attaches the buttons before it listens
 * to them, and destruction stops listening before the attachments go.
 */
#include "ui/graphs/windows/GraphButtonPopup.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "ui/graphs/ChildWindowHelper.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/SafeButtonAttachment.h"

namespace
{
constexpr float POPUP_BORDER_WIDTH = 1.4f;
constexpr int PADDING_PX = 8;
constexpr int HEADER_HEIGHT_PX = 24;
constexpr int HEADER_GAP_PX = 6;
constexpr int CLOSE_BUTTON_SIZE_PX = 24;
constexpr int COLUMN_GAP_PX = 8;
constexpr int ROW_HEIGHT_PX = 30;
constexpr int ROW_GAP_PX = 8;
constexpr int LEFT_COLUMN_ROWS = 5;

// A button parameter counts as on above this.
constexpr float OFF_THRESHOLD = 0.01f;

// The product's typeface has no U+2715 MULTIPLICATION X; U+00D7 MULTIPLICATION SIGN is the same cross.
const char* const CLOSE_TEXT = "\xc3\x97";

// Both pointers are null for the spectrogram row, so code that walks the rows has to test for
// spectrogramRow before it reads them.
struct RowText
{
    const char* componentName;
    const char* initialText;
};

// Rows 1-4 and 6-8; the spectrogram row takes its texts from the locale strings.
constexpr RowText ROW_TEXTS[GraphButtonPopup::NUM_ROWS] = { { "Vectorscope", "VECTORSCOPE" },
                                                            { "PolarSample", "POLAR SAMPLE" },
                                                            { "PolarLevel", "POLAR LEVEL" },
                                                            { "FFT", "SPECTRUM" },
                                                            { nullptr, nullptr },
                                                            { "Waveform", "WAVEFORM" },
                                                            { "Metering", "METERING" },
                                                            { "Loudness", "LOUD" } };

// Indexed by Row, so a new row needs an entry at the same position here, in TOOLTIP_TABLES, in
// ROW_TEXTS and in BUTTON_PARAMETER_IDS. The null entry belongs to the spectrogram, whose label
// localeChanged fetches by key instead.
const char* const* const LABEL_TABLES[GraphButtonPopup::NUM_ROWS] = { LocaleStrings::windowbuttonpanel_vectorscope,
                                                                      LocaleStrings::windowbuttonpanel_polar_sample,
                                                                      LocaleStrings::windowbuttonpanel_polar_level,
                                                                      LocaleStrings::windowbuttonpanel_spectrum,
                                                                      nullptr,
                                                                      LocaleStrings::windowbuttonpanel_waveform,
                                                                      LocaleStrings::windowbuttonpanel_metering,
                                                                      LocaleStrings::windowbuttonpanel_loudness };

const char* const* const TOOLTIP_TABLES[GraphButtonPopup::NUM_ROWS] = { TooltipStrings::window_vectorscope,
                                                                        TooltipStrings::window_polar_sample,
                                                                        TooltipStrings::window_polar_level,
                                                                        TooltipStrings::window_spectrum,
                                                                        nullptr,
                                                                        TooltipStrings::window_waveform,
                                                                        TooltipStrings::window_metering,
                                                                        TooltipStrings::window_loudness };

// The text setter is reached through the concrete class, hence the casts. Both toggle states get
// the same text, so a label does not change when its window opens; a button of another class is
// left alone.
void setLabel (juce::Button& button, const juce::String& text)
{
    if (auto* plain = dynamic_cast<HorizontalButton*> (&button))
        plain->setStateTexts (text, text);
    else if (auto* nested = dynamic_cast<HorizontalButtonWToggle*> (&button))
        nested->setStateTexts (text, text);
}

// Climbs to the root of the component tree, and returns the component itself when it has no
// parent. buttonClicked passes the result on as the parent that a new window is placed above.
juce::Component* outermostComponentOf (juce::Component& component)
{
    auto* top = &component;
    while (auto* parent = top->getParentComponent())
        top = parent;
    return top;
}
} // namespace

// The order must follow Row: the constructor attaches entry n to the button of row n, so swapping
// two entries would make a button open the wrong window.
const std::array<const char*, GraphButtonPopup::NUM_ROWS> GraphButtonPopup::BUTTON_PARAMETER_IDS = {
    "lissajousButton",   "polarSampleButton",   "polarLevelButton",     "spectrumButton",
    "spectrogramButton", "waveformGraphButton", "meteringWindowButton", "loudnessWindowButton"
};

// The order of steps matters here: children exist before the attachments set their states, and the
// attachments are in place before the popup registers as a listener. The parameter listener and
// the timer start only once every button exists.
GraphButtonPopup::GraphButtonPopup (juce::AudioProcessorValueTreeState& state, VESKLimiterAudioProcessor& owner)
    : parameters (state)
    , processor (owner)
{
    lookAndFeel = std::make_unique<AppDesLookAndFeel>();
    setFillSuppressed (true);
    LocaleManager::getInstance().addLocaleListener (this);

    for (auto& layer : backgroundLayers)
    {
        layer = std::make_unique<RoundedPanelBase>();
        layer->setFillSuppressed (true);
        addAndMakeVisible (*layer);
    }

    closeButton = std::make_unique<HorizontalButton> ("CloseButton");
    closeButton->setStateTexts (juce::String::fromUTF8 (CLOSE_TEXT), juce::String::fromUTF8 (CLOSE_TEXT));
    // The close button is a plain action, so it keeps no on or off state, unlike the window
    // buttons.
    closeButton->setClickingTogglesState (false);
    closeButton->setOutlineOnly (true);
    closeButton->addListener (this);
    addAndMakeVisible (*closeButton);

    const auto spectrogramName = LocaleManager::getInstance().getString ("spectrogram_title");
    const auto spectrogramText = LocaleManager::getInstance().getString ("windowbuttonpanel_spectrogram");

    // Covers rows 0 to 6, which fill the seven slots of plainButtons. This relies on loudnessRow
    // being the last row, as that button has a class of its own.
    for (int row = 0; row < loudnessRow; ++row)
        plainButtons[(size_t) row] = std::make_unique<HorizontalButton> (
            row == spectrogramRow ? spectrogramName : juce::String (ROW_TEXTS[row].componentName));

    for (int row = 0; row < loudnessRow; ++row)
    {
        auto& button = *plainButtons[(size_t) row];
        addAndMakeVisible (button);
        setLabel (button, row == spectrogramRow ? spectrogramText : juce::String (ROW_TEXTS[row].initialText));
        button.setClickingTogglesState (true);
    }

    loudnessButton = std::make_unique<HorizontalButtonWToggle> (ROW_TEXTS[loudnessRow].componentName);
    setLabel (*loudnessButton, ROW_TEXTS[loudnessRow].initialText);
    loudnessButton->setClickingTogglesState (true);
    loudnessButton->setNestedToggleEnabled (true);
    addAndMakeVisible (*loudnessButton);

    // The switch takes its starting state before onNestedToggle is assigned, so this cannot write
    // the value back to the parameter.
    if (auto* enabled = parameters.getRawParameterValue (LOUDNESS_ENABLED_ID))
        loudnessButton->setNestedToggleOn (enabled->load() > 0.5f);

    loudnessButton->onNestedToggle = [this] (bool on)
    {
        // Written every time: the switch shows what the user asked for.
        if (auto* enabled = parameters.getParameter (LOUDNESS_ENABLED_ID))
            enabled->setValueNotifyingHost (on ? 1.0f : 0.0f);
    };

    // Each attachment sets its button from the parameter at once; the popup does not listen yet,
    // so a restored state opens nothing.
    for (int row = 0; row < NUM_ROWS; ++row)
        if (parameters.getParameter (BUTTON_PARAMETER_IDS[(size_t) row]) != nullptr)
            buttonAttachments[(size_t) row] = std::make_unique<SafeButtonAttachment> (
                parameters, BUTTON_PARAMETER_IDS[(size_t) row], getWindowButton (row));

    for (int row = 0; row < NUM_ROWS; ++row)
        getWindowButton (row).addListener (this);

    setBorderWidth (POPUP_BORDER_WIDTH);
    setLookAndFeel (lookAndFeel.get());
    parameters.addParameterListener (LOUDNESS_ENABLED_ID, this);
    startTimer (PENDING_POLL_INTERVAL_MS);
    // Runs last because it dereferences every button.
    refreshThemeColours();
}

// Cuts off the sources of callbacks first, the parameter, the timer and the locale, so that none
// of them finds a half-destroyed popup. The windows stay as they are: no row is closed here.
GraphButtonPopup::~GraphButtonPopup()
{
    parameters.removeParameterListener (LOUDNESS_ENABLED_ID, this);
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    // The look-and-feel member is destroyed before the buttons, being declared after them, so the
    // component must let go of it while it still exists.
    setLookAndFeel (nullptr);

    for (int row = 0; row < NUM_ROWS; ++row)
        getWindowButton (row).removeListener (this);

    // Dropped while the buttons they were built on are still alive.
    for (auto& attachment : buttonAttachments)
        attachment.reset();
}

// The range is checked in debug builds only, so callers must pass 0 to 7. Row 7 is the loudness
// button, which does not fit in plainButtons.
juce::Button& GraphButtonPopup::getWindowButton (int row) const
{
    jassert (row >= 0 && row < NUM_ROWS);
    if (row == loudnessRow)
        return *loudnessButton;
    return *plainButtons[(size_t) row];
}

//==============================================================================
GraphButtonPopup::Layout GraphButtonPopup::computeLayout (int width, int height) noexcept
{
    // Hands out the height from top to bottom: each part takes what it wants or what is left in
    // ih, so a card that is too low shrinks its last rows to 0 instead of overflowing. Everything
    // fits from a height of 228: 16 of padding, 30 for header and gap, five rows of 30 and four
    // gaps of 8.
    Layout layout;
    layout.background = { 0, 0, width, height };

    const int iw = juce::jmax (0, width - 2 * PADDING_PX);
    int ih = juce::jmax (0, height - 2 * PADDING_PX);

    const int hh = juce::jmin (HEADER_HEIGHT_PX, ih);
    ih -= hh;
    const int g = juce::jmin (HEADER_GAP_PX, ih);
    ih -= g;
    // Since iw is the width less 16, the button's right edge falls at width - 8, level with the
    // padding. At a width of 200, x is 168 and the edge 192.
    layout.closeButton = { iw - 16, PADDING_PX, CLOSE_BUTTON_SIZE_PX, CLOSE_BUTTON_SIZE_PX };

    // Narrower than the gap, the columns get no width at all (never a negative one).
    const int cw = juce::jmax (0, juce::jmin (iw, (iw - COLUMN_GAP_PX) / 2));
    // The right column takes what the left one and the gap leave, including an odd pixel. A width
    // of 200 gives two columns of 88 with the right one at x = 104; 201 gives 88 and 89.
    const int rest = iw - cw;
    const int gx = juce::jmin (COLUMN_GAP_PX, rest);
    const int rightX = PADDING_PX + cw + gx;
    const int rightWidth = rest - gx;

    static constexpr int LEFT_ROWS[LEFT_COLUMN_ROWS] = { vectorscopeRow, polarSampleRow, polarLevelRow, fftRow,
                                                         spectrogramRow };
    static constexpr int RIGHT_ROWS[3] = { waveformRow, meteringRow, loudnessRow };

    int y = PADDING_PX + hh + g;
    for (int i = 0; i < LEFT_COLUMN_ROWS; ++i)
    {
        // At a height of 100, ih is 54 here: the first row gets 30 at y = 38, the gap 8, the
        // second row 16 at y = 76, and the other three get 0.
        const int rowHeight = juce::jmin (ROW_HEIGHT_PX, ih);
        ih -= rowHeight;
        layout.rows[(size_t) LEFT_ROWS[i]] = { PADDING_PX, y, cw, rowHeight };
        y += rowHeight;

        const int gap = juce::jmin (ROW_GAP_PX, ih);
        ih -= gap;
        y += gap;
    }

    // The right column copies y and height from the first three left rows, so the pairs stay
    // aligned even when rows are cut short.
    for (int i = 0; i < 3; ++i)
    {
        const auto& left = layout.rows[(size_t) LEFT_ROWS[i]];
        layout.rows[(size_t) RIGHT_ROWS[i]] = { rightX, left.getY(), rightWidth, left.getHeight() };
    }

    return layout;
}

void GraphButtonPopup::resized()
{
    const auto layout = computeLayout (getWidth(), getHeight());

    for (auto& layer : backgroundLayers)
    {
        layer->setBounds (layout.background);
        // Sends each layer behind the buttons, whatever order the children were added in.
        layer->toBack();
    }

    closeButton->setBounds (layout.closeButton);
    for (int row = 0; row < NUM_ROWS; ++row)
        getWindowButton (row).setBounds (layout.rows[(size_t) row]);
}

//==============================================================================
juce::TopLevelWindow* GraphButtonPopup::openRow (int row)
{
    // May give null, which buttonClicked accepts by skipping the window ordering.
    switch (row)
    {
        case vectorscopeRow: return processor.openVectorscopeWindow();
        case polarSampleRow: return processor.openPolarSampleWindow();
        case polarLevelRow: return processor.openPolarLevelWindow();
        case fftRow: return processor.openFFTWindow();
        case spectrogramRow: return processor.openSpectrogramWindow();
        case waveformRow: return processor.openWaveformWindow();
        case meteringRow: return processor.openMeteringWindow();
        case loudnessRow: return processor.openLoudnessMeterWindow();
        default: return nullptr;
    }
}

void GraphButtonPopup::closeRow (int row)
{
    // Must handle the same rows as openRow, or a window could be opened by its button but not
    // closed by it.
    switch (row)
    {
        case vectorscopeRow: processor.closeVectorscopeWindow(); break;
        case polarSampleRow: processor.closePolarSampleWindow(); break;
        case polarLevelRow: processor.closePolarLevelWindow(); break;
        case fftRow: processor.closeFFTWindow(); break;
        case spectrogramRow: processor.closeSpectrogramWindow(); break;
        case waveformRow: processor.closeWaveformWindow(); break;
        case meteringRow: processor.closeMeteringWindow(); break;
        case loudnessRow: processor.closeLoudnessMeterWindow(); break;
        default: break;
    }
}

void GraphButtonPopup::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
    {
        // The owner may hide or rebuild this popup from the callback.
        callCopy (onClose);
        return;
    }

    for (int row = 0; row < NUM_ROWS; ++row)
    {
        if (button != &getWindowButton (row))
            continue;

        // JUCE flips the toggle before it notifies listeners, so the state read here is the new
        // one: on means open.
        if (button->getToggleState())
        {
            if (auto* window = openRow (row))
                ChildWindowHelper::orderWindowAboveParent (window, outermostComponentOf (*this));
        }
        else
        {
            closeRow (row);
        }
        return;
    }
}

//==============================================================================
void GraphButtonPopup::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != LOUDNESS_ENABLED_ID)
        return;

    // From the audio or an automation thread only the value is stored, and the timer applies it.
    pendingLoudnessEnabled.post (0, newValue);

    // On the message thread the value is applied at once rather than at the next tick, up to 30 ms
    // later. It still goes through the pending slot, so both cases share one path.
    if (juce::MessageManager::existsAndIsCurrentThread())
        timerCallback();
}

void GraphButtonPopup::timerCallback()
{
    // The parameter is a float, so anything above 0.5 counts as on, the same test the constructor
    // uses.
    pendingLoudnessEnabled.apply ([this] (size_t, float value) { applyLoudnessEnabled (value > 0.5f); });
}

void GraphButtonPopup::applyLoudnessEnabled (bool enabled)
{
    // A state that already matches ends here without a repaint.
    if (loudnessButton == nullptr || loudnessButton->isNestedToggleOn() == enabled)
        return;

    loudnessButton->setNestedToggleOn (enabled);
    loudnessButton->repaint();
}

//==============================================================================
void GraphButtonPopup::refreshThemeColours()
{
    closeButton->refreshThemeColours();
    for (auto& button : plainButtons)
        button->refreshThemeColours();
    loudnessButton->refreshThemeColours();
    repaint();
}

void GraphButtonPopup::localeChanged()
{
    // Off the message thread this posts the call and returns true, so nothing below touches a
    // component from the wrong thread. A popup that has no parent when the posted call runs skips
    // the update.
    if (repostUnlessOnMessageThread (this,
                                     [] (auto& self)
                                     {
                                         if (self.getParentComponent() != nullptr)
                                             self.localeChanged();
                                     }))
        return;

    auto& locale = LocaleManager::getInstance();

    for (int row = 0; row < NUM_ROWS; ++row)
    {
        auto& button = getWindowButton (row);
        // The test comes first because LABEL_TABLES holds null for the spectrogram. Component
        // names keep the values given at construction; only labels and tooltips follow the locale.
        const auto label = row == spectrogramRow ? locale.getString ("windowbuttonpanel_spectrogram")
                                                 : LocaleStrings::getLocalizedText (LABEL_TABLES[row], parameters);

        if (row != loudnessRow)
        {
            button.setVisible (true);
            addChildComponent (button);
            button.setClickingTogglesState (true);
        }

        setLabel (button, label);
    }

    // The constructor sets no tooltips, so they come from this loop, with the same exception for
    // the spectrogram's null table.
    for (int row = 0; row < NUM_ROWS; ++row)
        getWindowButton (row).setTooltip (row == spectrogramRow
                                              ? locale.getString ("tooltip_window_spectrogram")
                                              : TooltipStrings::getTooltipText (TOOLTIP_TABLES[row], parameters));

    repaint();
}
