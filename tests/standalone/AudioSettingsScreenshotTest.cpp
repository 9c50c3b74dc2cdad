/*
 * Paints the drawer and the native dialog into images, saves them as PNG files and checks a few
 * areas for content. Each drawer picture takes the same path: theme and locale are set through
 * their singletons, messages are pumped, and renderDrawer refreshes the colours, paints and saves.
 * The checks ask only whether an area is uniform or whether two pixels differ, so they do not
 * depend on exact fonts or colours.
 */
#include "processor/VESKLimiterAudioProcessor.h"
#include "parameters/ParameterLayout.h"
#include "standalone/AudioSettingsDrawerPanel.h"
#include "standalone/AudioSettingsTestSupport.h"
#include "standalone/NativeAudioSettingsDialog.h"
#include "support/ParameterTreeHost.h"
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

namespace
{
/** Renders the audio settings views as a user sees them and saves them under /tmp to be looked at. */
class AudioSettingsScreenshotTest : public AudioSettingsTest::AudioSettingsGuiTest
{
protected:
    // Theme and locale are shared by the whole process, so both are reset and the messages pumped
    // before the base class tears down.
    void TearDown() override
    {
        setTheme (Theme::ThemeSeeds::factory());
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (10);
        AudioSettingsGuiTest::TearDown();
    }

    static void setTheme (const Theme::ThemeSeeds& seeds)
    {
        Theme::ThemeManager::getInstance().setSeeds (seeds);
        TessaryTest::pumpMessages (20);
    }

    /** The drawer over the editor's background colour, which the slide-in host lets through. */
    static juce::Image renderDrawer (AudioSettingsDrawerPanel& drawer, const juce::String& fileName)
    {
        // Takes over the current theme first, so a theme set just before is the one painted.
        drawer.refreshThemeColours();
        juce::Image image (juce::Image::ARGB, drawer.getWidth(), drawer.getHeight(), true);
        juce::Graphics g (image);
        // Made fully opaque, so no pixel of the saved picture stays transparent.
        g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG.withAlpha (1.0f));
        drawer.paintEntireComponent (g, true);
        save (image, fileName);
        return image;
    }

    static void save (const juce::Image& image, const juce::String& fileName)
    {
        const auto file = juce::File ("/tmp").getChildFile (fileName);
        // A FileOutputStream appends to a file that exists, so a picture left by an earlier run
        // has to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out)) << fileName;
    }

    /** Whether any pixel in the area differs from the one in its top-left corner. */
    static bool hasInk (const juce::Image& image, juce::Rectangle<int> area)
    {
        // The corner pixel stands for the background. A uniform area gives false whatever its
        // colour, and an empty area gives false as well.
        const auto reference = image.getPixelAt (area.getX(), area.getY());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y) != reference)
                    return true;

        return false;
    }
};

TEST_F (AudioSettingsScreenshotTest, StandaloneDrawerInDarkAndLightThemesAndTwoLanguages)
{
    createWindow();
    // A local object, so it is gone before the fixture takes down the window whose parameters it
    // uses.
    AudioSettingsDrawerPanel drawer (window->pluginHolder->processor->parameters);
    showHost (420, 700).addAndMakeVisible (drawer);
    drawer.setBounds (0, 0, 420, 700);
    ASSERT_NE (drawer.getVolumeSection(), nullptr);

    const auto dark = renderDrawer (drawer, "tessary-audio-drawer-dark-en.png");
    // The areas are in drawer coordinates. The section sits at (12, 12), which puts its title at
    // (24, 20) and its slider at (24, 62). The card starts at y = 86, so its toggle is at 86 + 62
    // = 148 and its viewport at 186.
    EXPECT_TRUE (hasInk (dark, { 24, 20, 200, 20 })) << "section title";
    EXPECT_TRUE (hasInk (dark, { 24, 62, 372, 10 })) << "volume slider";
    EXPECT_TRUE (hasInk (dark, { 24, 148, 280, 30 })) << "mute toggle";
    EXPECT_TRUE (hasInk (dark, { 24, 200, 380, 200 })) << "device selector";

    LocaleManager::getInstance().loadLocale ("jp");
    TessaryTest::pumpMessages (50);
    const auto japanese = renderDrawer (drawer, "tessary-audio-drawer-dark-jp.png");
    // The default colour is fully transparent, which a painted picture cannot contain here.
    EXPECT_NE (japanese.getPixelAt (0, 0), juce::Colour()) << "rendered";
    EXPECT_TRUE (hasInk (japanese, { 24, 20, 200, 20 }));

    setTheme (Theme::FactoryThemePresets::get (7)); // a light theme
    renderDrawer (drawer, "tessary-audio-drawer-light-jp.png");
    LocaleManager::getInstance().loadLocale ("en");
    TessaryTest::pumpMessages (50);
    const auto light = renderDrawer (drawer, "tessary-audio-drawer-light-en.png");
    // Both pictures are in English, so the theme is what differs. The pixel lies 6 to the right of
    // the slider's left edge and 4 below its top, inside the filled part.
    EXPECT_NE (dark.getPixelAt (30, 66), light.getPixelAt (30, 66)) << "the slider follows the theme";
}

TEST_F (AudioSettingsScreenshotTest, PluginDrawerAndTheNativeDialog)
{
    {
        TessaryTest::ParameterTreeHost tree { Parameters::createParameterLayout() };
        AudioSettingsDrawerPanel drawer (tree.parameters);
        // Needs no host component, because the drawer is painted directly into an image.
        drawer.setBounds (0, 0, 420, 700);
        const auto image = renderDrawer (drawer, "tessary-audio-drawer-plugin.png");
        EXPECT_TRUE (hasInk (image, { 12, 12, 250, 38 })) << "card title";
        // Without a standalone window there is no device selector, so the viewport area, 700 - 112
        // = 588 high, must be a single colour.
        EXPECT_FALSE (hasInk (image, { 12, 100, 396, 588 })) << "an empty selector area";
    }

    createWindow();
    // A SafePointer turns null when the dialog is deleted, so it cannot be left dangling. The look
    // and feel is owned here and has to outlive the dialog that uses it.
    juce::Component::SafePointer<juce::DialogWindow> dialog;
    std::unique_ptr<NativeAudioSettingsDialog::NativeAudioLookAndFeel> lookAndFeel;
    NativeAudioSettingsDialog::open (*window, dialog, lookAndFeel, &window->pluginHolder->processor->parameters,
                                     nullptr);
    ASSERT_NE (dialog, nullptr);
    TessaryTest::pumpMessages (50);

    juce::Image image (juce::Image::ARGB, dialog->getWidth(), dialog->getHeight(), true);
    {
        // The scope ends the drawing context before the image is saved and read.
        juce::Graphics g (image);
        dialog->paintEntireComponent (g, true);
    }
    save (image, "tessary-audio-dialog.png");
    EXPECT_TRUE (hasInk (image, dialog->getTitleBarArea())) << "title and close button";
    EXPECT_TRUE (hasInk (image, { 20, 40, 440, 200 })) << "toggle and selector";

    NativeAudioSettingsDialog::cleanup (dialog, lookAndFeel);
    // Pumps for longer than the release delay, so that delayed work is done while the window still
    // exists.
    TessaryTest::pumpMessages (NativeAudioSettingsDialog::LOOK_AND_FEEL_RELEASE_DELAY_MS + 50);
}
} // namespace
