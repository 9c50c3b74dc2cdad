#pragma once

#include "ui/backgrounds/HexagonalGridBackground.h"
#include "ui/graphs/SharedVisualizationData.h"

/** "Hexagons B": the honeycomb in the fixed slate palette with a third hot spot; with the
    visualisation engine's data it lights hexagons with glints from the editor's meter snapshot
    (input level, and a second glint under gain reduction). */
class HexagonalGridBackgroundLabs : public HexagonalGridBackground
{
public:
    explicit HexagonalGridBackgroundLabs (bool startPaused);

    void paint (juce::Graphics& g) override;

    /** Set by the container; not owned; null for every container but the editor's main one. */
    VESKVisualization::SharedVisualizationData* visualizationData = nullptr;

    /** The meter-derived glint state, carried from paint to paint. */
    const HexagonMeterGlow& getMeterGlow() const noexcept { return meterGlow; }

private:
    HexagonMeterGlow meterGlow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexagonalGridBackgroundLabs)
};
