#pragma once
// How each C++ value type of a reflected field is read from scene-file JSON and written
// back. codec_of<T>() picks the codec at compile time; an unsupported type is a compile
// error naming what to use instead.
//
//   bool                     true / false
//   int (32-bit)             a whole number
//   float, double            a number
//   std::string              a string
//   enums                    a registered enumerator name ("Coins") or its number
//   Vec2, Vec3               [x, y] / [x, y, z]
//   Quat                     euler angles in degrees [x, y, z]
//   Color                    [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   Ref<SceneObject>         {"ref": "id"} or null
//   Ref<T>, T a component    {"ref": "id"} (first T on it) or {"ref": "id", "component": "Type"}
//   AssetPath                {"asset": "path"} or null
//   TemplateRef              {"template": "templates/x.json"} or null
//   Handler                  {"target": "id", "method": "Name", "arg": value}
//   std::vector<T>           a list; replaces the whole vector
//   std::array<T, N>, T[N]   a list of at most N; missing elements keep their value
//   registered records       an object of field values; missing fields keep their value
//
// A value that does not fit is reported through the ReadContext and left as it was.

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/field_context.h"
#include "platform/engine/handler.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class SceneObject;

class ValueCodec {
public:
    virtual ~ValueCodec() = default;
    // For messages and docs: "bool", "list of Wave", "GameController".
    virtual std::string type_name() const = 0;
    // Returns false (after reporting) when `in` does not fit; `value` is then unchanged,
    // or, for lists and records, changed only where the parts fitted.
    virtual bool read(void* value, const nlohmann::json& in, ReadContext& context) const = 0;
    virtual nlohmann::json write(const void* value, WriteContext& context) const = 0;
};

const ValueCodec& bool_codec();
const ValueCodec& int_codec();
const ValueCodec& float_codec();
const ValueCodec& double_codec();
const ValueCodec& string_codec();
const ValueCodec& vec2_codec();
const ValueCodec& vec3_codec();
const ValueCodec& quat_codec();
const ValueCodec& color_codec();
const ValueCodec& object_ref_codec();
const ValueCodec& asset_codec();
const ValueCodec& template_codec();
const ValueCodec& handler_codec();

// A whole number that fits in 32 bits (2.0 counts; 2.5 does not).
bool int_from_json(const nlohmann::json& in, int& out);

// A float as the shortest decimal that reads back as the same float, so that 0.1f is
// written as 0.1 and saved files stay readable and diffable.
double float_for_json(float value);

namespace detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
    using target = T;
};

template <class T>
struct VectorTraits : std::false_type {};
template <class T, class A>
struct VectorTraits<std::vector<T, A>> : std::true_type {
    using element = T;
};

template <class T>
struct StdArrayTraits : std::false_type {};
template <class T, std::size_t N>
struct StdArrayTraits<std::array<T, N>> : std::true_type {
    using element = T;
    static constexpr std::size_t size = N;
};

class EnumCodecBase : public ValueCodec {
public:
    explicit EnumCodecBase(std::type_index type) : type_(type) {}
    std::string type_name() const override;
    bool read(void* value, const nlohmann::json& in, ReadContext& context) const override;
    nlohmann::json write(const void* value, WriteContext& context) const override;

protected:
    virtual long long get(const void* value) const = 0;
    virtual void set(void* value, long long number) const = 0;
    virtual bool fits(long long number) const = 0;

private:
    std::type_index type_;
};

template <class E>
class EnumCodec final : public EnumCodecBase {
public:
    EnumCodec() : EnumCodecBase(typeid(E)) {}

private:
    using U = std::underlying_type_t<E>;
    long long get(const void* value) const override {
        return static_cast<long long>(*static_cast<const E*>(value));
    }
    void set(void* value, long long number) const override {
        *static_cast<E*>(value) = static_cast<E>(static_cast<U>(number));
    }
    bool fits(long long number) const override {
        if constexpr (std::is_signed_v<U>)
            return number >= static_cast<long long>(std::numeric_limits<U>::min()) &&
                   number <= static_cast<long long>(std::numeric_limits<U>::max());
        else
            return number >= 0 &&
                   static_cast<unsigned long long>(number) <=
                       static_cast<unsigned long long>(std::numeric_limits<U>::max());
    }
};

class ComponentRefCodecBase : public ValueCodec {
public:
    explicit ComponentRefCodecBase(std::type_index target) : target_(target) {}
    std::string type_name() const override;
    bool read(void* value, const nlohmann::json& in, ReadContext& context) const override;
    nlohmann::json write(const void* value, WriteContext& context) const override;

protected:
    virtual Component* get(const void* value) const = 0;
    virtual bool matches(Component& component) const = 0;
    virtual void set(void* value, Component* component) const = 0; // component matches or is null

private:
    std::type_index target_;
};

template <class T>
class ComponentRefCodec final : public ComponentRefCodecBase {
public:
    ComponentRefCodec() : ComponentRefCodecBase(typeid(T)) {}

private:
    Component* get(const void* value) const override {
        return static_cast<const Ref<T>*>(value)->get();
    }
    bool matches(Component& component) const override {
        return dynamic_cast<T*>(&component) != nullptr;
    }
    void set(void* value, Component* component) const override {
        static_cast<Ref<T>*>(value)->reset(component ? dynamic_cast<T*>(component) : nullptr);
    }
};

// A registered record type, looked up when first used (registration order across
// source files is not fixed).
class RecordCodec final : public ValueCodec {
public:
    explicit RecordCodec(std::type_index type) : type_(type) {}
    std::string type_name() const override;
    bool read(void* value, const nlohmann::json& in, ReadContext& context) const override;
    nlohmann::json write(const void* value, WriteContext& context) const override;

private:
    std::type_index type_;
};

// Contiguous elements: the shared part of std::vector, std::array and T[N].
bool read_elements(const ValueCodec& element, std::size_t element_size, void* first,
                   std::size_t count, const nlohmann::json& in, ReadContext& context);
nlohmann::json write_elements(const ValueCodec& element, std::size_t element_size,
                              const void* first, std::size_t count, WriteContext& context);

template <class T>
class VectorCodec;

template <class T, std::size_t N>
class FixedArrayCodec;

} // namespace detail

template <class T>
const ValueCodec& codec_of();

namespace detail {

template <class T>
class VectorCodec final : public ValueCodec {
public:
    std::string type_name() const override { return "list of " + codec_of<T>().type_name(); }
    bool read(void* value, const nlohmann::json& in, ReadContext& context) const override {
        if (!in.is_array()) {
            context.problem("expected a list");
            return false;
        }
        auto& out = *static_cast<std::vector<T>*>(value);
        if constexpr (std::is_same_v<T, bool>) { // vector<bool> has no addressable elements
            std::vector<bool> tmp(in.size(), false);
            bool ok = true;
            for (std::size_t i = 0; i < in.size(); ++i) {
                FieldScope scope(context, i);
                bool b = false;
                ok = codec_of<bool>().read(&b, in[i], context) && ok;
                tmp[i] = b;
            }
            out = std::move(tmp);
            return ok;
        } else {
            std::vector<T> tmp(in.size());
            bool ok = read_elements(codec_of<T>(), sizeof(T), tmp.data(), tmp.size(), in, context);
            out = std::move(tmp);
            return ok;
        }
    }
    nlohmann::json write(const void* value, WriteContext& context) const override {
        const auto& v = *static_cast<const std::vector<T>*>(value);
        if constexpr (std::is_same_v<T, bool>) {
            nlohmann::json out = nlohmann::json::array();
            for (bool b : v) out.push_back(b);
            return out;
        } else {
            return write_elements(codec_of<T>(), sizeof(T), v.data(), v.size(), context);
        }
    }
};

template <class T, std::size_t N>
class FixedArrayCodec final : public ValueCodec {
public:
    std::string type_name() const override {
        return "list of " + std::to_string(N) + " " + codec_of<T>().type_name();
    }
    bool read(void* value, const nlohmann::json& in, ReadContext& context) const override {
        return read_elements(codec_of<T>(), sizeof(T), value, N, in, context);
    }
    nlohmann::json write(const void* value, WriteContext& context) const override {
        return write_elements(codec_of<T>(), sizeof(T), value, N, context);
    }
};

} // namespace detail

template <class T>
const ValueCodec& codec_of() {
    if constexpr (std::is_same_v<T, bool>) return bool_codec();
    else if constexpr (std::is_same_v<T, int>) return int_codec();
    else if constexpr (std::is_same_v<T, float>) return float_codec();
    else if constexpr (std::is_same_v<T, double>) return double_codec();
    else if constexpr (std::is_same_v<T, std::string>) return string_codec();
    else if constexpr (std::is_same_v<T, Vec2>) return vec2_codec();
    else if constexpr (std::is_same_v<T, Vec3>) return vec3_codec();
    else if constexpr (std::is_same_v<T, Quat>) return quat_codec();
    else if constexpr (std::is_same_v<T, Color>) return color_codec();
    else if constexpr (std::is_same_v<T, AssetPath>) return asset_codec();
    else if constexpr (std::is_same_v<T, TemplateRef>) return template_codec();
    else if constexpr (std::is_same_v<T, Handler>) return handler_codec();
    else if constexpr (std::is_same_v<T, Ref<SceneObject>>) return object_ref_codec();
    else if constexpr (detail::RefTraits<T>::value) {
        using Target = typename detail::RefTraits<T>::target;
        static_assert(std::is_base_of_v<Component, Target>,
                      "a reference field holds Ref<SceneObject> or Ref<T> of a component type T "
                      "(for a transform, reference its SceneObject)");
        static const detail::ComponentRefCodec<Target> codec;
        return codec;
    } else if constexpr (std::is_enum_v<T>) {
        static const detail::EnumCodec<T> codec;
        return codec;
    } else if constexpr (detail::VectorTraits<T>::value) {
        static const detail::VectorCodec<typename detail::VectorTraits<T>::element> codec;
        return codec;
    } else if constexpr (detail::StdArrayTraits<T>::value) {
        static const detail::FixedArrayCodec<typename detail::StdArrayTraits<T>::element,
                                             detail::StdArrayTraits<T>::size>
            codec;
        return codec;
    } else if constexpr (std::is_bounded_array_v<T>) {
        static const detail::FixedArrayCodec<std::remove_extent_t<T>, std::extent_v<T>> codec;
        return codec;
    } else if constexpr (std::is_pointer_v<T>) {
        static_assert(detail::kAlwaysFalse<T>,
                      "raw pointers cannot be scene fields: hold an engine::Ref<T>");
    } else if constexpr (std::is_arithmetic_v<T>) {
        static_assert(detail::kAlwaysFalse<T>,
                      "numeric scene fields are bool, int (32-bit), float or double");
    } else if constexpr (std::is_class_v<T>) {
        static_assert(std::is_default_constructible_v<T>,
                      "a record field type must be default constructible");
        static const detail::RecordCodec codec(typeid(T));
        return codec;
    } else {
        static_assert(detail::kAlwaysFalse<T>, "this type cannot be a scene field");
    }
}

} // namespace engine
