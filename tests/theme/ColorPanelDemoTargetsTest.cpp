/*
 * Checks which targets a panel adds to a registry and that their actions drive the panel. The
 * registry outlives the panel here, so its stored actions are also run after the panel has gone,
 * when they must have no effect.
 */
#include "ColorPanelTestSupport.h"

#include "demo/TargetRegistry.h"

namespace
{
using ColorPanelTest::PanelTest;

class ColorPanelDemoTargets : public PanelTest
{
};

TEST_F (ColorPanelDemoTargets, EveryControlIsRegisteredAndActsOnlyWhileThePanelLives)
{
    TargetRegistry registry;
    auto& panel = makePanel();
    panel.registerDemoTargets (registry);

    const std::pair<const char*, const char*> expected[] = {
        { "panel.color", "panel" },
        { "button.color.close", "button" },
        { "control.color.backgroundStyle", "slider" },
        { "button.color.undo", "button" },
        { "button.color.save", "button" },
        { "button.color.done", "button" },
        { "button.color.factoryPreset1", "button" },
        { "button.color.factoryPreset10", "button" },
        { "button.color.userSlot4", "button" },
    };

    for (const auto& [id, kind] : expected)
    {
        ASSERT_EQ (registry.targets.count (id), 1u) << id;
        EXPECT_EQ (registry.targets.at (id).kind, kind) << id;
    }

    // The terms are the panel, its close button, the style control, three action buttons, ten
    // factory presets and four user slots: 20 targets, so an extra or missing one fails.
    EXPECT_EQ (registry.targets.size(), 1u + 1u + 1u + 3u + 10u + 4u);
    EXPECT_EQ (registry.targets.at ("control.color.backgroundStyle").parameterId, "backgroundStyle");
    // Target ids count from 1 and the button array from 0, so preset 8 is element 7.
    EXPECT_EQ (registry.targets.at ("button.color.factoryPreset8").component.get(), &panel.factoryPresetButtons[7]);

    int closes = 0;
    panel.onCloseRequested = [&closes] { ++closes; };
    registry.targets.at ("button.color.close").action();
    EXPECT_EQ (closes, 1);

    // A preset's action is a click of its button.
    registry.targets.at ("button.color.factoryPreset8").action();
    settle();
    EXPECT_EQ (panel.backgroundRow.colour, juce::Colour (0xfffafafa));

    // The targets stay registered without their panel; a close that still got through would raise
    // the count to 2.
    panels.clear();
    registry.targets.at ("button.color.close").action();
    registry.targets.at ("button.color.save").action();
    settle();
    EXPECT_EQ (closes, 1);
}
} // namespace
