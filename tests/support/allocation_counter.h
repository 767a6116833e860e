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

// Allocations made between construction and count().
class AllocationWindow {
public:
    AllocationWindow() : start_(allocation_count()) {}
    std::int64_t count() const { return allocation_count() - start_; }

private:
    std::int64_t start_;
};

} // namespace testsupport
