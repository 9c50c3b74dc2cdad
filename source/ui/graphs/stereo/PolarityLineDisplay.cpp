#include "ui/graphs/stereo/PolarityLineDisplay.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

namespace SharedMetering
{
namespace
{
constexpr float SCALE_X = 5.0f;
constexpr float SCALE_INSET = 2.0f;
constexpr float TICK_LEFT = 2.0f;
constexpr float TICK_RIGHT = 8.0f;
constexpr float POLARITY_LABEL_FONT_HEIGHT = 12.0f;
constexpr int LABEL_X = 15;
constexpr int LABEL_WIDTH = 30;
constexpr int LABEL_HEIGHT = 12;
constexpr float POLARITY_DOT_SIZE = 8.0f;
} // namespace

PolarityLineDisplay::PolarityLineDisplay()
{
    setSize (40, 200);
}

void PolarityLineDisplay::step() noexcept
{
    window.step (juce::Time::getMillisecondCounterHiRes());
}

float PolarityLineDisplay::dotY (float height, float correlation) noexcept
{
    return 0.5f * height - 0.5f * (height - 2.0f * SCALE_INSET) * correlation;
}

juce::Rectangle<int> PolarityLineDisplay::dotArea (float correlation) const noexcept
{
    const auto y = dotY ((float) getHeight(), correlation);
    // A pixel around it for the anti-aliased edge.
    return juce::Rectangle<float> (1.0f, y - 0.5f * POLARITY_DOT_SIZE, POLARITY_DOT_SIZE, POLARITY_DOT_SIZE)
        .getSmallestIntegerContainer()
        .expanded (1);
}

void PolarityLineDisplay::paintScaleLine (juce::Graphics& g) const
{
    const auto h = (float) getHeight();
    g.setColour (TemplateConstantsV2::WindowMeter::POLARITY_GRID);
    g.drawLine (SCALE_X, SCALE_INSET, SCALE_X, h - SCALE_INSET, 1.0f);
}

void PolarityLineDisplay::paintTicksAndLabels (juce::Graphics& g, const juce::Font& font) const
{
    using namespace TemplateConstantsV2;
    const auto h = (float) getHeight();
    const auto mid = 0.5f * h;

    g.setColour (WindowMeter::POLARITY_GRID);
    for (const auto y : { SCALE_INSET, mid, h - SCALE_INSET })
        g.drawLine (TICK_LEFT, y, TICK_RIGHT, y, 1.0f);

    g.setColour (WindowMeter::POLARITY_LABEL);
    g.setFont (font);
    const auto label = [&] (const char* text, int top)
    { g.drawText (text, LABEL_X, top, LABEL_WIDTH, LABEL_HEIGHT, juce::Justification::left, false); };
    label ("+1", -4);
    label ("0", (int) (mid - 6.0f));
    label ("-1", (int) (h - 8.0f));
}

void PolarityLineDisplay::paint (juce::Graphics& g)
{
    if (getParentComponent() == nullptr)
        return;

    using namespace TemplateConstantsV2;
    const auto h = (float) getHeight();
    const auto font = AppFont::plain (POLARITY_LABEL_FONT_HEIGHT);
    const ReadoutLayerPictures::Look look { font };
    layerPictures.draw (g, getLocalBounds().getBottomRight(), look,
                        { [this] (juce::Graphics& layer) { paintScaleLine (layer); },
                          [this, &font] (juce::Graphics& layer) { paintTicksAndLabels (layer, font); } });

    const auto y = dotY (h, dot.get());
    g.setColour (WindowMeter::POLARITY_INDICATOR);
    g.fillEllipse (1.0f, y - 0.5f * POLARITY_DOT_SIZE, POLARITY_DOT_SIZE, POLARITY_DOT_SIZE);
}
} // namespace SharedMetering
