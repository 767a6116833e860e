/*
 * Converts C++ field values to JSON and back, with one ValueCodec per kind of value. Plain values,
 * paths, object references and handlers use a pair of functions wrapped in SimpleCodec, while
 * enums, component references and records consult the types() registry on each call. Codecs for a
 * single value report a problem, return false and leave the target unchanged when the input is
 * bad; lists carry on past a bad element. Objects are named by id, resolved through
 * ReadContext::find during the read itself, so an object must be findable before a field that
 * refers to it is read.
 */
#include "platform/engine/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace engine {

using nlohmann::json;

// Takes any JSON number without a fraction, so 3 and 3.0 both give 3 while 3.5 is refused. On
// failure `out` keeps its value.
bool int_from_json(const json& in, int& out) {
    if (!in.is_number()) return false;
    double d = in.get<double>(); // exact for every 32-bit value
    // The range has to be tested before the cast, since converting a double that does not fit into
    // int is undefined behaviour. 2147483647 passes, 2147483648 is refused.
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

// Picks the double whose decimal text is as short as the float's own. Widening 0.1f directly would
// put 0.10000000149011612 in the file; going through the text "0.1" gives the double 0.1, which
// still reads back as the same float.
double float_for_json(float value) {
    if (!std::isfinite(value)) return 0.0; // JSON has no infinities
    char buffer[32];
    // Without a precision argument to_chars writes the shortest text that parses back to the same
    // float. It adds no terminating zero, so the parse below must stop at written.ptr.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    std::from_chars(buffer, written.ptr, out);
    return out;
}

namespace {

// Needs an array of exactly `count` numbers. Every element is checked before the first one is
// stored, so a failed call leaves `out` as it was; the colour codec relies on this when it tries
// two lengths in a row.
bool floats_from_json(const json& in, float* out, std::size_t count) {
    if (!in.is_array() || in.size() != count) return false;
    for (const json& v : in)
        if (!v.is_number()) return false;
    for (std::size_t i = 0; i < count; ++i) out[i] = in[i].get<float>();
    return true;
}

// Each value passes through float_for_json, so infinities and NaN are written as 0.
json floats_to_json(const float* values, std::size_t count) {
    json out = json::array();
    for (std::size_t i = 0; i < count; ++i) out.push_back(float_for_json(values[i]));
    return out;
}

// Reports keys of a small reference object other than the allowed ones (typos such as
// "compnent" would otherwise be ignored without a word).
void report_unknown_keys(const json& in, std::initializer_list<std::string_view> allowed,
                         ReadContext& context) {
    for (const auto& [key, value] : in.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        // An unknown key is reported but does not fail the read: the callers go on and use the
        // keys they know.
        if (!known) context.problem("unknown key \"" + key + "\"");
    }
}

// Adapts two plain callables to the untyped ValueCodec interface. The void pointers are cast to T
// without a check, so a caller must pass the address of a real T.
template <class T, class Read, class Write>
class SimpleCodec final : public ValueCodec {
public:
    SimpleCodec(std::string name, Read reader, Write writer)
        : name_(std::move(name)), read_(reader), write_(writer) {}
    std::string type_name() const override { return name_; }
    bool read(void* value, const json& in, ReadContext& context) const override {
        return read_(*static_cast<T*>(value), in, context);
    }
    json write(const void* value, WriteContext& context) const override {
        return write_(*static_cast<const T*>(value), context);
    }

private:
    std::string name_;
    Read read_;
    Write write_;
};

// Lets a caller name only T and have Read and Write deduced, which is needed because the type of a
// lambda cannot be spelled out.
template <class T, class Read, class Write>
SimpleCodec<T, Read, Write> make_codec(std::string name, Read read, Write write) {
    return SimpleCodec<T, Read, Write>(std::move(name), read, write);
}

// Returns 0 to 15, or -1 for a character that is not a hex digit.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts "#" followed by 6 or 8 hex digits. Without the last pair alpha stays 1, so "#FF8000"
// gives red 1, green 128/255 (about 0.502), blue 0 and alpha 1.
bool color_from_hex(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Pair i starts at character 1 + i * 2. Length 7 gives i = 0 to 2 and length 9 gives i = 0 to
    // 3, so neither the text nor the four channels are overrun.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hex_digit(text[1 + i * 2]), lo = hex_digit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Shared by the asset and template codecs, which differ only in the key. Null means no path and
// clears the old one; any other input must be an object holding a string under `key`.
bool read_path_ref(std::string& path, const json& in, const char* key, ReadContext& context) {
    if (in.is_null()) {
        path.clear();
        return true;
    }
    // Only an object is searched by key. Other kinds of input get end() and so fall into the same
    // error as a missing key.
    auto it = in.is_object() ? in.find(key) : in.end();
    if (it == in.end() || !it->is_string()) {
        context.problem(std::string("expected {\"") + key + "\": \"path\"}");
        return false;
    }
    report_unknown_keys(in, {key}, context);
    path = it->get<std::string>();
    return true;
}

// Mirrors read_path_ref: an empty path becomes null, which reads back as an empty path.
json write_path_ref(const std::string& path, const char* key) {
    if (path.empty()) return nullptr;
    return json{{key, path}};
}

// {"ref": "id"} to the object; null for none. False (reported) otherwise.
bool resolve_object(const json& in, SceneObject*& out, ReadContext& context,
                    const char* expected) {
    // Null input succeeds with `out` left null, so a true result alone does not mean there is an
    // object. Callers that accept null must test the pointer before using it.
    out = nullptr;
    if (in.is_null()) return true;
    auto it = in.is_object() ? in.find("ref") : in.end();
    if (it == in.end() || !it->is_string()) {
        context.problem(expected);
        return false;
    }
    // "component" is allowed here because component references and handler arguments come through
    // this check too; resolve_named_component reads that key later.
    report_unknown_keys(in, {"ref", "component"}, context);
    const std::string id = it->get<std::string>();
    out = context.find(id);
    if (!out) {
        context.problem("no object with id \"" + id + "\"");
        return false;
    }
    return true;
}

// The component that {"ref": "id", "component": "Type"} names on `object`.
bool resolve_named_component(SceneObject& object, const json& in, Component*& out,
                             ReadContext& context) {
    out = nullptr;
    auto it = in.find("component");
    // Leaving the key out is valid and yields a null `out` with a true result. The caller then
    // decides what a reference without a component type means.
    if (it == in.end()) return true;
    if (!it->is_string()) {
        context.problem("\"component\" must be a component type name");
        return false;
    }
    const std::string type_name = it->get<std::string>();
    const TypeInfo* info = types().find(type_name);
    if (!info) {
        context.problem("unknown component type \"" + type_name + "\"");
        return false;
    }
    // The dynamic type must equal the named type exactly; a component of a derived class does not
    // count. Components waiting for destruction are passed over, and the first match in component
    // order wins.
    for (const auto& c : object.components())
        if (!c->destroy_pending() && std::type_index(typeid(*c)) == info->type()) {
            out = c.get();
            return true;
        }
    // The const operator[] of the JSON library requires the key to exist. Callers therefore run
    // resolve_object on the same `in` first, which has established that "ref" is there and is a
    // string.
    context.problem("object \"" + in["ref"].get<std::string>() + "\" has no " + type_name);
    return false;
}

// Builds the form that resolve_object and resolve_named_component read. A given component decides
// the object, so callers holding a component may pass null for `object`.
json reference_json(const SceneObject* object, const Component* component, WriteContext& context) {
    if (component) object = &component->object();
    if (!object) return nullptr;
    // An object for which the context has no id cannot be named in the file, so the reference is
    // written as null.
    std::string id = context.id_of(*object);
    if (id.empty()) return nullptr;
    json out{{"ref", id}};
    // Writes the registered name of the component's dynamic type, not of the field's declared
    // type, because the reader compares exact types. An unregistered type leaves the key out, and
    // the reference then names only the object.
    if (component)
        if (const TypeInfo* info = types().find(std::type_index(typeid(*component))))
            out["component"] = info->name();
    return out;
}

// Searches components in order and returns the first bindable method with this name. A method of
// the same name on a later component is not considered, even if its argument type would suit
// better.
const MethodInfo* find_bindable_on(SceneObject& object, const std::string& method) {
    for (const auto& c : object.components()) {
        if (c->destroy_pending()) continue;
        if (const TypeInfo* info = types().find(std::type_index(typeid(*c))))
            if (const MethodInfo* m = info->find_bindable(method)) return m;
    }
    return nullptr;
}

// Target, method and argument are all checked against the live object while reading, so a misspelt
// method is reported at load and not when the handler is called.
bool read_handler(Handler& handler, const json& in, ReadContext& context) {
    auto target = in.is_object() ? in.find("target") : in.end();
    auto method = in.is_object() ? in.find("method") : in.end();
    if (target == in.end() || !target->is_string() || method == in.end() || !method->is_string()) {
        context.problem("expected {\"target\": \"id\", \"method\": \"Name\"} with an optional \"arg\"");
        return false;
    }
    report_unknown_keys(in, {"target", "method", "arg"}, context);
    // Everything is collected in a local Handler and moved into place at the very end, so each
    // early return leaves the caller's handler untouched.
    Handler out;
    const std::string target_id = target->get<std::string>();
    SceneObject* target_object = context.find(target_id);
    if (!target_object) {
        context.problem("no object with id \"" + target_id + "\"");
        return false;
    }
    out.target = Ref<SceneObject>(target_object);
    out.method = method->get<std::string>();

    if (auto arg = in.find("arg"); arg != in.end()) {
        // The raw JSON is kept even for a reference, since write_handler looks at its kind to tell
        // a reference from a plain value.
        out.arg.value = *arg;
        if (arg->is_object()) {
            SceneObject* object = nullptr;
            Component* component = nullptr;
            // `object` can be dereferenced in the second call because *arg is known to be an
            // object, not null: resolve_object then either finds something or returns false, and
            // || stops there.
            if (!resolve_object(*arg, object, context, "expected {\"ref\": \"id\"} as a reference argument") ||
                !resolve_named_component(*object, *arg, component, context))
                return false;
            out.arg.object = Ref<SceneObject>(object);
            out.arg.component = Ref<Component>(component);
        } else if (arg->is_array()) {
            context.problem("\"arg\" must be a bool, a number, a string or {\"ref\": \"id\"}");
            return false;
        }
    }

    // The method is looked up after the argument has been filled in, because accepts() below
    // judges the complete argument, including a resolved object or component.
    const MethodInfo* m = find_bindable_on(*target_object, out.method);
    if (!m) {
        context.problem("object \"" + target_id + "\" has no method \"" + out.method + "\"");
        return false;
    }
    if (!m->accepts(out.arg)) {
        context.problem("method \"" + out.method + "\" takes one argument of type " + m->arg_type());
        return false;
    }
    handler = std::move(out);
    return true;
}

// Writes the keys read_handler expects. A handler without a target gets an empty string as its id,
// and "arg" is left out when the stored value is null.
json write_handler(const Handler& handler, WriteContext& context) {
    json out = json::object();
    out["target"] = handler.target ? context.id_of(*handler.target) : std::string();
    out["method"] = handler.method;
    const MethodArgument& arg = handler.arg;
    // A reference is rebuilt from the object and component held by the handler, not copied from
    // the stored JSON, so it carries the id that this WriteContext gives the object.
    if (arg.value.is_object())
        out["arg"] = reference_json(arg.object.get(), arg.component.get(), context);
    else if (!arg.value.is_null())
        out["arg"] = arg.value;
    return out;
}

} // namespace

// ---- built-in codecs ----

const ValueCodec& bool_codec() {
    // As in the other codec functions, the static is built on the first call and shared from then
    // on, so callers may keep the returned reference.
    static const auto codec = make_codec<bool>(
        "bool",
        [](bool& v, const json& in, ReadContext& context) {
            if (!in.is_boolean()) {
                context.problem("expected a bool");
                return false;
            }
            v = in.get<bool>();
            return true;
        },
        [](const bool& v, WriteContext&) { return json(v); });
    return codec;
}

const ValueCodec& int_codec() {
    static const auto codec = make_codec<int>(
        "int",
        [](int& v, const json& in, ReadContext& context) {
            // Passing `v` straight in is fine because int_from_json assigns it only on success.
            if (!int_from_json(in, v)) {
                context.problem("expected an integer");
                return false;
            }
            return true;
        },
        [](const int& v, WriteContext&) { return json(v); });
    return codec;
}

// Reading takes integers as well as fractions. Writing goes through float_for_json, which keeps
// the text short and turns non-finite values into 0.
const ValueCodec& float_codec() {
    static const auto codec = make_codec<float>(
        "float",
        [](float& v, const json& in, ReadContext& context) {
            if (!in.is_number()) {
                context.problem("expected a number");
                return false;
            }
            v = in.get<float>();
            return true;
        },
        [](const float& v, WriteContext&) { return json(float_for_json(v)); });
    return codec;
}

// Unlike floats, doubles need no shortening and are written as they are, except that infinities
// and NaN become 0.
const ValueCodec& double_codec() {
    static const auto codec = make_codec<double>(
        "double",
        [](double& v, const json& in, ReadContext& context) {
            if (!in.is_number()) {
                context.problem("expected a number");
                return false;
            }
            v = in.get<double>();
            return true;
        },
        [](const double& v, WriteContext&) { return json(std::isfinite(v) ? v : 0.0); });
    return codec;
}

const ValueCodec& string_codec() {
    static const auto codec = make_codec<std::string>(
        "string",
        [](std::string& v, const json& in, ReadContext& context) {
            if (!in.is_string()) {
                context.problem("expected a string");
                return false;
            }
            v = in.get<std::string>();
            return true;
        },
        [](const std::string& v, WriteContext&) { return json(v); });
    return codec;
}

const ValueCodec& vec2_codec() {
    static const auto codec = make_codec<Vec2>(
        "Vec2",
        [](Vec2& v, const json& in, ReadContext& context) {
            // Reading into a temporary array keeps the old vector intact when the input has the
            // wrong length or a non-number in it.
            float f[2];
            if (!floats_from_json(in, f, 2)) {
                context.problem("expected [x, y]");
                return false;
            }
            v = Vec2(f[0], f[1]);
            return true;
        },
        [](const Vec2& v, WriteContext&) {
            float f[2] = {v.x, v.y};
            return floats_to_json(f, 2);
        });
    return codec;
}

const ValueCodec& vec3_codec() {
    static const auto codec = make_codec<Vec3>(
        "Vec3",
        [](Vec3& v, const json& in, ReadContext& context) {
            float f[3];
            if (!floats_from_json(in, f, 3)) {
                context.problem("expected [x, y, z]");
                return false;
            }
            v = Vec3(f[0], f[1], f[2]);
            return true;
        },
        [](const Vec3& v, WriteContext&) {
            float f[3] = {v.x, v.y, v.z};
            return floats_to_json(f, 3);
        });
    return codec;
}

// The file holds three euler angles in degrees, not the four parts of the quaternion. Writing
// converts back with euler_angles(), so the angles in a saved file may differ from those typed in
// while describing the same rotation.
const ValueCodec& quat_codec() {
    static const auto codec = make_codec<Quat>(
        "rotation",
        [](Quat& v, const json& in, ReadContext& context) {
            float f[3];
            if (!floats_from_json(in, f, 3)) {
                context.problem("expected euler angles in degrees [x, y, z]");
                return false;
            }
            v = Quat::euler(f[0], f[1], f[2]);
            return true;
        },
        [](const Quat& v, WriteContext&) {
            Vec3 e = v.euler_angles();
            float f[3] = {e.x, e.y, e.z};
            return floats_to_json(f, 3);
        });
    return codec;
}

const ValueCodec& color_codec() {
    static const auto codec = make_codec<Color>(
        "Color",
        [](Color& v, const json& in, ReadContext& context) {
            // The preset alpha of 1 is what a three-element list ends up with, since only the
            // first three entries are then overwritten.
            float f[4] = {0, 0, 0, 1};
            // A string is decoded directly into `v`. A list is tried with three numbers and then
            // with four; the first attempt stores nothing when the length is wrong, so the
            // defaults survive for the second.
            bool ok = in.is_string() ? color_from_hex(in.get<std::string>(), v)
                                     : (floats_from_json(in, f, 3) || floats_from_json(in, f, 4));
            if (!ok) {
                context.problem("expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
                return false;
            }
            // For a string `v` is already set, and copying `f` here would replace it with opaque
            // black.
            if (!in.is_string()) v = Color(f[0], f[1], f[2], f[3]);
            return true;
        },
        [](const Color& v, WriteContext&) {
            float f[4] = {v.r, v.g, v.b, v.a};
            return floats_to_json(f, 4);
        });
    return codec;
}

// Null is a valid value and clears the reference. The writer passes no component, so the result
// has only the "ref" key.
const ValueCodec& object_ref_codec() {
    static const auto codec = make_codec<Ref<SceneObject>>(
        "SceneObject",
        [](Ref<SceneObject>& v, const json& in, ReadContext& context) {
            SceneObject* object = nullptr;
            if (!resolve_object(in, object, context, "expected {\"ref\": \"id\"} or null"))
                return false;
            v.reset(object);
            return true;
        },
        [](const Ref<SceneObject>& v, WriteContext& context) {
            return reference_json(v.get(), nullptr, context);
        });
    return codec;
}

const ValueCodec& asset_codec() {
    static const auto codec = make_codec<AssetPath>(
        "asset",
        [](AssetPath& v, const json& in, ReadContext& context) {
            return read_path_ref(v.path, in, "asset", context);
        },
        [](const AssetPath& v, WriteContext&) { return write_path_ref(v.path, "asset"); });
    return codec;
}

const ValueCodec& template_codec() {
    static const auto codec = make_codec<TemplateRef>(
        "template",
        [](TemplateRef& v, const json& in, ReadContext& context) {
            return read_path_ref(v.path, in, "template", context);
        },
        [](const TemplateRef& v, WriteContext&) { return write_path_ref(v.path, "template"); });
    return codec;
}

// read_handler and write_handler already have the signatures SimpleCodec calls, so they are passed
// as plain function pointers.
const ValueCodec& handler_codec() {
    static const auto codec = make_codec<Handler>("handler", read_handler, write_handler);
    return codec;
}

namespace detail {

// ---- enums ----

std::string EnumCodecBase::type_name() const {
    // The registry is asked on each call instead of in advance, so an enum registered after the
    // codec was made is still found. Without registration a generic word stands in for the name.
    const EnumInfo* info = types().find_enum(type_);
    return info ? info->name() : "enum";
}

bool EnumCodecBase::read(void* value, const json& in, ReadContext& context) const {
    const EnumInfo* info = types().find_enum(type_);
    // Names work only for a registered enum. For an unregistered one a string is refused with the
    // advice to use the number.
    if (in.is_string()) {
        const std::string name = in.get<std::string>();
        const long long* number = info ? info->find(name) : nullptr;
        if (!number) {
            context.problem(info ? "unknown " + info->name() + " value \"" + name + "\""
                                 : std::string("this enum has no registered names; use its number"));
            return false;
        }
        set(value, *number);
        return true;
    }
    int number = 0;
    // The number has to be whole, within int range and accepted by fits() before it is stored in
    // the enum.
    if (!int_from_json(in, number) || !fits(number)) {
        context.problem("expected the name or number of " +
                        (info ? "a " + info->name() + " value" : std::string("an enum value")));
        return false;
    }
    // Numbers outside the registered values are almost always a slip in the file.
    if (info && !info->values().empty() && !info->name_of(number)) {
        // Only enums with registered values get this far; for others any number that fits is
        // taken. With the values 1 and 2 registered, 3 is refused even if the enum is meant to be
        // combined as flags.
        context.problem("no " + info->name() + " value has the number " + std::to_string(number));
        return false;
    }
    set(value, number);
    return true;
}

// Prefers the registered name, which stays valid in files when the enum is renumbered, and falls
// back to the number when there is none.
json EnumCodecBase::write(const void* value, WriteContext&) const {
    long long number = get(value);
    if (const EnumInfo* info = types().find_enum(type_))
        if (const std::string* name = info->name_of(number)) return *name;
    return number;
}

// ---- component references ----

std::string ComponentRefCodecBase::type_name() const { return component_type_name(target_); }

// Works in three stages: find the object, then the component type if one is named, and otherwise
// search the object for a component that suits the field.
bool ComponentRefCodecBase::read(void* value, const json& in, ReadContext& context) const {
    SceneObject* object = nullptr;
    if (!resolve_object(in, object, context,
                        "expected {\"ref\": \"id\"}, {\"ref\": \"id\", \"component\": \"Type\"} or null"))
        return false;
    // Reached only for null input, as an unknown id has already failed above.
    if (!object) {
        set(value, nullptr);
        return true;
    }
    Component* named = nullptr;
    if (!resolve_named_component(*object, in, named, context)) return false;
    // The named type exists on the object, but it must also suit the field's own target type,
    // which resolve_named_component knows nothing about.
    if (named) {
        if (!matches(*named)) {
            context.problem(in["component"].get<std::string>() + " is not a " + type_name());
            return false;
        }
        set(value, named);
        return true;
    }
    // With no type named, the first live component that matches() accepts is taken, so the order
    // of components decides when several would do. Naming the type in the file narrows the choice.
    for (const auto& c : object->components())
        if (!c->destroy_pending() && matches(*c)) {
            set(value, c.get());
            return true;
        }
    context.problem("object \"" + in["ref"].get<std::string>() + "\" has no " + type_name());
    return false;
}

// The object argument can be null because reference_json takes the object from the component.
json ComponentRefCodecBase::write(const void* value, WriteContext& context) const {
    return reference_json(nullptr, get(value), context);
}

// ---- records ----

std::string RecordCodec::type_name() const {
    const RecordInfo* info = types().find_record(type_);
    return info ? info->name() : std::string("unregistered record");
}

// Checks registration and the overall shape here, then leaves the fields to RecordInfo. An
// unregistered record fails on reading but is written as null.
bool RecordCodec::read(void* value, const json& in, ReadContext& context) const {
    const RecordInfo* info = types().find_record(type_);
    if (!info) {
        context.problem("the record type of this field is not registered");
        return false;
    }
    if (!in.is_object()) {
        context.problem("expected an object of " + info->name() + " field values");
        return false;
    }
    return info->read(value, in, context);
}

json RecordCodec::write(const void* value, WriteContext& context) const {
    const RecordInfo* info = types().find_record(type_);
    return info ? info->to_json(value, context) : json(nullptr);
}

// ---- lists ----

bool read_elements(const ValueCodec& element, std::size_t element_size, void* first,
                   std::size_t count, const json& in, ReadContext& context) {
    if (!in.is_array()) {
        context.problem("expected a list");
        return false;
    }
    bool ok = true;
    // Surplus values make the result false, yet the ones that fit are still read. With room for 3
    // and a list of 5, elements 0 to 2 are stored. A list of 2 is accepted and element 2 keeps its
    // old value.
    if (in.size() > count) {
        context.problem("expected at most " + std::to_string(count) + " values");
        ok = false;
    }
    // The element type is unknown here, so addresses are worked out in bytes: element i lies i *
    // element_size after the first. The storage must be contiguous and hold at least `count`
    // constructed elements.
    auto* bytes = static_cast<unsigned char*>(first);
    for (std::size_t i = 0; i < in.size() && i < count; ++i) {
        FieldScope scope(context, i);
        // The read stands to the left of && so that it runs even after an earlier failure. One
        // pass then reports the problems of all the elements it visits, not just the first.
        ok = element.read(bytes + i * element_size, in[i], context) && ok;
    }
    return ok;
}

// Uses the same byte layout as read_elements and writes all `count` elements, giving an empty list
// for a count of 0.
json write_elements(const ValueCodec& element, std::size_t element_size, const void* first,
                    std::size_t count, WriteContext& context) {
    json out = json::array();
    const auto* bytes = static_cast<const unsigned char*>(first);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(element.write(bytes + i * element_size, context));
    return out;
}

} // namespace detail
} // namespace engine
