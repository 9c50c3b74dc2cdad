#pragma once

#include "support/GalleryLooks.h"
#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"

namespace TessaryTest
{
/** GUI fixture for themed widgets: the product's typeface installed, and the theme at the factory
    seeds at the start and end of every test (the theme manager is one per process). */
class ThemedWidgetTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        resetTheme();
    }

    void TearDown() override
    {
        resetTheme();
        GuiTest::TearDown();
    }

    /** Sets the seeds and delivers the change message they post. */
    static void setTheme (const Theme::ThemeSeeds& seeds)
    {
        Theme::ThemeManager::getInstance().setSeeds (seeds);
        bool delivered = false;
        juce::MessageManager::callAsync ([&delivered] { delivered = true; });
        pumpMessagesUntil ([&delivered] { return delivered; });
    }

    static void resetTheme() { setTheme (Theme::ThemeSeeds::factory()); }

    /** Puts a gallery's look in place: the theme's seeds, then the language's texts, and lets the
        messages both post arrive. */
    static void showLook (const GalleryTheme& theme, const Language& language)
    {
        setTheme (theme.seeds);
        LocaleManager::getInstance().loadLocale (language.code);
        pumpMessages (30);
    }
};
} // namespace TessaryTest
