#include "ui/graphs/spectrum/FFTComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/ControlsAbove.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/PostToMessageThread.h"
#include "ui/widgets/TextCase.h"

namespace
{
namespace Palette = TemplateConstantsV2;

constexpr std::array<const char*, 5> CHANNEL_TEXTS { "STEREO", "L", "R", "MID", "SIDES" };
constexpr std::array<const char* const*, 5> FFT_CHANNEL_TABLES { LocaleStrings::fft_stereo, LocaleStrings::fft_left,
                                                                 LocaleStrings::fft_right, LocaleStrings::fft_mid,
                                                                 LocaleStrings::fft_sides };
constexpr std::array<float, 5> FFT_RANGE_FLOORS_DB { -20.0f, -40.0f, -60.0f, -80.0f, -100.0f };
constexpr std::array<const char*, 3> BALLISTIC_IDS { "fft_averaging", "fft_attack", "fft_release" };
constexpr float FFT_BUTTON_FONT_HEIGHT = 12.0f;
constexpr float FFT_TITLE_FONT_HEIGHT = 12.0f;
constexpr int REFERENCE_WIDTH = 340;
constexpr int REFERENCE_HEIGHT = 250;
} // namespace

FFTComponent::FFTComponent()
    : analyser (10, 14, 11, SpectrumTables::DEFAULT_WINDOW_KIND)
{
    analyser.setAttackTime (0.01f);
    analyser.setReleaseTime (0.2f);

    for (size_t c = 0; c < channelButtons.size(); ++c)
    {
        auto button = std::make_unique<HorizontalButton> (CHANNEL_TEXTS[c]);
        button->setStateTexts (CHANNEL_TEXTS[c], CHANNEL_TEXTS[c]);
        button->setClickingTogglesState (true);
        button->setFontSize (FFT_BUTTON_FONT_HEIGHT);
        button->addListener (this);
        addAndMakeVisible (*button);
        channelButtons[c] = std::move (button);
    }
    refreshControlColours();

    rangeLookAndFeel = std::make_unique<ArrowOnlyComboBoxLookAndFeel>();
    for (size_t i = 0; i < FFT_RANGE_FLOORS_DB.size(); ++i)
        dbRangeBox.addItem (juce::String ((int) FFT_RANGE_FLOORS_DB[i]) + " dB", (int) i + 1);
    // Selected quietly with the floor set here, so that no late notification can overwrite a
    // stored choice the container applies meanwhile.
    dbRangeBox.setSelectedId (5, juce::dontSendNotification);
    dbRangeBox.setLookAndFeel (rangeLookAndFeel.get());
    dbRangeBox.onChange = [this] { applyRangeSelection(); };
    addAndMakeVisible (dbRangeBox);

    titleLabel.setFont (AppFont::bold (FFT_TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setInterceptsMouseClicks (false, false);
    titleLabel.setText (getSpectrumTitleText(), juce::dontSendNotification);
    addAndMakeVisible (titleLabel);

    LocaleManager::getInstance().addLocaleListener (this);
    startTimer (REPAINT_INTERVAL_MS);
    setSize (REFERENCE_WIDTH, REFERENCE_HEIGHT);
}

FFTComponent::~FFTComponent()
{
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);

    dbRangeAttachment.reset();
    for (auto& attachment : buttonAttachments)
        attachment.reset();

    dbRangeBox.onChange = nullptr;
    dbRangeBox.setLookAndFeel (nullptr);
    for (auto& button : channelButtons)
        button->removeListener (this);
}

//==============================================================================
void FFTComponent::pushSample (float left, float right) noexcept
{
    if (analyser.pushSample (left, right))
        unpaintedFrame = true;
}

void FFTComponent::pushSamples (const float* left, const float* right, int count) noexcept
{
    if (count <= 0 || ! analyser.isEnabled())
        return;

    // Collection restarts at 0 after every frame, so a frame ran when the position is not
    // where the samples alone would have moved it.
    const int expected = analyser.getWritePosition() + count;
    analyser.pushSamples (left, right, count);

    if (analyser.getWritePosition() != expected)
        unpaintedFrame = true;
}

void FFTComponent::setEnabled (bool shouldBeEnabled)
{
    applyPendingParameters();

    if (analyser.setEnabled (shouldBeEnabled))
        repaint();

    if (shouldBeEnabled)
        startTimer (REPAINT_INTERVAL_MS);
    else
        stopTimer();
}

void FFTComponent::setSampleRate (double sampleRate)
{
    analyser.setSampleRate (sampleRate);
}

void FFTComponent::setFftSize (int size, int windowKind)
{
    if (analyser.setFftSize (size, windowKind))
        startTimer (analyser.getFraming().repaintIntervalMs);
}

void FFTComponent::setWindowKind (int kind)
{
    analyser.setWindowKind (kind);
}

juce::String FFTComponent::getSpectrumTitleText() const
{
    return TextCase::toUpper (LocaleManager::getInstance().getString ("fft_spectrum_title"));
}

//==============================================================================
void FFTComponent::paint (juce::Graphics& g)
{
    applyPendingParameters();

    FftPlotPainter::Curves curves;
    for (int c = 0; c < NUM_CHANNELS; ++c)
    {
        curves.levels[(size_t) c] = &analyser.getDisplayLevels (c);
        curves.shown[(size_t) c] = channelButtons[(size_t) c]->getToggleState();
        curves.hasFrame[(size_t) c] = analyser.hasFrame (c);
    }
    curves.pointCount = analyser.getDisplayPointCount();
    unpaintedFrame = false;

    // A control the window lays over the view (the graph panel's arrangement picker over the
    // bottom-left tile) keeps the axis labels out from under it.
    painter.setLabelObstacles (ControlsAbove::find (*this));
    painter.paint (g, getWidth(), getHeight(), layout, dbFloor, curves);
}

void FFTComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const float titleHeight = FftViewLayout::titleFontHeight (w, h);
    const auto titleFont = AppFont::bold (titleHeight);
    layout = FftViewLayout::compute (w, h, titleFont.getStringWidthFloat (titleLabel.getText()));

    dbRangeBox.setBounds (layout.dbRangeBox);
    for (size_t c = 0; c < channelButtons.size(); ++c)
    {
        channelButtons[c]->setBounds (layout.channelButtons[c]);
        channelButtons[c]->setFontSize (layout.textHeight);
    }

    titleLabel.setFont (titleFont);
    titleLabel.setBounds (layout.title);
    if (! layout.title.isEmpty())
        titleLabel.toFront (false);
}

void FFTComponent::timerCallback()
{
    applyPendingParameters();

    repaintPlotIfFramePending();
}

void FFTComponent::repaintPlotIfFramePending()
{
    // Nothing to show before the first frame, nor between frames. The plot's border is stroked
    // on its edge, so the area reaches a pixel past it.
    if (unpaintedFrame)
        repaint (layout.plot.getSmallestIntegerContainer().expanded (2).getIntersection (getLocalBounds()));
}

void FFTComponent::buttonClicked (juce::Button*)
{
    repaint();
}

void FFTComponent::parameterChanged (const juce::String& parameterID, float newValue)
{
    for (size_t i = 0; i < BALLISTIC_IDS.size(); ++i)
        if (parameterID == BALLISTIC_IDS[i])
            pendingParameters.post (i, newValue);

    // Hosts and state restores may call this on their own threads: the values wait for the
    // message thread, which applies them on its next tick.
    if (juce::MessageManager::existsAndIsCurrentThread())
        applyPendingParameters();
}

void FFTComponent::localeChanged()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    for (size_t c = 0; c < channelButtons.size(); ++c)
    {
        const auto text = parameterState != nullptr
                              ? LocaleStrings::getLocalizedText (FFT_CHANNEL_TABLES[c], *parameterState)
                              : juce::String (CHANNEL_TEXTS[c]);
        channelButtons[c]->setStateTexts (text, text);
    }

    titleLabel.setText (getSpectrumTitleText(), juce::dontSendNotification);
    resized();
}

//==============================================================================
void FFTComponent::applyPendingParameters()
{
    pendingParameters.apply ([this] (size_t which, float value) { applyBallistic (which, value); });
}

void FFTComponent::applyBallistic (size_t which, float choice)
{
    // A choice outside its table leaves the time as it is.
    const int k = (int) choice;
    switch (which)
    {
        case averagingParameter:
            if (k >= 0 && k < (int) SpectrumTables::AVERAGING_TIMES_S.size())
                analyser.setAveragingTime (SpectrumTables::AVERAGING_TIMES_S[(size_t) k]);
            break;
        case attackParameter:
            if (k >= 0 && k < (int) SpectrumTables::ATTACK_TIMES_S.size())
                analyser.setAttackTime (SpectrumTables::ATTACK_TIMES_S[(size_t) k]);
            break;
        case releaseParameter:
            if (k >= 0 && k < (int) SpectrumTables::RELEASE_TIMES_S.size())
                analyser.setReleaseTime (SpectrumTables::RELEASE_TIMES_S[(size_t) k]);
            break;
        default: break;
    }
}

void FFTComponent::applyRangeSelection()
{
    const int id = dbRangeBox.getSelectedId();
    if (id >= 1 && id <= (int) FFT_RANGE_FLOORS_DB.size())
        dbFloor = FFT_RANGE_FLOORS_DB[(size_t) id - 1];

    repaint();
}

void FFTComponent::refreshControlColours()
{
    for (auto& button : channelButtons)
    {
        button->setColour (juce::TextButton::buttonColourId, Palette::Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::buttonOnColourId, Palette::Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::textColourOffId, Palette::Text::PRIMARY);
        button->setColour (juce::TextButton::textColourOnId, Palette::Graph::PILL_BUTTON_TEXT_ON);
        button->refreshThemeColours();
    }

    dbRangeBox.setColour (juce::ComboBox::backgroundColourId, Palette::Button::TRANSPARENT_BG);
    dbRangeBox.setColour (juce::ComboBox::textColourId, Palette::Button::TRANSPARENT_BG);
    dbRangeBox.setColour (juce::ComboBox::arrowColourId, Palette::Text::PRIMARY);
    titleLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY);
}
