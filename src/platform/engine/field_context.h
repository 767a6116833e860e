#pragma once
// What reading and writing field values needs besides the value: where we are in the file
// (for messages that name the file, the object and the field) and how ids map to objects.
//
// A reading problem is logged as a warning, e.g.
//   scene file "assets/scenes/Test.json": object "ctl": field "TimerPaused": expected a bool
// and the value concerned keeps what it had; reading goes on.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

// File-local ids of the objects being built (plus, for copies, the objects outside).
using IdMap = std::unordered_map<std::string, SceneObject*>;

class ReadContext {
public:
    // `source` opens every message, e.g. `scene file "assets/scenes/Test.json"`.
    // `ids` may be null (no reference resolves) and must outlive the context.
    ReadContext(std::string source, const IdMap* ids);

    // `object "ctl"` or `object #3`; empty for problems of the file as a whole.
    void set_object(std::string object_label);
    void push_field(std::string_view name); // "Levels", then ".Minutes" inside a record
    void push_index(std::size_t index);     // "[2]"
    void pop();

    // Logs a warning naming the source, the object and the field path, if any.
    void problem(std::string_view what);
    int problems() const { return problems_; }

    // The object with that id, or nullptr.
    SceneObject* find(std::string_view id) const;

private:
    std::string source_;
    std::string object_;
    std::string path_;
    std::vector<std::size_t> marks_;
    const IdMap* ids_;
    int problems_ = 0;
};

// Pushes a field name or list index for the scope's lifetime.
class FieldScope {
public:
    FieldScope(ReadContext& context, std::string_view name) : context_(context) {
        context_.push_field(name);
    }
    FieldScope(ReadContext& context, std::size_t index) : context_(context) {
        context_.push_index(index);
    }
    ~FieldScope() { context_.pop(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& context_;
};

// Turns references into ids when values are written as JSON. The default writes the
// object's name, which reads well in logs and debugging output.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual std::string id_of(const SceneObject& object);
};

} // namespace engine
