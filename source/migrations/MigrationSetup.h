#pragma once

#include "migrations/MigrationContext.h"
#include "migrations/MigrationRegistry.h"

namespace Migration
{
/** Installs the file store (named after the context's product) as the registry's store and
    registers the program's migrations; keeps no reference to the context. */
void registerAllMigrations (Registry& registry, const Context& context);

/** The automatic pass: detects, then runs every pending, unblocked migration of run mode 0,
    then every such one of run mode 1. Others stay pending for the migration dialog. */
void refreshAndRunAutomatic (Registry& registry);
} // namespace Migration
