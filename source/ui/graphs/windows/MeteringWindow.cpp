/*
 * Shows a meter panel in a detached window that owns it as content, so clearing the content
 * deletes the panel. Construction builds the panel, sizes the window and then colours both. Hiding
 * and closing go through the base class's reporting and posting.
 */
#include "ui/graphs/windows/MeteringWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/meters/MeterContainerWithSliders.h"

namespace
{
constexpr int SETUP_WIDTH = 335;
constexpr int SETUP_HEIGHT = 370;
} // namespace

namespace VESKWindowing
{
MeteringWindow::MeteringWindow (VESKLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state)
    : VESKMeterWindow ("Metering", metering, 400, 350)
    , processor (processorToUse)
    , parameters (state)
{
    createContentComponent();
    setupWindowProperties();
    // The base constructor has already refreshed, but with its own background colour and no
    // content, because virtual calls there do not reach this class. This second pass applies the
    // palette colour and themes the panel.
    refreshThemeColours();
}

MeteringWindow::~MeteringWindow()
{
    clearContentComponent();
    windowStateCallback = nullptr;
    closeCallback = nullptr;
}

void MeteringWindow::createContentComponent()
{
    setContentOwned (new MeterContainerWithSliders ("METERS", processor, parameters, nullptr,
                                                    MeterContainerWithSliders::Source::graph),
                     true);
}

void MeteringWindow::setupWindowProperties()
{
    // This also sets the size, replacing the 400 × 350 given to the base.
    centreWithSize (SETUP_WIDTH, SETUP_HEIGHT);
    setResizable (true, true);
}

juce::Colour MeteringWindow::getLiveWindowBackgroundColour() const
{
    return TemplateConstantsV2::CorePalette::NEAR_BLACK;
}

MeterContainerWithSliders* MeteringWindow::getMeterPanel() const noexcept
{
    return dynamic_cast<MeterContainerWithSliders*> (getContentComponent());
}

void MeteringWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    reportVisibility (BUTTON_PARAMETER_ID);
}

void MeteringWindow::closeButtonPressed()
{
    postCloseCallback();
}
} // namespace VESKWindowing
