/*
 * Keeps track of the place in a scene file while values are read, so that problem() can name the
 * source, object and field, and resolves ids to objects. Pushes extend path_, and marks_ holds the
 * earlier lengths that pop() returns to.
 */
#include "platform/engine/field_context.h"

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace engine {

ReadContext::ReadContext(std::string source, const IdMap* ids)
    : source_(std::move(source)), ids_(ids) {}

void ReadContext::set_object(std::string object_label) {
    object_ = std::move(object_label);
    path_.clear();
    marks_.clear();
}

void ReadContext::push_field(std::string_view name) {
    // The length before the push is what pop() restores: "Levels", index 2 and "Minutes" build
    // "Levels[2].Minutes" with marks 0, 6 and 9, so one pop leaves "Levels[2]".
    marks_.push_back(path_.size());
    if (!path_.empty()) path_ += '.';
    path_ += name;
}

void ReadContext::push_index(std::size_t index) {
    marks_.push_back(path_.size());
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
}

void ReadContext::pop() {
    // The marks are already gone when set_object() ran inside an open FieldScope.
    if (marks_.empty()) return;
    path_.resize(marks_.back());
    marks_.pop_back();
}

void ReadContext::problem(std::string_view what) {
    ++problems_;
    std::string text = source_;
    if (!object_.empty()) text += ": " + object_;
    if (!path_.empty()) text += ": field \"" + path_ + "\"";
    text += ": ";
    text += what;
    log_warning(text);
}

SceneObject* ReadContext::find(std::string_view id) const {
    if (!ids_) return nullptr;
    auto it = ids_->find(std::string(id));
    return it == ids_->end() ? nullptr : it->second;
}

std::string WriteContext::id_of(const SceneObject& object) { return object.name(); }

} // namespace engine
