// The allocation functions of the process, each counted once, then handed to the C library's
// own allocator (or, under AddressSanitizer, left to the sanitizer and counted by its hook).
#include "support/allocation_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <cstring>
#include <dlfcn.h>

namespace {
std::atomic<std::int64_t> g_allocations{0};
// This thread's share: the frame runs on one thread, while the audio mixer, the navigation
// baker and the ad network's worker allocate on their own at moments the frame does not set.
thread_local std::int64_t t_allocations = 0;
std::atomic<std::int64_t> g_driver_allocations{0};
thread_local std::int64_t t_driver_allocations = 0;
std::atomic<bool> g_count_driver{false};

// The libraries of the graphics stack: the GL dispatch and driver, its compiler, X11.
bool from_graphics_stack(void* caller) {
    Dl_info info;
    if (!dladdr(caller, &info) || !info.dli_fname) return false;
    const char* name = std::strrchr(info.dli_fname, '/');
    name = name ? name + 1 : info.dli_fname;
    for (const char* lib : {"libGL", "libGLX", "libEGL", "libglapi", "libgallium", "libLLVM", "libdrm", "libxcb",
                            "libX11", "libxshmfence", "libexpat", "libz."})
        if (std::strncmp(name, lib, std::strlen(lib)) == 0) return true;
    return std::strstr(info.dli_fname, "/dri/") != nullptr;
}

// Callers seen before, by address: (address << 1) | from the graphics stack. User-space
// addresses leave the top bit free; a lost race only costs a second look-up.
std::atomic<std::uint64_t> g_callers[8192];

bool caller_in_graphics_stack(void* caller) {
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    std::atomic<std::uint64_t>& slot = g_callers[(address >> 2) % 8192];
    const std::uint64_t seen = slot.load(std::memory_order_relaxed);
    if (seen >> 1 == address) return (seen & 1) != 0;
    const bool driver = from_graphics_stack(caller);
    slot.store((std::uint64_t{address} << 1) | (driver ? 1 : 0), std::memory_order_relaxed);
    return driver;
}

// Where to break in a debugger to see who made an allocation of ours while the driver's
// are told apart.
[[gnu::noinline]] void own_allocation() { asm volatile(""); }

inline void count_from(void* caller) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (!g_count_driver.load(std::memory_order_relaxed)) return;
    if (caller_in_graphics_stack(caller)) {
        g_driver_allocations.fetch_add(1, std::memory_order_relaxed);
        ++t_driver_allocations;
    } else
        own_allocation();
}
// In each allocation function itself: its caller is the code that asked.
#define count_one() count_from(__builtin_return_address(0))
} // namespace

std::int64_t testsupport::allocation_count() { return g_allocations.load(std::memory_order_relaxed); }
std::int64_t testsupport::thread_allocation_count() { return t_allocations; }
std::int64_t testsupport::driver_allocation_count() { return g_driver_allocations.load(std::memory_order_relaxed); }
std::int64_t testsupport::thread_driver_allocation_count() { return t_driver_allocations; }
void testsupport::count_driver_allocations(bool on) { g_count_driver.store(on); }

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer runtime's hook (its header ships with clang, not with every gcc).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                          void (*free_hook)(const volatile void*));

namespace {
// Every allocation the sanitizer serves passes here: malloc and friends and operator new.
void on_malloc(const volatile void*, std::size_t) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
}
void on_free(const volatile void*) {}
const int g_hooked = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
} // namespace

bool testsupport::can_count_driver_allocations() { return false; }

#else

bool testsupport::can_count_driver_allocations() { return true; }

// glibc's allocator under its own names, so the public names below can be ours.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);

void* malloc(std::size_t size) {
    count_one();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    count_one();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    count_one();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) {
    count_one();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    count_one();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    count_one();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) {
    count_one();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) {
    count_one();
    return __libc_pvalloc(size);
}
} // extern "C"

namespace {
void* new_or_throw(std::size_t size, void* caller) {
    for (;;) {
        count_from(caller);
        if (void* p = __libc_malloc(size ? size : 1)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
void* aligned_new_or_throw(std::size_t size, std::align_val_t align, void* caller) {
    for (;;) {
        count_from(caller);
        if (void* p = __libc_memalign(static_cast<std::size_t>(align), size ? size : 1)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
} // namespace

void* operator new(std::size_t size) { return new_or_throw(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return new_or_throw(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    count_one();
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    count_one();
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return aligned_new_or_throw(size, align, __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return aligned_new_or_throw(size, align, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    count_one();
    return __libc_memalign(static_cast<std::size_t>(align), size ? size : 1);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    count_one();
    return __libc_memalign(static_cast<std::size_t>(align), size ? size : 1);
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }

#endif
