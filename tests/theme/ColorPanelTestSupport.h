#pragma once

#include "parameters/ParameterLayout.h"
#include "support/MessageLoop.h"
#include "support/ParameterTreeHost.h"
#include "theme/ColorPanel.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeTestSupport.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ColorPanelTest
{
/** A GUI test with the factory theme, English texts, the main parameter tree and panels whose
    hero-wave requests are recorded instead of built. */
class PanelTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetGuiTest::SetUp();
        loadLanguage ("en");
    }

    void TearDown() override
    {
        panels.clear();
        loadLanguage ("en");
        WidgetGuiTest::TearDown();
    }

    static void loadLanguage (const juce::String& code)
    {
        LocaleManager::getInstance().loadLocale (code);
        TessaryTest::flushMessages();
    }

    ColorPanel& makePanel (bool cards = false)
    {
        auto panel = std::make_unique<ColorPanel> (host.parameters);
        panel->requestHeroWave = [this] (const HeroBackground::Style& style) { waveRequests.push_back (style); };
        panel->showCards = cards;
        panel->resized();
        panels.push_back (std::move (panel));
        return *panels.back();
    }

    /** Lets every posted message (the theme manager's broadcast among them) arrive. */
    static void settle() { TessaryTest::flushMessages(); }

    static juce::var readThemeFile() { return juce::JSON::parse (ColorPanel::getThemeFile().loadFileAsString()); }

    TessaryTest::ParameterTreeHost host { Parameters::createParameterLayout() };
    std::vector<HeroBackground::Style> waveRequests;
    std::vector<std::unique_ptr<ColorPanel>> panels;
};
} // namespace ColorPanelTest
