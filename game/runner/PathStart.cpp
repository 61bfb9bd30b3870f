/*
 * Puts the racers on the start segment while a level loads and lets them go when the race runs.
 * Each racer takes the same path: MorphSystem makes a dummy, DressDummy gives it its records, and
 * CreateRacer builds a controller around it, adds the start behaviour and registers it with the
 * level. OnRunLevel later goes through the level's racers and removes that behaviour by its type.
 * Both level callbacks ignore a level this object does not belong to.
 */
#include "game/runner/PathStart.hpp"

#include <algorithm>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Database.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyCreator.hpp"
#include "game/dummy/MorphAttach.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/flow/Level.hpp"
#include "game/runner/CourseLevel.hpp"
#include "game/runner/DummyController.hpp"

namespace splice {

// Found on first use and kept in `path`; while there is no segment, each call searches again and
// returns null.
PathSegment* PathStart::Path() {
    if (!path) {
        path = GetComponent<PathSegment>();
    }
    return path.Get();
}

glm::vec3 PathStart::GetPosition(float xOffset) {
    PathSegment* segment = Path();
    if (!segment) {
        return transform()->position();
    }
    // The segment wants a fraction of its length, not a distance: offset 3 on a length of 12 gives
    // 0.25. A zero length gives 0 instead of a division by zero, and an offset beyond the length
    // is not clamped here.
    const float length = segment->GetModifyLength();
    const float t = length > 0.0f ? offset / length : 0.0f;
    return segment->GetRawPointAtTime(xOffset, 0.0f, t);
}

glm::quat PathStart::GetRotation() {
    PathSegment* segment = Path();
    if (!segment) {
        return transform()->rotation();
    }
    // The same fraction as in GetPosition, so both halves of the pose belong to one point of the
    // path.
    const float length = segment->GetModifyLength();
    return segment->GetRawRotationAtTime(length > 0.0f ? offset / length : 0.0f);
}

void PathStart::DressDummy(Dummy& dummy, const std::vector<engine::Ref<MorphData>>& morphDatas) {
    MorphSystem* system = MorphSystem::Instance();
    if (!system) {
        return;
    }
    for (const auto& record : morphDatas) {
        if (!record) {
            continue;
        }
        // Read again on each pass, since the record added before may have changed what is worn.
        const auto& worn = dummy.MorphDatas();
        if (std::find(worn.begin(), worn.end(), record) != worn.end()) {
            continue;
        }
        DummyCreator::ReturnAttachedParts(dummy);
        system->AddOrReplaceMorph(dummy, *record, 0.0f);
    }
}

DummyController* PathStart::InitializePlayer(
    Level& level, const std::vector<engine::Ref<MorphData>>& morphDatas) {
    MorphSystem* system = MorphSystem::Instance();
    Dummy* dummy = system ? system->CreateDummy(nullptr) : nullptr;
    if (!dummy) {
        engine::Log::Error("PathStart on '{0}': no dummy could be made for the player",
                           gameObject()->name());
        return nullptr;
    }
    DressDummy(*dummy, morphDatas);
    DummyController* racer = CreateRacer(level, *dummy, GetPosition(0.5f), GetRotation(), true);
    // On failure CreateRacer has already logged the error and destroyed the dummy, so null is just
    // passed on.
    if (racer) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->AttachAudioListenerTo(racer->transform());
        }
    }
    return racer;
}

std::vector<engine::Ref<MorphData>> PathStart::DrawBotMorphs(
    const std::vector<engine::Ref<MorphData>>& pool, engine::Random& random) {
    std::vector<engine::Ref<MorphData>> drawn;
    if (pool.empty()) {
        return drawn;
    }
    const int count = static_cast<int>(pool.size());
    // The upper bound has to be exclusive: a pool of 3 must yield index 0, 1 or 2. A null entry
    // can be drawn too; DressDummy skips it.
    const engine::Ref<MorphData> m1 = pool[static_cast<size_t>(random.Range(0, count))];
    drawn.push_back(m1);
    if (random.Range(0, 100) < 50) {
        const engine::Ref<MorphData> m2 = pool[static_cast<size_t>(random.Range(0, count))];
        // With records A and B of one region and C of another, a first draw of A accepts only C,
        // so 1/2 * 1/3 = 1/6 of such bots get two records. A pool of one record never gives a
        // second.
        if (m1 && m2 && m2 != m1 && m2->target != m1->target) {
            drawn.push_back(m2);
        }
    }
    return drawn;
}

std::vector<DummyController*> PathStart::InitializeBots(Level& level) {
    std::vector<DummyController*> bots;
    auto* database = Database::GetCollection<MorphsDatabase>();
    customMorphs = database ? database->CustomMorphs() : std::vector<engine::Ref<MorphData>>{};
    if (customMorphs.empty() && !botSpotsOffset.empty()) {
        engine::Log::Warning("PathStart on '{0}': no custom morphs to dress the bots in",
                             gameObject()->name());
    }
    MorphSystem* system = MorphSystem::Instance();
    for (float spot : botSpotsOffset) {
        Dummy* dummy = system ? system->CreateDummy(nullptr) : nullptr;
        if (!dummy) {
            engine::Log::Error("PathStart on '{0}': no dummy could be made for a bot",
                               gameObject()->name());
            // A failed spot is passed over, so the returned list can be shorter than
            // botSpotsOffset and its indices need not match the spots.
            continue;
        }
        DressDummy(*dummy, DrawBotMorphs(customMorphs, world()->random()));
        if (DummyController* bot =
                CreateRacer(level, *dummy, GetPosition(spot), GetRotation(), false)) {
            bots.push_back(bot);
        }
    }
    return bots;
}

DummyController* PathStart::CreateRacer(Level& level, Dummy& dummy, const glm::vec3& position,
                                        const glm::quat& rotation, bool isPlayer) {
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    PathSegment* segment = Path();
    engine::GameObject* racerObject =
        assets && dummyControllerTemplate
            ? assets->Instantiate(*dummyControllerTemplate, *world(), transform())
            : nullptr;
    DummyController* racer = racerObject ? racerObject->GetComponent<DummyController>() : nullptr;
    if (!racer || !segment) {
        engine::Log::Error("PathStart on '{0}': {1}", gameObject()->name(),
                           !segment ? "there is no start segment (PathSegment) to put the racers on"
                           : !racerObject
                               ? "dummyControllerTemplate is not set or cannot be built"
                               : "the racer template has no DummyController on its root");
        // Both the racer object and the dummy handed in are removed here, because the callers do
        // not clean up after a null result.
        if (racerObject) {
            world()->Destroy(*racerObject);
        }
        world()->Destroy(*dummy.gameObject());
        return nullptr;
    }
    // Pose, Initialize and behaviour come before registration, so the level receives a racer that
    // is already set up.
    racerObject->transform().SetPositionAndRotation(position, rotation);
    racer->Initialize(level, *segment, dummy, isPlayer);
    if (behaviour) {
        racer->AddBehaviour(*behaviour);
    }
    level.RegisterContoller(*racer);
    return racer;
}

void PathStart::OnLevelBeginLoad(Level& level) {
    if (!BelongsToLevel(*this, level)) {
        return;
    }
    InitializePlayer(level, level.PlayerMorphData());
    InitializeBots(level);
    // The race is counted in once, by the runner launch command on the runner screen; the
    // count widget belongs to the fight, which counts in by itself.
}

void PathStart::OnRunLevel(Level& level) {
    if (!BelongsToLevel(*this, level) || !behaviour) {
        return;
    }
    // Taken from the dereferenced object, so it names the concrete behaviour class and not
    // DummyBehaviour. With no behaviour set, CreateRacer added none and there is nothing to lift.
    const std::type_info& startType = typeid(*behaviour.Get());
    for (DummyController* racer : RacersOf(level)) {
        racer->RemoveBehaviour(startType);
    }
}

void PathStart::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "offset", offset);
    engine::Field(v, "dummyControllerTemplate", dummyControllerTemplate);
    engine::Field(v, "behaviour", behaviour);
    engine::Field(v, "botSpotsOffset", botSpotsOffset);
    engine::Field(v, "startRoot", startRoot);
    engine::Field(v, "customMorphs", customMorphs);
    engine::Field(v, "path", path);
}

}  // namespace splice
