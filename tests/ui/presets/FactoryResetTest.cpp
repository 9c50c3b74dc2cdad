/*
 * Checks the reset to factory defaults against a real processor and preset panel. disturb() first
 * pushes parameters, crossfeed state, preset properties and graph layouts off their defaults; a
 * test then cancels the reset, confirms it through the dialog or calls it directly. Part of the
 * outcome arrives through the message loop, so the dialog tests pump messages before they compare
 * anything.
 */
#include "PresetPanelTestSupport.h"

#include "presets/PresetParameterGroups.h"
#include "ui/graphs/GraphLayoutState.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/presets/CustomConfirmDialog.h"
#include "ui/presets/FactoryReset.h"

#include <set>

namespace FactoryResetTests
{
class FactoryResetTest : public PresetPanelTest::PanelTest
{
protected:
    /** Moves every listed parameter away from its default and leaves traces of a loaded preset
        and of stored graph layouts. */
    void disturb()
    {
        // The value goes to the end of the normalised range that lies further from the default, so
        // it moves by at least 0.5: a default of 0.7 becomes 0, one of exactly 0.5 becomes 1. Ids
        // without a parameter are skipped.
        for (const auto& id : FactoryReset::buildResetList())
            if (auto* parameter = processor->parameters.getParameter (id))
                parameter->setValueNotifyingHost (parameter->getDefaultValue() > 0.5f ? 0.0f : 1.0f);

        // Crossfeed parameters live in a state of their own, so the loop over
        // processor->parameters does not touch this one.
        auto* crossfeed = processor->crossfeedState->getParameter ("cf_enabled");
        crossfeed->setValueNotifyingHost (crossfeed->getDefaultValue() > 0.5f ? 0.0f : 1.0f);

        auto& state = processor->parameters.state;
        state.setProperty ("currentPresetName", "Warm", nullptr);
        state.setProperty ("currentPresetCategory", "CROSSFEED", nullptr);
        state.setProperty ("currentPresetFilePath", "/somewhere/Warm.xml", nullptr);
        state.setProperty ("currentPresetDirty", true, nullptr);

        for (const auto mode : { GraphLayout::PanelMode::full, GraphLayout::PanelMode::split })
        {
            GraphLayout::GraphLayoutState layout;
            layout.mode = mode;
            GraphLayout::Store::commit (processor->parameters, layout);
        }

        // Delivers whatever these changes have queued, so that it is not mistaken later for an
        // effect of the reset.
        TessaryTest::flushMessages();
    }

    struct Counter : juce::ChangeListener
    {
        // A juce::ChangeBroadcaster merges messages sent before delivery, so this counts
        // deliveries and not sends.
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    };
};

TEST_F (FactoryResetTest, TheListHoldsEveryIdOnce)
{
    const auto ids = FactoryReset::buildResetList();
    // A repeated id collapses in the set, which then ends up smaller than the list.
    const std::set<juce::String> unique (ids.begin(), ids.end());
    EXPECT_EQ (unique.size(), (size_t) ids.size());

    std::set<juce::String> expected;
    for (const auto& id : PresetParameterGroups::FULL_STATE_PARAMS)
        expected.insert (juce::String (id));
    for (const auto& id : PresetParameterGroups::ADAPT_GAIN_IN_PARAMS)
        expected.insert (juce::String (id));
    for (const auto* id : { "bypass", "macro_enabled", "macro_toggle_2" })
        expected.insert (id);
    // Checks in one direction: the expected ids must be present, while further ids in the list
    // would pass.
    for (const auto& id : expected)
        EXPECT_TRUE (unique.count (id) == 1) << id;

    EXPECT_EQ (ids[0], juce::String (PresetParameterGroups::FULL_STATE_PARAMS.front()));
    EXPECT_EQ (ids[ids.size() - 1], "macro_toggle_2");
}

TEST_F (FactoryResetTest, CancelChangesNothing)
{
    openPanel();
    disturb();

    panel->showFactoryResetConfirmation();
    auto* card = dynamic_cast<CustomConfirmDialog*> (panel->confirmDialog.get());
    ASSERT_NE (card, nullptr);
    EXPECT_EQ (card->title, "Restore Factory Defaults");
    // triggerClick() only posts the click, so the dialog goes away while messages are being
    // pumped.
    card->cancelButton.triggerClick();
    TessaryTest::pumpMessagesUntil ([this] { return panel->confirmDialog == nullptr; }, 2000);

    EXPECT_EQ (property ("currentPresetName"), "Warm");
    EXPECT_TRUE (panel->isOpen);
}

TEST_F (FactoryResetTest, RestoresTheFactoryStateOnARealProcessor)
{
    openPanel();
    disturb();

    Counter broadcasts;
    processor->graphLayoutBroadcaster.addChangeListener (&broadcasts);
    const auto rowsBefore = processor->getProductStateHistory().rows.size();
    // The later check for rowsBefore + 1 needs room for one more row below the limit.
    ASSERT_LT (rowsBefore, (size_t) processor->productStateHistoryLimit);
    // Cleared after disturb(), so that finding it set at the end points to the reset.
    processor->resetRequested.store (false);

    panel->showFactoryResetConfirmation();
    // Passes a confirmation straight to the dialog's callback instead of clicking a button.
    dynamic_cast<CustomConfirmDialog*> (panel->confirmDialog.get())->onResult (true);
    TessaryTest::pumpMessagesUntil ([this] { return panel->confirmDialog == nullptr; }, 2000);
    TessaryTest::flushMessages();

    for (const auto& id : FactoryReset::buildResetList())
    {
        if (auto* parameter = processor->parameters.getParameter (id))
        {
            EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue()) << id;
        }
    }

    // Compares the trees by content, since copyState() returns a separate tree.
    EXPECT_TRUE (processor->crossfeedState->copyState().isEquivalentTo (processor->crossfeedDefaultState));

    const auto& state = processor->parameters.state;
    // The name must remain as an empty property, whereas the file path must be gone altogether.
    EXPECT_TRUE (state.hasProperty ("currentPresetName") && property ("currentPresetName").isEmpty());
    EXPECT_TRUE (property ("currentPresetCategory").isEmpty());
    EXPECT_FALSE (state.hasProperty ("currentPresetFilePath"));
    EXPECT_FALSE ((bool) state.getProperty ("currentPresetDirty"));
    EXPECT_FALSE (state.hasProperty (GraphLayout::Store::FULL_KEY));
    EXPECT_FALSE (state.hasProperty (GraphLayout::Store::SPLIT_KEY));
    EXPECT_TRUE (GraphLayout::Store::loadUserDefault (GraphLayout::PanelMode::full).isEmpty());
    EXPECT_TRUE (GraphLayout::Store::loadUserDefault (GraphLayout::PanelMode::split).isEmpty());
    EXPECT_EQ (broadcasts.count, 1);

    EXPECT_TRUE (processor->resetRequested.load());
    EXPECT_EQ (processor->resetRequestKind.load(), 3);

    const auto history = processor->getProductStateHistory();
    ASSERT_EQ (history.rows.size(), rowsBefore + 1) << "one row for the whole reset, once the loop has run";
    EXPECT_EQ (history.rows.back().label, "Factory defaults");

    EXPECT_FALSE (panel->isOpen);
    EXPECT_EQ (closeRequests, 1);
    processor->graphLayoutBroadcaster.removeChangeListener (&broadcasts);
}

TEST_F (FactoryResetTest, KeepsTheBrowserOpenWithOpenOn)
{
    openPanel();
    // The synchronous notification lets listeners run before the reset starts. With this button
    // untouched, the test above sees the panel close and send one close request.
    panel->keepOpenButton->setToggleState (true, juce::sendNotificationSync);
    panel->performFactoryReset();
    EXPECT_TRUE (panel->isOpen);
    EXPECT_EQ (closeRequests, 0);
}
} // namespace FactoryResetTests
