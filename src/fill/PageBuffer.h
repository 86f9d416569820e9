#pragma once
// PageBuffer: a fixed-size, zero-filled array of plain values for the picture-sized buffers
// of the fill (the pixels, the labels while a picture is labelled).
//
// A big buffer gets its own memory mapping, asked to be backed by huge pages: fresh memory
// comes from the system as zeroed pages that fault in on first touch, and on 4 KiB pages
// faulting in a 2048 × 2048 RGBA picture costs several times more than copying it. With
// 2 MiB pages the faults are few, and a zeroed mapping needs no clearing. Small buffers
// come from calloc. The buffer owns its memory; copies are deep.
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace fill {

namespace pages {
// `bytes` of zeroed memory, aligned for any plain type; nullptr when there is none.
void* allocateZeroed(std::size_t bytes);
// Gives back memory from allocateZeroed with the same `bytes`.
void release(void* memory, std::size_t bytes);
}  // namespace pages

template <class T>
class PageBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

public:
    PageBuffer() = default;
    // `size` zero values; throws std::bad_alloc when there is no memory for them.
    explicit PageBuffer(std::size_t size) : m_size(size) {
        if (size == 0) return;
        m_data = static_cast<T*>(pages::allocateZeroed(size * sizeof(T)));
        if (m_data == nullptr) throw std::bad_alloc();
    }
    PageBuffer(const PageBuffer& other) : PageBuffer(other.m_size) {
        if (m_size != 0) std::memcpy(m_data, other.m_data, m_size * sizeof(T));
    }
    PageBuffer(PageBuffer&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}
    PageBuffer& operator=(PageBuffer other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        return *this;
    }
    ~PageBuffer() { pages::release(m_data, m_size * sizeof(T)); }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

private:
    T* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace fill
