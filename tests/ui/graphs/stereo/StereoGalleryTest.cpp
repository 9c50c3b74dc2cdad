// Renders every stereo container with a programme-like signal in a dark and a light theme, in
// English and Japanese, into /tmp/stereo-gallery-*.png for looking at; checks that titles and
// plots carry ink in both themes.

#include "StereoProgramme.h"
#include "StereoViewTestSupport.h"

#include "support/GalleryLooks.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

namespace StereoGalleryTests
{
using namespace StereoViewTest;

namespace
{
struct StereoGallery : StereoGuiTest
{
    // The locale manager is one instance shared by the whole process, so English is loaded again
    // here; otherwise the language of the last combination would carry over into later tests. The
    // messages are pumped before the base teardown, while the fixture is still in place.
    void TearDown() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (20);
        StereoGuiTest::TearDown();
    }
};

// Every combination sets the look first and then builds new containers, so no samples or view
// state pass from one look to the next. Only the vectorscope is checked for ink; the other
// pictures are just saved.
TEST_F (StereoGallery, EveryContainerDrawsInBothThemesAndLanguages)
{
    for (const auto& theme : TessaryTest::galleryThemes())
        for (const auto& language : TessaryTest::galleryLanguages())
        {
            SCOPED_TRACE (testing::Message() << theme.name << " " << language.code);
            showLook (theme, language);

            // Full opacity keeps the saved pictures independent of the constant's own alpha.
            const auto backdrop = TemplateConstantsV2::RoundedPanel::DEFAULT_BACKGROUND.withAlpha (1.0f);

            SharedVectorscopeContainer vectorscope (state, false);
            vectorscope.setSize (400, 300);
            vectorscope.view.setAnalysisEnabled (true);
            // The generator's seed is fixed, so each look shows the same signal. Its slow
            // envelope, sin (0.0007 i), runs through about 5.7 radians in 8192 samples, nearly a
            // full cycle, giving two swells.
            feedWideProgramme (vectorscope, 8192);

            SharedPolarSampleContainer polarSample (state, false);
            polarSample.setSize (600, 400);
            polarSample.view.setAnalysisEnabled (true);
            // The synchronous notification runs the button's listeners before the call returns,
            // thus before any sample is fed.
            polarSample.view.partyButton.setToggleState (true, juce::sendNotificationSync);
            polarSample.view.localeChanged();
            feedWideProgramme (polarSample, 8192);
            // Ticking by hand advances the view without waiting for a running message loop.
            for (int tick = 0; tick < 10; ++tick)
                polarSample.view.timerCallback();

            SharedPolarLevelContainer polarLevel (state, false);
            polarLevel.setSize (400, 300);
            // Half the samples take the envelope to about 2.9 radians, just short of one whole
            // swell.
            feedWideProgramme (polarLevel, 4096);

            const auto suffix = juce::String (theme.name) + "-" + language.code + ".png";
            const std::pair<juce::Component*, const char*> shots[] { { &vectorscope, "vectorscope" },
                                                                     { &polarSample, "polar-sample" },
                                                                     { &polarLevel, "polar-level" } };
            for (const auto& [container, name] : shots)
                WidgetTest::savePng (render (*container, 1.0f, backdrop),
                                     juce::String ("stereo-gallery-") + name + "-" + suffix);

            WidgetTest::savePng (render (polarSample.view.partyButton, 4.0f, backdrop),
                                 "stereo-gallery-party-button-" + suffix);

            // The title and the plot carry ink in either theme.
            const auto image = render (vectorscope);
            // getBounds() is relative to the parent, so the search areas belong to a picture of
            // the whole container. An empty result means that no ink was found.
            EXPECT_FALSE (WidgetTest::findInk (image, vectorscope.titleLabel.getBounds(), 100).isEmpty());
            EXPECT_FALSE (WidgetTest::findInk (image, vectorscope.view.getBounds(), 100).isEmpty());

            // The mode changes only after the polar-sample picture is saved, and the samples
            // already fed serve for this one too.
            polarSample.view.applyDisplayMode (1);
            polarSample.view.update3DCache();
            WidgetTest::savePng (render (polarSample, 1.0f, backdrop), "stereo-gallery-polar3d-" + suffix);
        }
}
} // namespace

} // namespace StereoGalleryTests
