#include "ui/crossfeed/BlendedComponentImage.h"

#include "support/GuiTest.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace
{
/** Translucent content with soft edges, anti-aliased shapes and a colour that can change. */
struct Translucent : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.7f), 0.0f, 0.0f, juce::Colours::transparentBlack,
                                                 0.0f, float (getHeight()), false));
        g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (3.3f), 9.0f);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.drawEllipse (10.5f, 8.25f, 30.0f, 21.0f, 1.7f);
    }

    juce::Colour colour = juce::Colours::orange;
};

/** A parent painting an opaque backdrop, with the translucent child placed off its origin. */
struct Scene
{
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.setGradientFill (juce::ColourGradient (juce::Colours::darkblue, 0.0f, 0.0f, juce::Colours::seagreen,
                                                     float (getWidth()), float (getHeight()), false));
            g.fillAll();
        }
    };

    Scene()
    {
        parent.setSize (120, 90);
        parent.addAndMakeVisible (child);
        child.setBounds (17, 11, 80, 60);
    }

    juce::Image render (float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (120 * scale), juce::roundToInt (90 * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        parent.paintEntireComponent (g, false);
        return image;
    }

    Backdrop parent;
    Translucent child;
};

class BlendedComponentImageTest : public TessaryTest::GuiTest
{
};

// Against JUCE's own buffered drawing, pixel for pixel: the first draw of a rendering, a later one from the
// kept rendering, after a repaint with new content, at half opacity (JUCE's draw) and on a scaled context.
TEST_F (BlendedComponentImageTest, DrawsWhatABufferedComponentDraws)
{
    struct Case
    {
        const char* name;
        float alpha, scale;
    } cases[] = { { "plain", 1.0f, 1.0f }, { "half opacity", 0.5f, 1.0f }, { "scale 2", 1.0f, 2.0f } };

    for (const auto& c : cases)
    {
        Scene standard, blended;
        standard.child.setBufferedToImage (true);
        BlendedComponentImage::attachTo (blended.child);
        standard.child.setAlpha (c.alpha);
        blended.child.setAlpha (c.alpha);

        EXPECT_EQ (TessaryTest::compareImages (standard.render (c.scale), blended.render (c.scale)).differing, 0)
            << c.name << " first";
        EXPECT_EQ (TessaryTest::compareImages (standard.render (c.scale), blended.render (c.scale)).differing, 0)
            << c.name << " kept";
        EXPECT_EQ (TessaryTest::compareImages (standard.render (c.scale), blended.render (c.scale)).differing, 0)
            << c.name << " again";

        for (auto* scene : { &standard, &blended })
        {
            scene->child.colour = juce::Colours::hotpink;
            scene->child.repaint (0, 0, 40, 30);
        }
        const auto before = standard.render (c.scale);
        EXPECT_EQ (TessaryTest::compareImages (before, blended.render (c.scale)).differing, 0)
            << c.name << " partly repainted";
        EXPECT_GT (TessaryTest::compareImages (before, Scene().render (c.scale)).differing, 0)
            << c.name << " still the old content";
    }
}

TEST_F (BlendedComponentImageTest, KeepsTheRenderingUntilARepaint)
{
    Scene scene;
    BlendedComponentImage::attachTo (scene.child);
    auto* cache = dynamic_cast<BlendedComponentImage*> (scene.child.getCachedComponentImage());
    ASSERT_NE (cache, nullptr);
    const auto first = scene.render();
    const auto* pixels = cache->getImage().getPixelData();

    // The content changes without a repaint: the kept rendering still shows.
    scene.child.colour = juce::Colours::hotpink;
    EXPECT_EQ (TessaryTest::compareImages (first, scene.render()).differing, 0);
    EXPECT_EQ (cache->getImage().getPixelData(), pixels);

    scene.child.repaint();
    EXPECT_GT (TessaryTest::compareImages (first, scene.render()).differing, 0);

    // Released, it renders afresh on the next paint.
    cache->releaseResources();
    EXPECT_TRUE (cache->getImage().isNull());
    Scene pink;
    pink.child.colour = juce::Colours::hotpink;
    pink.child.setBufferedToImage (true);
    EXPECT_EQ (TessaryTest::compareImages (scene.render(), pink.render()).differing, 0);
    EXPECT_FALSE (cache->getImage().isNull());
}
} // namespace
