#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

/** A named pool of worker threads that runs each queued callable once, swallows whatever it
    throws, and can cancel everything queued before a given moment. */
class TaskDispatcher
{
public:
    /** Creates and starts a pool of max (1, threadCount) threads. */
    TaskDispatcher (const juce::String& dispatcherName, int threadCount);

    /** Cancels what is still queued, then stops the pool's threads. */
    virtual ~TaskDispatcher();

    /** Queues a callable that takes no argument; returns at once. The callable is skipped when
        cancelAllTasks() is called before a worker reaches it. */
    template <typename Callable>
    void queueTask (Callable&& task)
    {
        auto generation = cancelGeneration;
        const auto ticket = generation->load (std::memory_order_seq_cst);

        // Held through a shared pointer so that move-only callables fit into std::function.
        auto body = std::make_shared<std::decay_t<Callable>> (std::forward<Callable> (task));

        addFunctionJob ([generation, ticket, body]
                        {
                            if (generation->load (std::memory_order_seq_cst) != ticket)
                                return;

                            (*body)();
                        });
    }

    /** Wraps the function in a pool job named after the dispatcher and adds it to the pool. */
    void addFunctionJob (std::function<void()> function);

    /** Cancels every task queued so far: tasks not yet started skip their body, running ones are
        asked to stop (see isCurrentTaskCancelled), and the call waits up to 2 s for them. */
    void cancelAllTasks();

    /** The dispatcher's name. */
    const juce::String& getName() const noexcept { return name; }

    /** The number of worker threads. */
    int getNumThreads() const noexcept { return pool.getNumThreads(); }

    /** Called on a worker thread: true once the running task has been asked to stop by
        cancelAllTasks() or by the pool's shutdown. Long blocking work (a network request)
        polls this or listens for the job's exit signal so that a shutdown never waits on it. */
    static bool isCurrentTaskCancelled();

private:
    juce::ThreadPool pool;
    juce::String name;
    std::shared_ptr<std::atomic<std::uint64_t>> cancelGeneration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TaskDispatcher)
};
