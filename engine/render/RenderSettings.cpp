/*
 * Keeps the enabled settings in a list shared by all worlds, which is why Find compares each
 * entry's world. OnEnable and OnDisable keep that list current, so a disabled component is not
 * found and Of then makes another.
 */
#include "engine/render/RenderSettings.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/World.hpp"
#include "engine/render/EnabledList.hpp"

namespace engine {

RenderSettings::RenderSettings() {
    receivesTicks_ = false;
}

RenderSettings* RenderSettings::Find(const World& world) {
    for (RenderSettings* settings : EnabledList<RenderSettings>::items()) {
        if (settings->world() == &world) {
            return settings;
        }
    }
    return nullptr;
}

RenderSettings& RenderSettings::Of(World& world) {
    if (RenderSettings* found = Find(world)) {
        return *found;
    }
    return *world.CreateGameObject("[Render Settings]").AddComponent<RenderSettings>();
}

RenderSettings::~RenderSettings() {
    // Covers destruction without a prior OnDisable, which would otherwise leave a dangling pointer
    // for Find to return.
    EnabledList<RenderSettings>::Remove(this);
}

void RenderSettings::OnEnable() {
    EnabledList<RenderSettings>::Add(this);
}

void RenderSettings::OnDisable() {
    EnabledList<RenderSettings>::Remove(this);
}

void RenderSettings::VisitFields(FieldVisitor& v) {
    Field(v, "fog", fog);
    Field(v, "fogColor", fogColor);
    Field(v, "fogStartDistance", fogStartDistance);
    Field(v, "fogEndDistance", fogEndDistance);
    Field(v, "ambientLight", ambientLight);
    Field(v, "skybox", skybox);
}

}  // namespace engine
