#pragma once
// Opening links (store pages, web pages) in the system's handler.

#include <string>
#include <string_view>

namespace device {

// Hands `url` to the system (never through a shell) and logs it at information level.
// Headless, nothing is opened: the link is only logged and recorded. Returns false for an
// empty link or when the system refuses it (logged as a warning).
bool open_link(std::string_view url);

// The last non-empty link given to open_link, opened or not; empty before any. For tests.
std::string last_opened_link();

} // namespace device
