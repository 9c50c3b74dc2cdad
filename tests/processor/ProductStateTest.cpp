/*
 * Exercises the undo history and the four state slots, first as plain data structures and then
 * inside a processor. A row holds copies of the state trees and a label. The end of a parameter
 * gesture posts a commit to the message thread, which adds a row if the state differs and
 * refreshes the active slot, while undo, redo, slot selection and paste apply a stored row to the
 * live trees. Since that commit is posted, tests that edit through gestures have to run the
 * message loop before they look at the history.
 */
#include "processor/ProductStateActions.h"
#include "processor/StateTestSupport.h"

#include <gtest/gtest.h>

namespace ProductStateTests
{
using namespace TessaryTest;

namespace
{
// The number in the property n is what makes two rows differ. The crossfeed tree is left unset,
// and such a row still counts as filled.
ProductState::Row rowWith (int value, const juce::String& label = "row")
{
    ProductState::Row row;
    row.mainTree = juce::ValueTree ("Parameters");
    row.mainTree.setProperty ("n", value, nullptr);
    row.label = label;
    return row;
}

int valueAt (const std::deque<ProductState::Row>& rows, size_t index)
{
    return (int) rows[index].mainTree["n"];
}

/** A history as the processor keeps it, with its own storage. */
struct HistoryFixture
{
    std::deque<ProductState::Row> rows;
    // -1 means that no row is current, the state before the first commit.
    std::int32_t cursor = -1;
    // The history works on the two members above, not on copies, so the tests can read rows and
    // cursor directly. They are declared first because members are initialised in declaration
    // order.
    ProductState::History history { rows, cursor, 40 };
};

float inputOf (VESKLimiterAudioProcessor& processor)
{
    return parameterValue (processor, "input");
}

void setInput (VESKLimiterAudioProcessor& processor, float decibels)
{
    setParameter (processor, "input", processor.parameters.getParameter ("input")->convertTo0to1 (decibels));
}

/** Serves what the processor posted to the message thread (a gesture's history row). */
void servePosted()
{
    // Runs the loop for a fixed stretch instead of waiting for a condition, because it is used
    // where no row is expected and there is nothing to wait for.
    pumpMessages (5);
}

/** A user edit as the editor makes it: a gesture around a change of the input knob. */
void editInput (VESKLimiterAudioProcessor& processor, float decibels)
{
    auto* input = processor.parameters.getParameter ("input");
    input->beginChangeGesture();
    setInput (processor, decibels);
    input->endChangeGesture();

    // The row is made once the message loop runs.
    const bool committed = pumpMessagesUntil (
        [&]
        {
            // Waits for the value at the cursor, not for the history to grow: a commit after an
            // undo can leave the size as it was. With three rows and the cursor on the second, the
            // third is dropped and a new one added, so the size is three again. The range check
            // covers a cursor that points at no row.
            const auto cursor = processor.productStateHistoryCursor;
            return juce::isPositiveAndBelow (cursor, (int) processor.productStateHistory.size())
                   && (float) processor.productStateHistory[(size_t) cursor].mainTree.getChildWithProperty (
                          "id", "input")["value"]
                          == decibels;
        });
    EXPECT_TRUE (committed) << decibels;
}

struct CountingListener final : ProductState::ActionStateListener
{
    void productStateActionStateChanged() override { ++calls; }
    int calls = 0;
};
} // namespace

//==============================================================================
TEST (ProductStateHistory, AddsARowOnlyForADifferentState)
{
    HistoryFixture f;
    EXPECT_TRUE (f.history.commit (rowWith (1, "first")));
    // Only the state is compared. A new label for the same state adds no row, and the stored row
    // keeps its first label.
    EXPECT_FALSE (f.history.commit (rowWith (1, "same state, other label")));
    // A row without a state is refused, whatever the history already holds.
    EXPECT_FALSE (f.history.commit (ProductState::Row()));
    EXPECT_TRUE (f.history.commit (rowWith (2)));

    ASSERT_EQ (f.rows.size(), 2u);
    EXPECT_EQ (f.cursor, 1);
    EXPECT_EQ (f.rows[0].label, "first");
}

TEST (ProductStateHistory, KeepsTheNewestFortyRows)
{
    HistoryFixture f;
    for (int i = 0; i < 40; ++i)
        f.history.commit (rowWith (i));
    ASSERT_EQ (f.rows.size(), 40u);
    EXPECT_EQ (f.cursor, 39);

    // The forty-first row pushes out the oldest. The values then run from 1 to 40, and the cursor
    // stays at 39 because the index of the newest row has not changed.
    f.history.commit (rowWith (40));
    EXPECT_EQ (f.rows.size(), 40u);
    EXPECT_EQ (f.cursor, 39);
    EXPECT_EQ (valueAt (f.rows, 0), 1);
    EXPECT_EQ (valueAt (f.rows, 39), 40);
}

TEST (ProductStateHistory, UndoRedoMoveTheCursorAndACommitDropsTheRedoTail)
{
    HistoryFixture f;
    EXPECT_FALSE (f.history.canUndo());
    EXPECT_FALSE (f.history.canRedo());

    for (int i = 0; i < 4; ++i)
        f.history.commit (rowWith (i));

    // Four commits leave the cursor at 3. This undo moves it to 2 and the next one to 1, whose row
    // holds the value 1.
    ASSERT_NE (f.history.undo(), nullptr);
    const auto* row = f.history.undo();
    ASSERT_NE (row, nullptr);
    EXPECT_EQ ((int) row->mainTree["n"], 1);
    EXPECT_EQ (f.cursor, 1);
    EXPECT_TRUE (f.history.canRedo());

    // A commit of the state at the cursor changes nothing, not even the redo tail.
    EXPECT_FALSE (f.history.commit (rowWith (1)));
    EXPECT_EQ (f.rows.size(), 4u);

    // With the cursor at 1, rows 2 and 3 are dropped and the new one is added behind row 1, so
    // three rows remain and the cursor is at 2.
    EXPECT_TRUE (f.history.commit (rowWith (9)));
    ASSERT_EQ (f.rows.size(), 3u);
    EXPECT_EQ (valueAt (f.rows, 2), 9);
    EXPECT_EQ (f.cursor, 2);
    EXPECT_FALSE (f.history.canRedo());
    EXPECT_EQ (f.history.redo(), nullptr);

    f.history.undo();
    f.history.undo();
    EXPECT_EQ (f.cursor, 0);
    EXPECT_FALSE (f.history.canUndo());
    // At the oldest row undo returns null and there is nothing to apply.
    EXPECT_EQ (f.history.undo(), nullptr);
}

TEST (ProductStateSlots, AnInvalidActiveSlotBecomesTheFirstFilledOneOrA)
{
    struct Case
    {
        const char* name;
        std::int32_t active;
        std::vector<int> filled;
        std::int32_t expectedActive;
        // Whether the callback is expected to run, that is, whether the chosen slot was empty and
        // had to be filled from the live state.
        bool captures;
    };
    // An index outside 0 to 3 (-1 or 7) gives way to the lowest filled slot, or to slot 0 if none
    // is filled. A valid index is kept even when its slot is empty: with 1 active and only D
    // filled, B stays active and is captured.
    const Case cases[] = {
        { "none active, only C filled", -1, { 2 }, 2, false },
        { "none active, B and D filled", 7, { 1, 3 }, 1, false },
        { "none active, none filled", -1, {}, 0, true },
        { "active B, empty", 1, { 3 }, 1, true },
        { "active D, filled", 3, { 3 }, 3, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProductState::Slots slots;
        for (int index : c.filled)
            slots[(size_t) index] = rowWith (index);
        // A mutable copy, because ensureActiveSlot writes the corrected index back into it.
        auto active = c.active;
        int captures = 0;

        ProductState::ensureActiveSlot (slots, active,
                                        [&]
                                        {
                                            ++captures;
                                            return rowWith (100, "captured");
                                        });

        EXPECT_EQ (active, c.expectedActive);
        // Counting the calls also shows that a filled slot is not captured a second time.
        EXPECT_EQ (captures, c.captures ? 1 : 0);
        EXPECT_TRUE (slots[(size_t) active].isFilled());
    }
}

//==============================================================================
TEST (ProcessorProductState, StartsWithAnInitialRowInSlotA)
{
    auto processor = makeProcessor();

    ASSERT_EQ (processor->productStateHistory.size(), 1u);
    EXPECT_EQ (processor->productStateHistory.front().label, "Initial");
    EXPECT_EQ (processor->productStateHistoryCursor, 0);
    EXPECT_EQ (processor->productStateHistoryLimit, 40);
    EXPECT_EQ (processor->activeProductStateSlot, 0);
    EXPECT_TRUE (processor->productStateSlots[0].isFilled());
    EXPECT_EQ (processor->productStateSlots[0].label, "Initial");
    // Rows keep the live type of the crossfeed tree, not the CrossfeedState tag used in a saved
    // blob.
    EXPECT_EQ (processor->productStateSlots[0].crossfeedTree.getType().toString(), "CrossfeedVTS");
    for (size_t slot = 1; slot < 4; ++slot)
        EXPECT_FALSE (processor->productStateSlots[slot].isFilled()) << slot;
    EXPECT_FALSE (processor->productStateClipboardRow.isFilled());
    // isEquivalentTo compares the contents. Two separate copies are not equal by ==, which tests
    // whether both handles share the same data.
    EXPECT_TRUE (processor->crossfeedDefaultState.isEquivalentTo (processor->crossfeedState->copyState()));
}

TEST (ProcessorProductState, AGestureEndCommitsARowNamedAfterTheParameter)
{
    auto processor = makeProcessor();
    auto* input = processor->parameters.getParameter ("input");

    input->beginChangeGesture();
    setInput (*processor, 4.0f);
    // The value has already changed, but an open gesture adds no row and does not mark the preset
    // dirty. A drag through many values thus ends as one row.
    EXPECT_EQ (processor->productStateHistory.size(), 1u);
    EXPECT_FALSE (processor->parameters.state.hasProperty ("currentPresetDirty"));

    input->endChangeGesture();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->productStateHistory.size() == 2u; }));
    // The label is the parameter's display name, limited to 64 characters, not its identifier.
    EXPECT_EQ (processor->productStateHistory.back().label, input->getName (64));
    EXPECT_EQ (processor->productStateHistoryCursor, 1);
    EXPECT_TRUE ((bool) processor->parameters.state["currentPresetDirty"]);

    // The active slot follows the live state.
    EXPECT_FLOAT_EQ ((float) processor->productStateSlots[0].mainTree.getChildWithProperty ("id", "input")["value"],
                     4.0f);

    // A crossfeed parameter's gesture counts too.
    auto* crossfeedBypass = processor->crossfeedState->getParameter ("cf_bypass");
    crossfeedBypass->beginChangeGesture();
    crossfeedBypass->setValueNotifyingHost (1.0f);
    crossfeedBypass->endChangeGesture();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->productStateHistory.size() == 3u; }));
    EXPECT_EQ (processor->productStateHistory.back().label, crossfeedBypass->getName (64));
}

TEST (ProcessorProductState, GestureEndsOffTheMessageThreadOrDuringARestoreMakeNoRow)
{
    auto processor = makeProcessor();
    auto* input = processor->parameters.getParameter ("input");
    setInput (*processor, 3.0f);

    input->beginChangeGesture();
    // The gesture is begun here and ended on another thread. The end is what would commit a row,
    // and off the message thread it does not.
    runOnOtherThread ([&] { input->endChangeGesture(); });

    // Set by hand to look like a restore in progress, then put back to zero so that it does not
    // block the commit further down.
    processor->productStateRestoreDepth.store (1);
    input->beginChangeGesture();
    input->endChangeGesture();
    processor->productStateRestoreDepth.store (0);
    // Without this, a row wrongly posted by one of the two gestures would still be in the queue
    // and the checks below would pass.
    servePosted();

    EXPECT_EQ (processor->productStateHistory.size(), 1u);
    EXPECT_FALSE (processor->parameters.state.hasProperty ("currentPresetDirty"));

    // An index outside the parameter list falls back to a generic label.
    processor->parameterGestureChanged (100000, false);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->productStateHistory.size() == 2u; }));
    EXPECT_EQ (processor->productStateHistory.back().label, "Parameter edit");
}

TEST (ProcessorProductState, ACommitDuringARestoreOnlyRefreshesTheActiveSlot)
{
    auto processor = makeProcessor();
    CountingListener listener;
    processor->productStateActionListeners.add (&listener);

    // Moves the parameter without a gesture, so the live state changes and no row is posted.
    setInput (*processor, -6.0f);
    processor->productStateRestoreDepth.store (1);
    processor->commitProductStateHistoryRow ("During restore");
    processor->productStateRestoreDepth.store (0);

    EXPECT_EQ (processor->productStateHistory.size(), 1u);
    EXPECT_EQ (processor->productStateSlots[0].label, "During restore");
    // The listeners are told even though the history did not grow, as the slot was refreshed.
    EXPECT_EQ (listener.calls, 1);

    // The same state again: no row, but the slot takes the new label.
    processor->commitProductStateHistoryRow ("First");
    processor->commitProductStateHistoryRow ("Again");
    EXPECT_EQ (processor->productStateHistory.size(), 2u);
    EXPECT_EQ (processor->productStateHistory.back().label, "First");
    EXPECT_EQ (processor->productStateSlots[0].label, "Again");

    // The listener is a local declared after the processor and so is destroyed first. It has to
    // leave the list before that.
    processor->productStateActionListeners.remove (&listener);
}

TEST (ProcessorProductState, UndoAndRedoApplyTheRowsAndKeepTheActiveSlot)
{
    auto processor = makeProcessor();
    editInput (*processor, 3.0f);
    editInput (*processor, 6.0f);
    ASSERT_EQ (processor->productStateHistory.size(), 3u);

    // The rows hold 0, 3 and 6 dB with the cursor at 2. Two undos go to 3 and then 0 dB, and a
    // third has nowhere to go.
    ASSERT_TRUE (ProductStateActions::undo (*processor));
    EXPECT_FLOAT_EQ (inputOf (*processor), 3.0f);
    EXPECT_FLOAT_EQ (processor->liveParameterSnapshot.input.load(), 3.0f);
    EXPECT_EQ (processor->productStateHistoryCursor, 1);
    EXPECT_EQ (processor->activeProductStateSlot, 0);
    EXPECT_FLOAT_EQ ((float) processor->productStateSlots[0].mainTree.getChildWithProperty ("id", "input")["value"],
                     3.0f);

    ASSERT_TRUE (ProductStateActions::undo (*processor));
    EXPECT_FLOAT_EQ (inputOf (*processor), 0.0f);
    EXPECT_FALSE (ProductStateActions::undo (*processor));

    ASSERT_TRUE (ProductStateActions::redo (*processor));
    EXPECT_FLOAT_EQ (inputOf (*processor), 3.0f);
    EXPECT_EQ (processor->productStateHistory.size(), 3u);

    // A new edit after undo drops the redo tail.
    editInput (*processor, -2.0f);
    // The rows were 0, 3 and 6 dB with the cursor at 1. The edit replaces the last one, leaving 0,
    // 3 and -2 dB, so the size alone would not show that the tail was dropped.
    ASSERT_EQ (processor->productStateHistory.size(), 3u);
    EXPECT_EQ (processor->productStateHistoryCursor, 2);
    EXPECT_FALSE (ProductStateActions::redo (*processor));

    // Without an active slot before, none is active afterwards.
    processor->activeProductStateSlot = -1;
    ASSERT_TRUE (ProductStateActions::undo (*processor));
    EXPECT_EQ (processor->activeProductStateSlot, -1);
}

TEST (ProcessorProductState, SlotsCaptureWhenEmptyAndApplyWhenFilled)
{
    auto processor = makeProcessor();
    editInput (*processor, 5.0f);

    // Slot B is empty, so selecting it stores the live state of 5 dB there and makes it active.
    // Slot A keeps its own 5 dB row.
    ASSERT_TRUE (ProductStateActions::selectSlot (*processor, 1));
    EXPECT_EQ (processor->activeProductStateSlot, 1);
    EXPECT_EQ (processor->productStateSlots[1].label, "Top bar slot");

    editInput (*processor, -4.0f); // B follows the live state
    ASSERT_TRUE (ProductStateActions::selectSlot (*processor, 0));
    EXPECT_FLOAT_EQ (inputOf (*processor), 5.0f);
    EXPECT_EQ (processor->activeProductStateSlot, 0);

    ASSERT_TRUE (ProductStateActions::selectSlot (*processor, 1));
    EXPECT_FLOAT_EQ (inputOf (*processor), -4.0f);
    // The slots have the indices 0 to 3, so 4 is refused.
    EXPECT_FALSE (ProductStateActions::selectSlot (*processor, 4));

    // Copy, then paste into D.
    juce::StringArray copies;
    // The processor takes ownership of the fake, which records each copied text in the list so
    // that the test can count and read them.
    processor->setTextClipboard (std::make_unique<FakeTextClipboard> (copies));
    ASSERT_TRUE (ProductStateActions::copy (*processor));
    EXPECT_EQ (copies.size(), 1);
    EXPECT_EQ (processor->productStateClipboardRow.label, "Top bar copy");
    // Moves the live state away from the copied -4 dB, so that the paste has a visible effect.
    // Slot B is active and takes this edit.
    editInput (*processor, 1.0f);
    // Pasting fills the slot, makes it active and applies the row to the live trees.
    ASSERT_TRUE (ProductStateActions::pasteIntoSlot (*processor, 3));
    EXPECT_FLOAT_EQ (inputOf (*processor), -4.0f);
    EXPECT_EQ (processor->activeProductStateSlot, 3);
    EXPECT_TRUE (processor->productStateSlots[3].isFilled());
}

TEST (ProcessorProductState, ApplyingARowKeepsTheSessionProperties)
{
    auto processor = makeProcessor();
    // Shares its data with the live tree, so these properties are set in the processor itself.
    auto live = processor->parameters.state;
    live.setProperty ("graph_layout_full", "stored", nullptr);
    live.setProperty ("ui_editor_nav_collapsed_advanced", true, nullptr);
    live.setProperty ("ui_editor_main_w", 900, nullptr);
    setInput (*processor, 8.0f);
    const auto row = processor->captureProductStateRow ("Stored");

    // A handle stays with the data it was made from, even if the processor's member is given
    // another tree, so it is fetched again before the next edits.
    live = processor->parameters.state;
    live.setProperty ("graph_layout_full", "live", nullptr);
    // Removed from the live tree but present in the stored row. After the row is applied it must
    // still be missing, so its absence counts as a session value too.
    live.removeProperty ("ui_editor_nav_collapsed_advanced", nullptr);
    live.setProperty ("ui_editor_main_w", 500, nullptr);
    setInput (*processor, -8.0f);

    // The row brings its parameters and the width 900, while the graph layout and the collapsed
    // flag are carried over from the tree being replaced.
    processor->applyProductStateRow (row);

    const auto applied = processor->parameters.state;
    EXPECT_FLOAT_EQ (inputOf (*processor), 8.0f);
    EXPECT_EQ ((int) applied["ui_editor_main_w"], 900);
    EXPECT_EQ (applied["graph_layout_full"].toString(), "live");
    EXPECT_FALSE (applied.hasProperty ("ui_editor_nav_collapsed_advanced"));
    // Called directly, the function leaves no slot active. Undo and slot selection set the index
    // themselves afterwards.
    EXPECT_EQ (processor->activeProductStateSlot, -1);
    EXPECT_EQ (processor->productStateRestoreDepth.load(), 0);
    EXPECT_EQ (processor->productStateHistory.size(), 1u);

    // The live tree is a copy: editing it leaves the stored row alone.
    processor->parameters.state.setProperty ("ui_editor_main_w", 1, nullptr);
    EXPECT_EQ ((int) row.mainTree["ui_editor_main_w"], 900);

    // An empty row is never applied.
    processor->activeProductStateSlot = 2;
    processor->applyProductStateRow (ProductState::Row());
    // The call returns before it clears the active slot, which is how the test sees that nothing
    // was applied.
    EXPECT_EQ (processor->activeProductStateSlot, 2);
}

TEST (ProcessorProductState, PutsTheLiveStateOnTheClipboardAsJuceWritesIt)
{
    auto processor = makeProcessor();
    juce::StringArray copies;
    processor->setTextClipboard (std::make_unique<FakeTextClipboard> (copies));
    setInput (*processor, 2.5f);

    processor->copyLiveProductStateToSystemClipboard ("Top bar copy");
    ASSERT_EQ (copies.size(), 1);
    const auto text = copies[0];

    const auto parsed = juce::parseXML (text);
    ASSERT_NE (parsed, nullptr);
    ASSERT_EQ (parsed->getTagName(), "VESKProductStateClipboard");
    // Listed in the order they are written, as the comparison below goes by position.
    const char* attributes[] = { "formatVersion", "productName", "label", "timestampMillis", "macroRouterBlob" };
    ASSERT_EQ (parsed->getNumAttributes(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (parsed->getAttributeName (i), attributes[i]);

    // The expected text, built with JUCE's XML writer from the live trees.
    juce::XmlElement expected ("VESKProductStateClipboard");
    expected.setAttribute ("formatVersion", 1);
    expected.setAttribute ("productName", "Brelmont Tessary 2");
    expected.setAttribute ("label", "Top bar copy");
    // The time of the copy cannot be known beforehand, so it is taken from the output. Its
    // plausibility is checked separately further down.
    expected.setAttribute ("timestampMillis", parsed->getStringAttribute ("timestampMillis"));
    expected.setAttribute ("macroRouterBlob", "");
    // release() hands the element over to the parent, which deletes its children.
    expected.createNewChildElement ("MainState")
        ->addChildElement (processor->parameters.copyState().createXml().release());
    // Written even though it has no content, as is PostDSPEQState below. Leaving either out would
    // change the text.
    expected.createNewChildElement ("ConvolutionState");
    expected.createNewChildElement ("CrossfeedState")
        ->addChildElement (processor->crossfeedState->copyState().createXml().release());
    expected.createNewChildElement ("PostDSPEQState");
    // Compares the whole text, so order, indentation and line ends count as well as the values.
    EXPECT_EQ (text, expected.toString());

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VESKProductStateClipboard"));
    EXPECT_TRUE (text.endsWith ("\r\n"));
    // Milliseconds since 1970 do not fit into 32 bits, so the text is read as a 64-bit number. The
    // tolerance of 60000 is one minute.
    EXPECT_NEAR ((double) parsed->getStringAttribute ("timestampMillis").getLargeIntValue(),
                 (double) juce::Time::currentTimeMillis(), 60000.0);
    EXPECT_EQ (parsed->getChildByName ("MainState")->getChildElement (0)->getTagName(), "Parameters");
    EXPECT_EQ (parsed->getChildByName ("CrossfeedState")->getChildElement (0)->getTagName(), "CrossfeedVTS");
    EXPECT_EQ (parsed->getChildByName ("ConvolutionState")->getNumChildElements(), 0);
    EXPECT_EQ (parsed->getChildByName ("PostDSPEQState")->getNumChildElements(), 0);

    EXPECT_TRUE (processor->copyLiveProductStateToInternalClipboard ("Internal"));
    EXPECT_EQ (processor->productStateClipboardRow.label, "Internal");
}
} // namespace ProductStateTests
