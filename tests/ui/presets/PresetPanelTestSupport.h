#pragma once

#include "ui/presets/PresetPanel.h"

#include "processor/PathConstants.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "support/MessageLoop.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace PresetPanelTest
{
/** A crossfeed preset file as the writers produce it; an empty body writes no value at all. */
inline juce::File writeCrossfeedPreset (const juce::String& name, bool isFactory,
                                        const juce::String& body = "cf_enabled=\"0\"")
{
    const auto folder = PathConstants::getSharedCrossfeedPresetDirectory().getChildFile (isFactory ? "FACTORY/CROSSFEED"
                                                                                                   : "USER/CROSSFEED");
    const auto uuid = juce::Uuid().toDashedString();
    const auto file = folder.getChildFile (name + " [id=" + uuid + "].xml");
    (void) folder.createDirectory();
    (void) file.replaceWithText (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMETERS name=\"" + name
        + "\" category=\"CROSSFEED\" parameterGroupId=\"CROSSFEED\" version=\"1\" preset_uuid=\"" + uuid + "\" " + body
        + "/>\n");
    return file;
}

/** A preset browser on a real processor in a window-sized host, as the library panel holds it. */
class PanelTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetTest::WidgetGuiTest::SetUp();
        LocaleManager::getInstance().loadLocale ("en");
        processor = std::make_unique<VESKLimiterAudioProcessor>();
        host.setSize (PresetPanel::DEFAULT_WIDTH, PresetPanel::DEFAULT_HEIGHT);
        panel = std::make_unique<PresetPanel> (processor->parameters, *processor);
        panel->setEmbeddedMode (true);
        panel->onCloseRequested = [this] { ++closeRequests; };
        host.addChildComponent (*panel);
    }

    void TearDown() override
    {
        panel.reset();
        processor.reset();
        TessaryTest::flushMessages();
        WidgetTest::WidgetGuiTest::TearDown();
    }

    /** Shows the page and waits for the posted rescan. */
    void openPanel()
    {
        panel->show();
        TessaryTest::pumpMessagesUntil ([this] { return ! panel->presetRows.empty() && ! panel->rescanPending; });
        TessaryTest::flushMessages();
    }

    /** The row of the preset of that name in the preset table, or -1. */
    int rowOf (const juce::String& name) const
    {
        for (size_t index = 0; index < panel->presetRows.size(); ++index)
            if (panel->presetRows[index].kind == PresetPanel::TableRow::Preset
                && panel->presetRows[index].info.name == name)
                return (int) index;
        return -1;
    }

    juce::TableListBoxModel& presetTableModel() { return *panel->presetModel; }

    juce::String property (const char* key) const { return processor->parameters.state.getProperty (key).toString(); }

    std::unique_ptr<VESKLimiterAudioProcessor> processor;
    juce::Component host;
    std::unique_ptr<PresetPanel> panel;
    int closeRequests = 0;
};
} // namespace PresetPanelTest
