#include "ui/graphs/spectrum/SpectrumIcons.h"
#include "ui/widgets/GearIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// The icons are written as several pieces of text joined by the compiler: a number split across
// two pieces runs into the next one and throws the outline far outside the view box, which the
// buttons then shrink to a dot.
TEST (SpectrumIcons, EachOutlineFillsMostOfItsViewBox)
{
    for (const auto* svg : { GearIcon::SVG, SpectrumIcons::CLOSE_SVG })
    {
        const auto xml = juce::XmlDocument::parse (juce::String::fromUTF8 (svg));
        ASSERT_NE (xml, nullptr) << svg;
        const auto drawable = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (drawable, nullptr) << svg;

        const auto bounds = drawable->getDrawableBounds();
        EXPECT_TRUE (juce::Rectangle<float> (0.0f, 0.0f, 24.0f, 24.0f).contains (bounds)) << svg;
        EXPECT_GT (bounds.getWidth(), 14.0f) << svg;
        EXPECT_GT (bounds.getHeight(), 14.0f) << svg;
    }
}
