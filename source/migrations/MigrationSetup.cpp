#include "migrations/MigrationSetup.h"

#include "migrations/MigrationFileStore.h"

namespace Migration
{
namespace
{
constexpr std::int32_t SILENT_AUTOMATIC_RUN_MODE = 0;
constexpr std::int32_t ANNOUNCED_AUTOMATIC_RUN_MODE = 1;

std::vector<std::string> runnableIds (const Registry& registry, std::int32_t runMode)
{
    std::vector<std::string> ids;

    for (const auto& item : registry.pending)
        if (item.definition != nullptr && item.definition->runMode == runMode && item.failedPreconditions.empty())
            ids.push_back (item.definition->id);

    return ids;
}

void runEach (Registry& registry, const std::vector<std::string>& ids)
{
    for (const auto& id : ids)
        if (const auto* definition = registry.find (id))
            registry.runDefinition (*definition, {}, nullptr);
}
} // namespace

void registerAllMigrations (Registry& registry, const Context& context)
{
    registry.store = std::make_shared<FileStore> (context.productDisplayName);

    // Shared by migrations that need a desktop computer; this edition registers none, so it is
    // attached to nothing yet.
    Precondition needsDesktop;
    needsDesktop.check = [isDesktop = context.isDesktop] { return isDesktop; };
    needsDesktop.messageKey = "migration_needs_desktop";
    juce::ignoreUnused (needsDesktop);
}

void refreshAndRunAutomatic (Registry& registry)
{
    registry.refreshDetection();

    // The ids of a step are copied before its first run, since each run rebuilds the pending list.
    runEach (registry, runnableIds (registry, SILENT_AUTOMATIC_RUN_MODE));
    runEach (registry, runnableIds (registry, ANNOUNCED_AUTOMATIC_RUN_MODE));
}
} // namespace Migration
