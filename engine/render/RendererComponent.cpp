/*
 * Keeps a renderer's material slots and the private copies behind them. Slots refer to materials
 * through Ref, while owned_ holds the ones this renderer cloned or adopted; the setters end by
 * dropping owned copies that no slot uses. Enabling and disabling enters the renderer in the
 * shared EnabledList and takes it out again.
 */
#include "engine/render/RendererComponent.hpp"

#include <algorithm>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/render/BuiltinMaterials.hpp"
#include "engine/render/EnabledList.hpp"

namespace engine {

RendererComponent::RendererComponent() {
    receivesTicks_ = false;
}

RendererComponent::~RendererComponent() {
    // OnDisable removes it too; doing so here covers a renderer destroyed while still listed,
    // which would leave a dangling pointer behind.
    EnabledList<RendererComponent>::Remove(this);
}

void RendererComponent::OnEnable() {
    EnabledList<RendererComponent>::Add(this);
}

void RendererComponent::OnDisable() {
    EnabledList<RendererComponent>::Remove(this);
}

Material* RendererComponent::GetSharedMaterial(size_t slot) const {
    return slot < materials_.size() ? materials_[slot].Get() : nullptr;
}

void RendererComponent::SetSharedMaterial(size_t slot, Material* material) {
    if (slot >= materials_.size()) {
        // Slots skipped over stay empty: setting slot 2 when only slot 0 exists makes three slots,
        // with slot 1 null.
        materials_.resize(slot + 1);
    }
    materials_[slot] = Ref<Material>(material);
    ForgetUnusedCopies();
}

Material* RendererComponent::SetSharedMaterial(std::unique_ptr<Material> material) {
    Material* raw = material.get();
    owned_.push_back(std::move(material));
    SetSharedMaterial(0, raw);
    return raw;
}

void RendererComponent::SetSharedMaterials(const std::vector<Material*>& materials) {
    materials_.clear();
    for (Material* material : materials) {
        materials_.emplace_back(material);
    }
    // Runs after the slots are refilled, so an owned copy passed back in the list survives.
    ForgetUnusedCopies();
}

Material* RendererComponent::GetMaterial(size_t slot) {
    Material* current = GetSharedMaterial(slot);
    // A copy already owned is returned as it is, so repeated calls do not clone again.
    if (!current || Owns(current)) {
        return current;
    }
    owned_.push_back(current->Clone(current->name() + " (Instance)"));
    materials_[slot] = Ref<Material>(owned_.back().get());
    return owned_.back().get();
}

bool RendererComponent::Owns(const Material* material) const {
    return std::any_of(owned_.begin(), owned_.end(),
                       [&](const auto& copy) { return copy.get() == material; });
}

void RendererComponent::ForgetUnusedCopies() {
    std::erase_if(owned_, [&](const std::unique_ptr<Material>& copy) {
        return std::none_of(materials_.begin(), materials_.end(),
                            [&](const Ref<Material>& slot) { return slot == copy.get(); });
    });
}

Material& RendererComponent::fallbackMaterial() const {
    return BuiltinMaterials::Lit();
}

void RendererComponent::VisitFields(FieldVisitor& v) {
    Field(v, "materials", materials_);
    Field(v, "sortingOrder", sortingOrder);
}

}  // namespace engine
