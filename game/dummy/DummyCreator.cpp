/*
 * Builds a dummy with the default body and dresses it record by record through the MorphSystem.
 * The player's records come from the level and a bot's from a random draw, and both go through
 * SetupMorphs. Without a MorphSystem the create methods return null. An empty record list still
 * gives a usable dummy in its default body.
 */
#include "game/dummy/DummyCreator.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/data/Database.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/BotMorphDraw.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphAttach.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/flow/Level.hpp"

namespace splice {

// Only binds that were attached (they saved a parent) move back.
void DummyCreator::ReturnAttachedParts(Dummy& dummy) {
    for (MorphAttach* attach : dummy.GetSubMorphs<MorphAttach>()) {
        for (MorphAttach::Bind& bind : attach->binds) {
            // An empty parent marks a bind that was not attached, so its bone is already where it
            // belongs.
            if (bind.bone && bind.parent) {
                bind.bone->SetParent(bind.parent.Get(), true);
            }
        }
    }
}

Dummy* DummyCreator::CreatePlayerDummy(const Level& level) {
    MorphSystem* system = MorphSystem::Instance();
    Dummy* dummy = system ? system->CreateDummy(nullptr) : nullptr;
    if (dummy) {
        SetupMorphs(*dummy, level.PlayerMorphData());
    }
    return dummy;
}

Dummy* DummyCreator::CreateBotDummy() {
    MorphSystem* system = MorphSystem::Instance();
    Dummy* dummy = system ? system->CreateDummy(nullptr) : nullptr;
    if (dummy) {
        SetupMorphs(*dummy, GetBotMorphDatas());
    }
    return dummy;
}

void DummyCreator::SetupMorphs(Dummy& dummy,
                               const std::vector<engine::Ref<MorphData>>& morphDatas) {
    MorphSystem* system = MorphSystem::Instance();
    if (!system) {
        return;
    }
    for (const auto& record : morphDatas) {
        if (!record) {
            continue;
        }
        // Read again for each record, because the previous application may have added or displaced
        // morphs. A record listed twice in a row is therefore applied once, while one displaced in
        // between is applied again.
        const auto& worn = dummy.MorphDatas();
        if (std::find(worn.begin(), worn.end(), record) != worn.end()) {
            continue;
        }
        // Parts hanging on another morph's socket go home first, so that removing that morph
        // does not leave them behind; the instant application attaches them again.
        ReturnAttachedParts(dummy);
        system->AddOrReplaceMorph(dummy, *record, 0.0f);
    }
}

std::vector<engine::Ref<MorphData>> DummyCreator::GetBotMorphDatas() {
    auto* database = Database::GetCollection<MorphsDatabase>();
    engine::World* world = engine::World::Current();
    // A missing database or world yields an empty list, so CreateBotDummy leaves the bot in its
    // default body.
    if (!database || !world) {
        engine::Log::Warning("DummyCreator: no morph database to draw a bot's morphs from");
        return {};
    }
    return DrawBotMorphDatas(database->CustomMorphs(), world->random());
}

}  // namespace splice
