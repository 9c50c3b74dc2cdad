// Renders the column, row and loudness panels and the gain-reduction scale in a dark and a light
// theme, in English and Japanese, into /tmp/meters-*.png for looking at; checks that each draws,
// that bars carry the meter gradient (purple at the origin, pink at the far end) and that the
// gain-reduction scale has ticks but no thumb.

#include "MeterTestSupport.h"

#include "support/GalleryLooks.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/meters/LoudnessMeterContainer.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/meters/MeterRowWithSliders.h"

namespace MeterGalleryTests
{
using namespace MeterTest;
using namespace PublishedLoudness;

struct MeterGallery : MeterGuiTest
{
    // The panel with its meters settled, painted.
    static juce::Image settle (juce::Component& panel, juce::Colour backdrop)
    {
        settleMeters (panel);
        return render (panel, backdrop);
    }
};

TEST_F (MeterGallery, EveryPanelDrawsInBothThemesAndLanguages)
{
    for (const auto& theme : TessaryTest::galleryThemes())
        for (const auto& language : TessaryTest::galleryLanguages())
        {
            SCOPED_TRACE (testing::Message() << theme.name << " " << language.code);
            setTheme (theme.seeds);
            setLanguage (language.code, language.index);
            const auto backdrop = TemplateConstantsV2::RoundedPanel::DEFAULT_BACKGROUND.withAlpha (1.0f);
            const auto suffix = juce::String (theme.name) + "-" + language.code + ".png";

            MeterContainerWithSliders column ("Meters", *processor, processor->parameters, nullptr,
                                              MeterContainerWithSliders::Source::editor);
            column.setSize (335, 370);
            setLevels (column);
            column.gainReductionSection->setRowToggleCallback ([] {});
            const auto columnImage = settle (column, backdrop);
            WidgetTest::savePng (columnImage, "meters-column-" + suffix);

            MeterRowWithSliders row ("Meters", *processor, processor->parameters, nullptr,
                                     MeterRowWithSliders::Source::editor);
            row.setSize (600, 90);
            setLevels (row);
            row.gainReductionSection->setRowDismissCallback ([] {});
            const auto rowImage = settle (row, backdrop);
            WidgetTest::savePng (rowImage, "meters-row-" + suffix);

            LoudnessMeterContainer loudness ("Loudness", *processor, processor->parameters, nullptr,
                                             LoudnessMeterContainer::Source::graph, false);
            parent.addAndMakeVisible (loudness);
            loudness.setBounds (0, 0, 580, 300);
            setParameter ("loudnessMeterEnabled", 1.0f);
            const float published[] = { -23, -24, -25, 6, -1.5f, -2, -14, -15, -16, 4, 0.5f, -0.5f };
            for (int i = 0; i < NUM_VALUES; ++i)
                processor->publishedLoudness[(size_t) i].store (published[i]);
            for (int i = 0; i < 8; ++i)
            {
                loudness.timerCallback();
                TessaryTest::pumpMessages (20);
            }
            const auto loudnessImage = settle (loudness, backdrop);
            WidgetTest::savePng (loudnessImage, "meters-loudness-" + suffix);
            parent.removeChildComponent (&loudness);

            // Not blank: every section carries ink over the backdrop.
            for (auto* section : { column.inputSection.get(), column.gainReductionSection.get() })
                EXPECT_FALSE (WidgetTest::findPixels (columnImage, section->getBounds(),
                                                      [backdrop] (juce::Colour c)
                                                      { return colourDistance (c, backdrop) > 900; })
                                  .isEmpty());

            // The input's left bar runs from the gradient's first colour at its origin (the bottom)
            // towards its last colour at +6 dB.
            const auto& input = *column.inputSection;
            const auto area = input.meter.leftMeterArea.translated (input.getX(), input.getY());
            const auto bottom = columnImage.getPixelAt (area.getCentreX(), area.getBottom() - 40);
            const auto top = columnImage.getPixelAt (area.getCentreX(), area.getY() + 12);
            using TemplateConstantsV2::Meter::GRADIENT_PINK;
            using TemplateConstantsV2::Meter::GRADIENT_PURPLE;
            EXPECT_LT (colourDistance (bottom, GRADIENT_PURPLE), colourDistance (top, GRADIENT_PURPLE));
            EXPECT_LT (colourDistance (top, GRADIENT_PINK), colourDistance (bottom, GRADIENT_PINK));

            // The loudness panel's output true-peak bar (+0.5 dBTP) reaches near the top of its area.
            const auto& peak = *loudness.outputPeakSection;
            const auto peakArea = peak.meter.leftMeterArea.translated (peak.getX(), peak.getY());
            EXPECT_GT (
                colourDistance (loudnessImage.getPixelAt (peakArea.getCentreX(), peakArea.getY() + 20), backdrop), 900);
        }
}

TEST_F (MeterGallery, TheGainReductionScaleHasTicksButNoThumb)
{
    MeterContainerWithSliders column ("Meters", *processor, processor->parameters, nullptr,
                                      MeterContainerWithSliders::Source::editor);
    column.setSize (335, 370);
    auto& reduction = *column.gainReductionSection;
    auto& input = *column.inputSection;

    // Scales alone, without bars: the input's thumb sits at 0 dB, mid-way; the reduction scale has none.
    const auto scaleOf = [] (juce::Slider& slider)
    {
        const auto image = render (slider);
        const int centre = slider.getWidth() / 2;
        // Ink 5 px beside the centre line: only a thumb reaches there (ticks start 7 px out).
        int rowsWithThumb = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (centre - 5, y).getAlpha() > 60)
                ++rowsWithThumb;
        const bool ticks = ! WidgetTest::findInk (image, { centre + 7, 0, 6, image.getHeight() }, 60).isEmpty();
        return std::pair { ticks, rowsWithThumb };
    };

    const auto [reductionTicks, reductionThumbRows] = scaleOf (*reduction.slider);
    const auto [inputTicks, inputThumbRows] = scaleOf (*input.slider);
    WidgetTest::savePng (render (reduction, juce::Colours::black), "meters-reduction-scale.png");
    EXPECT_TRUE (reductionTicks);
    EXPECT_EQ (reductionThumbRows, 0);
    EXPECT_TRUE (inputTicks);
    EXPECT_GT (inputThumbRows, 0);

    bool clicksOnScale = true, clicksOnChildren = true;
    reduction.slider->getInterceptsMouseClicks (clicksOnScale, clicksOnChildren);
    EXPECT_FALSE (clicksOnScale || clicksOnChildren) << "the scale lets the mouse through";
}
} // namespace MeterGalleryTests
