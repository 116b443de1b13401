/*
 * Each accepted path becomes a shared job in m_order, which fixes the order of handing out; when
 * the pool has threads it also waits in m_todo until one begins it. The thread stores its result
 * in the job, and Take waits for the front job of m_order. m_lock guards both queues, the results
 * and m_stopping, but is released while a picture is rendered. RunThumbnailRows feeds and empties
 * the pool from one thread, and Stop ends it for good.
 */
#include "panes/ThumbnailPool.h"
#include <objbase.h>
#include <atomic>

namespace {
std::atomic<int> g_liveThreads{0};
}

CThumbnailPool::CThumbnailPool(ThumbnailRenderer render, int threads) : m_render(std::move(render))
{
    for (int i = 0; i < threads; ++i) {
        try {
            m_threads.emplace_back([this] { ThreadMain(); });
        } catch (...) {
            break;  // fewer threads; with none at all Take makes the pictures itself
        }
    }
}

CThumbnailPool::~CThumbnailPool()
{
    Stop();
}

int CThumbnailPool::LiveThreads()
{
    return g_liveThreads.load();
}

HBITMAP CThumbnailPool::Render(const ThumbnailRenderer& render, const std::string& path)
{
    if (path.empty() || !render) return nullptr;
    try {
        return render(path.c_str());
    } catch (...) {
        return nullptr;  // a picture that cannot be made is a row without picture, nothing more
    }
}

void CThumbnailPool::ThreadMain()
{
    ++g_liveThreads;
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        // The condition is tested under the lock before sleeping, so a job queued while this
        // thread was rendering is not missed.
        m_wake.wait(hold, [this] { return m_stopping || !m_todo.empty(); });
        if (m_stopping) break;
        std::shared_ptr<Job> job = m_todo.front();
        m_todo.pop_front();
        hold.unlock();
        HBITMAP bitmap = Render(m_render, job->path);
        hold.lock();
        job->bitmap = bitmap;
        job->done = true;
        m_finished.notify_all();
    }
    hold.unlock();
    // Only a successful CoInitializeEx, S_FALSE included, must be balanced.
    if (SUCCEEDED(com)) ::CoUninitialize();
    --g_liveThreads;
}

void CThumbnailPool::Submit(const char* path)
{
    auto job = std::make_shared<Job>();
    if (path) job->path = path;
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_stopping) return;
    m_order.push_back(job);
    if (m_threads.empty()) return;  // made when taken
    m_todo.push_back(job);
    m_wake.notify_one();
}

HBITMAP CThumbnailPool::Take()
{
    std::unique_lock<std::mutex> hold(m_lock);
    if (m_order.empty() || m_stopping) return nullptr;
    std::shared_ptr<Job> job = m_order.front();
    m_order.pop_front();
    if (m_threads.empty()) {
        hold.unlock();
        return Render(m_render, job->path);
    }
    // If row 1 is done before row 0, its bitmap stays in its job until row 0 has been taken.
    m_finished.wait(hold, [&] { return job->done; });
    return job->bitmap;
}

int CThumbnailPool::Pending() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return (int)m_order.size();
}

void CThumbnailPool::Stop()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
        // Jobs dropped here remain in m_order with a null bitmap, so the clean-up below skips
        // them.
        m_todo.clear();
        m_wake.notify_all();
    }
    // Joined without the lock, which a rendering thread needs to store its result and leave.
    for (std::thread& t : m_threads)
        if (t.joinable()) t.join();
    // Every thread has ended: what was made and not taken is deleted.
    std::lock_guard<std::mutex> hold(m_lock);
    for (const std::shared_ptr<Job>& job : m_order)
        if (job->bitmap) ::DeleteObject(job->bitmap);
    m_order.clear();
}

ThumbnailRunEnd RunThumbnailRows(IThumbnailRows& rows, CThumbnailPool& pool, int blockSize)
{
    ThumbnailRunEnd end = ThumbnailRunEnd::Stopped;
    int asked = 0;       // rows whose file has been asked for
    bool last = false;   // the rows ended at `asked`
    for (int row = 0;; ++row) {
        // Rows may have been added since the end was seen ahead: it is asked again at the row.
        if (row >= asked) last = false;
        // With 3 threads Ahead is 6: row 0 queues rows 0 to 5, and each later row adds one.
        while (!last && asked < row + pool.Ahead()) {
            char path[MAX_PATH] = {};
            const int answer = rows.RowPath(asked, path);
            if (answer == THUMB_PATH_STOP) {
                pool.Stop();
                return ThumbnailRunEnd::Stopped;
            }
            if (answer == THUMB_PATH_END) {
                last = true;
                break;
            }
            // A row without a file still queues a job, keeping Take in step with row.
            pool.Submit(answer == THUMB_PATH_FILE ? path : nullptr);
            ++asked;
        }
        if (row >= asked) {
            end = ThumbnailRunEnd::Finished;
            break;
        }
        HBITMAP bitmap = pool.Take();
        if (!rows.AddRowImage(row, bitmap)) {
            if (bitmap) ::DeleteObject(bitmap);
            end = ThumbnailRunEnd::Gone;
            break;
        }
        if (rows.StopRequested()) break;
        // A blockSize of 4 refreshes after rows 0, 4 and 8; zero or less never refreshes and never
        // divides.
        if (blockSize > 0 && row % blockSize == 0) rows.RefreshBlock();
    }
    pool.Stop();
    return end;
}
