/*
 * Keeps a process-wide list of raw pointers, which the constructor adds to and the destructor
 * removes from; the list owns nothing.
 */
#include "platform/shooter/damageable.h"

#include <algorithm>

namespace shooter {

namespace {
std::vector<Damageable*>& registry() {
    static std::vector<Damageable*> list;
    return list;
}
} // namespace

Damageable::Damageable() { registry().push_back(this); }
Damageable::~Damageable() { std::erase(registry(), this); }
const std::vector<Damageable*>& Damageable::all() { return registry(); }

} // namespace shooter
