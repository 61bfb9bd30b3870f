/*
 * Gives objects their ids, life tokens and readable type names.
 */
#include "engine/core/Object.hpp"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

namespace engine {

int Object::NextInstanceId() {
    // Content documents may be taken in on a loading thread (see ContentFolderReader).
    static std::atomic<int> next{0};
    return ++next;
}

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(NextInstanceId()),
      life_(std::make_shared<LifeToken>(LifeToken{this})) {}

Object::~Object() {
    // Runs after the derived destructors, so a Ref still resolves while those are running.
    life_->object = nullptr;
}

std::string UnqualifiedTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, hence free; on failure the pointer is null,
    // which free accepts.
    std::free(demangled);
    // Drop namespaces, but not the "::" inside template arguments.
    size_t depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && full[i + 1] == ':') {
            // Keeps the last separator outside angle brackets: "engine::Box<engine::Item>" gives
            // "Box<engine::Item>".
            start = i + 2;
        }
    }
    return full.substr(start);
}

// The name is worked out once and kept. typeid sees only the base type while a base constructor
// runs, so don't make the first call there.
std::string_view Object::TypeName() const {
    if (typeName_.empty()) {
        typeName_ = UnqualifiedTypeName(typeid(*this));
    }
    return typeName_;
}

}  // namespace engine
