#include "engine/base/HeapReturn.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
#if defined(__GLIBC__)
namespace {

// Larger than any glyph, label or skeleton buffer; smaller than the thumbnails' sources and
// the canvas's pictures, which are made and dropped screen after screen.
constexpr int largeBlock = 1 << 20;
// Free space at the top of a heap beyond this goes back at once (glibc raises it with the
// mapping threshold, up to 64 MB, and keeps it there).
constexpr int keptTop = 4 << 20;

}  // namespace
#endif

void mapLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, keptTop);
#endif
}

void returnFreeHeapMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
