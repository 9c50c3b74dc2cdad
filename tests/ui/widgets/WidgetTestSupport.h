#pragma once

#include "support/GuiTest.h"
#include "theme/FactoryThemePresets.h"
#include "theme/ThemeColourRules.h"
#include "theme/ThemeTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace WidgetTest
{
/** The smallest rectangle of the region holding every pixel for which the test holds; empty when
    none does. The image is read as ARGB whatever its format. */
inline juce::Rectangle<int> findPixels (const juce::Image& image, juce::Rectangle<int> region,
                                        const std::function<bool (juce::Colour)>& test)
{
    region = region.getIntersection (image.getBounds());
    int left = region.getRight(), top = region.getBottom(), right = region.getX() - 1, bottom = region.getY() - 1;

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    if (right < left)
        return {};

    return { left, top, right - left + 1, bottom - top + 1 };
}

/** Pixels with any coverage (alpha above the threshold). */
inline juce::Rectangle<int> findInk (const juce::Image& image, juce::Rectangle<int> region, int alphaThreshold = 64)
{
    return findPixels (image, region, [alphaThreshold] (juce::Colour c) { return c.getAlpha() > alphaThreshold; });
}

/** Whether the two colours differ by at most the tolerance in every channel. */
inline bool nearlyEqual (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

/** The lowest WCAG contrast of a text colour against the pixels of a region (read as opaque), the
    worst case of a text standing on them; 21 for an empty region. */
inline float lowestContrast (const juce::Image& image, juce::Rectangle<int> region, juce::Colour text)
{
    region = region.getIntersection (image.getBounds());
    float lowest = 21.0f;

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            lowest = juce::jmin (lowest, Theme::Detail::contrastRatio (text, image.getPixelAt (x, y)));

    return lowest;
}

/** Saves the image as a PNG under /tmp (for looking at it); returns whether that worked. */
inline bool savePng (const juce::Image& image, const juce::String& fileName)
{
    const auto file = juce::File ("/tmp").getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
/** A GUI test that starts and ends with the factory theme. */
class WidgetGuiTest : public TessaryTest::GuiTest
{
protected:
    void SetUp() override
    {
        TessaryTest::GuiTest::SetUp();
        setTheme (Theme::ThemeSeeds::factory());
    }

    void TearDown() override
    {
        setTheme (Theme::ThemeSeeds::factory());
        TessaryTest::GuiTest::TearDown();
    }

    static void setTheme (const Theme::ThemeSeeds& seeds)
    {
        Theme::ThemeManager::getInstance().setSeeds (seeds);
        TessaryTest::flushMessages();
    }
};

/** Paints the component (and its children) into an ARGB image at scale 1. */
inline juce::Image render (juce::Component& component, juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()),
                       true);
    juce::Graphics g (image);
    g.fillAll (background);
    component.paintEntireComponent (g, true);
    return image;
}

/** The mean colour of the pixels of a region. */
inline juce::Colour meanColour (const juce::Image& image, juce::Rectangle<int> region)
{
    double a = 0, r = 0, g = 0, b = 0;
    int n = 0;

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            a += c.getAlpha();
            r += c.getRed();
            g += c.getGreen();
            b += c.getBlue();
            ++n;
        }

    if (n == 0)
        return {};

    return juce::Colour ((juce::uint8) juce::roundToInt (r / n), (juce::uint8) juce::roundToInt (g / n),
                         (juce::uint8) juce::roundToInt (b / n), (juce::uint8) juce::roundToInt (a / n));
}
} // namespace WidgetTest
