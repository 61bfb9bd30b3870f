#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/World.hpp"
#include "game/GameTypes.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/dummy/MorphSystem.hpp"

namespace splice::testing {

// A small authored dummy and morph set:
//  - Dummy: a skeleton hips_joint > spine_joint > head_joint (and an inactive spare_joint).
//  - HumanBody (Body), HumanHead (Head, with a Head socket), HumanLegs (Legs) are the defaults.
//  - FrogLegs and RoboLegs (Legs) link the SwimSpeed ability (2 and 3); RoboLegs also has a
//    Fighting modifier. FrogLegs is listed twice in the database.
//  - SharkHead (Head, template duration 2, an inactive Head socket) keeps the Hat.
//  - Hat (Head, compatible with both heads) attaches its "brim" to the Head socket; its
//    "feather" bind is an Update bind, never attached.
//  - humanoidArms (Arms) is custom despite its name.
//  - Broken (Spine) names a template without a MorphObject.
inline const char* kMorphContent = R"({
  "assets": [
    {"type": "PropertyData", "name": "SwimSpeed", "fields": {"defaultValue": {"value": 1}}},
    {"type": "MorphsDatabase", "name": "Morphs", "fields": {"datas": [
        "HumanBody", "HumanHead", "HumanLegs", "FrogLegs", "RoboLegs", "SharkHead", "Hat",
        "humanoidArms", "FrogLegs", "Broken"]}},
    {"type": "DatabaseCollection", "name": "Databases", "fields": {"databases": ["Morphs"]}},
    {"type": "MorphData", "name": "HumanBody", "fields": {"target": 0, "morph": "BodyMorph"}},
    {"type": "MorphData", "name": "HumanHead", "fields": {"target": 1, "morph": "HeadMorph"}},
    {"type": "MorphData", "name": "HumanLegs", "fields": {"target": 3, "morph": "LegsMorph"}},
    {"type": "MorphData", "name": "FrogLegs", "fields": {"target": 3, "morph": "LegsMorph",
        "upgradesDatas": ["FrogSwim"],
        "properties": [{"linkProperty": "SwimSpeed", "value": 2, "modifactorType": 1}]}},
    {"type": "MorphData", "name": "RoboLegs", "fields": {"target": 3, "morph": "LegsMorph",
        "properties": [{"linkProperty": "SwimSpeed", "value": 3},
                       {"linkProperty": "SwimSpeed", "value": 5, "propertyType": 2}]}},
    {"type": "MorphData", "name": "SharkHead", "fields": {"target": 1, "morph": "SharkHeadMorph",
        "compatibleMorphs": ["Hat"]}},
    {"type": "MorphData", "name": "Hat", "fields": {"target": 1, "morph": "HatMorph",
        "compatibleMorphs": ["HumanHead", "SharkHead"]}},
    {"type": "MorphData", "name": "humanoidArms", "fields": {"target": 2, "morph": "LegsMorph"}},
    {"type": "MorphData", "name": "Broken", "fields": {"target": 4, "morph": "NoMorphObject"}},
    {"type": "SwimSpeedUpgrade", "name": "FrogSwim"}
  ],
  "templates": [
    {"name": "Dummy", "root": {"name": "dummy", "components": [{"type": "Dummy"}],
      "children": [
        {"name": "hips_joint", "children": [
          {"name": "spine_joint", "position": [0, 1, 0], "children": [
            {"name": "head_joint", "position": [0, 1, 0]}]}]},
        {"name": "spare_joint", "active": false},
        {"name": "mesh"}]}},
    {"name": "BodyMorph", "root": {"name": "body",
      "components": [{"type": "MorphObject"},
                     {"type": "MorphScale", "fields": {"morphs": [{"roots": [{"ref": "torso"}]}]}}],
      "children": [{"name": "torso", "id": "torso"}]}},
    {"name": "HeadMorph", "root": {"name": "head", "components": [{"type": "MorphObject"}],
      "children": [{"name": "skull", "position": [0, 2, 0],
                    "components": [{"type": "MorphSocket", "fields": {"type": 3}}]}]}},
    {"name": "SharkHeadMorph", "root": {"name": "shark",
      "components": [{"type": "MorphObject", "fields": {"duration": 2}}],
      "children": [{"name": "fin", "active": false, "position": [0, 3, 0],
                    "components": [{"type": "MorphSocket", "fields": {"type": 3}}]}]}},
    {"name": "LegsMorph", "root": {"name": "legs", "components": [{"type": "MorphObject"}],
      "children": [{"name": "knee_joint"}]}},
    {"name": "HatMorph", "root": {"name": "hat",
      "components": [{"type": "MorphObject"},
                     {"type": "MorphAttach", "fields": {"binds": [
                        {"bone": {"ref": "brim"}, "target": 3, "solve": 0,
                         "localPosition": [0, 0.5, 0]},
                        {"bone": {"ref": "feather"}, "target": 3, "solve": 1}]}}],
      "children": [{"name": "brim", "id": "brim"}, {"name": "feather", "id": "feather"}]}},
    {"name": "NoMorphObject", "root": {"name": "broken"}}
  ]
})";

// A world stepped in 0.1 s frames with the content above, a Database and a MorphSystem.
class MorphTestRig : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    void SetUp() override {
        RegisterGameTypes();
        engine::ContentReport report;
        assets.LoadDocument(nlohmann::json::parse(kMorphContent), "content/morphs.json", report);
        assets.ResolveAssets(report);
        ASSERT_TRUE(report.ok()) << report.errors()[0].ToString();
        engine::AssetDatabase::SetCurrent(&assets);
        morphs = assets.Find<MorphsDatabase>("Morphs");
        world.CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            assets.Find<DatabaseCollection>("Databases");
        system = world.CreateGameObject("MorphSystem").AddComponent<MorphSystem>();
        system->dummyTemplate = assets.FindTemplate("Dummy");
    }

    void TearDown() override { engine::AssetDatabase::SetCurrent(nullptr); }

    MorphData& Record(const std::string& name) {
        MorphData* data = assets.Find<MorphData>(name);
        EXPECT_NE(data, nullptr) << name;
        return *data;
    }

    static std::vector<std::string> Names(const std::vector<engine::Ref<MorphData>>& list) {
        std::vector<std::string> names;
        for (const auto& data : list) {
            names.push_back(data ? data->name() : "<none>");
        }
        return names;
    }

    // The records of the dummy's live morphs, in applied order, by their ids.
    std::vector<std::string> WornNames(const Dummy& dummy) {
        std::vector<std::string> names;
        for (const auto& morph : dummy.morphs) {
            std::string name = "<unknown>";
            for (const auto& data : morphs->datas) {
                if (data && data->GetInstanceID() == morph->id) {
                    name = data->name();
                    break;
                }
            }
            names.push_back(name);
        }
        return names;
    }

    void RunFor(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    engine::AssetDatabase assets;
    engine::World world{engine::WorldOptions{.seed = 7, .fixedFrameTime = kFrame}};
    MorphsDatabase* morphs = nullptr;
    MorphSystem* system = nullptr;
};

}  // namespace splice::testing
