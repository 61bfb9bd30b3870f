/*
 * Keeps each enabled light in a shared list through its enable and disable hooks; main returns the
 * first one that belongs to the given world, or null.
 */
#include "engine/render/Light.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/render/EnabledList.hpp"

namespace engine {

Light::Light() {
    receivesTicks_ = false;
}

Light* Light::main(const World& world) {
    for (Light* light : EnabledList<Light>::items()) {
        if (light->world() == &world) {
            return light;
        }
    }
    return nullptr;
}

Light::~Light() {
    // Keeps a destroyed light from leaving a dangling pointer behind.
    EnabledList<Light>::Remove(this);
}

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}

void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}

void Light::VisitFields(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "intensity", intensity);
}

}  // namespace engine
