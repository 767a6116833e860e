#pragma once
// The ad manager's slot lists. Slots live as long as the process: when the process exits
// the list lets its slots go without destroying them, because the SDK a slot's ad object
// would tell about it may already be gone by then.

#include <memory>
#include <vector>

namespace Quorvane {

template <class T> class SlotList : public std::vector<std::unique_ptr<T>> {
  public:
    SlotList() = default;
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;
    ~SlotList() {
        static auto* kept = new std::vector<std::unique_ptr<T>>(); // never freed, on purpose
        for (auto& slot : *this)
            kept->push_back(std::move(slot));
    }
};

} // namespace Quorvane
