#pragma once
// Reflection of component types: their registered name, public fields (name, type,
// default) and parameterless public methods. One registry serves scene files (fields),
// UI buttons (methods by name) and named delayed calls (methods by name).
//
// Registration, once per type, usually from the type's own source file:
//
//     IRONCONVOY_COMPONENT(GameController) {
//         type.field("TimerPaused", &GameController::TimerPaused)
//             .method("OnLevelCheck", &GameController::OnLevelCheckFromButton);
//     }

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class SceneObject;

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

class FieldInfo; // defined with the scene-file support

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // Adds a new component of this type to `object`.
    Component* create(SceneObject& object) const { return create_(object); }
    const MethodInfo* find_method(std::string_view name) const;
    const std::vector<MethodInfo>& methods() const { return methods_; }

protected:
    TypeInfo(std::string name, std::type_index type, std::function<Component*(SceneObject&)> create)
        : name_(std::move(name)), type_(type), create_(std::move(create)) {}
    std::string name_;
    std::type_index type_;
    std::function<Component*(SceneObject&)> create_;
    std::vector<MethodInfo> methods_;
};

class TypeRegistry {
public:
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
};

TypeRegistry& types();

} // namespace engine
