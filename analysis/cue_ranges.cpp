/*
 * Chooses the number of worker threads and the range size, then shares ranges out: each worker
 * takes the next range index from a shared atomic counter, examines it, marks it done under the
 * mutex and wakes the caller. The calling thread waits for each range in index order and joins it.
 * A guard raises the abandoned flag and waits for every worker on any return, whether all joins
 * succeed or one returns false.
 */
#include "analysis/cue_ranges.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace corvelo {

namespace {

// Below this many subtitles the threads' start costs more than they save.
constexpr int threaded_from = 400;
constexpr int most_threads = 8;

} // namespace

int cue_threads(int count, int asked)
{
    if (asked > 0)
        return asked;
    if (count < threaded_from)
        return 1;
    return std::clamp(QThread::idealThreadCount(), 1, most_threads);
}

int cue_range_size(int count, int threads, int smallest)
{
    // For example, 4000 subtitles on 4 threads give 4000 / 32 = 125 per range; 1000 on 8 give 15,
    // so the smallest, 64, wins.
    return std::max({1, smallest, count / (8 * std::max(1, threads))});
}

void for_cue_ranges(int count, int range_size, int threads,
                    const std::function<void(int index, int first, int end)> &examine,
                    const std::function<bool(int index)> &join)
{
    if (count <= 0)
        return;
    range_size = std::max(1, range_size);
    // Ceiling division: 130 subtitles in ranges of 64 make 3 ranges, the last holding 2. Threads
    // are then capped at the range count so no worker starts with nothing to take.
    const int ranges = (count + range_size - 1) / range_size;
    threads = std::clamp(threads, 1, ranges);

    std::atomic<int> next{0};
    std::atomic<bool> abandoned{false};
    QMutex mutex;
    QWaitCondition range_done;
    std::vector<char> done(size_t(ranges), 0); // under `mutex`

    auto work = [&] {
        for (;;) {
            const int r = next.fetch_add(1);
            // Once a join has refused, no worker takes a new range; a range already begun is still
            // finished before its thread ends.
            if (r >= ranges || abandoned.load())
                return;
            examine(r, r * range_size, std::min(count, (r + 1) * range_size));
            QMutexLocker lock(&mutex);
            done[size_t(r)] = 1;
            range_done.wakeAll();
        }
    };
    std::vector<std::unique_ptr<QThread>> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back(QThread::create(work));
        workers.back()->start();
    }
    // The workers read this frame's state: they are waited for however the joins end.
    struct Waiter {
        std::vector<std::unique_ptr<QThread>> &workers;
        std::atomic<bool> &abandoned;
        ~Waiter()
        {
            abandoned = true;
            for (auto &w : workers)
                w->wait();
        }
    } waiter{workers, abandoned};

    // A range finished early waits here until every range before it has been joined, which keeps
    // the join order that of one thread.
    for (int r = 0; r < ranges; ++r) {
        {
            QMutexLocker lock(&mutex);
            while (!done[size_t(r)])
                range_done.wait(&mutex);
        }
        if (!join(r))
            return;
    }
}

} // namespace corvelo
