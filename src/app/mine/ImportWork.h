#pragma once
// The slow parts of an import (reading and decoding the file, analysing the photo, the
// previews and the full page of the clean-up) run on a worker thread of their own, so that
// no frame waits for them: the screen polls each job once a frame. A job given up (the
// player left) is told through its flag, stops at its next step, and its result is dropped;
// nothing of it is stored, since storing is done on the engine thread by whoever takes the
// result.
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <utility>

#include "engine/base/WorkerPool.h"

namespace ImportWork {

// The import's one worker thread: its jobs run one after another.
engine::WorkerPool& worker();
// Whether a job has been started and not ended yet (the headless driver's settle waits).
bool anyRunning();

// What a job is handed: true once it is given up.
using Cancelled = std::atomic<bool>;

namespace detail {
std::atomic<int>& running();
}

// One job's result, to be polled; move-only. Destroying or cancelling it gives the job up.
template <typename Result>
class Job {
public:
    Job() = default;
    // Starts `work` (a Result(const Cancelled&)) on the worker.
    template <typename Work>
    static Job start(Work work) {
        Job job;
        job.m_cancelled = std::make_shared<Cancelled>(false);
        ++detail::running();
        job.m_result = worker().submit([work = std::move(work), flag = job.m_cancelled] {
            struct Ended {
                ~Ended() { --detail::running(); }
            } ended;
            return work(*flag);
        });
        return job;
    }
    Job(Job&&) noexcept = default;
    Job& operator=(Job&& other) noexcept {
        cancel();
        m_result = std::move(other.m_result);
        m_cancelled = std::move(other.m_cancelled);
        return *this;
    }
    ~Job() { cancel(); }

    bool isRunning() const { return m_result.valid(); }
    // The result once the job has ended (taken once), else nothing. A job that threw hands
    // its exception on here.
    std::optional<Result> poll() {
        if (!m_result.valid() ||
            m_result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::nullopt;
        m_cancelled.reset();
        return m_result.get();
    }
    void cancel() {
        if (m_cancelled) m_cancelled->store(true);
        m_cancelled.reset();
        m_result = {};
    }

private:
    std::future<Result> m_result;
    std::shared_ptr<Cancelled> m_cancelled;
};

}  // namespace ImportWork
