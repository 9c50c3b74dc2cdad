#include "services/TaskDispatcher.h"

namespace
{
constexpr int CANCEL_WAIT_MS = 2000;
}

TaskDispatcher::TaskDispatcher (const juce::String& dispatcherName, int threadCount)
    : pool (juce::jmax (1, threadCount)),
      name (dispatcherName),
      cancelGeneration (std::make_shared<std::atomic<std::uint64_t>> (0))
{
}

TaskDispatcher::~TaskDispatcher()
{
    cancelAllTasks();
}

void TaskDispatcher::addFunctionJob (std::function<void()> function)
{
    class FunctionJob : public juce::ThreadPoolJob
    {
    public:
        FunctionJob (const juce::String& title, std::function<void()> f)
            : juce::ThreadPoolJob (title), function (std::move (f))
        {
        }

        ~FunctionJob() override = default;

        JobStatus runJob() override
        {
            if (function)
            {
                // A worker must survive whatever a task throws; the task reports its own
                // failures through its result.
                try
                {
                    function();
                }
                catch (...)
                {
                }
            }

            return jobHasFinished;
        }

    private:
        std::function<void()> function;
    };

    pool.addJob (new FunctionJob (name + " job", std::move (function)), true);
}

void TaskDispatcher::cancelAllTasks()
{
    cancelGeneration->fetch_add (1, std::memory_order_seq_cst);
    pool.removeAllJobs (true, CANCEL_WAIT_MS);
}

bool TaskDispatcher::isCurrentTaskCancelled()
{
    if (auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob())
        return job->shouldExit();

    if (auto* thread = juce::Thread::getCurrentThread())
        return thread->threadShouldExit();

    return false;
}
