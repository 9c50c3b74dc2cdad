/*
 * Checks that the theme switcher is passive: it can be attached to a parameter tree and detached
 * again, but mode changes in that tree leave the seeds, the palette constants and the switch timer
 * alone. The test takes a snapshot of seeds and constants, writes the mode property to both trees
 * and to a child, runs the message queue and compares. The switcher is a singleton and holds a
 * pointer to the attached parameters, so the test detaches it before the local processors go away.
 */
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeAutoSwitcher.h"
#include "theme/ThemeTestSupport.h"
#include "theme/TrackedPaletteConstants.h"

#include "support/ParameterTreeHost.h"

#include <gtest/gtest.h>

namespace
{
using ThemeAutoSwitcherTest = TessaryTest::ThemeTest;

/** An empty parameter tree carrying the switcher's mode property. */
class StubProcessor : public TessaryTest::ParameterTreeHost
{
public:
    StubProcessor()
        : ParameterTreeHost ({})
    {
        parameters.state.setProperty (ThemeAutoSwitch::kModeProperty(), 0, nullptr);
    }
};
} // namespace

TEST_F (ThemeAutoSwitcherTest, WatchesTheLastEditorsTreeAndSwitchesNothing)
{
    auto& switcher = ThemeAutoSwitcher::getInstance();
    StubProcessor first, second;

    switcher.attach (first.parameters);
    switcher.attach (second.parameters);
    EXPECT_EQ (switcher.getAttachedParameters(), &second.parameters);

    const auto seeds = Theme::ThemeManager::getInstance().getSeeds();
    const auto constants = Theme::TrackedPaletteConstants::snapshot();

    for (const auto mode : { 1, 2, 0 })
    {
        // The second attach replaced the first tree, so the write to the first one plays a former
        // editor. The child carries a property of the same name one level down.
        second.parameters.state.setProperty (ThemeAutoSwitch::kModeProperty(), mode, nullptr);
        first.parameters.state.setProperty (ThemeAutoSwitch::kModeProperty(), mode, nullptr);
        juce::ValueTree child ("Child");
        second.parameters.state.appendChild (child, nullptr);
        child.setProperty (ThemeAutoSwitch::kModeProperty(), mode, nullptr);
    }

    TessaryTest::flushMessages();
    EXPECT_TRUE (Theme::ThemeManager::getInstance().getSeeds().matches (seeds));
    EXPECT_EQ (Theme::TrackedPaletteConstants::snapshot(), constants);
    EXPECT_FALSE (switcher.isSwitchTimerRunning());

    // Closing the other editor's processor would not detach; detaching is explicit.
    switcher.detachInternal();
    EXPECT_EQ (switcher.getAttachedParameters(), nullptr);
    second.parameters.state.setProperty (ThemeAutoSwitch::kModeProperty(), 5, nullptr);
    TessaryTest::flushMessages();
    EXPECT_EQ (ThemeAutoSwitch::kModeProperty().toString(), "theme_auto_mode");
}
