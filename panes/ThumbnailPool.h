#pragma once
// The preview's thumbnails made on a few threads at once and handed out in row order.
//
// CThumbnailPool takes the files of the rows one after another and makes their thumbnails on
// its own threads, each in its own single-threaded COM apartment with its own decoder objects;
// Take gives them back strictly in the order the files came in, whatever order they were
// finished in. With no threads of its own the pool makes each thumbnail on the taking thread
// when it is taken, which is the plain one-after-another worker.
//
// RunThumbnailRows is the worker's loop over the rows of a list: it asks for the files a few
// rows ahead, hands each finished thumbnail to the list in row order and asks for a block
// refresh after the first row of each block, exactly where a one-after-another run asks for it.
#include <windows.h>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Makes the thumbnail of one file: a bitmap the caller then owns, or null when the file gets
// none. The pool calls it on several threads at once.
using ThumbnailRenderer = std::function<HBITMAP(const char* path)>;

class CThumbnailPool {
public:
    // threads <= 0: no threads; every thumbnail is made by Take on the calling thread.
    CThumbnailPool(ThumbnailRenderer render, int threads);
    ~CThumbnailPool();  // Stop
    CThumbnailPool(const CThumbnailPool&) = delete;
    CThumbnailPool& operator=(const CThumbnailPool&) = delete;

    // Queues the next row's file; null or empty: that row gets no bitmap. Nothing after Stop.
    void Submit(const char* path);
    // The bitmap of the oldest row not yet taken (the caller owns it), once it is made. Null
    // for a row without bitmap, or when nothing is queued or the pool was stopped.
    HBITMAP Take();
    // Rows queued and not yet taken.
    int Pending() const;
    // How many rows a loop keeps queued ahead of the row it takes, so the threads stay busy.
    int Ahead() const { return m_threads.empty() ? 1 : 2 * (int)m_threads.size(); }
    int ThreadCount() const { return (int)m_threads.size(); }
    // No further thumbnail is begun; the ones being made are finished and deleted with every
    // bitmap never taken; every thread of the pool has ended when it returns.
    void Stop();

    // Threads of all pools alive in the process at this moment.
    static int LiveThreads();

private:
    struct Job {
        std::string path;
        HBITMAP bitmap = nullptr;
        bool done = false;
    };
    void ThreadMain();
    static HBITMAP Render(const ThumbnailRenderer& render, const std::string& path);

    ThumbnailRenderer m_render;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;      // a job queued, or the pool stops
    std::condition_variable m_finished;  // a job done
    std::deque<std::shared_ptr<Job>> m_order;  // every job not yet taken, in row order
    std::deque<std::shared_ptr<Job>> m_todo;   // jobs no thread has begun
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// The answers to a request for a row's file.
enum ThumbnailPathAnswer {
    THUMB_PATH_STOP = 0,  // the run is to stop (a stop request, or the list left the preview)
    THUMB_PATH_FILE = 1,  // the row's file is in the path buffer
    THUMB_PATH_NONE = 2,  // the row has no usable file (its path is too long): no thumbnail
    THUMB_PATH_END = 3,   // there is no such row: every row is done
};

// What the worker's loop asks of the list it fills.
class IThumbnailRows {
public:
    virtual ~IThumbnailRows() = default;
    // The file of a row into path (MAX_PATH characters): a ThumbnailPathAnswer.
    virtual int RowPath(int row, char* path) = 0;
    // The next row's picture, taken over (null: the row shows the placeholder). FALSE when the
    // list is gone (the bitmap is then the caller's to delete).
    virtual BOOL AddRowImage(int row, HBITMAP bitmap) = 0;
    // Asked after each added picture.
    virtual BOOL StopRequested() = 0;
    // The block of rows that starts with the row just added shows its pictures.
    virtual void RefreshBlock() = 0;
};

enum class ThumbnailRunEnd {
    Finished,  // every row has its picture
    Stopped,   // stopped on request before the end
    Gone,      // the list went away
};

// Fills rows 0, 1, ... through the pool until the rows end or a stop: the files are asked for
// up to pool.Ahead() rows ahead (an end seen ahead is asked again once the loop reaches that
// row, so rows added meanwhile get their pictures), the pictures are added strictly in row
// order, a stop is seen
// before each file and after each added picture, and after the rows 0, blockSize,
// 2 x blockSize, ... the block is refreshed. Thumbnails made but not added are deleted. The
// pool is stopped (its threads gone) when this returns.
ThumbnailRunEnd RunThumbnailRows(IThumbnailRows& rows, CThumbnailPool& pool, int blockSize);
