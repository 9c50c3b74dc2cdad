#include "ui/graphs/spectrum/FFTComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/ControlsAbove.h"
#include "ui/widgets/AppFont.h"
#include "services/PostToMessageThread.h"
#include "ui/raster/SoftwareRendererAccess.h"
#include "ui/widgets/TextCase.h"

#include <algorithm>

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
/** How far the strokes reach from a curve: the shadow's half width below its shift, a pixel of
    edge and a pixel of rounding. */
constexpr float CURVE_REACH = 4.0f;
/** The width of the columns a frame's changes are repainted in. */
constexpr int CHANGE_COLUMN_WIDTH = 16;
/** What starting a row of a repainted rectangle costs every layer drawn into it, in pixels of
    that row: the rows of a narrow strip lie far apart in the window's images, so each waits for
    memory. */
constexpr int ROW_START_COST_PIXELS = 64;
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

void FFTComponent::setAnalysisEnabled (bool shouldBeEnabled)
{
    applyPendingParameters();

    if (analyser.setEnabled (shouldBeEnabled))
    {
        takeFrame();
        repaint();
    }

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
    {
        takeFrame();
        repaint (getPlotArea());
        startTimer (analyser.getFraming().repaintIntervalMs);
    }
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
    // Ballistics posted from another thread wait for the timer or the next drain: a paint changes
    // no setting, so what it draws never depends on when the window system asked for it.
    if (unpaintedFrame && paintCoversPlot (g))
    {
        takeFrame();
        unpaintedFrame = false;
    }

    FftPlotPainter::Curves curves;
    for (int c = 0; c < NUM_CHANNELS; ++c)
    {
        curves.levels[(size_t) c] = &shownFrame.levels[(size_t) c];
        curves.shown[(size_t) c] = channelButtons[(size_t) c]->getToggleState();
        curves.hasFrame[(size_t) c] = shownFrame.hasFrame[(size_t) c];
    }
    curves.pointCount = shownFrame.pointCount;

    // A control the window lays over the view (a drawer sliding past) keeps the axis labels out
    // from under it.
    painter.setLabelObstacles (ControlsAbove::find (*this));

    // The card's part under the view, when the card has left it out of its paint.
    painter.paint (g, getWidth(), getHeight(), layout, dbFloor, curves, &borrowedCard);

    // A label that comes or goes as controls move over or off the view (a drawer sliding past,
    // the picker of a new layout) changes only where this paint reaches, often a strip through
    // it: the whole of it is painted again.
    for (const auto& area : painter.getChangedLabelArea())
        repaint (area);
}

std::vector<juce::Rectangle<int>> FFTComponent::getPaintedLabelBoxes() const
{
    std::vector<juce::Rectangle<int>> boxes;
    for (const auto& label :
         FftPlotPainter::placeLabels (getWidth(), getHeight(), layout, dbFloor, ControlsAbove::find (*this)))
        boxes.push_back (label.ink);
    return boxes;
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
    // Nothing to show before the first frame, nor between frames.
    if (! unpaintedFrame)
        return;

    std::swap (previousFrame, shownFrame);
    takeFrame();
    unpaintedFrame = false;

    for (const auto& area : findChangedPlotArea (previousFrame))
        repaint (area);
}

juce::Rectangle<int> FFTComponent::getPlotArea() const
{
    // The plot's border is stroked on its edge, so the area reaches a pixel past it.
    return layout.plot.getSmallestIntegerContainer().expanded (2).getIntersection (getLocalBounds());
}

void FFTComponent::takeFrame()
{
    for (int c = 0; c < NUM_CHANNELS; ++c)
    {
        const auto& levels = analyser.getDisplayLevels (c);
        shownFrame.levels[(size_t) c].assign (levels.begin(), levels.end());
        shownFrame.hasFrame[(size_t) c] = analyser.hasFrame (c);
        shownFrame.shown[(size_t) c] = channelButtons[(size_t) c]->getToggleState();
    }
    shownFrame.pointCount = analyser.getDisplayPointCount();
    shownFrame.floorDb = dbFloor;
}

juce::RectangleList<int> FFTComponent::findChangedPlotArea (const ShownFrame& before)
{
    const auto plotArea = getPlotArea();
    const auto& plot = layout.plot;
    if (plotArea.isEmpty())
        return {};

    // Which curves are drawn, or where their points lie, changed (a channel or floor set without
    // a repaint, by a parameter, included): the whole plot.
    if (before.pointCount != shownFrame.pointCount || before.hasFrame != shownFrame.hasFrame
        || before.shown != shownFrame.shown || before.floorDb != shownFrame.floorDb)
        return juce::RectangleList<int> (plotArea);

    // The curves' points keep their columns from frame to frame, and the area under a curve is
    // a fixed gradient: a column changes only between the old and the new curve, within the
    // strokes' reach of either. A moved point moves both segments to its neighbours, which run
    // all the way to the neighbours' levels, old and new, also where a neighbour stays (held on
    // the plot's floor or top).
    const int columns = (plotArea.getWidth() + CHANGE_COLUMN_WIDTH - 1) / CHANGE_COLUMN_WIDTH;
    std::vector<juce::Range<float>> spans ((size_t) columns);
    std::vector<bool> touched ((size_t) columns, false);

    for (int c = 0; c < NUM_CHANNELS; ++c)
    {
        if (! shownFrame.shown[(size_t) c] || ! shownFrame.hasFrame[(size_t) c])
            continue;

        FftPlotPainter::buildCurve (before.levels[(size_t) c], before.pointCount, plot, dbFloor, previousCurve);
        FftPlotPainter::buildCurve (shownFrame.levels[(size_t) c], shownFrame.pointCount, plot, dbFloor, shownCurve);
        if (previousCurve.size() != shownCurve.size())
            return juce::RectangleList<int> (plotArea);

        for (size_t i = 0; i < shownCurve.size(); ++i)
        {
            const float a = previousCurve[i].y, b = shownCurve[i].y;
            if (a == b)
                continue;

            const size_t leftNeighbour = i > 0 ? i - 1 : i;
            const size_t rightNeighbour = i + 1 < shownCurve.size() ? i + 1 : i;
            const float left = shownCurve[leftNeighbour].x - CURVE_REACH;
            const float right = shownCurve[rightNeighbour].x + CURVE_REACH;
            const auto [top, bottom] = std::minmax ({ a, b, previousCurve[leftNeighbour].y, shownCurve[leftNeighbour].y,
                                                      previousCurve[rightNeighbour].y, shownCurve[rightNeighbour].y });
            const juce::Range<float> span (top - CURVE_REACH, bottom + CURVE_REACH);
            const int first = std::max (0, (int) std::floor (left - (float) plotArea.getX()) / CHANGE_COLUMN_WIDTH);
            const int last =
                std::min (columns - 1, (int) std::floor (right - (float) plotArea.getX()) / CHANGE_COLUMN_WIDTH);

            for (int k = first; k <= last; ++k)
            {
                spans[(size_t) k] = touched[(size_t) k] ? spans[(size_t) k].getUnionWith (span) : span;
                touched[(size_t) k] = true;
            }
        }
    }

    // Neighbouring columns, and the gaps between them, go into one rectangle when that costs
    // less to draw than the pieces apart: every layer under the plot pays for each row of each
    // rectangle as well as for each pixel.
    const auto costOf = [] (juce::Rectangle<int> r)
    { return (juce::int64) r.getHeight() * (r.getWidth() + ROW_START_COST_PIXELS); };

    juce::RectangleList<int> changed;
    juce::Rectangle<int> pending;
    for (int k = 0; k < columns; ++k)
    {
        if (! touched[(size_t) k])
            continue;

        const auto& span = spans[(size_t) k];
        const int top = (int) std::floor (span.getStart());
        const int bottom = (int) std::ceil (span.getEnd());
        const auto column =
            juce::Rectangle<int> (plotArea.getX() + k * CHANGE_COLUMN_WIDTH, top, CHANGE_COLUMN_WIDTH, bottom - top)
                .getIntersection (plotArea);
        if (column.isEmpty())
            continue;

        if (pending.isEmpty())
            pending = column;
        else if (const auto joined = pending.getUnion (column); costOf (joined) <= costOf (pending) + costOf (column))
            pending = joined;
        else
        {
            changed.add (pending);
            pending = column;
        }
    }
    if (! pending.isEmpty())
        changed.add (pending);

    return changed;
}

bool FFTComponent::paintCoversPlot (juce::Graphics& g) const
{
    const auto target = SoftwareRendererAccess::find (g, SoftwareRendererAccess::Pixels::any);
    if (! target.has_value())
        return g.getClipBounds().contains (getPlotArea());

    const auto plotPixels = getPlotArea().toFloat().transformedBy (target->transform).getSmallestIntegerContainer();
    return target->clip.containsRectangle (plotPixels.getIntersection (target->image.getBounds()));
}

void FFTComponent::buttonClicked (juce::Button*)
{
    repaint();
}

void FFTComponent::parameterChanged (const juce::String& parameterID, float newValue)
{
    pendingParameters.postFor (BALLISTIC_IDS, parameterID, newValue);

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
