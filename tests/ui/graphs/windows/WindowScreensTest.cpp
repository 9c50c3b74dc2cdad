/*
 * Renders real plugin windows and the popup of window buttons into images, saves them as PNG files
 * and checks a few pixels and bounds. Both tests loop over the gallery themes, the second also
 * over the gallery languages, and build fresh components once theme and language are set. Those
 * components use the processor and parameters owned by the base fixture, so they are locals of the
 * loop bodies and are gone before the fixture tears down.
 */
#include "WindowTestSupport.h"

#include "support/GalleryLooks.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/windows/GraphButtonPopup.h"
#include "ui/graphs/windows/LoudnessMeterWindow.h"
#include "ui/graphs/windows/VectorscopeWindow.h"
#include "ui/graphs/windows/WindowButtonPanel.h"
#include "ui/widgets/HorizontalButton.h"

#include <set>

#include <cmath>

class WindowScreensTest : public WindowTest::WindowGuiTest
{
protected:
    void TearDown() override
    {
        // English has to be restored first, because parameters() reaches through the processor,
        // which the base TearDown destroys.
        setLanguage (0, "en");
        WindowGuiTest::TearDown();
    }

    void setLanguage (int index, const juce::String& code)
    {
        TessaryTest::selectLanguage (parameters(), { code, index });
        TessaryTest::flushMessages();
    }

    /** A window's content as the window shows it. */
    static juce::Image renderContent (juce::ResizableWindow& window)
    {
        auto* content = window.getContentComponent();
        return WidgetTest::render (*content, window.getBackgroundColour());
    }
};

TEST_F (WindowScreensTest, VectorscopeWindowFramesItsLiveViewLikeATile)
{
    for (const auto& [name, seeds] : TessaryTest::galleryThemes())
    {
        setTheme (seeds);
        VESKWindowing::VectorscopeWindow window (*processor, parameters());
        window.setVisible (true);

        for (int i = 0; i < 4000; ++i)
        {
            // The second sine runs 1% faster and starts 0.6 rad ahead. Over 4000 samples the phase
            // grows to about 124 rad, so the lead drifts from 0.6 to about 1.84 rad and the figure
            // spreads over the plot instead of retracing one ellipse.
            const auto phase = (float) i * 0.031f;
            processor->vectorscopeBuffer.write ({ 0, 0.7f * std::sin (phase), 0.5f * std::sin (phase * 1.01f + 0.6f) });
        }
        window.updateFromSharedData();
        TessaryTest::pumpMessages (120);

        const auto image = renderContent (window);
        ASSERT_EQ (image.getWidth(), 800);
        ASSERT_EQ (image.getHeight(), 600);
        WidgetTest::savePng (image, juce::String ("tessary-window-vectorscope-") + name + ".png");

        // The whole area is painted: the background under everything, the cards over it.
        EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 255) << name;
        EXPECT_EQ (image.getPixelAt (400, 300).getAlpha(), 255) << name;

        // The view's trace shows inside the inner card: a plot with more than a handful of colours.
        const auto card = window.getHost()->cardLayer.getBounds().reduced (20);
        // The area is inset by 20 pixels a side to leave out the card's edge. Sampling a 7-pixel
        // grid is enough, since the test asks only for more than 20 distinct colours.
        std::set<juce::uint32> colours;
        for (int y = card.getY(); y < card.getBottom(); y += 7)
            for (int x = card.getX(); x < card.getRight(); x += 7)
                colours.insert (image.getPixelAt (x, y).getARGB());
        EXPECT_GT (colours.size(), 20u) << name;
    }
}

TEST_F (WindowScreensTest, LoudnessWindowAndTheButtonCardInBothLanguagesAndThemes)
{
    for (const auto& [name, seeds] : TessaryTest::galleryThemes())
    {
        for (const auto& [code, index] : TessaryTest::galleryLanguages())
        {
            setTheme (seeds);
            setLanguage (index, code);
            const auto suffix = juce::String (name) + "-" + code;

            VESKWindowing::LoudnessMeterWindow window (*processor, parameters());
            window.setVisible (true);
            TessaryTest::pumpMessages (60);
            const auto loudness = renderContent (window);
            EXPECT_EQ (loudness.getPixelAt (2, 2).getAlpha(), 255) << suffix;
            WidgetTest::savePng (loudness, "tessary-window-loudness-" + suffix + ".png");

            // The popup opens outside the panel's own bounds, so both are rendered through this
            // larger parent.
            juce::Component stage;
            stage.setSize (420, 320);
            WindowButtonPanel panel (parameters(), *processor);
            panel.setBounds (10, 270, 150, 40);
            stage.addAndMakeVisible (panel);
            panel.localeChanged();
            panel.getPopup().localeChanged();
            // Both graph buttons start switched off, so the pictures do not depend on default
            // values.
            setValue ("lissajousButton", 0.0f);
            panel.getPopup()
                .getWindowButton (GraphButtonPopup::fftRow)
                .setToggleState (false, juce::dontSendNotification);
            // The synchronous notification runs the click handling before the next line looks at
            // the popup.
            panel.getGraphsButton().setToggleState (true, juce::sendNotificationSync);
            ASSERT_TRUE (panel.getPopup().isVisible());
            // The panel spans x 10 to 160 and starts at y 270. The popup therefore sits 4 pixels
            // right of it (164) and ends 4 pixels above it (28 + 238 = 266).
            EXPECT_EQ (panel.getPopup().getBounds(), juce::Rectangle<int> (164, 28, 200, 238));

            const auto card = WidgetTest::render (stage, TemplateConstantsV2::CorePalette::NEAR_BLACK);
            WidgetTest::savePng (card, "tessary-window-buttons-" + suffix + ".png");

            // Every button's label fits inside its pill: ink in each row.
            const auto layout = GraphButtonPopup::computeLayout (200, 238);
            for (int row = 0; row < GraphButtonPopup::NUM_ROWS; ++row)
            {
                // Layout rows are relative to the popup; adding its position gives coordinates in
                // the rendered stage.
                const auto pill = layout.rows[(size_t) row] + panel.getPopup().getPosition();
                // The fill colour is taken just inside the pill's left end, clear of the label.
                // The search area leaves out 12 pixels at the sides and 6 above and below, so the
                // pill's outline does not count as ink.
                const auto background = card.getPixelAt (pill.getX() + 2, pill.getCentreY());
                const auto ink = WidgetTest::findPixels (card, pill.reduced (12, 6),
                                                         [background] (juce::Colour c)
                                                         { return ! WidgetTest::nearlyEqual (c, background, 40); });
                EXPECT_FALSE (ink.isEmpty()) << suffix << " row " << row;
            }
        }
    }
}
