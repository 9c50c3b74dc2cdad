/*
 * Implements the window shared by the stereo views: it builds a container, sizes the window and
 * moves samples from a ring into the view and its two readouts. The ring reference, cursor and
 * polar flag are fixed at construction; the flag selects both the constrainer and the layout.
 * Views that offer an analysis switch are detected at compile time, so the others need no stub.
 */
#include "ui/graphs/windows/StereoGraphWindow.h"

#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/windows/StereoWindowDrain.h"

namespace
{
constexpr int STEREO_SETUP_WIDTH = 800;
constexpr int STEREO_SETUP_HEIGHT = 600;

/** A stereo view whose analysis switches on and off with its host (setAnalysisEnabled). */
template <typename View>
concept SwitchableStereoView = requires (View& view)
{
    // Only isAnalysisEnabled is tested for, but the code below also calls setAnalysisEnabled, so a
    // view that has the first must have the second to compile.
    view.isAnalysisEnabled();
};
} // namespace

namespace VESKWindowing
{
template <typename Container>
StereoGraphWindow<Container>::StereoGraphWindow (VESKLimiterAudioProcessor& processorToUse,
                                                 juce::AudioProcessorValueTreeState& state, const juce::String& title,
                                                 VESKMeterWindow::WindowType type, int width, int height,
                                                 const char* buttonParameterIdToReport, StereoSampleRing& ringToDrain,
                                                 int cursorToDrain, bool isPolar)
    : HostedGraphWindow<Container> (processorToUse, state, title, type, width, height, buttonParameterIdToReport)
    , ring (ringToDrain)
    , cursor (cursorToDrain)
    , polar (isPolar)
{
    createContentComponent();
    setupWindowProperties();

    // Members of the base need this-> because the base depends on the template parameter and plain
    // names would not be looked up in it.
    this->constrainer = GraphWindowGeometry::makeStereoConstrainer (polar);
    this->setConstrainer (this->constrainer.get());
}

template <typename Container>
void StereoGraphWindow<Container>::createContentComponent()
{
    this->hostViewContainer (std::make_unique<Container> (this->parameters, false));
}

template <typename Container>
void StereoGraphWindow<Container>::setupWindowProperties()
{
    this->setResizable (true, true);
    this->setSize (STEREO_SETUP_WIDTH, STEREO_SETUP_HEIGHT);
    this->centreWithSize (STEREO_SETUP_WIDTH, STEREO_SETUP_HEIGHT);
}

template <typename Container>
void StereoGraphWindow<Container>::updateFromSharedData()
{
    if (this->viewContainer == nullptr)
        return;

    auto& container = *this->viewContainer;
    StereoWindowDrain::drainAll (
        ring, cursor,
        [&]
        {
            // This runs only when entries are waiting, and before the first push, so the view is
            // on by the time samples arrive.
            if constexpr (SwitchableStereoView<decltype (container.view)>)
                if (! container.view.isAnalysisEnabled())
                    container.view.setAnalysisEnabled (true);
        },
        [&container] (const float* left, const float* right, int count)
        { container.view.pushSamples (left, right, count); },
        container.correlationDisplay, container.balanceDisplay);
}

template <typename Container>
void StereoGraphWindow<Container>::resized()
{
    // A setSize in a base constructor does not reach this override, so the flag is set before it
    // is read. The other branch stretches the content over the whole window.
    if (polar)
        juce::DocumentWindow::resized();
    else
        VESKMeterWindow::resized();
}

template <typename Container>
void StereoGraphWindow<Container>::switchViewWithVisibility (bool visible)
{
    if constexpr (SwitchableStereoView<decltype (this->viewContainer->view)>)
        this->viewContainer->view.setAnalysisEnabled (visible);
    else
        juce::ignoreUnused (visible);
}

// The member bodies exist only in this file, so a window on another container needs its own line
// here or it will not link.
template class StereoGraphWindow<SharedVectorscopeContainer>;
template class StereoGraphWindow<SharedPolarSampleContainer>;
template class StereoGraphWindow<SharedPolarLevelContainer>;
} // namespace VESKWindowing
