// libFuzzer target: any bytes as a content document must load, validate and instantiate
// without crashing, however wrong they are.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "fuzz/FuzzQuiet.hpp"

namespace {

// A plain nested record with no engine base class. FuzzAsset holds it both as a single field and
// as list elements, so fuzzed documents reach both shapes.
struct FuzzRecord {
    int count = 0;
    std::vector<std::string> names;
    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "count", count);
        engine::Field(v, "names", names);
    }
};

// Asset side of the test: one field of each kind, plus a reference to its own type, so a document
// can try to chain assets or point one at itself.
struct FuzzAsset : engine::DataAsset {
    float speed = 0;
    glm::vec4 color{1};
    // glm takes w first here, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    engine::AnimationCurve curve;
    FuzzRecord record;
    std::vector<FuzzRecord> records;
    engine::Ref<FuzzAsset> next;
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "speed", speed);
        engine::Field(v, "color", color);
        engine::Field(v, "turn", turn);
        engine::Field(v, "curve", curve);
        engine::Field(v, "record", record);
        engine::Field(v, "records", records);
        engine::Field(v, "next", next);
    }
};

// Component side of the test: references to a component, to an asset and to a list of game
// objects.
struct FuzzComponent : engine::Component {
    bool flag = false;
    std::string text;
    engine::Ref<engine::Transform> target;
    engine::Ref<FuzzAsset> asset;
    std::vector<engine::Ref<engine::GameObject>> objects;
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "flag", flag);
        engine::Field(v, "text", text);
        engine::Field(v, "target", target);
        engine::Field(v, "asset", asset);
        engine::Field(v, "objects", objects);
    }
};

// Returns a value only so that it can initialise a static, which makes it run once per process.
bool Setup() {
    engine::TypeRegistry::Global().RegisterAsset<FuzzAsset>("FuzzAsset");
    engine::TypeRegistry::Global().RegisterComponent<FuzzComponent>("FuzzComponent");
    engine::Log::AddSink([](const engine::LogEntry&) {});  // keep the fuzzer's output quiet
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The registered types outlive the input; the database, report and world below are built
    // afresh for each one.
    static const bool ready = Setup();
    (void)ready;
    // With exceptions off, malformed bytes give a discarded value instead of a throw.
    nlohmann::json document =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        return 0;
    }
    // Declared before the world, so it is destroyed after it and the templates outlive their
    // instances.
    engine::AssetDatabase database;
    engine::ContentReport report;
    database.LoadDocument(document, "fuzz.json", report);
    database.ResolveAssets(report);
    database.Validate(report);
    engine::World world;
    // The report is not consulted, so documents with errors are instantiated too.
    splice::fuzz::InstantiateNamedTemplates(document, database, world);
    world.StepFrames(1);
    return 0;
}
