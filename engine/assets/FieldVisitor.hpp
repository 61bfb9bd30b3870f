#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.hpp"
#include "engine/math/AnimationCurve.hpp"

namespace engine {

// A reference field seen by a visitor: what it may point at and how to read or write it.
struct ReferenceSlot {
    const std::type_info* type;          // the declared type, for messages
    bool (*accepts)(Object& candidate);  // is the candidate of the declared type?
    Object* (*get)(void* field);         // the referenced object, or null
    void (*set)(void* field, Object* value);
    void* field;
};

// Visits the declared fields of a component, data asset or record. One declaration serves
// loading from content, validation, cloning and the debug console:
//
//   void VisitFields(FieldVisitor& v) override {
//       Field(v, "speed", speed);
//       Field(v, "ingredients", ingredients);   // std::vector, records, Ref<T>, enums...
//   }
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, int& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, glm::vec2& value) = 0;
    virtual void Visit(std::string_view name, glm::vec3& value) = 0;
    virtual void Visit(std::string_view name, glm::vec4& value) = 0;
    // Quaternions are written as Euler angles in degrees.
    virtual void Visit(std::string_view name, glm::quat& value) = 0;
    virtual void Visit(std::string_view name, AnimationCurve& value) = 0;
    virtual void VisitReference(std::string_view name, const ReferenceSlot& slot) = 0;

    // A nested record; false skips it (e.g. absent from the source).
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // A list: returns the size the list must have, or -1 to leave it alone. Elements are
    // then visited between BeginElement(i) and EndElement() with an empty name.
    virtual long BeginList(std::string_view name, size_t currentSize) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;
};

// A visitor that takes nothing and enters no record or list: a base for visitors that want
// only some kinds of field (every integer switch, say) and override just those.
class IgnoringFieldVisitor : public FieldVisitor {
public:
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, glm::vec2&) override {}
    void Visit(std::string_view, glm::vec3&) override {}
    void Visit(std::string_view, glm::vec4&) override {}
    void Visit(std::string_view, glm::quat&) override {}
    void Visit(std::string_view, AnimationCurve&) override {}
    void VisitReference(std::string_view, const ReferenceSlot&) override {}
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    long BeginList(std::string_view, size_t) override { return -1; }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndList() override {}
};

// ---- Field(): the one entry point field declarations use. ----

inline void Field(FieldVisitor& v, std::string_view name, bool& value) {
    v.Visit(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, int& value) {
    v.Visit(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, float& value) {
    v.Visit(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, std::string& value) {
    v.Visit(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, glm::vec2& value) {
    v.Visit(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, glm::vec3& value) {
    v.Visit(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, glm::vec4& value) {
    v.Visit(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, glm::quat& value) {
    v.Visit(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, AnimationCurve& value) {
    v.Visit(name, value);
}

// Enumerations are stored as their integer values.
template <typename E>
requires std::is_enum_v<E>
void Field(FieldVisitor& v, std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    v.Visit(name, raw);
    value = static_cast<E>(raw);
}

// Records: any type with a VisitFields(FieldVisitor&) member that is not an Object.
template <typename R>
concept FieldRecord = requires(R& record, FieldVisitor& v) {
    record.VisitFields(v);
}
&&!std::is_base_of_v<Object, R>;

template <FieldRecord R>
void Field(FieldVisitor& v, std::string_view name, R& record) {
    if (v.BeginRecord(name)) {
        record.VisitFields(v);
        v.EndRecord();
    }
}

template <typename T>
ReferenceSlot MakeReferenceSlot(Ref<T>& ref) {
    return ReferenceSlot{
        &typeid(T),
        [](Object& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; },
        [](void* field) -> Object* {
            T* target = static_cast<Ref<T>*>(field)->Get();
            if constexpr (std::is_base_of_v<Object, T>) {
                return target;
            } else {
                return target ? dynamic_cast<Object*>(target) : nullptr;
            }
        },
        [](void* field, Object* value) {
            *static_cast<Ref<T>*>(field) = Ref<T>(value ? dynamic_cast<T*>(value) : nullptr);
        },
        &ref,
    };
}

template <typename T>
void Field(FieldVisitor& v, std::string_view name, Ref<T>& ref) {
    v.VisitReference(name, MakeReferenceSlot(ref));
}

template <typename T>
void Field(FieldVisitor& v, std::string_view name, std::vector<T>& list) {
    const long size = v.BeginList(name, list.size());
    if (size < 0) {
        return;
    }
    list.resize(static_cast<size_t>(size));
    for (size_t i = 0; i < list.size(); ++i) {
        v.BeginElement(i);
        if constexpr (std::is_same_v<T, bool>) {
            bool element = list[i];  // std::vector<bool> has no bool&
            Field(v, {}, element);
            list[i] = element;
        } else {
            Field(v, {}, list[i]);
        }
        v.EndElement();
    }
    v.EndList();
}

}  // namespace engine
