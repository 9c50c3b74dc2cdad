#include "services/TaskDispatcher.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
constexpr int CANCEL_WAIT_MS = 2000;
constexpr const char* WORKER_THREAD_NAME = "Pool";
} // namespace

/** What a worker knows about the task it is running; shared with a canceller that may still be
    calling the task's handlers after the task has ended. */
struct TaskDispatcher::RunningTask
{
    std::atomic<bool> stopRequested { false };
    std::mutex handlerLock;
    std::vector<ScopedCancelHandler*> handlers;
};

struct TaskDispatcher::Worker
{
    std::thread thread;
    std::shared_ptr<RunningTask> current; // guarded by queueLock
};

thread_local TaskDispatcher::RunningTask* TaskDispatcher::currentTask = nullptr;

TaskDispatcher::TaskDispatcher (const juce::String& dispatcherName, int threadCount)
    : name (dispatcherName)
    , cancelGeneration (std::make_shared<std::atomic<std::uint64_t>> (0))
{
    const auto count = static_cast<size_t> (juce::jmax (1, threadCount));
    workers.reserve (count);

    try
    {
        for (size_t i = 0; i < count; ++i)
        {
            auto& worker = *workers.emplace_back (std::make_unique<Worker>());
            worker.thread = std::thread ([this, &worker] { runWorker (worker); });
        }
    }
    catch (...)
    {
        // Joinable threads must not be left behind when construction fails.
        stopEverything (true);

        for (auto& worker : workers)
            if (worker->thread.joinable())
                worker->thread.join();

        throw;
    }
}

TaskDispatcher::~TaskDispatcher()
{
    cancelAllTasks();
    stopEverything (true);

    // Workers are joined, never killed: a task that ignores the stop request is waited for,
    // because a thread cancelled inside arbitrary code (a network library, a lock) takes the
    // process down with it.
    for (auto& worker : workers)
    {
        jassert (worker->thread.get_id() != std::this_thread::get_id()); // a task destroying its own pool

        if (worker->thread.joinable())
            worker->thread.join();
    }
}

void TaskDispatcher::addFunctionJob (std::function<void()> function)
{
    {
        const std::lock_guard<std::mutex> lock (queueLock);

        if (shuttingDown)
            return; // the function (and what it captured) is released outside the lock

        queue.push_back (std::move (function));
    }

    workAvailable.notify_one();
}

void TaskDispatcher::cancelAllTasks()
{
    cancelGeneration->fetch_add (1, std::memory_order_seq_cst);
    const auto asked = stopEverything (false);

    std::unique_lock<std::mutex> lock (queueLock);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (CANCEL_WAIT_MS);

    // A task cancelling its own pool does not wait for itself.
    taskFinished.wait_until (lock, deadline,
                             [this, &asked]
                             {
                                 return std::none_of (workers.begin(), workers.end(),
                                                      [&asked] (const auto& worker)
                                                      {
                                                          const auto& task = worker->current;
                                                          return task != nullptr && task.get() != currentTask
                                                                 && std::find (asked.begin(), asked.end(), task)
                                                                        != asked.end();
                                                      });
                             });
}

bool TaskDispatcher::isCurrentTaskCancelled()
{
    if (currentTask != nullptr)
        return currentTask->stopRequested.load (std::memory_order_seq_cst);

    if (auto* thread = juce::Thread::getCurrentThread())
        return thread->threadShouldExit();

    return false;
}

std::vector<std::shared_ptr<TaskDispatcher::RunningTask>> TaskDispatcher::stopEverything (bool shutDown)
{
    std::deque<std::function<void()>> dropped;
    std::vector<std::shared_ptr<RunningTask>> running;
    std::vector<std::shared_ptr<RunningTask>> newlyAsked;

    {
        const std::lock_guard<std::mutex> lock (queueLock);

        if (shutDown)
            shuttingDown = true;

        dropped.swap (queue);

        for (const auto& worker : workers)
        {
            if (worker->current == nullptr)
                continue;

            running.push_back (worker->current);

            if (! worker->current->stopRequested.exchange (true, std::memory_order_seq_cst))
                newlyAsked.push_back (worker->current);
        }
    }

    if (shutDown)
        workAvailable.notify_all();

    // Outside the queue lock: handlers and the dropped tasks' captures may take their own locks.
    for (const auto& task : newlyAsked)
        notifyCancelHandlers (*task);

    dropped.clear();
    return running;
}

void TaskDispatcher::notifyCancelHandlers (RunningTask& task)
{
    const std::lock_guard<std::mutex> lock (task.handlerLock);

    for (auto* handler : task.handlers)
    {
        if (! handler->callback)
            continue;

        try
        {
            handler->callback();
        }
        catch (...)
        {
        }
    }
}

void TaskDispatcher::runWorker (Worker& worker)
{
    juce::Thread::setCurrentThreadName (WORKER_THREAD_NAME);

    for (;;)
    {
        std::function<void()> function;
        auto task = std::make_shared<RunningTask>();

        {
            std::unique_lock<std::mutex> lock (queueLock);
            workAvailable.wait (lock, [this] { return shuttingDown || ! queue.empty(); });

            if (shuttingDown)
                return;

            function = std::move (queue.front());
            queue.pop_front();
            worker.current = task;
        }

        currentTask = task.get();

        if (function)
        {
            // A worker must survive whatever a task throws; the task reports its own failures
            // through its result.
            try
            {
                function();
            }
            catch (...)
            {
            }
        }

        // What the task captured is released before it counts as finished, so a cancel that
        // waited for it finds its captures gone.
        function = nullptr;
        currentTask = nullptr;

        {
            const std::lock_guard<std::mutex> lock (queueLock);
            worker.current.reset();
        }

        taskFinished.notify_all();
    }
}

TaskDispatcher::ScopedCancelHandler::ScopedCancelHandler (std::function<void()> onCancel)
    : callback (std::move (onCancel))
    , task (currentTask)
{
    if (task == nullptr)
        return;

    const std::lock_guard<std::mutex> lock (task->handlerLock);
    task->handlers.push_back (this);
}

TaskDispatcher::ScopedCancelHandler::~ScopedCancelHandler()
{
    if (task == nullptr)
        return;

    // Waits for a canceller that is calling this handler right now.
    const std::lock_guard<std::mutex> lock (task->handlerLock);
    task->handlers.erase (std::remove (task->handlers.begin(), task->handlers.end(), this), task->handlers.end());
}
