// Placeholder bodies; the real controller replaces them.
#include "game/runner/DummyController.hpp"

namespace splice {

void DummyBehaviour::OnRemove(DummyController&) {}
PathMovement* DummyController::Movement() {
    return gameObject()->GetComponent<PathMovement>();
}
splice::Dummy* DummyController::Dummy() {
    return nullptr;
}
splice::CameraController* DummyController::CameraController() {
    return gameObject()->GetComponent<splice::CameraController>();
}
glm::vec3 DummyController::TargetVelocity() {
    return {inputVelocity_.x, 0.0f, GetModifyValue(PropertyType::Speed)};
}
void DummyController::Initialize(Level&, PathSegment& pathSegment, splice::Dummy&, bool isPlayer) {
    isPlayer_ = isPlayer;
    if (PathMovement* movement = Movement()) {
        movement->DoTransition(pathSegment);
    }
}
void DummyController::AddBehaviour(DummyBehaviour&) {}
void DummyController::AddBehaviour(std::unique_ptr<IDummyBehaviour>) {}
void DummyController::RemoveBehaviour(IDummyBehaviour&) {}
void DummyController::RemoveBehaviour(const std::type_info&) {}
float DummyController::GetModifyValue(PropertyType) const {
    return 1.0f;
}
void DummyController::AddModify(PropertyData*) {}
void DummyController::RemoveModify(PropertyData*) {}
void DummyController::AddPropertyModify(IPropertyModifier&) {}
void DummyController::RemovePropertyModify(IPropertyModifier&) {}
void DummyController::RemovePropertyModify(int) {}
void DummyController::DummyTill(const glm::vec3&, const glm::vec3&) {}
void DummyController::ResetTill() {}
void DummyController::Update() {}

}  // namespace splice
