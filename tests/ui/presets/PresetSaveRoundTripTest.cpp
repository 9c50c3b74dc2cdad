/*
 * Saves a preset of each type the save dialog offers, finds it again in the browser and loads it
 * back. For each type the test sets known state, saves through the real dialog, overwrites the
 * state, opens the matching browser rows and double-clicks the preset found. The load passes if
 * the first state is back and the current preset properties name the saved preset. The helpers
 * work on the panel's own members and share the one open panel, so it must stay open from the
 * first type to the last.
 */
#include "PresetPanelTestSupport.h"

#include "support/MouseEvents.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/presets/CustomNoticeDialog.h"
#include "ui/presets/CustomPresetSaveDialog.h"
#include "ui/presets/PresetSaveTypes.h"

#include <functional>
#include <map>

namespace PresetSaveRoundTripTests
{
using PresetPanelTest::PanelTest;

/** A graph layout of one graph of the kind, for the panel mode ("full" or "split"). */
juce::String layoutWith (const char* mode, const char* kind)
{
    return juce::String ("<GraphLayout version=\"1\" mode=\"") + mode
           + "\" pinned=\"0\" macro=\"hero-column-bands\"><Graph kind=\"" + kind + "\"/></GraphLayout>";
}

// Drives the panel through its dialogs and table callbacks, and reads and writes the processor
// state that a preset carries.
class SaveRoundTripTest : public PanelTest
{
protected:
    /** Saves through the save dialog as the user does; the title of the notice that follows. */
    juce::String saveAs (const juce::String& name, int typeId)
    {
        panel->showSavePresetDialog();
        TessaryTest::flushMessages();
        // The cast also gives null when the slot is empty, so both a missing dialog and one of
        // another class end in the text below instead of a crash.
        auto* dialog = dynamic_cast<CustomPresetSaveDialog*> (panel->saveDialog.get());

        if (dialog == nullptr)
            return "(no save dialog)";

        dialog->nameEditor.setText (name, false);
        // The synchronous notification runs the combo box's listeners before onSave, so the dialog
        // has reacted to the new type by the time it saves.
        dialog->typeCombo.setSelectedId (typeId, juce::sendNotificationSync);
        dialog->onSave();
        // The dialog pointer must not be used after this wait, which ends when the panel has let
        // go of the dialog.
        TessaryTest::pumpMessagesUntil ([this] { return panel->saveDialog == nullptr; });
        TessaryTest::flushMessages();

        auto* notice = dynamic_cast<CustomNoticeDialog*> (panel->noticeDialog.get());
        // The message follows the title so that a failed startsWith check prints the reason the
        // panel gave as well.
        return notice == nullptr ? juce::String ("(no notice)") : notice->title + " | " + notice->message;
    }

    /** Opens the browser's category and sub-category of the group; the row of the named preset
        in the preset table, or -1. */
    int listedRow (const juce::String& group, const juce::String& name)
    {
        for (int category = 0; category < (int) panel->categoryRows.size(); ++category)
        {
            // The click comes before subcategoryRows is read, because the loop below must see the
            // rows of this category and not those of the one before.
            panel->cellClickedForTable (category, 1, TessaryTest::mouseEventAt (*panel, {}), panel->categoryRows);

            for (int sub = 0; sub < (int) panel->subcategoryRows.size(); ++sub)
            {
                if (panel->subcategoryRows[(size_t) sub].label != group)
                    continue;

                panel->cellClickedForTable (sub, 1, TessaryTest::mouseEventAt (*panel, {}), panel->subcategoryRows);

                // Rows of another kind are passed over even if they carry the name. If the group
                // has no such preset the search goes on through the remaining categories. The row
                // returned is an index into presetRows as they stand now, so it must be used
                // before another category is opened.
                for (size_t row = 0; row < panel->presetRows.size(); ++row)
                    if (panel->presetRows[row].kind == PresetPanel::TableRow::Preset
                        && panel->presetRows[row].info.name == name)
                        return (int) row;
            }
        }

        return -1;
    }

    void setCutoff (float normalised)
    {
        // The value is normalised, from 0 to 1, and is not a frequency.
        processor->crossfeedState->getParameter ("cf_cutoff")->setValueNotifyingHost (normalised);
    }

    float cutoff() const { return processor->crossfeedState->getParameter ("cf_cutoff")->getValue(); }

    void setLayout (const char* key, const juce::String& text)
    {
        // The null undo manager keeps the change out of any undo history.
        processor->parameters.state.setProperty (key, text, nullptr);
    }
};

// Every type the save dialog offers ends in a preset the browser lists and loads back.
TEST_F (SaveRoundTripTest, EveryOfferedTypeIsListedAndLoadsBack)
{
    // What one preset type needs for the check: setSaved and setOther must leave states that
    // holdsSaved can tell apart, or the load would prove nothing.
    struct Fixture
    {
        /** Gives the state the values to save, then other values that the load must undo. */
        std::function<void()> setSaved, setOther;
        std::function<bool()> holdsSaved;
    };

    // Keyed by the group id of the save type. The cutoff is saved at 0.25 and moved to 0.75, which
    // is 0.5 away and far outside the 0.01 allowed for rounding. The layouts are matched by their
    // graph kind alone, so their text need not come back character for character.
    const std::map<juce::String, Fixture> fixtures {
        { "CROSSFEED",
          { [this] { setCutoff (0.25f); }, [this] { setCutoff (0.75f); },
            [this] { return std::abs (cutoff() - 0.25f) < 0.01f; } } },
        { "GRAPHS_FULL",
          { [this] { setLayout (GraphLayout::Store::FULL_KEY, layoutWith ("full", "spectrogram")); },
            [this] { setLayout (GraphLayout::Store::FULL_KEY, layoutWith ("full", "vectorscope")); },
            [this] { return property (GraphLayout::Store::FULL_KEY).contains ("kind=\"spectrogram\""); } } },
        { "GRAPHS_SPLIT",
          { [this] { setLayout (GraphLayout::Store::SPLIT_KEY, layoutWith ("split", "spectrogram")); },
            [this] { setLayout (GraphLayout::Store::SPLIT_KEY, layoutWith ("split", "vectorscope")); },
            [this] { return property (GraphLayout::Store::SPLIT_KEY).contains ("kind=\"spectrogram\""); } } },
    };

    openPanel();
    // Each turn of the loop clicks in the panel again after a load, so a load must not close it.
    panel->keepOpenAfterLoad = true;
    int offered = 0;

    for (const auto& entry : PresetSaveTypes::all())
    {
        // Entries with id 0 or with a redirect are passed over, since the test saves only under an
        // entry's own id.
        if (entry.id == 0 || entry.redirectId != 0)
            continue;

        ++offered;
        const juce::String group (entry.groupId);
        SCOPED_TRACE (entry.text);
        const auto fixture = fixtures.find (group);
        const auto checksState = fixture != fixtures.end();
        // An expectation and not an assertion: a type added without a fixture fails here, yet its
        // saving, listing and loading are still tried.
        EXPECT_TRUE (checksState) << "no state to save for " << group;

        const auto name = "Saved " + group;

        if (checksState)
            fixture->second.setSaved();

        EXPECT_TRUE (saveAs (name, entry.id).startsWith ("Preset Saved"));

        if (checksState)
        {
            // Without this change the load could do nothing and still pass. The assertion stops
            // the test if the two states cannot be told apart.
            fixture->second.setOther();
            ASSERT_FALSE (fixture->second.holdsSaved());
        }

        const auto row = listedRow (group, name);

        if (row < 0)
        {
            ADD_FAILURE() << "the browser does not list the preset saved as " << entry.text;
            // Row -1 must not reach the table model, so the next type is tried instead.
            continue;
        }

        presetTableModel().cellDoubleClicked (row, 1, TessaryTest::mouseEventAt (*panel, {}));
        TessaryTest::flushMessages();

        if (checksState)
        {
            EXPECT_TRUE (fixture->second.holdsSaved());
        }

        EXPECT_EQ (property ("currentPresetName"), name);
        EXPECT_EQ (property ("currentPresetCategory"), group);
    }

    // If the list offered nothing the loop would check nothing, and the test would pass without
    // this.
    EXPECT_GT (offered, 0);
}
} // namespace PresetSaveRoundTripTests
