#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

/** A named pool of worker threads that runs each queued callable once, swallows whatever it
    throws, and can cancel everything queued before a given moment.

    Shutting the pool down never kills a worker: queued tasks are dropped, running ones are asked
    to stop (isCurrentTaskCancelled, ScopedCancelHandler) and the destructor joins every worker, so
    a task always runs to its end, however long the machine takes to get there. */
class TaskDispatcher
{
    struct RunningTask;

public:
    /** Creates and starts a pool of max (1, threadCount) threads. */
    TaskDispatcher (const juce::String& dispatcherName, int threadCount);

    /** Cancels what is still queued, asks running tasks to stop, then waits for every worker to
        finish its task and exit. */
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

        addFunctionJob (
            [generation, ticket, body]
            {
                if (generation->load (std::memory_order_seq_cst) != ticket)
                    return;

                (*body)();
            });
    }

    /** Adds the function to the pool's queue; a free worker runs it once, in queue order. */
    void addFunctionJob (std::function<void()> function);

    /** Cancels every task queued so far: tasks not yet started are dropped, running ones are
        asked to stop (see isCurrentTaskCancelled and ScopedCancelHandler), and the call waits up
        to 2 s for them. */
    void cancelAllTasks();

    /** The dispatcher's name. */
    const juce::String& getName() const noexcept { return name; }

    /** The number of worker threads. */
    int getNumThreads() const noexcept { return static_cast<int> (workers.size()); }

    /** Called on a worker thread: true once the running task has been asked to stop by
        cancelAllTasks() or by the pool's shutdown. Long blocking work polls this or registers a
        ScopedCancelHandler so that a shutdown never waits on it. On a juce::Thread outside any
        pool this reports the thread's own stop request. */
    static bool isCurrentTaskCancelled();

    /** Lets a running task hear, while this object lives, that it is asked to stop: onCancel is
        called once, on the thread calling cancelAllTasks() or destroying the dispatcher, so it
        can abort blocking work (close a stream). A stop asked before construction is not
        reported through onCancel: check isCurrentTaskCancelled() after creating the handler.
        Created outside a dispatcher's task it does nothing. The destructor waits for a call of
        onCancel in progress, so onCancel may use what the task owns; it must not create or
        destroy handlers itself. */
    class ScopedCancelHandler
    {
    public:
        explicit ScopedCancelHandler (std::function<void()> onCancel);
        ~ScopedCancelHandler();

        /** True when created inside a dispatcher's task (the handler can be called). */
        bool isRegistered() const noexcept { return task != nullptr; }

    private:
        friend class TaskDispatcher;

        std::function<void()> callback;
        RunningTask* task = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopedCancelHandler)
    };

private:
    struct Worker;

    void runWorker (Worker& worker);

    /** Drops the queue and asks every running task to stop; returns the tasks asked. */
    std::vector<std::shared_ptr<RunningTask>> stopEverything (bool shutDown);

    static void notifyCancelHandlers (RunningTask& task);

    static thread_local RunningTask* currentTask;

    juce::String name;
    std::shared_ptr<std::atomic<std::uint64_t>> cancelGeneration;

    std::mutex queueLock;
    std::condition_variable workAvailable;
    std::condition_variable taskFinished;
    std::deque<std::function<void()>> queue;
    bool shuttingDown = false;
    std::vector<std::unique_ptr<Worker>> workers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TaskDispatcher)
};
