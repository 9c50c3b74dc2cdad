/*
 * Checks where preset folders are created and looked up, using real directories below the
 * temporary home that the fixture supplies. The tests call the PathConstants functions or the
 * shared PresetDirectoryManager instance, then compare paths, or folder names listed from disk,
 * with literal values. The login home provider is process-wide state held by raw pointer, so the
 * test that installs one also has to remove it.
 */
#include "presets/PresetDirectoryManager.h"
#include "processor/LoginHomeProvider.h"
#include "processor/PathConstants.h"

#include "support/TemporaryHomeTest.h"

#include <gtest/gtest.h>

namespace
{
using PresetFolderTreeTest = TessaryTest::TemporaryHomeTest;

// Reports the path given at construction, which lets a test place the login home somewhere other
// than the process home.
class FixedLoginHome final : public LoginHomeProvider
{
public:
    explicit FixedLoginHome (juce::String pathToUse)
        : path (std::move (pathToUse))
    {
    }
    juce::String getLoginHomePath() const override { return path; }

private:
    juce::String path;
};

juce::StringArray relativeFolders (const juce::File& base)
{
    juce::StringArray folders;

    // The listing is recursive and gives paths relative to base, so the expected values do not
    // depend on where the temporary home lies.
    for (const auto& entry : juce::RangedDirectoryIterator (base, true, "*", juce::File::findDirectories))
        folders.add (entry.getFile().getRelativePathFrom (base));

    // Directory iteration promises no order. The case-sensitive sort makes the list comparable
    // with a literal array.
    folders.sort (false);
    return folders;
}
} // namespace

TEST_F (PresetFolderTreeTest, KindTreesAndTheirCreators)
{
    PathConstants::ensureSharedCrossfeedDirectoryExists();
    PathConstants::ensureSharedGraphsDirectoryExists();
    PathConstants::ensureSharedColorDirectoryExists();

    const auto preset = home().getChildFile ("Music/brelmont/shared/preset");
    EXPECT_EQ (
        relativeFolders (preset),
        juce::StringArray ({ "Color", "Color/FACTORY", "Color/FACTORY/COLOR", "Color/USER", "Color/USER/COLOR",
                             "Graphs", "Graphs/FACTORY", "Graphs/FACTORY/FULL", "Graphs/FACTORY/SPLIT", "Graphs/USER",
                             "Graphs/USER/FULL", "Graphs/USER/SPLIT", "Verevoved", "Verevoved/FACTORY",
                             "Verevoved/FACTORY/CROSSFEED", "Verevoved/USER", "Verevoved/USER/CROSSFEED" }));

    EXPECT_EQ (PathConstants::getSharedGraphsUserDirectory ("SPLIT"), preset.getChildFile ("Graphs/USER/SPLIT"));
    EXPECT_EQ (PathConstants::getSharedGraphsFactoryDirectory ("FULL"), preset.getChildFile ("Graphs/FACTORY/FULL"));
    EXPECT_EQ (PathConstants::getSharedColorUserDirectory(), preset.getChildFile ("Color/USER/COLOR"));
    EXPECT_EQ (PathConstants::getSharedColorFactoryDirectory(), preset.getChildFile ("Color/FACTORY/COLOR"));

    // A second call changes nothing.
    PathConstants::ensureSharedCrossfeedDirectoryExists();
    // The 17 folders are 5 for Color, 7 for Graphs, which has two kinds per half, and 5 for
    // Verevoved.
    EXPECT_EQ (relativeFolders (preset).size(), 17);
}

TEST_F (PresetFolderTreeTest, KindTreeFallsBackToTheProcessHomeWithoutALoginSharedFolder)
{
    const auto loginHome = home().getChildFile ("login");
    ASSERT_TRUE (loginHome.createDirectory());
    // The provider is passed by address and must stay alive for as long as it is installed.
    const FixedLoginHome provider (loginHome.getFullPathName());
    PathConstants::setLoginHomeProvider (&provider);

    // The login home exists at this point but has no Music/brelmont/shared folder, so the process
    // home is used.
    EXPECT_EQ (PathConstants::getSharedGraphsPresetDirectory(),
               home().getChildFile ("Music/brelmont/shared/preset/Graphs"));

    // Creating the shared folder is enough to switch the result, so the choice has to be made
    // again on a later call and not kept from the first one.
    ASSERT_TRUE (loginHome.getChildFile ("Music/brelmont/shared").createDirectory());
    EXPECT_EQ (PathConstants::getSharedGraphsPresetDirectory(),
               loginHome.getChildFile ("Music/brelmont/shared/preset/Graphs"));
    EXPECT_EQ (PathConstants::getSharedCrossfeedPresetDirectory(),
               loginHome.getChildFile ("Music/brelmont/shared/preset/Verevoved"));

    // Must run before the local provider goes out of scope, or later path lookups would use a
    // dangling pointer.
    PathConstants::setLoginHomeProvider (nullptr);
}

TEST_F (PresetFolderTreeTest, LimiterTreeHasSeventeenGroupFoldersPerHalf)
{
    const auto& tree = PresetDirectoryManager::getInstance();
    tree.ensureDirectoriesExist();

    const auto limiter = home().getChildFile ("Music/brelmont/shared/preset/Limiter");
    EXPECT_EQ (tree.root, limiter);

    for (const auto* half : { "FACTORY", "USER" })
    {
        juce::StringArray groups;
        // Not recursive: only the direct children of a half are group folders.
        for (const auto& entry :
             juce::RangedDirectoryIterator (limiter.getChildFile (half), false, "*", juce::File::findDirectories))
            groups.add (entry.getFile().getFileName());

        EXPECT_EQ (groups.size(), 17) << half;
        EXPECT_FALSE (groups.contains ("SOFT_COLUMN")) << half;
        EXPECT_TRUE (groups.contains ("ADAPT_IN")) << half;
    }

    // The category list has the same size as each half on disk, and its order matters because the
    // first and last entries are checked.
    const auto categories = PresetDirectoryManager::getAllCategories();
    ASSERT_EQ (categories.size(), 17u);
    EXPECT_EQ (categories.front(), "FULL_STATE");
    EXPECT_EQ (categories.back(), "ADAPT_IN");
    EXPECT_EQ (std::find (categories.begin(), categories.end(), "SOFT_COLUMN"), categories.end());
}

TEST_F (PresetFolderTreeTest, DirectoryForGroup)
{
    const auto& tree = PresetDirectoryManager::getInstance();
    // Matching ignores case, and short names such as "Safety" map to their column folder.
    // CROSSFEED and the empty id end in FULL_STATE. SOFT_COLUMN still resolves to a folder of its
    // own although it is not among the categories.
    const std::pair<const char*, const char*> rows[] = {
        { "simple_l2", "SIMPLE_L2" },  { "SOFT_COLUMN", "SOFT_COLUMN" },    { "Safety", "SAFETY_COLUMN" },
        { "GLOBAL", "GLOBAL_COLUMN" }, { "multiband", "MULTIBAND_COLUMN" }, { "CROSSFEED", "FULL_STATE" },
        { "", "FULL_STATE" },          { "adapt_in", "ADAPT_IN" },
    };

    for (const auto& [group, folder] : rows)
        EXPECT_EQ (tree.getDirectoryForGroup (group), tree.userRoot.getChildFile (folder)) << "group '" << group << "'";
}
