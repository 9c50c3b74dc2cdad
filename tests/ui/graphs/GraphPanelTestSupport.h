#pragma once

#include "processor/VESKLimiterAudioProcessor.h"
#include "support/MessageLoop.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/ThemedWidgetTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace GraphPanelTest
{
/** A real processor (never prepared), English texts, the layout store below the temporary home,
    and a parent for panels: their callbacks do nothing while a panel has none. */
class PanelFixture : public TessaryTest::ThemedWidgetTest
{
protected:
    void SetUp() override
    {
        ThemedWidgetTest::SetUp();
        GraphLayout::Store::setProductDirectoryOverride (home().getChildFile ("product"));
        LocaleManager::getInstance().loadLocale ("en");
        parent.setSize (1200, 800);
    }

    void TearDown() override
    {
        panel.reset();
        TessaryTest::pumpMessages (5);
        GraphLayout::Store::setProductDirectoryOverride ({});
        ThemedWidgetTest::TearDown();
    }

    /** Builds the panel inside the parent at the given size; its window opener records the kinds
        it is asked for and answers with `openedWindow` (null: no window). */
    GraphPanel& makePanel (int width = 1200, int height = 800,
                           GraphLayout::PanelMode mode = GraphLayout::PanelMode::full,
                           const juce::String& enableId = "nav1_button")
    {
        panel = std::make_unique<GraphPanel> (processor->parameters, *processor, enableId, mode);
        panel->windowOpener = [this] (GraphKind kind) -> juce::Component*
        {
            openedKinds.push_back (kind);
            return openedWindow;
        };
        parent.addAndMakeVisible (*panel);
        panel->setBounds (0, 0, width, height);
        return *panel;
    }

    void setParameter (const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    /** Writes a layout text into the instance state, as a saved session would hold it. */
    void setInstanceLayout (GraphLayout::PanelMode mode, const juce::String& text)
    {
        processor->parameters.state.setProperty (GraphLayout::Store::keyFor (mode), text, nullptr);
    }

    static juce::String layoutText (std::initializer_list<GraphKind> kinds, bool pinned = false,
                                    GraphLayout::MacroId macro = GraphLayout::MacroId::heroColumnBands)
    {
        GraphLayout::GraphLayoutState state;
        state.pinned = pinned;
        state.macro = macro;
        for (const auto kind : kinds)
            state.graphs.push_back ({ kind, GraphLayout::RegionId::hero, false, false, 1.0f, 0 });
        return GraphLayout::serialize (state);
    }

    static void click (juce::Button& button)
    {
        button.triggerClick();
        TessaryTest::pumpMessages (5);
    }

    std::vector<GraphKind> tileKinds() const
    {
        std::vector<GraphKind> kinds;
        for (const auto& tile : panel->getTiles())
            kinds.push_back (tile->kind);
        return kinds;
    }

    std::unique_ptr<VESKLimiterAudioProcessor> processor = std::make_unique<VESKLimiterAudioProcessor>();
    juce::Component parent;
    std::unique_ptr<GraphPanel> panel;
    std::vector<GraphKind> openedKinds;
    juce::Component* openedWindow = nullptr;
};
} // namespace GraphPanelTest
