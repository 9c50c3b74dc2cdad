/*
 * Checks how the graph windows relate to the editor that opens them. Setting a window's parameter
 * creates the window on the processor, so it outlives the editor, and a later editor has to find
 * it again and show its button as on. The tests open the editor first, because the button panel is
 * reached through it, then work through parameters or the panel's own buttons. Raising is observed
 * by counting listener callbacks, not by reading the desktop's stacking order.
 */
#include "ui/editor/EditorTestSupport.h"

#include "ui/graphs/ChildWindowHelper.h"
#include "ui/graphs/windows/FFTWindow.h"
#include "ui/graphs/windows/GraphButtonPopup.h"
#include "ui/graphs/windows/MeteringWindow.h"
#include "ui/graphs/windows/WaveformWindow.h"
#include "ui/graphs/windows/WindowButtonPanel.h"
#include "ui/widgets/HorizontalButton.h"

namespace
{
/** Counts how often a component is brought to the front. */
class FrontWatch final : private juce::ComponentListener
{
public:
    explicit FrontWatch (juce::Component& watchedComponent)
        : watched (watchedComponent)
    {
        watched.addComponentListener (this);
    }

    // Unregisters through the stored reference, so the watched component must outlive the watch.
    ~FrontWatch() override { watched.removeComponentListener (this); }

    int count = 0;

private:
    void componentBroughtToFront (juce::Component&) override { ++count; }

    juce::Component& watched;
};
} // namespace

class EditorWindowsTest : public EditorTest::EditorGuiTest
{
protected:
    void TearDown() override
    {
        TessaryTest::tolerateXErrors();
        EditorGuiTest::TearDown();
    }

    // Goes through the live editor: call it only after openEditor(), and fetch the panel again
    // once the editor has been rebuilt.
    WindowButtonPanel& windowButtons() { return *mainEditor().getWindowButtonPanel(); }
};

TEST_F (EditorWindowsTest, TheEditorOwnsCollapsedWindowButtonsThatAreNeverOnScreen)
{
    TessaryTest::tolerateXErrors();
    openEditor();
    auto& panel = windowButtons();
    EXPECT_EQ (panel.getParentComponent(), nullptr);
    EXPECT_FALSE (panel.isVisible());

    // The synchronous notification runs the button's handlers before the next line checks the
    // panel.
    panel.getGraphsButton().setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (panel.isExpanded());

    // Ten pixels of extra width are enough to collapse the panel, which also hides its popup and
    // turns the button off.
    mainEditor().setSize (mainEditor().getWidth() + 10, mainEditor().getHeight());
    EXPECT_FALSE (panel.isExpanded());
    EXPECT_FALSE (panel.getPopup().isVisible());
    EXPECT_FALSE (panel.getGraphsButton().getToggleState());
}

TEST_F (EditorWindowsTest, ClosingTheEditorLeavesOpenWindowsOpenAndUpdating)
{
    TessaryTest::tolerateXErrors();
    openEditor();
    setParameter ("spectrumButton", 1.0f);
    setParameter ("waveformGraphButton", 1.0f);
    ASSERT_NE (processor->fftWindow, nullptr);
    ASSERT_NE (processor->waveformWindow, nullptr);

    editor.reset();

    ASSERT_NE (processor->fftWindow, nullptr);
    ASSERT_NE (processor->waveformWindow, nullptr);
    EXPECT_TRUE (processor->fftWindow->isVisible());
    EXPECT_TRUE (processor->waveformWindow->isVisible());
    EXPECT_EQ (parameterValue ("spectrumButton"), 1.0f);
    EXPECT_EQ (parameterValue ("waveformGraphButton"), 1.0f);
    // This window was never opened, so its parameter stays at 0 while the other two keep their 1.
    EXPECT_EQ (parameterValue ("lissajousButton"), 0.0f);

    // The spectrum window keeps draining its cursor with no editor.
    constexpr auto cursor =
        SharedVisualization::SharedFFTBuffer::cursorOf (SharedVisualization::SharedFFTBuffer::Consumer::fftWindow);
    // Nothing drains during this loop; the window catches up only once messages are pumped, within
    // 2000 ms.
    for (int i = 0; i < 1000; ++i)
        processor->fftBuffer.write ({ 0, 0.25f, -0.25f });
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([this] { return processor->fftBuffer.getNumAvailable (cursor) == 0; }, 2000));

    // A new editor finds the windows and shows their buttons on without acting on them.
    auto* fft = processor->fftWindow.get();
    openEditor();
    // The same address shows that the window was kept, not closed and created again.
    EXPECT_EQ (processor->fftWindow.get(), fft);
    EXPECT_TRUE (windowButtons().getPopup().getWindowButton (GraphButtonPopup::fftRow).getToggleState());
}

TEST_F (EditorWindowsTest, AWindowOpenedFromTheButtonsIsRaisedAboveTheEditorWindow)
{
    openEditor();
    showOnDesktop();

    setParameter ("meteringWindowButton", 1.0f);
    ASSERT_NE (processor->meteringWindow, nullptr);
    {
        auto& window = *processor->meteringWindow;
        // The inner block ends this watch before the editor is destroyed below.
        FrontWatch raised (window);

        // The popup is parentless, so the editor's window is the reference.
        editor->toFront (false);
        ChildWindowHelper::orderWindowAboveParent (&window, &windowButtons().getPopup());
        EXPECT_EQ (raised.count, 1);

        // The window itself as the reference: nothing to order.
        ChildWindowHelper::orderWindowAboveParent (&window, &window);
        EXPECT_EQ (raised.count, 1);
    }

    // With no editor open there is no reference window.
    editor.reset();
    auto* reopened = processor->meteringWindow.get();
    ASSERT_NE (reopened, nullptr);
    FrontWatch raisedAgain (*reopened);
    ChildWindowHelper::orderWindowAboveParent (reopened, nullptr);
    EXPECT_EQ (raisedAgain.count, 0);
}
