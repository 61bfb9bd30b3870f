/*
 * Hangs bones of a morph under sockets found on the dummy by target. BindTo records a bone's pose
 * relative to a socket, and Attach later gives the bone that same pose under the socket it finds.
 * Attach also saves the former parent, which Deatach uses to put the bone back. Setup attaches at
 * once, but only when every bind has its socket.
 */
#include "game/dummy/MorphAttach.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphObject.hpp"

namespace splice {

void MorphAttach::Bind::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "bone", bone);
    engine::Field(v, "target", target);
    engine::Field(v, "solve", solve);
    engine::Field(v, "localPosition", localPosition);
    engine::Field(v, "localRotation", localRotation);
    engine::Field(v, "localScale", localScale);
}

void MorphAttach::Bind::BindTo(const engine::Transform& socket) {
    if (solve != SolveType::Parent || !bone) {
        return;
    }
    // World pose becomes socket pose. With an unrotated, unscaled socket at (0, 1, 0) and the bone
    // at (0, 1.5, 0), the recorded position is (0, 0.5, 0).
    localPosition = socket.InverseTransformPoint(bone->position());
    localScale = socket.InverseTransformVector(bone->lossyScale());
    localRotation = glm::inverse(socket.rotation()) * bone->rotation();
}

void MorphAttach::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "binds", binds);
}

void MorphAttach::Setup(MorphObject& morph) {
    morphObject = &morph;
    if (IsPossibleAttach()) {
        Attach(false);
    }
}

bool MorphAttach::IsPossibleAttach() const {
    // Tested before the dummy, so a morph without binds passes even when it has no dummy.
    if (binds.empty()) {
        return true;
    }
    Dummy* dummy = morphObject ? morphObject->Dummy() : nullptr;
    if (!dummy) {
        return false;
    }
    for (const Bind& bind : binds) {
        if (!dummy->GetSocket(bind.target)) {
            return false;
        }
    }
    return true;
}

void MorphAttach::Attach(bool smooth) {
    Dummy* dummy = morphObject ? morphObject->Dummy() : nullptr;
    for (Bind& bind : binds) {
        if (bind.solve != Bind::SolveType::Parent || !bind.bone) {
            continue;
        }
        engine::Transform& bone = *bind.bone;
        // Saved before SetParent replaces it, and also when no socket is found, so Deatach has the
        // right parent in both cases.
        bind.parent = bone.parent();
        MorphSocket* socket = dummy ? dummy->GetSocket(bind.target) : nullptr;
        if (!socket) {
            continue;
        }
        bone.SetParent(socket->transform(), true);
        if (smooth) {
            // Ends tweens still running on the bone, which would otherwise pull against the two
            // started next.
            engine::Tweens::Kill(bone);
            engine::Tweens::LocalMove(bone, bind.localPosition, kSmoothSeconds);
            engine::Tweens::LocalRotateQuaternion(bone, bind.localRotation, kSmoothSeconds);
        } else {
            bone.SetLocalPosition(bind.localPosition);
            bone.SetLocalRotation(bind.localRotation);
        }
    }
}

void MorphAttach::Deatach() {
    for (Bind& bind : binds) {
        if (bind.bone) {
            bind.bone->SetParent(bind.parent.Get(), true);
        }
    }
}

}  // namespace splice
