#pragma once

#include "migrations/MigrationContext.h"

class VESKLimiterAudioProcessor;

/** Fills the migration context through which migration definitions read and write the
    processor's state. The slots hold the processor by pointer: a definition that keeps a slot
    beyond the processor's constructor must not outlive the processor. */
class ProcessorMigrationContext
{
public:
    /** The product's display name that the context carries. */
    static constexpr const char* PRODUCT_DISPLAY_NAME = "Brelmont Tessary 2";

    /** A context on the processor, with every slot filled. */
    static Migration::Context create (VESKLimiterAudioProcessor& processor);

private:
    ProcessorMigrationContext() = delete;
};
