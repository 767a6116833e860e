#pragma once
// Reflection of component types: their registered name, public fields (name, type,
// default) and public methods. One registry serves scene files (fields), UI buttons
// (methods by name, with one optional argument) and named delayed calls (parameterless
// methods by name). Plain records and enums register the same way, so a field can hold a
// record, a list of records or an enum by name.
//
// Registration, once per type, in the type's own source file (at namespace scope; for a
// type in a namespace, inside that namespace):
//
//     IRONCONVOY_COMPONENT(GameController) {
//         type.field("TimerPaused", &GameController::TimerPaused)
//             .field("Levels", &GameController::Levels)
//             .method("PlayBtn", &GameController::PlayBtn);
//     }
//     IRONCONVOY_RECORD(Wave) { type.field("deadSpawnPoints", &Wave::deadSpawnPoints); }
//     IRONCONVOY_ENUM(RewardTypes) {
//         type.value("Coins", RewardTypes::Coins).value("Other", RewardTypes::Other);
//     }
//
// The registered name is the type's own name without namespace qualifiers. The macros
// register at static-initialisation time, so the object file holding them must be linked:
// a static library whose objects nothing else references loses them. Executables link
// the game and platform libraries whole (CMake: $<LINK_LIBRARY:WHOLE_ARCHIVE,lib>); a
// scene file naming a type that was not linked logs `unknown component type "X"`.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/field_context.h"
#include "platform/engine/handler.h"

namespace engine {

class Component;
class SceneObject;

// What the single parameter of a bindable method is.
enum class ArgKind { None, Bool, Int, Float, String, Object, Component };

struct MethodInfo {
    std::string name;
    // Set for parameterless methods only: what named delayed calls use.
    std::function<void(Component&)> call;
    ArgKind arg = ArgKind::None;
    // For messages: "int", "string", "SceneObject", "GameController".
    std::string arg_type() const;
    // Set for every method. A missing argument (null) passes the parameter's zero value;
    // returns false, calling nothing, when the argument does not fit the parameter.
    std::function<bool(Component&, const MethodArgument&)> call_with;
    // Whether call_with would take `argument` (checked when a binding is loaded).
    std::function<bool(const MethodArgument&)> accepts;

    // What arg_type() reads: the name of a plain parameter type, or the component type
    // (looked up when asked, as it may register after this method's type).
    std::string arg_plain_type;
    std::type_index arg_component_type = typeid(void);
};

class FieldInfo {
public:
    FieldInfo(std::string name, const ValueCodec& codec, std::type_index value_type,
              std::function<void*(void*)> address)
        : name_(std::move(name)), codec_(&codec), value_type_(value_type),
          address_(std::move(address)) {}

    const std::string& name() const { return name_; }
    const ValueCodec& codec() const { return *codec_; }
    std::type_index value_type() const { return value_type_; }

    // `owner` points to the record or component as its registered type (see
    // TypeInfo::self for components).
    void* address(void* owner) const { return address_(owner); }
    const void* address(const void* owner) const { return address_(const_cast<void*>(owner)); }
    template <class V>
    V* get(void* owner) const {
        return value_type_ == typeid(V) ? static_cast<V*>(address(owner)) : nullptr;
    }

    bool read(void* owner, const nlohmann::json& in, ReadContext& context) const {
        return codec_->read(address(owner), in, context);
    }
    nlohmann::json to_json(const void* owner, WriteContext& context) const {
        return codec_->write(address(owner), context);
    }
    nlohmann::json to_json(const void* owner) const; // references by object name

private:
    std::string name_;
    const ValueCodec* codec_;
    std::type_index value_type_;
    std::function<void*(void*)> address_;
};

// What components and records share: a name and a list of fields.
class ReflectedType {
public:
    virtual ~ReflectedType() = default;
    ReflectedType(const ReflectedType&) = delete;
    ReflectedType& operator=(const ReflectedType&) = delete;

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* find_field(std::string_view name) const;

    // Sets the fields named in `values` (a JSON object); unknown names and values that do
    // not fit are reported and skipped. Keys starting with '_' are comments. `self`
    // points to an instance of this type. Returns false when anything was reported.
    bool read(void* self, const nlohmann::json& values, ReadContext& context) const;
    // Every field, by name.
    nlohmann::json to_json(const void* self, WriteContext& context) const;
    // Every field's value in a freshly constructed instance (references by object name).
    const nlohmann::json& defaults() const;

protected:
    ReflectedType(std::string name, std::type_index type,
                  std::function<std::shared_ptr<void>()> make_blank)
        : name_(std::move(name)), type_(type), make_blank_(std::move(make_blank)) {}

    template <class, class>
    friend class FieldsBuilder;
    std::string name_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
    std::function<std::shared_ptr<void>()> make_blank_;
    mutable std::optional<nlohmann::json> defaults_;
};

class TypeInfo : public ReflectedType {
public:
    // Adds a new component of this type to `object`.
    Component* create(SceneObject& object) const { return create_(object); }
    // The component as this type, for FieldInfo::address. `component` must be of this type.
    void* self(Component& component) const { return self_(component); }
    const void* self(const Component& component) const {
        return self_(const_cast<Component&>(component));
    }

    // A parameterless method (named delayed calls); nullptr when absent.
    const MethodInfo* find_method(std::string_view name) const;
    // Any registered method, with or without its one argument (button handlers).
    const MethodInfo* find_bindable(std::string_view name) const;
    const std::vector<MethodInfo>& methods() const { return methods_; }

    // Field access on a live component of this type.
    bool read_fields(Component& component, const nlohmann::json& values,
                     ReadContext& context) const {
        return read(self(component), values, context);
    }
    nlohmann::json fields_to_json(const Component& component, WriteContext& context) const {
        return to_json(self(component), context);
    }

    TypeInfo(std::string name, std::type_index type,
             std::function<Component*(SceneObject&)> create,
             std::function<void*(Component&)> self,
             std::function<std::shared_ptr<void>()> make_blank)
        : ReflectedType(std::move(name), type, std::move(make_blank)),
          create_(std::move(create)), self_(std::move(self)) {}

protected:
    template <class>
    friend class ComponentBuilder;
    std::function<Component*(SceneObject&)> create_;
    std::function<void*(Component&)> self_;
    std::vector<MethodInfo> methods_;
};

// A plain record (a struct of fields) used as a field value.
class RecordInfo : public ReflectedType {
public:
    RecordInfo(std::string name, std::type_index type,
               std::function<std::shared_ptr<void>()> make_blank)
        : ReflectedType(std::move(name), type, std::move(make_blank)) {}
};

class EnumInfo {
public:
    EnumInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const std::vector<std::pair<std::string, long long>>& values() const { return values_; }
    const long long* find(std::string_view name) const;
    const std::string* name_of(long long value) const;

private:
    template <class>
    friend class EnumBuilder;
    std::string name_;
    std::type_index type_;
    std::vector<std::pair<std::string, long long>> values_;
};

class TypeRegistry {
public:
    // Component types.
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const RecordInfo* find_record(std::string_view name) const;
    const RecordInfo* find_record(std::type_index type) const;
    const EnumInfo* find_enum(std::type_index type) const;
    // Registered component type names, sorted (for tools and diagnostics).
    std::vector<std::string> component_names() const;

    // Used by the registration macros. A second registration of a name or C++ type is
    // refused and kept as a clash: names drop their namespace, so render::Camera and a
    // game's Camera would clash, and which one a scene file got would depend on link order.
    bool add(std::unique_ptr<TypeInfo> info);
    bool add(std::unique_ptr<RecordInfo> info);
    bool add(std::unique_ptr<EnumInfo> info);
    // One line per refused registration, naming both C++ types.
    const std::vector<std::string>& clashes() const { return clashes_; }
    // Stops the program (engine::fatal) when there is any clash. Every Engine checks at
    // construction, so a clash is an error at start, in the game and in every test.
    void require_no_clashes() const;

private:
    template <class Info>
    struct Table {
        std::vector<std::unique_ptr<Info>> all;
        std::unordered_map<std::string, const Info*> by_name;
        std::unordered_map<std::type_index, const Info*> by_type;
    };
    Table<TypeInfo> components_;
    Table<RecordInfo> records_;
    Table<EnumInfo> enums_;
    std::vector<std::string> clashes_;
};

TypeRegistry& types();

// Reads or writes one field of a live component by name (saving, cloning, debugging).
// nullptr-like results: null JSON / false when the component's type or field is unknown.
nlohmann::json field_to_json(const Component& component, std::string_view field);
bool set_field(Component& component, std::string_view field, const nlohmann::json& value);

// The registered name of an enumerator ("Coins"), or its number as text.
template <class E>
std::string enum_name(E value) {
    static_assert(std::is_enum_v<E>);
    auto number = static_cast<long long>(value);
    if (const EnumInfo* info = types().find_enum(typeid(E)))
        if (const std::string* name = info->name_of(number)) return *name;
    return std::to_string(number);
}

// ---- registration builders (what `type` is inside the macros) ----

template <class T, class Self>
class FieldsBuilder {
public:
    explicit FieldsBuilder(ReflectedType& info) : info_(info) {}

    // A public data member of T (or of a base of T).
    template <class C, class V>
    Self& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field(): the member must belong to this type");
        static_assert(!std::is_function_v<V>, "field() takes a data member; use method()");
        info_.fields_.emplace_back(std::move(name), codec_of<V>(), typeid(V),
                                   [member](void* owner) -> void* {
                                       return &(static_cast<T*>(owner)->*member);
                                   });
        return static_cast<Self&>(*this);
    }

protected:
    ReflectedType& info_;
};

namespace detail {

template <class A>
constexpr ArgKind arg_kind_of() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, SceneObject*> || std::is_same_v<D, Ref<SceneObject>>)
        return ArgKind::Object;
    else if constexpr (std::is_pointer_v<D>) {
        static_assert(std::is_base_of_v<Component, std::remove_pointer_t<D>>,
                      "method(): a pointer parameter must be SceneObject* or a component type");
        return ArgKind::Component;
    } else if constexpr (RefTraits<D>::value) {
        static_assert(std::is_base_of_v<Component, typename RefTraits<D>::target>,
                      "method(): a Ref parameter must be Ref<SceneObject> or of a component type");
        return ArgKind::Component;
    } else {
        static_assert(kAlwaysFalse<D>,
                      "method(): the parameter must be bool, int, float, std::string, "
                      "SceneObject*, a component pointer or a Ref of those");
        return ArgKind::None;
    }
}

// The argument as the parameter type D; false when it does not fit. Component targets
// come from the argument's component, or the first matching one on its object.
bool argument_as(const MethodArgument& argument, bool& out);
bool argument_as(const MethodArgument& argument, int& out);
bool argument_as(const MethodArgument& argument, float& out);
bool argument_as(const MethodArgument& argument, std::string& out);
bool argument_as(const MethodArgument& argument, SceneObject*& out);
std::string component_type_name(std::type_index type);
bool argument_component(const MethodArgument& argument,
                        const std::function<bool(Component&)>& matches, Component*& out);

// The component type a pointer or Ref parameter points to.
template <class D>
struct ComponentTarget {
    using type = typename RefTraits<D>::target;
};
template <class U>
struct ComponentTarget<U*> {
    using type = U;
};

template <class D>
bool convert_argument(const MethodArgument& argument, D& out) {
    if constexpr (std::is_same_v<D, Ref<SceneObject>>) {
        SceneObject* object = nullptr;
        if (!argument_as(argument, object)) return false;
        out = Ref<SceneObject>(object);
        return true;
    } else if constexpr (std::is_same_v<D, SceneObject*>) {
        return argument_as(argument, out);
    } else if constexpr (std::is_pointer_v<D> || RefTraits<D>::value) {
        using U = typename ComponentTarget<D>::type;
        Component* found = nullptr;
        if (!argument_component(
                argument, [](Component& c) { return dynamic_cast<U*>(&c) != nullptr; }, found))
            return false;
        out = D(found ? dynamic_cast<U*>(found) : nullptr);
        return true;
    } else {
        return argument_as(argument, out);
    }
}

template <class D>
void describe_argument(MethodInfo& m) {
    if constexpr (std::is_same_v<D, bool>) m.arg_plain_type = "bool";
    else if constexpr (std::is_same_v<D, int>) m.arg_plain_type = "int";
    else if constexpr (std::is_same_v<D, float>) m.arg_plain_type = "float";
    else if constexpr (std::is_same_v<D, std::string>) m.arg_plain_type = "string";
    else if constexpr (std::is_same_v<D, SceneObject*> || std::is_same_v<D, Ref<SceneObject>>)
        m.arg_plain_type = "SceneObject";
    else m.arg_component_type = typeid(typename ComponentTarget<D>::type);
}

// Calls and, for routine methods, starts the routine on the component (a routine that is
// not started would be dropped unrun).
template <class R, class T, class Call>
void call_method(T& self, Call&& call) {
    if constexpr (std::is_same_v<R, Routine>) self.start_routine(call());
    else (void)call();
}

template <class T, class O>
T* add_component_to(O& object) {
    return object.template add_component<T>();
}

template <class T>
std::shared_ptr<void> make_blank() {
    return std::make_shared<T>();
}

std::string registered_name(std::string_view spelled); // drops namespace qualifiers

} // namespace detail

template <class T>
class ComponentBuilder : public FieldsBuilder<T, ComponentBuilder<T>> {
public:
    explicit ComponentBuilder(TypeInfo& info)
        : FieldsBuilder<T, ComponentBuilder<T>>(info), type_(info) {}

    template <class C, class R>
    ComponentBuilder& method(std::string name, R (C::*fn)()) {
        return add_parameterless<C, R>(std::move(name), fn);
    }
    template <class C, class R>
    ComponentBuilder& method(std::string name, R (C::*fn)() const) {
        return add_parameterless<C, R>(std::move(name), fn);
    }
    template <class C, class R, class A>
    ComponentBuilder& method(std::string name, R (C::*fn)(A)) {
        return add_with_argument<C, R, A>(std::move(name), fn);
    }
    template <class C, class R, class A>
    ComponentBuilder& method(std::string name, R (C::*fn)(A) const) {
        return add_with_argument<C, R, A>(std::move(name), fn);
    }

private:
    template <class C, class R, class F>
    ComponentBuilder& add_parameterless(std::string name, F fn) {
        static_assert(std::is_base_of_v<C, T>, "method(): the method must belong to this type");
        MethodInfo m;
        m.name = std::move(name);
        m.call = [fn](Component& c) {
            T& self = static_cast<T&>(c);
            detail::call_method<R>(self, [&] { return (self.*fn)(); });
        };
        m.call_with = [call = m.call](Component& c, const MethodArgument&) {
            call(c);
            return true;
        };
        m.accepts = [](const MethodArgument&) { return true; }; // an argument is ignored
        type_.methods_.push_back(std::move(m));
        return *this;
    }

    template <class C, class R, class A, class F>
    ComponentBuilder& add_with_argument(std::string name, F fn) {
        static_assert(std::is_base_of_v<C, T>, "method(): the method must belong to this type");
        using D = std::remove_cvref_t<A>;
        MethodInfo m;
        m.name = std::move(name);
        m.arg = detail::arg_kind_of<A>();
        detail::describe_argument<D>(m);
        m.call_with = [fn](Component& c, const MethodArgument& argument) {
            D value{};
            if (!detail::convert_argument(argument, value)) return false;
            T& self = static_cast<T&>(c);
            detail::call_method<R>(self, [&] { return (self.*fn)(value); });
            return true;
        };
        m.accepts = [](const MethodArgument& argument) {
            D value{};
            return detail::convert_argument(argument, value);
        };
        type_.methods_.push_back(std::move(m));
        return *this;
    }

    TypeInfo& type_;
};

template <class T>
class RecordBuilder : public FieldsBuilder<T, RecordBuilder<T>> {
public:
    explicit RecordBuilder(RecordInfo& info) : FieldsBuilder<T, RecordBuilder<T>>(info) {}
};

template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}
    EnumBuilder& value(std::string name, E value) {
        info_.values_.emplace_back(std::move(name), static_cast<long long>(value));
        return *this;
    }

private:
    EnumInfo& info_;
};

namespace detail {

template <class T>
bool register_component(const char* spelled, void (*describe)(ComponentBuilder<T>&)) {
    static_assert(std::is_base_of_v<Component, T>,
                  "IRONCONVOY_COMPONENT: the type must derive from engine::Component");
    auto info = std::make_unique<TypeInfo>(
        registered_name(spelled), typeid(T),
        [](SceneObject& object) -> Component* { return add_component_to<T>(object); },
        [](Component& c) -> void* { return static_cast<T*>(&c); }, &make_blank<T>);
    ComponentBuilder<T> builder(*info);
    describe(builder);
    return types().add(std::move(info));
}

template <class T>
bool register_record(const char* spelled, void (*describe)(RecordBuilder<T>&)) {
    auto info = std::make_unique<RecordInfo>(registered_name(spelled), typeid(T), &make_blank<T>);
    RecordBuilder<T> builder(*info);
    describe(builder);
    return types().add(std::move(info));
}

template <class E>
bool register_enum(const char* spelled, void (*describe)(EnumBuilder<E>&)) {
    static_assert(std::is_enum_v<E>, "IRONCONVOY_ENUM: the type must be an enumeration");
    auto info = std::make_unique<EnumInfo>(registered_name(spelled), typeid(E));
    EnumBuilder<E> builder(*info);
    describe(builder);
    return types().add(std::move(info));
}

} // namespace detail
} // namespace engine

#define IRONCONVOY_CONCAT_INNER(a, b) a##b
#define IRONCONVOY_CONCAT(a, b) IRONCONVOY_CONCAT_INNER(a, b)

// One macro expansion sits on one line, so __LINE__ names the pair uniquely in the file.
#define IRONCONVOY_REGISTER_(Builder, registrar, T)                                          \
    static void IRONCONVOY_CONCAT(ironconvoy_describe_, __LINE__)(                           \
        [[maybe_unused]] ::engine::Builder<T>& type);                                        \
    [[maybe_unused]] static const bool IRONCONVOY_CONCAT(ironconvoy_registered_, __LINE__) = \
        ::engine::detail::registrar<T>(#T, &IRONCONVOY_CONCAT(ironconvoy_describe_, __LINE__)); \
    static void IRONCONVOY_CONCAT(ironconvoy_describe_, __LINE__)(                           \
        [[maybe_unused]] ::engine::Builder<T>& type)

#define IRONCONVOY_COMPONENT(T) IRONCONVOY_REGISTER_(ComponentBuilder, register_component, T)
#define IRONCONVOY_RECORD(T) IRONCONVOY_REGISTER_(RecordBuilder, register_record, T)
#define IRONCONVOY_ENUM(T) IRONCONVOY_REGISTER_(EnumBuilder, register_enum, T)
