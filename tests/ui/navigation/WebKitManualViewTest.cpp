#include "ui/navigation/ManualWebView.h"
#include "standalone/XErrorTolerance.h"
#include "ui/navigation/NavigationTestSupport.h"
#include "ui/navigation/UserManualPages.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace WebKitManualViewTests
{
/** What the X server shows in a region of the screen (the web view is another process's window
    embedded in ours, so only the screen has its pixels). */
juce::Image grabScreen (juce::Rectangle<int> area)
{
    juce::Image result;
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return result;

    if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                 (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap))
    {
        result = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                result.setPixelAt (x, y,
                                   juce::Colour ((juce::uint8) ((pixel & image->red_mask) >> 16),
                                                 (juce::uint8) ((pixel & image->green_mask) >> 8),
                                                 (juce::uint8) (pixel & image->blue_mask)));
            }

        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return result;
}

int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (test (image.getPixelAt (x, y)))
                ++count;

    return count;
}

bool webKitInstalled()
{
    // JUCE's child process loads the libraries by these names; only the -dev packages provide them.
    // Loading them here would start the toolkit's threads in the test process, so only look.
    for (const auto* name : { "libwebkit2gtk-4.0.so", "libgtk-3.so" })
    {
        bool found = false;

        for (const auto* folder :
             { "/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib64", "/usr/lib", "/usr/local/lib" })
            found = found || juce::File (folder).getChildFile (name).exists();

        if (! found)
            return false;
    }

    return true;
}

class WebKitManualViewTest : public NavigationTest::NavigationGuiTest
{
};

TEST_F (WebKitManualViewTest, ShowsAPageAndHighlightsASearchThroughTheFragment)
{
    // WebKitGTK runs in a child that JUCE forks from this test program without exec; under a shared,
    // loaded display that child now and then stalls the run at teardown, so the suite runs this only
    // on request.
    if (juce::SystemStats::getEnvironmentVariable ("TESSARY_WEBKIT_TESTS", {}) != "1")
        GTEST_SKIP() << "set TESSARY_WEBKIT_TESTS=1 to run the live WebKit view";

    TessaryTest::tolerateXErrors();

    if (! webKitInstalled())
        GTEST_SKIP() << "WebKitGTK 4.0 is not installed (libwebkit2gtk-4.0-dev, libgtk-3-dev)";

    const auto folder = UserManualPages::getTemporaryFolder (home());
    ASSERT_NE (folder, juce::File());
    const auto page = folder.getChildFile ("fixture.html");
    ASSERT_TRUE (UserManualPages::writePage (
        page, UserManualPages::insertSearchScript (
                  "<html><head><title>fixture</title></head><body style=\"margin:0;background:#2040C0\">"
                  "<div class=\"docs-content\"><p style=\"font-size:48px;color:#FFFFFF;margin:20px\">hay needle "
                  "hay</p></div></body></html>")));

    // The bottom-right corner of the shared test display, where no other test puts a window.
    const juce::Rectangle<int> screenArea (1500, 900, 400, 160);
    juce::Component host;
    host.setBounds (screenArea);
    auto view = ManualWebView::createSystemView();
    host.addAndMakeVisible (*view);
    view->setBounds (host.getLocalBounds());
    host.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    host.setVisible (true);

    const auto address = juce::URL (page).toString (false);
    view->navigateTo (address);

    const auto isPageBackground = [] (juce::Colour c) {
        return std::abs (c.getRed() - 0x20) < 8 && std::abs (c.getGreen() - 0x40) < 8
               && std::abs (c.getBlue() - 0xC0) < 8;
    };
    const auto isMarkYellow = [] (juce::Colour c)
    { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() < 90; };

    juce::Image screen;
    const bool shown = TessaryTest::pumpMessagesUntil (
        [&]
        {
            screen = grabScreen (screenArea);
            return screen.isValid() && countPixels (screen, isPageBackground) > screenArea.getWidth() * 40;
        },
        30000);
    ASSERT_TRUE (shown) << "the fixture page never appeared on the screen";
    EXPECT_EQ (countPixels (screen, isMarkYellow), 0);

    view->navigateTo (UserManualPages::getSearchAddress (address, 1, "needle"));
    const bool highlighted = TessaryTest::pumpMessagesUntil (
        [&]
        {
            screen = grabScreen (screenArea);
            return countPixels (screen, isMarkYellow) > 200;
        },
        15000);

    juce::PNGImageFormat png;
    juce::FileOutputStream out (juce::File ("/tmp/manual-webkit-search.png"));

    if (out.openedOk())
    {
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (screen, out);
    }

    EXPECT_TRUE (highlighted) << "no highlight after the search";
    host.removeFromDesktop();
}
} // namespace WebKitManualViewTests
