#pragma once
// Counts every heap allocation of the process, on every thread: malloc, calloc, realloc,
// posix_memalign, aligned_alloc, memalign, valloc, pvalloc and every operator new.
//
// Only binaries that link the `ironconvoy_allocation_counter` object library have it (the
// app tests and the benchmarks); it replaces the allocation functions process-wide, so
// nothing can allocate around it. Under AddressSanitizer the sanitizer's allocator stays in
// charge and the counter listens through its allocation hook instead.

#include <cstdint>

namespace testsupport {

// Allocations made so far by the whole process.
std::int64_t allocation_count();
// Allocations made so far by the calling thread.
std::int64_t thread_allocation_count();

// Of those, the ones that came straight from the system's graphics stack (the OpenGL
// driver, X11 and its transport), which the game's code does not control. Counted only
// while driver counting is on (it looks up each allocation's caller), and only where the
// counter replaces the allocation functions itself (not under AddressSanitizer).
bool can_count_driver_allocations();
void count_driver_allocations(bool on);
std::int64_t driver_allocation_count();
// The same, made by the calling thread.
std::int64_t thread_driver_allocation_count();

// Allocations made between construction and count().
class AllocationWindow {
public:
    AllocationWindow() : start_(allocation_count()), thread_start_(thread_allocation_count()) {}
    std::int64_t count() const { return allocation_count() - start_; }
    // Those the constructing thread made (call it on that thread).
    std::int64_t thread_count() const { return thread_allocation_count() - thread_start_; }
    // Less those the graphics stack made (see driver_allocation_count).
    std::int64_t own_count() const { return count() - (driver_allocation_count() - driver_start_); }
    // The constructing thread's, less those the graphics stack made on it.
    std::int64_t thread_own_count() const {
        return thread_count() - (thread_driver_allocation_count() - thread_driver_start_);
    }

private:
    std::int64_t start_;
    std::int64_t thread_start_;
    std::int64_t driver_start_ = driver_allocation_count();
    std::int64_t thread_driver_start_ = thread_driver_allocation_count();
};

} // namespace testsupport
