/*
 * Runs queued jobs on a fixed set of threads that share one deque and a stop flag, both guarded by
 * the same mutex.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(unsigned threads) {
    // With no thread at all, queued jobs would wait forever.
    for (unsigned i = 0; i < std::max(1u, threads); ++i) m_threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
    }
    m_wake.notify_all();
    for (auto& thread : m_threads) thread.join();
    // `dropped` goes last: its tasks, never run, break their promises here.
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Called with the mutex released, so other workers can take jobs meanwhile and a job may
        // submit more.
        job();
    }
}

}  // namespace engine
