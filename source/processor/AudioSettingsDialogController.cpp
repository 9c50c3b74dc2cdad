/*
 * Holds one shared factory that setFactory() replaces and create() calls, returning null while it
 * is empty.
 */
#include "processor/AudioSettingsDialogController.h"

namespace
{
AudioSettingsDialogController::Factory& installedAudioSettingsDialogFactory()
{
    // Constructed on first use, so setFactory() works even during another file's static
    // initialisation.
    static AudioSettingsDialogController::Factory factory;
    return factory;
}
} // namespace

void AudioSettingsDialogController::setFactory (Factory factory)
{
    installedAudioSettingsDialogFactory() = std::move (factory);
}

std::unique_ptr<AudioSettingsDialogController> AudioSettingsDialogController::create()
{
    if (const auto& factory = installedAudioSettingsDialogFactory())
        return factory();

    return nullptr;
}
