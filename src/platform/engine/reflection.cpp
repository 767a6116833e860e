/*
 * Describes component, record and enum types at run time and moves values to and from JSON. The
 * registry behind types() owns the descriptions and finds them by name or by C++ type; a clash is
 * only recorded until require_no_clashes reports it. ReflectedType walks its list of fields to
 * read or write a whole object, while field_to_json and set_field reach one field of a live
 * component. The argument functions at the end convert JSON method arguments to C++ values.
 */
#include "platform/engine/reflection.h"

#include <algorithm>

#include "platform/engine/check.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace engine {

// ---- fields ----

nlohmann::json FieldInfo::to_json(const void* owner) const {
    WriteContext by_name;
    return to_json(owner, by_name);
}

const FieldInfo* ReflectedType::find_field(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name() == name) return &f;
    return nullptr;
}

// Applies only the keys present, so fields not mentioned keep their values. Reading goes on after
// an unknown or bad field, and nothing already read is rolled back; the result is true only if all
// of them succeeded.
bool ReflectedType::read(void* self, const nlohmann::json& values, ReadContext& context) const {
    if (!values.is_object()) {
        context.problem("expected an object of " + name_ + " field values");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : values.items()) {
        if (!key.empty() && key.front() == '_') continue; // a comment
        FieldScope scope(context, key);
        const FieldInfo* field = find_field(key);
        if (!field) {
            context.problem("no such field in " + name_);
            ok = false;
            continue;
        }
        // The read has to stand left of &&: the other way round, one failure would skip all later
        // fields.
        ok = field->read(self, value, context) && ok;
    }
    return ok;
}

nlohmann::json ReflectedType::to_json(const void* self, WriteContext& context) const {
    nlohmann::json out = nlohmann::json::object();
    for (const FieldInfo& f : fields_) out[f.name()] = f.to_json(self, context);
    return out;
}

const nlohmann::json& ReflectedType::defaults() const {
    // Built on first use from a blank instance, then kept, so later calls return the same object.
    if (!defaults_) {
        std::shared_ptr<void> blank = make_blank_();
        WriteContext by_name;
        defaults_ = to_json(blank.get(), by_name);
    }
    return *defaults_;
}

// ---- methods ----

const MethodInfo* TypeInfo::find_method(std::string_view name) const {
    // Methods that take an argument are passed over even when the name matches, so an overload
    // without one is still found behind them.
    for (const MethodInfo& m : methods_)
        if (m.name == name && m.arg == ArgKind::None) return &m;
    return nullptr;
}

const MethodInfo* TypeInfo::find_bindable(std::string_view name) const {
    // The first method of that name wins, whatever its argument kind.
    for (const MethodInfo& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

std::string MethodInfo::arg_type() const {
    if (arg == ArgKind::Component) return detail::component_type_name(arg_component_type);
    return arg_plain_type;
}

// ---- enums ----

const long long* EnumInfo::find(std::string_view name) const {
    // Returns a pointer so that a missing name (null) differs from an enumerator whose value is 0.
    for (const auto& [n, v] : values_)
        if (n == name) return &v;
    return nullptr;
}

const std::string* EnumInfo::name_of(long long value) const {
    // When two names share a value, the first one listed wins.
    for (const auto& [n, v] : values_)
        if (v == value) return &n;
    return nullptr;
}

// ---- registry ----

namespace {

template <class Table>
auto find_in(const Table& table, std::string_view name) {
    auto it = table.by_name.find(std::string(name));
    return it == table.by_name.end() ? nullptr : it->second;
}

template <class Table>
auto find_in(const Table& table, std::type_index type) {
    auto it = table.by_type.find(type);
    return it == table.by_type.end() ? nullptr : it->second;
}

// Takes ownership either way: on a clash the new description is discarded and the first stays
// registered. Name and type are both checked before anything is stored, so no half entry is left.
// For example, game::Door and test::Door would both register as "Door"; the second is refused and
// noted.
template <class Table, class Info>
bool add_to(Table& table, std::unique_ptr<Info> info, const char* kind,
            std::vector<std::string>& clashes) {
    const Info* first = find_in(table, std::string_view(info->name()));
    if (!first) first = find_in(table, info->type());
    if (first) {
        // Logging may not be set up yet (static initialisation): kept for the first Engine.
        clashes.push_back(std::string(kind) + " \"" + info->name() + "\" is registered twice: by " +
                          cpp_type_name(first->type()) + " and by " + cpp_type_name(info->type()));
        return false;
    }
    // The maps hold plain pointers to objects owned by `all`. They must be filled before the move
    // empties `info`, and they stay valid when the vector grows, because only the unique_ptrs
    // move.
    table.by_name.emplace(info->name(), info.get());
    table.by_type.emplace(info->type(), info.get());
    table.all.push_back(std::move(info));
    return true;
}

} // namespace

const TypeInfo* TypeRegistry::find(std::string_view name) const { return find_in(components_, name); }
const TypeInfo* TypeRegistry::find(std::type_index type) const { return find_in(components_, type); }
const RecordInfo* TypeRegistry::find_record(std::string_view name) const {
    return find_in(records_, name);
}
const RecordInfo* TypeRegistry::find_record(std::type_index type) const {
    return find_in(records_, type);
}
const EnumInfo* TypeRegistry::find_enum(std::type_index type) const { return find_in(enums_, type); }

std::vector<std::string> TypeRegistry::component_names() const {
    std::vector<std::string> names;
    for (const auto& info : components_.all) names.push_back(info->name());
    std::sort(names.begin(), names.end());
    return names;
}

bool TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    return add_to(components_, std::move(info), "component type", clashes_);
}
bool TypeRegistry::add(std::unique_ptr<RecordInfo> info) {
    return add_to(records_, std::move(info), "record type", clashes_);
}
bool TypeRegistry::add(std::unique_ptr<EnumInfo> info) {
    return add_to(enums_, std::move(info), "enum type", clashes_);
}

// Joins the clashes into one message, so a single run shows every name to change.
void TypeRegistry::require_no_clashes() const {
    if (clashes_.empty()) return;
    std::string text;
    for (const std::string& clash : clashes_) text += (text.empty() ? "" : "; ") + clash;
    fatal(text + " (give one of them another name: IRONCONVOY_COMPONENT(T) registers T's "
                 "name without its namespace)");
}

TypeRegistry& types() {
    // Never destroyed: registrations run during static initialisation, lookups may run
    // during static destruction.
    static TypeRegistry* registry = new TypeRegistry();
    return *registry;
}

// ---- single fields of live components ----

nlohmann::json field_to_json(const Component& component, std::string_view field) {
    // typeid of a reference gives the dynamic type, so fields of the derived class are found. An
    // unregistered type and an unknown field both give JSON null.
    const TypeInfo* info = types().find(std::type_index(typeid(component)));
    const FieldInfo* f = info ? info->find_field(field) : nullptr;
    if (!f) return nullptr;
    return f->to_json(info->self(component));
}

bool set_field(Component& component, std::string_view field, const nlohmann::json& value) {
    const TypeInfo* info = types().find(std::type_index(typeid(component)));
    const FieldInfo* f = info ? info->find_field(field) : nullptr;
    if (!f) return false;
    // There is no object list here, so no id map is passed to the context.
    ReadContext context("set_field", nullptr);
    context.set_object("object \"" + component.object().name() + "\"");
    FieldScope scope(context, field);
    return f->read(info->self(component), value, context);
}

// ---- method arguments ----

namespace detail {

// Null counts as the zero value in these overloads. A value of the wrong JSON type returns false
// without conversion: the number 1 is not accepted as a bool.
bool argument_as(const MethodArgument& argument, bool& out) {
    const auto& v = argument.value;
    if (v.is_null()) out = false;
    else if (v.is_boolean()) out = v.get<bool>();
    else return false;
    return true;
}

bool argument_as(const MethodArgument& argument, int& out) {
    if (argument.value.is_null()) {
        out = 0;
        return true;
    }
    return int_from_json(argument.value, out);
}

bool argument_as(const MethodArgument& argument, float& out) {
    const auto& v = argument.value;
    if (v.is_null()) out = 0.0f;
    else if (v.is_number()) out = v.get<float>();
    else return false;
    return true;
}

bool argument_as(const MethodArgument& argument, std::string& out) {
    const auto& v = argument.value;
    if (v.is_null()) out.clear();
    else if (v.is_string()) out = v.get<std::string>();
    else return false;
    return true;
}

bool argument_as(const MethodArgument& argument, SceneObject*& out) {
    const auto& v = argument.value;
    if (v.is_null()) out = nullptr;
    else if (v.is_object()) {
        // A reference whose target has gone passes nullptr, as the field would read.
        out = argument.object.get();
        // A reference to a component also serves as a reference to the object that owns it.
        if (!out && argument.component) out = &argument.component->object();
    } else {
        return false;
    }
    return true;
}

// True with a null `out` means there is no target: null was passed, or the target has gone. False
// means the value is no reference or its live target does not match. A component reference must
// itself match; an object reference takes the first matching component that is not being
// destroyed.
bool argument_component(const MethodArgument& argument,
                        const std::function<bool(Component&)>& matches, Component*& out) {
    const auto& v = argument.value;
    out = nullptr;
    if (v.is_null()) return true;
    if (!v.is_object()) return false;
    if (Component* c = argument.component.get()) {
        if (!matches(*c)) return false;
        out = c;
        return true;
    }
    if (SceneObject* o = argument.object.get()) {
        for (const auto& c : o->components())
            if (!c->destroy_pending() && matches(*c)) {
                out = c.get();
                return true;
            }
        return false;
    }
    return true; // the referenced object has gone
}

std::string component_type_name(std::type_index type) {
    const TypeInfo* info = types().find(type);
    return info ? info->name() : "component";
}

// Reduces a C++ spelling to the bare name: " engine::Door " loses everything through the last
// "::", leaving "Door ", and then its trailing space.
std::string registered_name(std::string_view spelled) {
    auto colon = spelled.rfind("::");
    if (colon != std::string_view::npos) spelled.remove_prefix(colon + 2);
    while (!spelled.empty() && spelled.front() == ' ') spelled.remove_prefix(1);
    while (!spelled.empty() && spelled.back() == ' ') spelled.remove_suffix(1);
    return std::string(spelled);
}

} // namespace detail
} // namespace engine
