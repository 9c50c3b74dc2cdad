#include "ui/widgets/SafeParameterAttachment.h"

#include "services/SharedTimer.h"

#include <memory>
#include <vector>

namespace
{
/** How often flagged values reach their controls: one editor frame. */
constexpr int APPLY_INTERVAL_MS = 16;

/** Raised by any attachment's listener off the message thread; the timer looks at the
    attachments only when it is set. Constant-initialised, so reading it never allocates. */
std::atomic<bool> anyValuePending { false };

/** The one message-thread timer of all attachments: it lives while at least one exists. */
class AttachmentPump final : private SharedTimer
{
public:
    AttachmentPump() { startTimer (APPLY_INTERVAL_MS); }
    ~AttachmentPump() override { stopTimer(); }

    void add (SafeParameterAttachment* attachment) { attachments.push_back (attachment); }

    void remove (SafeParameterAttachment* attachment)
    {
        std::erase (attachments, attachment);
        // A removal in the middle of a pass shifts the list: look again on the next tick so that
        // no flagged attachment is skipped.
        if (applying)
            anyValuePending.store (true, std::memory_order_release);
    }

    bool isEmpty() const noexcept { return attachments.empty(); }

    /** Whether a pass is running: the pump must outlive it, even when the pass removes the last
        attachment. */
    bool isApplying() const noexcept { return applying; }

    /** Restarts the timer of a pump that went idle. */
    void wake()
    {
        if (! isTimerRunning())
            startTimer (APPLY_INTERVAL_MS);
    }

private:
    void timerCallback() override
    {
        if (! anyValuePending.exchange (false, std::memory_order_acq_rel))
            return;

        {
            const juce::ScopedValueSetter<bool> pass (applying, true);
            // Applying a value can create or delete attachments (a control rebuilding a panel), so
            // walk by index and re-read the size every step.
            for (size_t i = 0; i < attachments.size(); ++i)
                attachments[i]->applyPendingValue();
        }

        // The pass removed the last attachment: the pump cannot delete itself from inside its own
        // callback, so it stops and waits idle. The next attachment wakes it, the next removal
        // outside a pass releases it.
        if (attachments.empty())
            stopTimer();
    }

    std::vector<SafeParameterAttachment*> attachments;
    bool applying = false;
};

std::unique_ptr<AttachmentPump>& pumpInstance()
{
    static std::unique_ptr<AttachmentPump> pump;
    return pump;
}

void registerAttachment (SafeParameterAttachment* attachment)
{
    auto& pump = pumpInstance();
    if (pump == nullptr)
        pump = std::make_unique<AttachmentPump>();
    pump->add (attachment);
    pump->wake();
}

void unregisterAttachment (SafeParameterAttachment* attachment)
{
    auto& pump = pumpInstance();
    if (pump == nullptr)
        return;
    pump->remove (attachment);
    // Inside a pass the pump is running its own callback: it goes idle at the end of the pass
    // instead of being deleted under it.
    if (pump->isEmpty() && ! pump->isApplying())
        pump.reset();
}
} // namespace

SafeParameterAttachment::SafeParameterAttachment (juce::RangedAudioParameter& parameterToUse,
                                                  std::function<void (float)> parameterChangedCallback,
                                                  juce::UndoManager* undoManagerToUse)
    : parameter (parameterToUse)
    , undoManager (undoManagerToUse)
    , setValue (std::move (parameterChangedCallback))
{
    JUCE_ASSERT_MESSAGE_THREAD
    lastValue.store (parameter.getValue(), std::memory_order_relaxed);
    registerAttachment (this);
    parameter.addListener (this);
}

SafeParameterAttachment::~SafeParameterAttachment()
{
    // removeListener waits for a callback running on another thread (JUCE calls the listeners
    // under the same lock), so nothing touches this object once it returns.
    parameter.removeListener (this);
    unregisterAttachment (this);
}

bool SafeParameterAttachment::hasSharedPump() noexcept
{
    return pumpInstance() != nullptr;
}

void SafeParameterAttachment::sendInitialUpdate()
{
    dirty.store (false, std::memory_order_relaxed);
    apply (parameter.getValue());
}

void SafeParameterAttachment::setValueAsCompleteGesture (float newDenormalisedValue)
{
    const auto newValue = parameter.convertTo0to1 (newDenormalisedValue);
    if (parameter.getValue() == newValue)
        return;

    beginGesture();
    parameter.setValueNotifyingHost (newValue);
    endGesture();
}

void SafeParameterAttachment::beginGesture()
{
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    parameter.beginChangeGesture();
}

void SafeParameterAttachment::setValueAsPartOfGesture (float newDenormalisedValue)
{
    const auto newValue = parameter.convertTo0to1 (newDenormalisedValue);
    if (parameter.getValue() != newValue)
        parameter.setValueNotifyingHost (newValue);
}

void SafeParameterAttachment::endGesture()
{
    parameter.endChangeGesture();
}

void SafeParameterAttachment::applyPendingValue()
{
    if (dirty.exchange (false, std::memory_order_acquire))
        apply (lastValue.load (std::memory_order_relaxed));
}

void SafeParameterAttachment::parameterValueChanged (int, float newValue)
{
    lastValue.store (newValue, std::memory_order_relaxed);

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        dirty.store (false, std::memory_order_relaxed);
        apply (newValue);
        return;
    }

    // Audio (or any other) thread: two atomic stores, nothing else.
    dirty.store (true, std::memory_order_release);
    anyValuePending.store (true, std::memory_order_release);
}

void SafeParameterAttachment::apply (float normalisedValue)
{
    if (setValue != nullptr)
        setValue (parameter.convertFrom0to1 (normalisedValue));
}
