/*
 * Checks how the layout store keeps a panel's graph layout in two places: as a property on one
 * instance's value tree, and as a key in a settings file that all instances share. The fixture
 * points the store at a product folder under a temporary home, and the tests read the file back
 * through a PropertiesFile of their own, so they see what is on disk. A typical test builds a
 * one-graph state, commits it and compares the stored text or its parsed form. Later tests cover
 * files that cannot be read and a lock held by a second process, which is this same binary started
 * again.
 */
#include "services/XmlGuard.h"
#include "support/TemporaryHomeTest.h"
#include "support/XmlGuardCases.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace GraphLayoutStoreTests
{
using namespace GraphLayout;

namespace
{
class GraphLayoutStoreTest : public TessaryTest::TemporaryHomeTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the product folder is placed under home().
        TemporaryHomeTest::SetUp();
        productFolder = home().getChildFile ("product");
        Store::setProductDirectoryOverride (productFolder);
    }

    void TearDown() override
    {
        // The override is set through a static call and so outlives the fixture object. It is
        // emptied here, before the base tears down, so that this test's folder does not carry over
        // into the next test.
        Store::setProductDirectoryOverride ({});
        TemporaryHomeTest::TearDown();
    }

    // Spells out the expected path by hand instead of asking the store, so a changed folder or
    // file name in the store makes tests fail.
    juce::File settingsFile() const { return productFolder.getChildFile ("state/graph_layout.settings"); }

    // Opens the file anew on each call, so the result is what was saved and not something held in
    // memory. A missing file or key gives an empty string.
    juce::String userValue (const juce::String& key) const
    {
        auto options = Store::createPropertiesOptions();
        // A PropertiesFile saves pending changes when it is destroyed; with this flag a read can
        // never write to the file under test.
        options.doNotSave = true;
        juce::PropertiesFile file (settingsFile(), options);
        return file.getValue (key);
    }

    // Goes past the store's setters, so a test can plant values they would not write, such as "x"
    // for the new-instance choice.
    void writeUserValue (const juce::String& key, const juce::String& value) const
    {
        juce::PropertiesFile file (settingsFile(), Store::createPropertiesOptions());
        file.setValue (key, value);
        // Writes at once instead of waiting for the 3000 ms delay set in the options, so the value
        // is on disk before the store reads it.
        file.saveIfNeeded();
    }

    // One graph is enough to tell commits apart: its kind marks which commit a stored text came
    // from, and everything else stays at its default.
    static GraphLayoutState stateWith (PanelMode mode, GraphKind kind)
    {
        GraphLayoutState state;
        state.mode = mode;
        GraphEntry entry;
        entry.kind = kind;
        state.graphs.push_back (entry);
        return state;
    }

    // Uses EXPECT because ASSERT cannot return from a function with a result. After a failed parse
    // the caller gets a state without graphs, so graphs[0] must not be read then.
    static GraphLayoutState parsedText (const juce::String& text)
    {
        GraphLayoutState state;
        EXPECT_TRUE (parse (text.toStdString(), state)) << text;
        return state;
    }

    juce::File productFolder;
    // Plays the part of one instance. Tests that need another instance make a second tree, and the
    // two then share only the settings file.
    juce::ValueTree tree { "Parameters" };
};

TEST_F (GraphLayoutStoreTest, SettingsFileLivesInTheStateFolderWhichIsRecreated)
{
    const auto file = Store::getSettingsFile();
    EXPECT_EQ (file, settingsFile());
    EXPECT_TRUE (file.getParentDirectory().isDirectory());

    // Removing the folder between two calls shows that getSettingsFile creates it again when
    // needed and does not rely on an earlier call.
    ASSERT_TRUE (file.getParentDirectory().deleteRecursively());
    EXPECT_EQ (Store::getSettingsFile(), settingsFile());
    EXPECT_TRUE (file.getParentDirectory().isDirectory());

    const auto options = Store::createPropertiesOptions();
    EXPECT_EQ (options.applicationName, "VESKLimiterBeta");
    EXPECT_EQ (options.filenameSuffix, ".settings");
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
}

TEST_F (GraphLayoutStoreTest, CommitWritesOnlyItsModesKeyInBothPlaces)
{
    // The two modes get different graph kinds, so a commit that went to the wrong key would show
    // up as a mismatch.
    const auto full = stateWith (PanelMode::full, GraphKind::spectrum);
    Store::commit (tree, full);

    const auto split = stateWith (PanelMode::split, GraphKind::waveform);
    Store::commit (tree, split);

    // The instance text is compared byte for byte. The user values are parsed first, because the
    // property file keeps them as XML and may hand them back with other white space.
    EXPECT_EQ (Store::loadInstance (tree, PanelMode::split), juce::String (serialize (split)));
    EXPECT_EQ (Store::loadInstance (tree, PanelMode::full), juce::String (serialize (full)));
    EXPECT_EQ (tree.getProperty ("graph_layout_split").toString(), juce::String (serialize (split)));
    EXPECT_EQ (parsedText (userValue ("graph_layout_split")), split);
    EXPECT_EQ (parsedText (userValue ("graph_layout_full")), full);
    EXPECT_EQ (parsedText (Store::loadUserDefault (PanelMode::split)), split);

    // A later split commit leaves the full entries alone.
    Store::commit (tree, stateWith (PanelMode::split, GraphKind::loudness));
    EXPECT_EQ (Store::loadInstance (tree, PanelMode::full), juce::String (serialize (full)));
    EXPECT_EQ (parsedText (userValue ("graph_layout_full")), full);
    EXPECT_EQ (parsedText (userValue ("graph_layout_split")).graphs[0].kind, GraphKind::loudness);
}

TEST_F (GraphLayoutStoreTest, AbsentInstanceTextIsEmpty)
{
    EXPECT_TRUE (Store::loadInstance (tree, PanelMode::full).isEmpty());
    EXPECT_TRUE (Store::loadUserDefault (PanelMode::split).isEmpty());
}

TEST_F (GraphLayoutStoreTest, ClearUserDefaultRemovesOnlyThatKey)
{
    Store::commit (tree, stateWith (PanelMode::full, GraphKind::spectrum));
    Store::commit (tree, stateWith (PanelMode::split, GraphKind::waveform));

    Store::clearUserDefault (PanelMode::full);
    EXPECT_TRUE (userValue ("graph_layout_full").isEmpty());
    EXPECT_TRUE (userValue ("graph_layout_split").isNotEmpty());
    EXPECT_TRUE (Store::loadInstance (tree, PanelMode::full).isNotEmpty()); // the instance keeps its layout

    // Clearing a key that is already gone must leave the file as it was; comparing the whole text
    // also covers the split layout stored beside it.
    const auto before = settingsFile().loadFileAsString();
    Store::clearUserDefault (PanelMode::full);
    EXPECT_EQ (settingsFile().loadFileAsString(), before);
}

TEST_F (GraphLayoutStoreTest, NewInstanceLayoutChoice)
{
    EXPECT_EQ (Store::getNewInstanceLayout(), Store::NewInstanceLayout::lastUsed); // no file

    struct Row
    {
        const char* stored;
        Store::NewInstanceLayout expected;
    };

    // Only "1" selects an empty start. The unknown number "2" and the non-number "x" read as
    // lastUsed, just like "0".
    for (const auto row :
         { Row { "1", Store::NewInstanceLayout::empty }, Row { "2", Store::NewInstanceLayout::lastUsed },
           Row { "0", Store::NewInstanceLayout::lastUsed }, Row { "x", Store::NewInstanceLayout::lastUsed } })
    {
        SCOPED_TRACE (row.stored);
        writeUserValue ("new_instance_layout", row.stored);
        EXPECT_EQ (Store::getNewInstanceLayout(), row.expected);
    }

    Store::setNewInstanceLayout (Store::NewInstanceLayout::empty);
    EXPECT_EQ (userValue ("new_instance_layout"), "1");
    // A value outside the enum is stored as "0", which reads back as lastUsed; the 7 itself never
    // reaches the file.
    Store::setNewInstanceLayout (static_cast<Store::NewInstanceLayout> (7));
    EXPECT_EQ (userValue ("new_instance_layout"), "0");
}

TEST_F (GraphLayoutStoreTest, NewPanelTakesInstanceThenUserDefaultUnlessEmptyIsChosen)
{
    // This layout sits in another tree, so the fresh instance below can only get it through the
    // shared file.
    juce::ValueTree other { "Parameters" };
    Store::commit (other, stateWith (PanelMode::full, GraphKind::loudness)); // another instance's last edit

    // A fresh instance follows the user default, with the panel's own mode.
    auto fresh = Store::loadForNewPanel (tree, PanelMode::full);
    ASSERT_EQ (fresh.graphs.size(), 1u);
    EXPECT_EQ (fresh.graphs[0].kind, GraphKind::loudness);
    // Only a full layout has been saved, and it is not borrowed for a split panel.
    EXPECT_EQ (Store::loadForNewPanel (tree, PanelMode::split).graphs.size(), 0u);

    // With "empty" chosen the user file is ignored.
    Store::setNewInstanceLayout (Store::NewInstanceLayout::empty);
    // The loudness layout is still in the file, so the empty result comes from the setting and not
    // from a missing default.
    const auto emptyStart = Store::loadForNewPanel (tree, PanelMode::full);
    EXPECT_TRUE (emptyStart.graphs.empty());
    EXPECT_FALSE (emptyStart.pinned);
    EXPECT_EQ (emptyStart.macro, MacroId::heroColumnBands);

    // The instance's own text always wins; an unparsable one falls through.
    tree.setProperty ("graph_layout_full", juce::String (serialize (stateWith (PanelMode::split, GraphKind::metering))),
                      nullptr);
    // The planted text says split but is loaded for a full panel, and the panel's mode replaces
    // it. The empty choice is still in force here and does not hide the instance's own text.
    const auto restored = Store::loadForNewPanel (tree, PanelMode::full);
    EXPECT_EQ (restored.mode, PanelMode::full);
    ASSERT_EQ (restored.graphs.size(), 1u);
    EXPECT_EQ (restored.graphs[0].kind, GraphKind::metering);

    // With the empty choice left on, the garbage text would fall through to a state without
    // graphs, and graphs[0] below would be out of range.
    Store::setNewInstanceLayout (Store::NewInstanceLayout::lastUsed);
    tree.setProperty ("graph_layout_full", "garbage", nullptr);
    EXPECT_EQ (Store::loadForNewPanel (tree, PanelMode::full).graphs[0].kind, GraphKind::loudness);
}

TEST_F (GraphLayoutStoreTest, UnreadableFileIsMovedAsideNotOverwritten)
{
    // Called for its side effect: it creates the state folder that the junk file is written into.
    Store::getSettingsFile();
    const juce::String junk ("this is not a property file <<<");
    ASSERT_TRUE (settingsFile().replaceWithText (junk));

    EXPECT_EQ (Store::getNewInstanceLayout(), Store::NewInstanceLayout::lastUsed); // reads as empty
    EXPECT_EQ (settingsFile().loadFileAsString(), junk);                           // and reading keeps it

    // The first write is what moves the junk aside. Afterwards a readable file holds the new
    // layout and a sibling holds the old bytes.
    Store::commit (tree, stateWith (PanelMode::full, GraphKind::spectrum));

    EXPECT_EQ (parsedText (userValue ("graph_layout_full")).graphs[0].kind, GraphKind::spectrum);
    const auto siblings =
        settingsFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.unreadable*");
    ASSERT_EQ (siblings.size(), 1);
    EXPECT_EQ (siblings[0].loadFileAsString(), junk);
}

TEST_F (GraphLayoutStoreTest, WritesLeaveNoTemporaryFilesBehind)
{
    // The modes run full, split, full, so the loop covers a new file, a second key and the
    // replacement of an existing value.
    for (int i = 0; i < 3; ++i)
        Store::commit (tree, stateWith (i % 2 == 0 ? PanelMode::full : PanelMode::split, GraphKind::waveform));

    Store::setNewInstanceLayout (Store::NewInstanceLayout::empty);
    const auto files = settingsFile().getParentDirectory().findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (files.size(), 1);
    EXPECT_EQ (files[0], settingsFile());
}

TEST_F (GraphLayoutStoreTest, FilesItCannotReadSafelyReadAsNoSettingsAndAreKeptAsideByTheNextWrite)
{
    // Deep enough that a reader which calls itself for each level could run out of stack.
    constexpr int DEEP_NESTING_LEVELS = 50000;
    const juce::String deep = "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"graph_layout_full\">"
                              + juce::String::repeatedString ("<a>", DEEP_NESTING_LEVELS)
                              + juce::String::repeatedString ("</a>", DEEP_NESTING_LEVELS) + "</VALUE></PROPERTIES>";

    // Well-formed, and it would choose an empty new instance if it were read at all.
    const juce::String large = "<PROPERTIES><VALUE name=\"new_instance_layout\" val=\"1\"/><VALUE name=\"x\" val=\""
                               + juce::String::repeatedString ("x", (int) XmlGuard::DEFAULT_MAX_FILE_BYTES)
                               + "\"/></PROPERTIES>";

    // Each row pairs a name for the failure trace with a file that must count as holding no
    // settings. The large one has a value as long as XmlGuard's limit, so the markup around it
    // takes the file past that limit. The foreign root also stores "1", so reading it by mistake
    // would show as an empty start.
    std::vector<std::pair<juce::String, juce::String>> rows {
        { "elements nested 50,000 deep", deep },
        { "larger than XmlGuard reads", large },
        { "a root that is no property file", "<OTHER><VALUE name=\"new_instance_layout\" val=\"1\"/></OTHER>" },
        // JUCE's single-line writer, which gives a value its text, crashes on an element after text.
        { "a value with an element after text",
          "<PROPERTIES><VALUE name=\"graph_layout_full\"><a>text<b><c/></b></a></VALUE></PROPERTIES>" },
    };

    // Empty texts are left out: replaceWithData deletes the file when given no bytes, so there
    // would be nothing to move aside.
    for (const auto& c : TessaryTest::XML_GUARD_CASES)
        if (! juce::String (c.text).isEmpty())
            rows.emplace_back (c.name, juce::String::fromUTF8 (c.text));

    const auto aside = settingsFile().getSiblingFile ("graph_layout.settings.unreadable");

    for (const auto& [name, text] : rows)
    {
        SCOPED_TRACE (name);
        Store::getSettingsFile();
        ASSERT_TRUE (settingsFile().replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8()));
        // A new tree for each row, since the layout committed by an earlier row would otherwise be
        // found first.
        juce::ValueTree newInstance { "Parameters" };

        EXPECT_EQ (Store::getNewInstanceLayout(), Store::NewInstanceLayout::lastUsed);
        EXPECT_TRUE (Store::loadUserDefault (PanelMode::full).isEmpty());
        EXPECT_TRUE (Store::loadForNewPanel (newInstance, PanelMode::full).graphs.empty());
        // EXPECT_EQ would print both strings on a failure, and the nested tags of the deep row
        // alone come to 350,000 characters (50,000 times 3 plus 4).
        EXPECT_TRUE (settingsFile().loadFileAsString() == text) << "reading leaves the file in place";

        Store::commit (newInstance, stateWith (PanelMode::full, GraphKind::spectrum));
        EXPECT_TRUE (aside.loadFileAsString() == text) << "the file is kept beside its place";
        EXPECT_EQ (parsedText (Store::loadUserDefault (PanelMode::full)).graphs[0].kind, GraphKind::spectrum);

        // Both files go, so that the next row starts clean and its own text must turn up under
        // this exact name.
        ASSERT_TRUE (aside.deleteFile());
        ASSERT_TRUE (settingsFile().deleteFile());
    }
}

// Names the variable that turns the helper test on; its value is the path of the product folder.
constexpr const char* LOCK_HOLDER_ENV = "TESSARY_TEST_HOLD_GRAPH_LAYOUT_LOCK";
// Limits each wait on both sides, so a process that never answers ends the test instead of hanging
// it.
constexpr int LOCK_HOLDER_WAIT_MS = 20000;

// Polls every 5 ms. The last look at the file decides the result, so one that appears just as time
// runs out still counts.
bool waitForFile (const juce::File& file, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! file.exists() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (5);

    return file.exists();
}

// Not a test of its own: the store test below runs this test binary again with the environment
// variable set, so that a second process holds the store's lock.
TEST (GraphLayoutStoreLockHolder, HoldsTheLockForAnotherProcess)
{
    const auto* folder = std::getenv (LOCK_HOLDER_ENV);

    if (folder == nullptr)
        GTEST_SKIP() << "only runs as the helper process of the cross-process lock test";

    const juce::File product (folder);
    // The store's static state is separate in this process, so the parent's override has to be
    // made again here.
    Store::setProductDirectoryOverride (product);
    juce::InterProcessLock lock (Store::getLockName());
    ASSERT_TRUE (lock.enter (LOCK_HOLDER_WAIT_MS));
    // Created only once the lock is held, so the parent can take the file's appearance as proof of
    // that.
    ASSERT_TRUE (product.getChildFile ("locked").create());
    // The result is ignored on purpose: if the parent never answers, the lock is still given up
    // after the time limit.
    waitForFile (product.getChildFile ("release"), LOCK_HOLDER_WAIT_MS);
    lock.exit();
    Store::setProductDirectoryOverride ({});
}

TEST_F (GraphLayoutStoreTest, EditsWaitForAnotherProcessHoldingTheLock)
{
    Store::commit (tree, stateWith (PanelMode::full, GraphKind::spectrum));
    const auto before = settingsFile().loadFileAsString();

    ::setenv (LOCK_HOLDER_ENV, productFolder.getFullPathName().toRawUTF8(), 1);
    juce::ChildProcess holder;
    // The child inherits the environment as it is at the start call, so the variable is set just
    // before and removed right after. The result is checked only after that, because a failing
    // ASSERT returns at once and would leave the variable set. Flags of 0 ask for no output pipes,
    // so nothing has to be read from the child.
    const auto started = holder.start (
        juce::StringArray { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                            "--gtest_filter=GraphLayoutStoreLockHolder.*" },
        0);
    ::unsetenv (LOCK_HOLDER_ENV);
    ASSERT_TRUE (started);
    // Without this wait the next commit could run before the helper has the lock and reach the
    // file.
    ASSERT_TRUE (waitForFile (productFolder.getChildFile ("locked"), LOCK_HOLDER_WAIT_MS));

    // While the other process holds the lock the user file is left alone; the instance is not.
    Store::commit (tree, stateWith (PanelMode::full, GraphKind::waveform));
    EXPECT_EQ (settingsFile().loadFileAsString(), before);
    EXPECT_EQ (parsedText (Store::loadInstance (tree, PanelMode::full)).graphs[0].kind, GraphKind::waveform);

    ASSERT_TRUE (productFolder.getChildFile ("release").create());
    EXPECT_TRUE (holder.waitForProcessToFinish (LOCK_HOLDER_WAIT_MS));
    // The helper's exit code is 0 only if its own assertions passed.
    EXPECT_EQ (holder.getExitCode(), 0u);

    // The same layout is committed again, and with the lock free it now reaches the file as well.
    Store::commit (tree, stateWith (PanelMode::full, GraphKind::waveform));
    EXPECT_EQ (parsedText (userValue ("graph_layout_full")).graphs[0].kind, GraphKind::waveform);
}
} // namespace
} // namespace GraphLayoutStoreTests
