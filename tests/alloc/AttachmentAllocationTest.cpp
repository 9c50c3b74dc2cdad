#include "CountingAllocator.h"

#include "support/MessageLoop.h"
#include "ui/widgets/AttachmentTestTree.h"
#include "ui/widgets/SafeButtonAttachment.h"
#include "ui/widgets/SafeComboBoxAttachment.h"
#include "ui/widgets/SafeSliderAttachment.h"

#include <gtest/gtest.h>

#include <thread>

// Automation delivered on a host's audio thread, with a slider, a button and a combo box bound
// through the safe attachments: the thread that changes the parameters allocates nothing (the
// attachments post nothing from it), and the controls still end on the last values.
TEST (AudioThreadAllocation, AttachmentsTakeAutomationWithoutAllocatingOnTheAudioThread)
{
    TessaryTest::ParameterTreeHost host (TessaryTest::makeAttachmentTestLayout());
    auto& tree = host.parameters;

    juce::Slider slider;
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    juce::ToggleButton button;
    juce::ComboBox combo;
    combo.addItemList ({ "Alpha", "Beta", "Gamma" }, 1);
    SafeSliderAttachment sliderAttachment (tree, "gain", slider);
    SafeButtonAttachment buttonAttachment (tree, "lock", button);
    SafeComboBoxAttachment comboAttachment (tree, "mode", combo);

    CountingAllocator::Counts counts;
    std::thread audio (
        [&]
        {
            CountingAllocator::ScopedCount scope;
            for (int i = 0; i < 5000; ++i)
            {
                TessaryTest::setPlainValue (tree, "gain", (float) (i % 240) * 0.1f - 12.0f);
                TessaryTest::setPlainValue (tree, "lock", (float) (i % 2));
                TessaryTest::setPlainValue (tree, "mode", (float) (i % 3));
            }
            TessaryTest::setPlainValue (tree, "gain", 4.0f);
            TessaryTest::setPlainValue (tree, "lock", 1.0f);
            TessaryTest::setPlainValue (tree, "mode", 2.0f);
            counts = scope.getCounts();
        });
    audio.join();

    EXPECT_EQ (counts.allocations, 0);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&]
        {
            return std::abs (slider.getValue() - 4.0) < 1.0e-5 && button.getToggleState()
                   && combo.getSelectedItemIndex() == 2;
        }));
}
