/*
 * Runs the work on a new thread and waits for it a limited time.
 */
#include "Watchdog.h"
#include <memory>

namespace testing_support {

namespace {
struct Job {
    std::function<void()> work;
};

DWORD WINAPI RunJob(void* param)
{
    // The thread owns the job, since it may outlast the caller's wait.
    std::unique_ptr<Job> job(static_cast<Job*>(param));
    job->work();
    return 0;
}
}

bool FinishesWithin(DWORD milliseconds, std::function<void()> work)
{
    Job* job = new Job{std::move(work)};
    HANDLE thread = ::CreateThread(nullptr, 0, RunJob, job, 0, nullptr);
    if (!thread) {
        // No thread took the job over.
        delete job;
        return false;
    }
    bool ended = ::WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    return ended;
}

}
