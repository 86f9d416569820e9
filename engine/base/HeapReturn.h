#pragma once
// HeapReturn: gives memory the game no longer needs back to the system. glibc's allocator
// keeps freed memory for reuse: after the first picture-sized buffer (16 MB) is freed it raises
// its threshold for mapping large blocks on their own, so every later picture, decode and
// thumbnail source comes from the heap, and the freed space of the heap and of each worker
// thread's arena is never given back. The game ends up holding the most it ever used.
// Without glibc both calls do nothing.
namespace engine {

// Fixes the threshold above which a block gets a mapping of its own (returned to the system
// as soon as it is freed) at a size well below a picture's, and the free space a heap keeps
// at its top. Called once at start-up.
void mapLargeBlocksApart();

// Hands the free pages of every arena back to the system (after a window closes and the
// texture cache has been trimmed).
void returnFreeHeapMemory();

}  // namespace engine
