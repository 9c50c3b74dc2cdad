/*
 * Checks how migrations are registered and how the automatic pass picks and orders them. One test
 * registers everything against a desktop context and expects an installed file store, an empty
 * list of definitions and a pass that leaves no trace. The other fills a registry with scripted
 * definitions: their detect callbacks read a shared table of counts and their run callbacks append
 * to a shared list, so a single pass shows both the order of the runs and what stays pending.
 */
#include "migrations/MigrationFileStore.h"
#include "migrations/MigrationSetup.h"
#include "processor/PathConstants.h"

#include "support/TemporaryHomeTest.h"

#include <gtest/gtest.h>

#include <map>

namespace MigrationSetupTests
{
using namespace Migration;

namespace
{
Context makeContext()
{
    Context context;
    context.productDisplayName = "Brelmont Tessary 2";
    context.isDesktop = true;
    return context;
}
} // namespace

class MigrationSetupTest : public TessaryTest::TemporaryHomeTest
{
};

TEST_F (MigrationSetupTest, RegistrationInstallsTheFileStoreAndThePassTouchesNoFile)
{
    Registry registry;
    registerAllMigrations (registry, makeContext());

    auto* store = dynamic_cast<FileStore*> (registry.store.get());
    ASSERT_NE (store, nullptr);
    EXPECT_EQ (store->getProductName(), "Brelmont Tessary 2");
    EXPECT_TRUE (registry.definitions.empty());

    int notifications = 0;
    registry.addListener ([&notifications] { ++notifications; });

    refreshAndRunAutomatic (registry);
    // A repeated pass has to be as quiet as the first: with no definitions there is nothing to
    // notify, record or write.
    refreshAndRunAutomatic (registry);

    EXPECT_EQ (notifications, 0);
    EXPECT_TRUE (registry.pending.empty());
    EXPECT_TRUE (registry.sessionRecords.empty());
    EXPECT_FALSE (PathConstants::getSharedDirectory().getChildFile ("state").exists());
}

TEST_F (MigrationSetupTest, AutomaticPassRunsModeZeroThenModeOneAndLeavesTheRest)
{
    Registry registry; // no store: nothing is written
    std::vector<std::string> runs;
    std::map<std::string, int> counts;

    auto add = [&] (const std::string& id, int runMode, bool blocked)
    {
        // A count of 1 makes detect report work. Running sets it to 0, so detect reports none
        // afterwards.
        counts[id] = 1;
        Definition d;
        d.id = id;
        d.runMode = runMode;
        d.detect = [&counts, id] { return counts[id]; };
        d.run = [&runs, &counts, id] (RunProgress&)
        {
            runs.push_back (id);
            counts[id] = 0;

            // Running the first silent migration also settles the second one; it was copied
            // into this step already and still runs.
            if (id == "silent.first")
                counts["silent.second"] = 0;

            return Result {};
        };

        // This check returns false, so the definition must stay pending even though its mode is an
        // automatic one.
        if (blocked)
            d.preconditions.push_back ({ [] { return false; }, "migration_needs_desktop", nullptr, {} });

        registry.definitions.push_back (std::move (d));
    };

    // The modes arrive as 1, 0, 2, 0, 1, 0, 1, so insertion order alone cannot give the expected
    // runs. Mode 0 goes first, then mode 1, each in the order added.
    add ("announced.first", 1, false);
    add ("silent.first", 0, false);
    add ("manual", 2, false);
    add ("silent.blocked", 0, true);
    add ("announced.blocked", 1, true);
    add ("silent.second", 0, false);
    add ("announced.second", 1, false);

    refreshAndRunAutomatic (registry);

    EXPECT_EQ (runs,
               (std::vector<std::string> { "silent.first", "silent.second", "announced.first", "announced.second" }));

    std::vector<std::string> stillPending;

    for (const auto& item : registry.pending)
        stillPending.push_back (item.definition->id);

    EXPECT_EQ (stillPending, (std::vector<std::string> { "manual", "silent.blocked", "announced.blocked" }));
    // Four runs, four records: the manual and blocked definitions leave none.
    EXPECT_EQ (registry.sessionRecords.size(), 4u);
}
} // namespace MigrationSetupTests
