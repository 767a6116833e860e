#pragma once
// Counts every malloc, calloc and realloc of the process (Bullet allocates through malloc,
// everything else through operator new, which ends there too). Include it in exactly one
// source file of a benchmark executable: it defines the C allocation functions.

#include <atomic>
#include <cstddef>

namespace counting_malloc {
inline std::atomic<long long> count{0};
} // namespace counting_malloc

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
    counting_malloc::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    counting_malloc::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    counting_malloc::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
