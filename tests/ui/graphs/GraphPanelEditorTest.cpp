/*
 * Opens the whole editor and checks its two graph panels together: the full one in the main area
 * and the split one inside the inspector of the right column. The test shows both, compares their
 * bounds with the last layout, adds graphs to each and then closes the column. Visibility,
 * parameters and panel activity are read only after the message loop has been pumped.
 */
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/VESKLimiterAudioProcessorEditorV2.h"
#include "ui/graphs/GraphInspectorPanel.h"
#include "ui/graphs/GraphPanel.h"

namespace
{
class GraphPanelInEditor : public EditorTest::EditorGuiTest
{
};

TEST_F (GraphPanelInEditor, TheGraphsRouteShowsTheFullPanelAndTheRightColumnTheSplitOne)
{
    openEditor();
    editor->setSize (1400, 900);
    auto& main = mainEditor();
    auto* full = main.getGraphPanel();
    auto* inspector = main.getGraphInspectorPanel();
    ASSERT_NE (full, nullptr);
    ASSERT_NE (inspector, nullptr);
    EXPECT_EQ (full->getMode(), GraphLayout::PanelMode::full);
    EXPECT_EQ (inspector->getPanel().getMode(), GraphLayout::PanelMode::split);

    main.setGraphPanelVisible (true);
    main.setRightColumnOpen (true);
    TessaryTest::pumpMessages (30);

    const auto& layout = main.getLastLayout();
    EXPECT_TRUE (full->isVisible());
    EXPECT_EQ (full->getBounds(), layout.mainArea);
    EXPECT_TRUE (inspector->isVisible());
    EXPECT_EQ (inspector->getBounds(), layout.column);
    EXPECT_GT (parameterValue ("nav1_button"), 0.5f);
    EXPECT_GT (parameterValue ("graph_inspector_active"), 0.5f);
    // Activity may lag behind the parameters, so it is polled for instead of being read once after
    // a fixed wait.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return full->isPanelActive() && inspector->getPanel().isPanelActive(); }));

    for (const auto kind : { GraphKind::spectrum, GraphKind::vectorscope, GraphKind::waveform })
        full->getGraphButton (kind).triggerClick();
    inspector->getPanel().getGraphButton (GraphKind::polarLevel).triggerClick();
    TessaryTest::pumpMessages (100);
    // Three clicks went to the full panel and one to the split panel. Counts of 3 and 1 show that
    // neither selection leaks into the other; a shared one would give four tiles.
    EXPECT_EQ (full->getTiles().size(), 3u);
    EXPECT_EQ (inspector->getPanel().getTiles().size(), 1u);

    auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    WidgetTest::savePng (image, "tessary-editor-graphs.png");

    // Closing the column switches the split panel off through its parameter.
    main.setRightColumnOpen (false);
    TessaryTest::pumpMessages (30);
    EXPECT_FALSE (inspector->isVisible());
    EXPECT_LT (parameterValue ("graph_inspector_active"), 0.5f);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! inspector->getPanel().isPanelActive(); }));
}
} // namespace
