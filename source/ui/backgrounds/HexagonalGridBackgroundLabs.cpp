/*
 * Each paint marks one meter snapshot as read and updates the glow state from it before the grid
 * is drawn; without data the grid is drawn with the glow state left as it was.
 */
#include "ui/backgrounds/HexagonalGridBackgroundLabs.h"

namespace
{
constexpr size_t EDITOR_METER_SLOT = 1; // the snapshot the editor's own meters use
} // namespace

HexagonalGridBackgroundLabs::HexagonalGridBackgroundLabs (bool startPaused)
    : HexagonalGridBackground (startPaused, Colours::fixed())
{
}

void HexagonalGridBackgroundLabs::paint (juce::Graphics& g)
{
    if (visualizationData != nullptr)
    {
        visualizationData->meterDemands[EDITOR_METER_SLOT].noteRead();
        meterGlow.update (visualizationData->meterSnapshots[EDITOR_METER_SLOT]);
    }

    paintGrid (g, true, &meterGlow);
}
