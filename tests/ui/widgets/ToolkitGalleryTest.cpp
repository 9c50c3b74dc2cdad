#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

namespace
{
/** Every widget of the toolkit in its states, on one card, for looking at. */
class Gallery final : public RoundedPanelBase
{
public:
    Gallery()
    {
        setBorderWidth (1.4f);
        setSize (900, 600);

        nested.setBorderWidth (1.4f);
        nested.setBackingEnabled (true);
        nested.setBounds (20, 20, 200, 150);
        addAndMakeVisible (nested);

        gradientCard.setCustomGradient (true);
        gradientCard.setBorderWidth (1.4f);
        gradientCard.setBounds (240, 20, 200, 150);
        addAndMakeVisible (gradientCard);

        int x = 20;
        for (auto* knob : { &knobGain, &knobLong, &knobDisabled })
        {
            knob->setRange (-12.0, 12.0, 0.1);
            knob->setBounds (x, 190, 100, 130);
            addAndMakeVisible (*knob);
            x += 110;
        }
        knobGain.getSlider().setValue (3.5, juce::sendNotificationSync);
        knobLong.setBounds (knobLong.getBounds().withWidth (64));
        knobLong.getSlider().setValue (-8.0, juce::sendNotificationSync);
        knobDisabled.setEnabled (false);
    }

    RoundedPanelBase nested, gradientCard;
    RotaryKnobContainer knobGain { "Gain" }, knobLong { "Low Frequency Cut" }, knobDisabled { "Disabled" };
};

class ToolkitGallery : public TessaryTest::ThemedWidgetTest
{
protected:
    juce::Image renderIn (const Theme::ThemeSeeds& seeds, const juce::String& fileName)
    {
        setTheme (seeds);
        Gallery gallery;
        juce::Image image (juce::Image::ARGB, gallery.getWidth(), gallery.getHeight(), true);
        {
            juce::Graphics g (image);
            g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG);
            gallery.paintEntireComponent (g, false);
        }
        WidgetTest::savePng (image, fileName);
        return image;
    }
};
} // namespace

TEST_F (ToolkitGallery, RendersEveryWidgetInTheDarkAndALightTheme)
{
    for (const auto& [seeds, file] : { std::pair { Theme::ThemeSeeds::factory(), "w2-gallery-dark.png" },
                                       std::pair { Theme::FactoryThemePresets::get (7), "w2-gallery-light.png" } })
    {
        const auto image = renderIn (seeds, file);
        EXPECT_FALSE (WidgetTest::findInk (image, { 20, 295, 100, 25 }).isEmpty()) << file << ": a knob's name";
    }
}
