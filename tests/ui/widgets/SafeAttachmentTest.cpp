#include "AttachmentTestTree.h"

#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "ui/widgets/SafeButtonAttachment.h"
#include "ui/widgets/SafeComboBoxAttachment.h"
#include "ui/widgets/SafeParameterAttachment.h"
#include "ui/widgets/SafeSliderAttachment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace SafeAttachmentTests
{
using TessaryTest::setPlainValue;

/** Counts what a host would see of one parameter: value changes and gesture edges. */
struct HostView final : juce::AudioProcessorParameter::Listener
{
    explicit HostView (juce::RangedAudioParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }
    ~HostView() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { ++values; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::RangedAudioParameter& parameter;
    int values = 0, begins = 0, ends = 0;
};

/** One control of each kind, bound to the three parameters of the test tree. */
struct BoundControls
{
    explicit BoundControls (juce::AudioProcessorValueTreeState& tree)
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        combo.addItemList ({ "Alpha", "Beta", "Gamma" }, 1);
        sliderAttachment = std::make_unique<SafeSliderAttachment> (tree, "gain", slider);
        buttonAttachment = std::make_unique<SafeButtonAttachment> (tree, "lock", button);
        comboAttachment = std::make_unique<SafeComboBoxAttachment> (tree, "mode", combo);
    }

    juce::Slider slider;
    juce::ToggleButton button;
    juce::ComboBox combo;
    std::unique_ptr<SafeSliderAttachment> sliderAttachment;
    std::unique_ptr<SafeButtonAttachment> buttonAttachment;
    std::unique_ptr<SafeComboBoxAttachment> comboAttachment;
};

/** Sends one mouse event at (x, half height) straight to a component. */
void mouse (juce::Component& target, void (juce::Component::*handler) (const juce::MouseEvent&), float x)
{
    (target.*handler) (TessaryTest::mouseEventAt (target, { x, (float) target.getHeight() * 0.5f }));
}

class SafeAttachment : public TessaryTest::GuiTest
{
protected:
    TessaryTest::ParameterTreeHost host { TessaryTest::makeAttachmentTestLayout() };
    juce::AudioProcessorValueTreeState& tree = host.parameters;
};

TEST_F (SafeAttachment, ControlsStartFromTheParameterAndFollowMessageThreadChangesAtOnce)
{
    setPlainValue (tree, "gain", 3.0f);
    setPlainValue (tree, "mode", 2.0f);
    BoundControls controls (tree);

    EXPECT_DOUBLE_EQ (controls.slider.getValue(), 3.0);
    EXPECT_DOUBLE_EQ (controls.slider.getMinimum(), -12.0);
    EXPECT_DOUBLE_EQ (controls.slider.getMaximum(), 12.0);
    EXPECT_FALSE (controls.button.getToggleState());
    EXPECT_EQ (controls.combo.getSelectedItemIndex(), 2);

    setPlainValue (tree, "gain", -4.5f);
    setPlainValue (tree, "lock", 1.0f);
    setPlainValue (tree, "mode", 1.0f);
    EXPECT_NEAR (controls.slider.getValue(), -4.5, 1.0e-5); // no message loop ran in between
    EXPECT_TRUE (controls.button.getToggleState());
    EXPECT_EQ (controls.combo.getSelectedItemIndex(), 1);
}

TEST_F (SafeAttachment, ChangesFromAnotherThreadWaitForTheMessageThreadTimer)
{
    BoundControls controls (tree);

    std::thread automation (
        [this]
        {
            setPlainValue (tree, "gain", 6.0f);
            setPlainValue (tree, "lock", 1.0f);
            setPlainValue (tree, "mode", 2.0f);
        });
    automation.join();

    // Nothing reached the controls from that thread.
    EXPECT_DOUBLE_EQ (controls.slider.getValue(), 0.0);
    EXPECT_FALSE (controls.button.getToggleState());
    EXPECT_EQ (controls.combo.getSelectedItemIndex(), 0);

    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&]
        {
            return std::abs (controls.slider.getValue() - 6.0) < 1.0e-5 && controls.button.getToggleState()
                   && controls.combo.getSelectedItemIndex() == 2;
        }));
}

// The ThreadSanitizer run: a thread moves all three parameters while the message thread pumps,
// the controls following and the user editing one of them; at the end every control shows the
// parameter's value (the last automation step, or the user's edit where it came later).
TEST_F (SafeAttachment, ControlsFollowAThreadThatKeepsChangingTheParameters)
{
    BoundControls controls (tree);
    std::atomic<bool> running { true };
    constexpr int STEPS = 3000;

    std::thread automation (
        [this, &running]
        {
            for (int i = 0; i < STEPS; ++i)
            {
                setPlainValue (tree, "gain", (float) (i % 240) * 0.1f - 12.0f);
                setPlainValue (tree, "lock", (float) (i % 2));
                setPlainValue (tree, "mode", (float) (i % 3));
                if (i % 64 == 0)
                    std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
            setPlainValue (tree, "gain", 7.5f);
            setPlainValue (tree, "lock", 1.0f);
            setPlainValue (tree, "mode", 1.0f);
            running = false;
        });

    int ticks = 0;
    while (running)
    {
        TessaryTest::pumpMessages (2);
        if (++ticks % 5 == 0) // the user moves the knob at the same time
            controls.slider.setValue (-1.0, juce::sendNotificationSync);
    }
    automation.join();

    const auto gain = tree.getRawParameterValue ("gain")->load();
    EXPECT_TRUE (gain == 7.5f || gain == -1.0f) << gain;
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&]
        {
            return std::abs (controls.slider.getValue() - (double) gain) < 1.0e-5 && controls.button.getToggleState()
                   && controls.combo.getSelectedItemIndex() == 1;
        }));
}

TEST_F (SafeAttachment, UserEditsAreGesturesTheHostSees)
{
    BoundControls controls (tree);
    HostView gain (*tree.getParameter ("gain"));
    HostView lock (*tree.getParameter ("lock"));
    HostView mode (*tree.getParameter ("mode"));

    // A drag is one gesture around every value it passes.
    controls.slider.setBounds (0, 0, 240, 20);
    mouse (controls.slider, &juce::Component::mouseDown, 120.0f);
    mouse (controls.slider, &juce::Component::mouseDrag, 150.0f);
    mouse (controls.slider, &juce::Component::mouseDrag, 180.0f);
    mouse (controls.slider, &juce::Component::mouseUp, 180.0f);
    EXPECT_EQ (gain.begins, 1);
    EXPECT_EQ (gain.ends, 1);
    EXPECT_EQ (gain.values, 2);
    EXPECT_GT (tree.getRawParameterValue ("gain")->load(), 1.0f);
    EXPECT_NEAR (tree.getRawParameterValue ("gain")->load(), (float) controls.slider.getValue(), 1.0e-5f);

    // A click and a choice are one complete gesture each.
    controls.button.triggerClick();
    TessaryTest::pumpMessagesUntil ([&] { return lock.ends == 1; }, 1000); // triggerClick posts the click
    EXPECT_EQ (lock.begins, 1);
    EXPECT_EQ (lock.values, 1);
    EXPECT_GE (tree.getRawParameterValue ("lock")->load(), 0.5f);

    controls.combo.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (mode.begins, 1);
    EXPECT_EQ (mode.ends, 1);
    EXPECT_FLOAT_EQ (tree.getRawParameterValue ("mode")->load(), 2.0f);

    // A control echoing the parameter's own value sends nothing back.
    setPlainValue (tree, "mode", 1.0f);
    EXPECT_EQ (mode.begins, 1);
    EXPECT_EQ (mode.values, 2);
}

TEST_F (SafeAttachment, AComboBoxWithoutSelectionLeavesTheParameterAlone)
{
    BoundControls controls (tree);
    setPlainValue (tree, "mode", 2.0f);
    controls.combo.setSelectedId (0, juce::sendNotificationSync); // cleared, not a choice
    EXPECT_FLOAT_EQ (tree.getRawParameterValue ("mode")->load(), 2.0f);
}

TEST_F (SafeAttachment, AnAttachmentDeletedWithAFlaggedValueIsSkipped)
{
    juce::Slider slider;
    auto attachment = std::make_unique<SafeSliderAttachment> (tree, "gain", slider);
    BoundControls survivors (tree);

    std::thread ([this] { setPlainValue (tree, "gain", 5.0f); }).join();
    attachment.reset();
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return std::abs (survivors.slider.getValue() - 5.0) < 1.0e-5; }));
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);
}

TEST_F (SafeAttachment, ApplyingAValueThatDeletesTheLastAttachmentKeepsTheTimerAlive)
{
    ASSERT_FALSE (SafeParameterAttachment::hasSharedPump()) << "another attachment outlived its test";

    // A control whose new value rebuilds its panel: applying the value deletes the attachment
    // that applies it, and with it the last attachment of the process.
    // The callback deletes itself with its attachment: past that point it may use only what it copied
    // onto its own stack, never its captures.
    struct Observed
    {
        std::unique_ptr<SafeParameterAttachment> attachment;
        bool applied = false, pumpAliveAfterDeletion = false;
    } observed;
    auto& attachment = observed.attachment;
    auto& applied = observed.applied;
    auto& pumpAliveAfterDeletion = observed.pumpAliveAfterDeletion;
    attachment = std::make_unique<SafeParameterAttachment> (*tree.getParameter ("gain"),
                                                            [target = &observed] (float)
                                                            {
                                                                auto* const seen = target;
                                                                seen->applied = true;
                                                                seen->attachment.reset();
                                                                seen->pumpAliveAfterDeletion =
                                                                    SafeParameterAttachment::hasSharedPump();
                                                            });

    std::thread ([this] { setPlainValue (tree, "gain", 4.0f); }).join();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return applied; }));
    EXPECT_EQ (attachment, nullptr);
    EXPECT_TRUE (pumpAliveAfterDeletion) << "the timer was deleted inside its own callback";

    // The timer still serves the next attachment, and goes once that one is deleted.
    juce::Slider slider;
    auto next = std::make_unique<SafeSliderAttachment> (tree, "gain", slider);
    std::thread ([this] { setPlainValue (tree, "gain", -3.0f); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return std::abs (slider.getValue() + 3.0) < 1.0e-5; }));
    next.reset();
    EXPECT_FALSE (SafeParameterAttachment::hasSharedPump());
}

TEST_F (SafeAttachment, AnUnknownParameterLeavesTheControlUnbound)
{
    juce::ToggleButton button;
    SafeButtonAttachment attachment (tree, "no_such_parameter", button);
    EXPECT_FALSE (attachment.isAttached());
    button.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (button.getToggleState());
}
} // namespace SafeAttachmentTests
