#include "fill/PageBuffer.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace fill::pages {
namespace {

#if defined(__linux__)
constexpr std::size_t hugePage = std::size_t{2} << 20;
#endif

// Below one huge page a mapping of its own gains nothing.
bool isMapped(std::size_t bytes) {
#if defined(__linux__)
    return bytes >= hugePage;
#else
    (void)bytes;
    return false;
#endif
}

#if defined(__linux__)
std::size_t mappedLength(std::size_t bytes) {
    return (bytes + hugePage - 1) / hugePage * hugePage;
}
#endif

}  // namespace

void* allocateZeroed(std::size_t bytes) {
    if (!isMapped(bytes)) return std::calloc(bytes, 1);
#if defined(__linux__)
    // Huge pages need a 2 MiB-aligned range: map one page more and trim both ends.
    const std::size_t length = mappedLength(bytes);
    void* raw = ::mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + hugePage - 1) & ~(hugePage - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::size_t tail = start + length + hugePage - (aligned + length);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Only advice: without huge pages the mapping works the same on small pages.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
#else
    return nullptr;
#endif
}

void release(void* memory, std::size_t bytes) {
    if (memory == nullptr) return;
    if (!isMapped(bytes)) {
        std::free(memory);
        return;
    }
#if defined(__linux__)
    ::munmap(memory, mappedLength(bytes));
#endif
}

}  // namespace fill::pages
