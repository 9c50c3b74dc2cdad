#include "services/OneShotJobs.h"

#include <algorithm>
#include <chrono>
#include <system_error>

struct OneShotJobs::Job
{
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> finished { false };

    // Held while a stop handler runs, so a handler's destructor waits for its own call to end.
    std::mutex handlerLock;
    std::vector<ScopedStopHandler*> handlers;
    std::vector<ScopedStopHandler*> handlersCalled;

    std::mutex finishLock;
    std::condition_variable finishedSignal;
};

thread_local OneShotJobs::Job* OneShotJobs::currentJob = nullptr;

//==============================================================================
void OneShotJobs::Handle::requestStop() const
{
    if (job != nullptr)
        askToStop (*job);
}

bool OneShotJobs::Handle::isStopRequested() const noexcept
{
    return job != nullptr && job->stopRequested.load (std::memory_order_acquire);
}

bool OneShotJobs::Handle::isRunning() const noexcept
{
    return job != nullptr && ! job->finished.load (std::memory_order_acquire);
}

bool OneShotJobs::Handle::waitUntilFinished (int timeoutMs) const
{
    if (job == nullptr)
        return true;

    std::unique_lock<std::mutex> lock (job->finishLock);
    const auto done = [this] { return job->finished.load (std::memory_order_acquire); };

    if (timeoutMs < 0)
    {
        job->finishedSignal.wait (lock, done);
        return true;
    }

    return job->finishedSignal.wait_for (lock, std::chrono::milliseconds (timeoutMs), done);
}

//==============================================================================
OneShotJobs::ScopedStopHandler::ScopedStopHandler (std::function<void()> onStop)
    : callback (std::move (onStop))
    , job (currentJob)
{
    if (job == nullptr)
        return;

    const std::lock_guard<std::mutex> lock (job->handlerLock);
    job->handlers.push_back (this);

    // A stop asked before this handler existed is reported at once; the asking thread may still
    // be on its way to the handler list, which is why calls are remembered.
    if (job->stopRequested.load (std::memory_order_acquire))
    {
        job->handlersCalled.push_back (this);

        if (callback)
            callback();
    }
}

OneShotJobs::ScopedStopHandler::~ScopedStopHandler()
{
    if (job == nullptr)
        return;

    const std::lock_guard<std::mutex> lock (job->handlerLock);
    job->handlers.erase (std::remove (job->handlers.begin(), job->handlers.end(), this), job->handlers.end());
    job->handlersCalled.erase (std::remove (job->handlersCalled.begin(), job->handlersCalled.end(), this),
                               job->handlersCalled.end());
}

//==============================================================================
OneShotJobs& OneShotJobs::getInstance()
{
    static OneShotJobs instance;
    return instance;
}

OneShotJobs::~OneShotJobs()
{
    stopAll();
}

bool OneShotJobs::shouldCurrentJobStop() noexcept
{
    return currentJob != nullptr && currentJob->stopRequested.load (std::memory_order_acquire);
}

void OneShotJobs::askToStop (Job& job)
{
    if (job.stopRequested.exchange (true, std::memory_order_acq_rel))
        return;

    const std::lock_guard<std::mutex> lock (job.handlerLock);

    for (auto* handler : job.handlers)
    {
        if (std::find (job.handlersCalled.begin(), job.handlersCalled.end(), handler) != job.handlersCalled.end())
            continue;

        job.handlersCalled.push_back (handler);

        if (handler->callback)
            handler->callback();
    }
}

void OneShotJobs::runJob (const std::shared_ptr<Job>& job, std::function<void()>& body)
{
    currentJob = job.get();

    try
    {
        body();
    }
    catch (...)
    {
        // A background job has no one to report to: it simply ends.
    }

    // What the function holds goes while it is still this job's: once the job reads as finished,
    // its thread does nothing but end, so joining it cannot wait on anything else.
    body = nullptr;
    currentJob = nullptr;

    {
        const std::lock_guard<std::mutex> lock (job->finishLock);
        job->finished.store (true, std::memory_order_release);
    }

    job->finishedSignal.notify_all();
}

OneShotJobs::Handle OneShotJobs::launch (std::function<void()> body)
{
    auto job = std::make_shared<Job>();

    const std::lock_guard<std::mutex> lock (entriesLock);
    reapFinishedLocked();

    if (stopAllDepth > 0)
        job->stopRequested.store (true, std::memory_order_release);

    try
    {
        std::thread thread ([job, function = std::move (body)]() mutable { runJob (job, function); });
        entries.push_back ({ job, std::move (thread) });
    }
    catch (const std::system_error&)
    {
        // No thread could be started: the job never runs and reads as finished.
        job->finished.store (true, std::memory_order_release);
    }

    return Handle (job);
}

void OneShotJobs::reapFinishedLocked()
{
    for (auto it = entries.begin(); it != entries.end();)
    {
        if (it->job->finished.load (std::memory_order_acquire))
        {
            // The job has returned and dropped its function; its thread only has to end.
            if (it->thread.joinable())
                it->thread.join();

            it = entries.erase (it);
        }
        else
        {
            ++it;
        }
    }
}

void OneShotJobs::stopAll()
{
    // On a job's own thread that job is asked to stop like the others but not waited for: a
    // thread cannot join itself. Its entry stays, for a later launch() or stopAll() to join.
    Job* const own = currentJob;
    std::unique_lock<std::mutex> lock (entriesLock);
    ++stopAllDepth;

    for (;;)
    {
        // Entries leave the list only once joined, so an empty list (but for our own job) means
        // every other thread has been joined, by this call or by another one running beside it.
        reapFinishedLocked();

        std::vector<std::shared_ptr<Job>> running;

        for (const auto& entry : entries)
            if (entry.job.get() != own)
                running.push_back (entry.job);

        lock.unlock();

        if (own != nullptr)
            askToStop (*own);

        for (const auto& job : running)
            askToStop (*job);

        for (const auto& job : running)
            Handle (job).waitUntilFinished (-1);

        lock.lock();

        if (running.empty())
            break;
    }

    --stopAllDepth;
}

int OneShotJobs::getNumRunningJobs() const
{
    const std::lock_guard<std::mutex> lock (entriesLock);
    return static_cast<int> (std::count_if (entries.begin(), entries.end(),
                                            [] (const Entry& entry)
                                            { return ! entry.job->finished.load (std::memory_order_acquire); }));
}
