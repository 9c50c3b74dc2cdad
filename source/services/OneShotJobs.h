#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/** Runs one-off background jobs (an image recolouring, a wave build, an installer download), each
    on a thread of its own, and joins them.

    A plug-in may be unloaded once its last processor is gone, so no job may outlive that moment:
    stopAll() asks every running job to stop and waits for each to return. The task manager calls
    it when its last user leaves, and the singleton's destructor calls it at static destruction.

    A job polls shouldCurrentJobStop() between the steps of its work (rows of an image, chunks of
    a download) and, once asked to stop, returns without posting anything. Work that blocks (a
    network read) registers a ScopedStopHandler that aborts it (cancels the stream). A job that
    throws is ended quietly; what it threw is dropped. */
class OneShotJobs
{
    struct Job;

public:
    /** What the launcher keeps of a job: it can ask that one job to stop and see when it ended.
        Copyable; a default-constructed handle refers to no job. */
    class Handle
    {
    public:
        Handle() = default;

        /** Asks the job to stop (its stop handlers run on this thread); returns at once. */
        void requestStop() const;

        /** True once a stop has been asked of the job, by requestStop() or stopAll(). */
        bool isStopRequested() const noexcept;

        /** True until the job's function has returned. */
        bool isRunning() const noexcept;

        /** Waits until the job's function has returned; a negative timeout waits for ever.
            True when it has returned (or there is no job). */
        bool waitUntilFinished (int timeoutMs) const;

        /** True when the handle refers to a job. */
        bool isValid() const noexcept { return job != nullptr; }

    private:
        friend class OneShotJobs;
        explicit Handle (std::shared_ptr<Job> j)
            : job (std::move (j))
        {
        }

        std::shared_ptr<Job> job;
    };

    /** Lets a job hear, while this object lives, that it is asked to stop: onStop is called once,
        on the thread asking (requestStop or stopAll), so it can abort blocking work. Created when
        a stop has already been asked, it calls onStop at once. Outside a job it does nothing.
        The destructor waits for a call of onStop in progress, so onStop may use what the job
        owns; onStop must not create or destroy handlers itself. */
    class ScopedStopHandler
    {
    public:
        explicit ScopedStopHandler (std::function<void()> onStop);
        ~ScopedStopHandler();

        /** True when created on a job's thread. */
        bool isRegistered() const noexcept { return job != nullptr; }

    private:
        friend class OneShotJobs;

        std::function<void()> callback;
        Job* job = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopedStopHandler)
    };

    /** The process-wide runner. */
    static OneShotJobs& getInstance();

    /** Stops and joins every job that is still running. */
    ~OneShotJobs();

    /** Runs the function once on a new thread and returns at once. A job launched while stopAll()
        is waiting starts already asked to stop. */
    Handle launch (std::function<void()> job);

    /** Asks every running job to stop and waits until each has returned and its thread has been
        joined, including jobs launched while it waits. Called on a job's own thread it asks that
        job to stop too but does not wait for it. */
    void stopAll();

    /** The number of jobs whose function has not returned. */
    int getNumRunningJobs() const;

    /** On a job's thread: true once that job has been asked to stop. On any other thread: false. */
    static bool shouldCurrentJobStop() noexcept;

private:
    OneShotJobs() = default;

    struct Entry
    {
        std::shared_ptr<Job> job;
        std::thread thread;
    };

    static void askToStop (Job& job);
    static void runJob (const std::shared_ptr<Job>& job, std::function<void()>& body);

    /** Joins the threads of finished jobs. Callers hold entriesLock. */
    void reapFinishedLocked();

    static thread_local Job* currentJob;

    mutable std::mutex entriesLock;
    std::vector<Entry> entries;
    int stopAllDepth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OneShotJobs)
};
