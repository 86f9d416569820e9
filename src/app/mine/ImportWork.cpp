#include "app/mine/ImportWork.h"

namespace ImportWork {

engine::WorkerPool& worker() {
    // Never destroyed: a job still running as the program ends must not outlive the pool's
    // own bookkeeping (as the painting's pools).
    static engine::WorkerPool& pool = *new engine::WorkerPool(1);
    return pool;
}

namespace detail {
std::atomic<int>& running() {
    static std::atomic<int> count{0};
    return count;
}
}  // namespace detail

bool anyRunning() {
    return detail::running().load() > 0;
}

}  // namespace ImportWork
