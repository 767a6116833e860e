/*
 * Turns a broken engine invariant into one message and ends the process. The functions in detail
 * word the message for their case and hand it to fatal, which prints it, logs it and aborts.
 */
#include "platform/engine/check.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace engine {

void fatal(std::string_view message) {
    const std::string text = "fatal: " + std::string(message);
    // Standard error first: the log's sinks may be what is broken.
    std::fprintf(stderr, "ironconvoy: %s\n", text.c_str());
    std::fflush(stderr);
    set_default_stderr_output(false);
    log_error(text);
    std::abort();
}

std::string cpp_type_name(std::type_index type) {
    int status = 0;
    // Given no buffer, __cxa_demangle allocates the result with malloc, hence the free below. On
    // failure it returns null: the raw name is used and the free does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

namespace detail {

void empty_ref_dereferenced(const std::type_info& type, bool was_set) {
    fatal("a Ref<" + cpp_type_name(type) + "> was dereferenced " +
          (was_set ? "after its target was destroyed" : "while empty") +
          "; test the Ref before using it where the target may be gone");
}

void component_without_object() {
    fatal("a component was used that is on no object (components are made by add_component<T>)");
}

void check_failed(const char* condition, const char* file, int line, std::string_view why) {
    fatal(std::string(why) + " (" + condition + " at " + file + ":" + std::to_string(line) + ")");
}

} // namespace detail
} // namespace engine
