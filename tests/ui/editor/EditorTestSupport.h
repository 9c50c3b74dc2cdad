#pragma once

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/VersionCheckService.h"
#include "standalone/XErrorTolerance.h"
#include "support/Languages.h"
#include "support/MessageLoop.h"
#include "theme/ThemeManager.h"
#include "ui/editor/MasterEditor.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace EditorTest
{
/** Records every property change of one tree as "key=value". */
class PropertyLog : private juce::ValueTree::Listener
{
public:
    explicit PropertyLog (juce::ValueTree treeToWatch)
        : tree (std::move (treeToWatch))
    {
        tree.addListener (this);
    }

    ~PropertyLog() override { tree.removeListener (this); }

    /** The changes of keys starting with the prefix, in order. */
    std::vector<juce::String> changes (const juce::String& prefix = {}) const
    {
        std::vector<juce::String> matching;

        for (const auto& change : log)
            if (change.startsWith (prefix))
                matching.push_back (change);

        return matching;
    }

    void clear() { log.clear(); }

private:
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key) override
    {
        if (changed == tree)
            log.push_back (key.toString() + "=" + changed.getProperty (key).toString());
    }

    juce::ValueTree tree;
    std::vector<juce::String> log;
};

/** A GUI test with a processor prepared at 48 kHz, the factory theme and no version service in
    reach. */
class EditorGuiTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetGuiTest::SetUp();
        VersionCheckService::setBaseAddress ("http://127.0.0.1:9/");
        processor = makePreparedProcessor();
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        TessaryTest::pumpMessages (20);
        WidgetGuiTest::TearDown();
    }

    static std::unique_ptr<VESKLimiterAudioProcessor> makePreparedProcessor()
    {
        auto made = std::make_unique<VESKLimiterAudioProcessor>();
        made->setRateAndBufferSizeDetails (48000.0, 512);
        made->prepareToPlay (48000.0, 512);
        return made;
    }

    /** The processor's editor, as a host gets it. */
    static std::unique_ptr<MasterEditor> openEditor (VESKLimiterAudioProcessor& owner)
    {
        return std::unique_ptr<MasterEditor> (dynamic_cast<MasterEditor*> (owner.createEditor()));
    }

    void openEditor() { editor = openEditor (*processor); }

    /** Opens the editor at a size in a language: the parameter chosen first, the texts loaded once
        the editor stands. What the change posts waits for the caller's pump. */
    void openEditorIn (const TessaryTest::Language& language, int width, int height)
    {
        setParameter ("current_language", (float) language.index);
        openEditor();
        editor->setSize (width, height);
        LocaleManager::getInstance().loadLocale (language.code);
    }

    /** Puts the editor on the desktop, as a host's window would show it. */
    void showOnDesktop()
    {
        TessaryTest::tolerateXErrors();
        editor->setTopLeftPosition (20, 20);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    VESKLimiterAudioProcessorEditorV2& mainEditor() { return *editor->getMainEditor(); }

    juce::ValueTree& state() { return processor->parameters.state; }

    float parameterValue (const juce::String& id) { return processor->parameters.getRawParameterValue (id)->load(); }

    void setParameter (const juce::String& id, float value)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    std::unique_ptr<VESKLimiterAudioProcessor> processor;
    std::unique_ptr<MasterEditor> editor;
};
} // namespace EditorTest
