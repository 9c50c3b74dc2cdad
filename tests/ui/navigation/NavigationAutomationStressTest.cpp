#include "ui/navigation/NavigationPanel.h"
#include "ui/navigation/NavigationTestSupport.h"
#include "ui/navigation/SettingsGeneralPanel.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <atomic>
#include <thread>

namespace NavigationAutomationStressTests
{
class NavigationAutomationStressTest : public NavigationTest::NavigationGuiTest
{
};

// A host automating the switches on its own thread while the column and the settings drawer are
// open: nothing may touch a component there (run it under ThreadSanitizer), and once the host
// stops, the message thread shows the last values.
TEST_F (NavigationAutomationStressTest, SwitchesFollowAHostThreadWithoutTouchingComponentsThere)
{
    NavigationTest::FakeEditor editor;
    NavigationPanel navigation (processor->parameters, *processor, &editor);
    navigation.setSize (180, 600);
    SettingsGeneralPanel settings (processor->parameters);
    settings.setSize (420, 700);

    std::atomic<bool> done { false };
    std::thread host (
        [this, &done]
        {
            for (int i = 0; i < 400; ++i)
            {
                const bool on = (i % 2) == 0;
                set ("cf_enabled", on);
                set ("tooltip_enabled", on);
                set ("buff_defense", on);
                set ("bgAnimationPaused", on);
            }

            // The last values: all off.
            done = true;
        });

    TessaryTest::pumpMessagesUntil ([&done] { return done.load(); }, 20000);
    host.join();

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
        [&]
        {
            return ! navigation.getCrossfeedCard()->getPowerToggleState()
                   && ! navigation.getHelpCard()->getPowerToggleState()
                   && settings.bufferDefenseDropdown->getComboBox().getSelectedItemIndex() == 0
                   && settings.animationDropdown->getComboBox().getSelectedItemIndex() == 0;
        }));
    EXPECT_FLOAT_EQ (value ("cf_enabled"), 0.0f);
    EXPECT_FLOAT_EQ (value ("tooltip_enabled"), 0.0f);
}
} // namespace NavigationAutomationStressTests
