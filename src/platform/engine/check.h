#pragma once
// Fatal errors for the engine's own invariants, in every build: a message that names what
// broke on standard error (and in the log), then abort, instead of a crash far away or a
// silent wrong answer. For programming errors only; bad input is logged and survived.

#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

[[noreturn]] void fatal(std::string_view message);
// The C++ name of a type, demangled ("render::Camera").
std::string cpp_type_name(std::type_index type);

namespace detail {
[[noreturn]] void check_failed(const char* condition, const char* file, int line, std::string_view why);
} // namespace detail

} // namespace engine

// Stops the program when `condition` is false, naming it, the place and `why`.
#define IRONCONVOY_CHECK(condition, why) \
    ((condition) ? (void)0 : ::engine::detail::check_failed(#condition, __FILE__, __LINE__, (why)))
