// Every writer of a user file, on a disk that fills up part way through the write: the old file
// stays byte for byte as it was, no temporary file is left beside it, the failure reaches the
// writer's caller (and the user, where they asked for the save), and the same write succeeds once
// the disk has room again.

#include "migrations/MigrationFileStore.h"
#include "presets/PresetDeletionManifest.h"
#include "presets/PresetDirectoryManager.h"
#include "presets/PresetWriterService.h"
#include "processor/PathConstants.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/UserFileWriter.h"
#include "standalone/CustomStandalonePluginHolder.h"
#include "standalone/StandaloneStateFiles.h"
#include "standalone/XErrorTolerance.h"
#include "support/SmallFilesystem.h"
#include "support/TemporaryHomeTest.h"
#include "theme/ThemeFile.h"
#include "ui/graphs/GraphLayoutSettingsFile.h"
#include "ui/graphs/GraphLayoutStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// What the disk still takes of a new file: one page, less than any of the files below.
constexpr size_t BYTES_THAT_FIT = 4096;
constexpr int SMALL_FILESYSTEM_KIB = 8192;

// Each old file carries this much text its writer keeps, so old and new content both need more
// room than the disk has left.
const juce::String PADDING = juce::String::repeatedString ("0123456789", 2000);

using DiskLimit = std::function<std::shared_ptr<void>()>;

struct Writer
{
    const char* name;

    /** Writes the old content (the disk has room); returns the file that must survive. */
    std::function<juce::File()> prepare;

    /** Writes new content; false when the writer reported a failure. */
    std::function<bool()> write;

    /** Whether the writer tells its caller when it fails: by a result, an error box or a notice.
        Writers whose callers have no one to tell (the window position, a layout commit, a
        migration record) just keep the old file. */
    bool reports;
};

class FullDiskTest : public TessaryTest::TemporaryHomeTest
{
protected:
    void TearDown() override
    {
        presets.reset();
        holder.reset();
        TemporaryHomeTest::TearDown();
    }

    void setInputGain (float normalised)
    {
        holder->processor->parameters.getParameter ("input")->setValueNotifyingHost (normalised);
    }

    bool noticeIsAnError() const
    {
        const auto& notice = presets->getCurrentNotice();
        return notice.has_value() && notice->titleKey.contains ("error");
    }

    static juce::File writeOld (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    static juce::StringArray filesBeside (const juce::File& file)
    {
        juce::StringArray names;

        for (const auto& sibling : file.getParentDirectory().findChildFiles (juce::File::findFiles, false))
            names.add (sibling.getFileName());

        names.sort (false);
        return names;
    }

    std::vector<Writer> writers()
    {
        const auto chosenStateFile = home().getChildFile ("chosen.state");
        const auto presetAt = [] (const PresetSaveResult& saved)
        {
            EXPECT_TRUE (saved.success) << saved.errorMessage;
            return juce::File (saved.filePath);
        };

        return {
            { "plugin_state.bin at quit",
              [this]
              {
                  setInputGain (0.2f);
                  EXPECT_TRUE (holder->savePluginState().wasOk());
                  setInputGain (0.9f);
                  return StandaloneStateFiles::getPluginStateFile();
              },
              [this] { return holder->savePluginState().wasOk(); }, true },
            { "state file saved from the options menu",
              [this, chosenStateFile]
              {
                  setInputGain (0.3f);
                  holder->saveStateToFile (chosenStateFile);
                  EXPECT_EQ (holder->getErrorBox(), nullptr);
                  setInputGain (0.8f);
                  return chosenStateFile;
              },
              [this, chosenStateFile]
              {
                  const auto* boxBefore = holder->getErrorBox();
                  holder->saveStateToFile (chosenStateFile);
                  const auto* box = holder->getErrorBox();
                  return box == boxBefore || box->getName() != "Error whilst saving";
              },
              true },
            { "window_state.xml",
              [this]
              {
                  return writeOld (StandaloneStateFiles::getWindowStateFile(),
                                   "<WindowState windowX=\"10\" windowY=\"20\" note=\"" + PADDING + "\"/>");
              },
              [this]
              {
                  holder->setLastFile (home().getChildFile ("elsewhere.state"));
                  return true;
              },
              false },
            { "audio_device_state.xml",
              []
              {
                  return writeOld (StandaloneStateFiles::getAudioDeviceStateFile(),
                                   "<DEVICESETUP shouldMuteInput=\"1\" note=\"" + PADDING + "\"/>");
              },
              []
              {
                  juce::XmlElement setup ("DEVICESETUP");
                  setup.setAttribute ("shouldMuteInput", "0");
                  setup.setAttribute ("note", PADDING);
                  return StandaloneStateFiles::writeElement (setup, StandaloneStateFiles::getAudioDeviceStateFile())
                      .wasOk();
              },
              true },
            { "parameter-group preset",
              [this, presetAt]
              {
                  PresetDirectoryManager::getInstance().ensureDirectoriesExist();
                  return presetAt (presets->performParameterGroupSave ("Keep", "GLOBAL_COLUMN", PADDING));
              },
              [this]
              {
                  presets->performParameterGroupSave ("Keep", "GLOBAL_COLUMN", PADDING + "!");
                  return ! noticeIsAnError();
              },
              true },
            { "full-state preset",
              [this, presetAt] { return presetAt (presets->performFullStateSave ("Whole", PADDING)); },
              [this]
              {
                  presets->performFullStateSave ("Whole", PADDING + "!");
                  return ! noticeIsAnError();
              },
              true },
            { "graph-layout preset",
              [this, presetAt]
              { return presetAt (presets->performGraphsSave ("Wide", PADDING, GraphLayout::PanelMode::full)); },
              [this]
              {
                  presets->performGraphsSave ("Wide", PADDING + "!", GraphLayout::PanelMode::full);
                  return ! noticeIsAnError();
              },
              true },
            { "preset resave",
              [this, presetAt]
              {
                  resaved = presetAt (presets->performFullStateSave ("Again", PADDING));
                  return resaved;
              },
              [this]
              {
                  PresetInfo info;
                  info.name = "Again";
                  info.description = PADDING;
                  info.filePath = resaved.getFullPathName();
                  info.isFactory = false;
                  info.parameterGroup = "FULL_STATE";
                  presets->performResave (info);
                  return ! noticeIsAnError();
              },
              true },
            { "preset deletion log",
              []
              {
                  // The log's lock file beside it comes with its first use.
                  EXPECT_TRUE (PresetDeletionManifest::logDeletion (juce::Uuid().toDashedString()));
                  juce::String uuids;

                  for (int i = 0; i < 300; ++i)
                      uuids << (i > 0 ? "," : "") << "\"" << juce::Uuid().toDashedString() << "\"";

                  return writeOld (PresetDeletionManifest::getLogFile(), "{\"deleted_uuids\": [" + uuids
                                                                             + "], \"deleted_at\": {}, \"note\": \""
                                                                             + PADDING + "\"}");
              },
              [] { return PresetDeletionManifest::logDeletion (juce::Uuid().toDashedString()); }, true },
            { "graph_layout.settings",
              []
              {
                  juce::StringPairArray values (false);
                  values.set ("note", PADDING);
                  const auto file = GraphLayout::Store::getSettingsFile();
                  EXPECT_TRUE (GraphLayout::SettingsFile::write (file, values).wasOk());
                  return file;
              },
              [this]
              {
                  GraphLayout::GraphLayoutState state;
                  state.graphs.push_back ({});
                  GraphLayout::Store::commit (holder->processor->parameters, state);
                  return true;
              },
              false },
            { "color_theme.json",
              [] {
                  return writeOld (Theme::ThemeFile::getThemeFile(), "{\"version\": 2, \"note\": \"" + PADDING + "\"}");
              },
              [] {
                  return Theme::ThemeFile::saveToFile (Theme::ThemeFile::getThemeFile(), Theme::ThemeSeeds::factory(),
                                                       {})
                      .wasOk();
              },
              true },
            { "migrations.json",
              []
              {
                  return writeOld (PathConstants::getSharedDirectory().getChildFile ("state/migrations.json"),
                                   "{\"earlier\": {\"note\": \"" + PADDING + "\"}}");
              },
              []
              {
                  Migration::FileStore ("Tessary 2").recordCompletion ("next", {});
                  return true;
              },
              false },
        };
    }

    /** Runs every writer with the disk limited, then again with room. */
    void checkEveryWriter (const DiskLimit& limitDisk)
    {
        TessaryTest::tolerateXErrors();
        holder = std::make_unique<CustomStandalonePluginHolder>();
        holder->deviceManager.closeAudioDevice();
        presets = std::make_unique<PresetWriterService> (holder->processor->parameters, nullptr);

        for (const auto& writer : writers())
        {
            SCOPED_TRACE (writer.name);
            const auto file = writer.prepare();
            ASSERT_TRUE (file.existsAsFile());

            juce::MemoryBlock before;
            ASSERT_TRUE (file.loadFileAsData (before));
            ASSERT_GT (before.getSize(), 2 * BYTES_THAT_FIT) << "the old file must not fit the disk's last room";
            const auto filesBefore = filesBeside (file);

            {
                const auto limit = limitDisk();
                const auto succeeded = writer.write();

                if (writer.reports)
                {
                    EXPECT_FALSE (succeeded) << "the failure is reported";
                }
            }

            juce::MemoryBlock after;
            ASSERT_TRUE (file.loadFileAsData (after));
            EXPECT_TRUE (after == before) << "the old file of " << before.getSize() << " bytes is kept whole, not "
                                          << after.getSize() << " bytes";
            EXPECT_EQ (filesBeside (file).joinIntoString (" "), filesBefore.joinIntoString (" "))
                << "nothing is left beside it";

            EXPECT_TRUE (writer.write()) << "with room, the same write succeeds";
            ASSERT_TRUE (file.loadFileAsData (after));
            EXPECT_FALSE (after == before) << "and replaces the file";
        }
    }

    std::unique_ptr<CustomStandalonePluginHolder> holder;
    std::unique_ptr<PresetWriterService> presets;
    juce::File resaved;
};

TEST_F (FullDiskTest, EveryWriterKeepsTheOldFileWholeWhenTheDiskFillsUpPartWay)
{
    checkEveryWriter ([] { return std::make_shared<UserFileWriter::ScopedDiskFullForTesting> (BYTES_THAT_FIT); });
}

TEST_F (FullDiskTest, EveryWriterKeepsTheOldFileWholeOnARealFullFilesystem)
{
    if (! TessaryTest::SmallFilesystem::isInside())
    {
        const auto run = TessaryTest::SmallFilesystem::runCurrentTestInside (SMALL_FILESYSTEM_KIB);

        if (! run.available)
            GTEST_SKIP() << run.output;

        EXPECT_EQ (run.exitCode, 0) << run.output;
        return;
    }

    checkEveryWriter (
        [this]
        {
            auto filler = std::make_shared<TessaryTest::SmallFilesystem::Filler> (home(), (juce::int64) BYTES_THAT_FIT);
            EXPECT_TRUE (filler->isFull());
            return filler;
        });
}
} // namespace
