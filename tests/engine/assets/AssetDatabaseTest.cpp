/*
 * Loads small JSON documents into an AssetDatabase and checks the objects, references and error
 * lines that come out. The fixture parses text, hands it to LoadDocument and then runs
 * ResolveAssets, with errors gathering in one ContentReport. Templates and scenes stay
 * descriptions at that point; Instantiate, BuildScene, Validate or ContentValidator builds them in
 * a World, and mistakes in their components surface there. TestIngredient and Holder supply the
 * fields, and must be in the global TypeRegistry before a document names them. The last test steps
 * a World by frames to follow a background scene change.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentValidator.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/World.hpp"

using namespace engine;
using nlohmann::json;

namespace {

// The numbers are part of the JSON form: a document stores the whole number, so "kind": 1 reads
// back as Wall.
enum class Kind { Road = 0, Wall = 1 };

struct Stats {
    int power = 0;
    std::vector<float> steps;
    // Not an override, since Stats is a plain struct nested in an asset; its fields are read from
    // the object under the asset's "stats" key.
    void VisitFields(FieldVisitor& v) {
        Field(v, "power", power);
        Field(v, "steps", steps);
    }
};

struct TestIngredient : DataAsset {
    float speed = 1.0f;
    Kind kind = Kind::Road;
    glm::vec4 color{1.0f};
    Stats stats;
    Ref<TestIngredient> upgrade;
    Ref<Template> look;
    // The strings are the JSON keys. Their order matches the order of errors expected further
    // down: speed, then upgrade, then keys that no Field call claims, such as "sped".
    void VisitFields(FieldVisitor& v) override {
        Field(v, "speed", speed);
        Field(v, "kind", kind);
        Field(v, "color", color);
        Field(v, "stats", stats);
        Field(v, "upgrade", upgrade);
        Field(v, "look", look);
    }
};

// Carries the reference shapes a built object can have: an asset by name, and a Transform, a
// component and a list of GameObjects by {"ref": id}. The two AtAwake fields are left out of
// VisitFields, so a document cannot set them and they record just what Awake saw.
struct Holder : Component {
    std::string label;
    bool on = false;
    Ref<TestIngredient> ingredient;
    Ref<Transform> target;
    Ref<Holder> partner;
    std::vector<Ref<GameObject>> parts;
    // What Awake saw: fields are in place before the first hook.
    std::string labelAtAwake;
    bool partnerAtAwake = false;
    void Awake() override {
        labelAtAwake = label;
        partnerAtAwake = static_cast<bool>(partner);
    }
    void VisitFields(FieldVisitor& v) override {
        Field(v, "label", label);
        Field(v, "on", on);
        Field(v, "ingredient", ingredient);
        Field(v, "target", target);
        Field(v, "partner", partner);
        Field(v, "parts", parts);
    }
};

class AssetDatabaseTest : public ::testing::Test {
protected:
    // The registry is global, so one registration before the suite's first test serves them all.
    // The strings are what a document writes as "type".
    static void SetUpTestSuite() {
        TypeRegistry::Global().RegisterAsset<TestIngredient>("TestIngredient");
        TypeRegistry::Global().RegisterComponent<Holder>("Holder");
    }

    // gtest makes a new fixture object per test, so database and report start empty each time;
    // within one test both build up over several Load calls.
    AssetDatabase database;
    ContentReport report;

    // Resolving comes after the whole document is in, so an asset may name one that stands later:
    // Frog's upgrade is Shark, the entry below it. The text must be valid JSON, as json::parse
    // throws otherwise, and the file name is just the label that starts each error line.
    void Load(const char* text, const char* file = "content/test.json") {
        database.LoadDocument(json::parse(text), file, report);
        database.ResolveAssets(report);
    }
};

// Pair is built to stress references: "leg" and "other" are used before the tree reaches them,
// "first" is the id of a component while "other" is the id of an object whose Holder is wanted,
// and the two Holders point at each other. The object "other" is also inactive.
const char* kGood = R"({
  "assets": [
    {"type": "TestIngredient", "name": "Frog",
     "fields": {"speed": 2.5, "kind": 1, "color": "#ff000080", "upgrade": "Shark",
                "stats": {"power": 3, "steps": [0.5, 1]}, "look": "Pair"}},
    {"type": "TestIngredient", "name": "Shark", "fields": {}}
  ],
  "templates": [
    {"name": "Pair", "root": {
      "name": "pair", "id": "root", "position": [1, 2, 3],
      "components": [{"type": "Holder", "id": "first",
                      "fields": {"label": "a", "ingredient": "Frog", "target": {"ref": "leg"},
                                 "partner": {"ref": "other"},
                                 "parts": [{"ref": "leg"}, {"ref": "root"}, null]}}],
      "children": [
        {"name": "leg", "id": "leg", "rotation": [0, 90, 0]},
        {"name": "other", "id": "other", "active": false,
         "components": [{"type": "Holder", "fields": {"label": "b", "partner": {"ref": "first"}}}]}
      ]}}
  ]
})";

TEST_F(AssetDatabaseTest, LoadsAssetsWithEveryFieldKind) {
    Load(kGood);
    // The text after << is evaluated only when the assertion fails, so errors()[0] is not touched
    // while the list is empty.
    ASSERT_TRUE(report.ok()) << report.errors()[0].ToString();
    auto* frog = database.Find<TestIngredient>("Frog");
    ASSERT_NE(frog, nullptr);
    EXPECT_FLOAT_EQ(frog->speed, 2.5f);
    EXPECT_EQ(frog->kind, Kind::Wall);
    // The last pair of hex digits in "#ff000080" is alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(frog->color.w, 128 / 255.0f, 1e-6);
    EXPECT_EQ(frog->stats.power, 3);
    EXPECT_EQ(frog->stats.steps, (std::vector<float>{0.5f, 1.0f}));
    // Compares addresses: the name must lead to the very object the database owns, not to an equal
    // copy.
    EXPECT_EQ(frog->upgrade.Get(), database.Find<TestIngredient>("Shark"));
    EXPECT_EQ(frog->look.Get(), database.FindTemplate("Pair"));
    EXPECT_EQ(database.FindAll<TestIngredient>().size(), 2u);
    EXPECT_NE(frog->GetInstanceID(), database.Find<TestIngredient>("Shark")->GetInstanceID());
}

TEST_F(AssetDatabaseTest, InstancesReferToTheirOwnCopies) {
    Load(kGood);
    ASSERT_TRUE(report.ok());
    World world;
    const Template& pair = *database.FindTemplate("Pair");
    GameObject* first = database.Instantiate(pair, world);
    GameObject* second = database.Instantiate(pair, world);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    auto* holder = first->GetComponent<Holder>();
    EXPECT_EQ(holder->labelAtAwake, "a");
    // The partner sits on an inactive child, yet the reference is already set when the first
    // Holder wakes. References across the whole tree therefore have to be filled in before any
    // Awake runs.
    EXPECT_TRUE(holder->partnerAtAwake);
    EXPECT_EQ(holder->ingredient.Get(), database.Find<TestIngredient>("Frog"));
    EXPECT_EQ(holder->target.Get(), first->transform().Find("leg"));
    Transform* other = first->transform().Find("other");
    // The id "other" belongs to the object, while the field wants a Holder, so the reference lands
    // on that object's component.
    EXPECT_EQ(holder->partner.Get(), other->gameObject()->GetComponent<Holder>());
    EXPECT_EQ(holder->partner->partner.Get(), holder) << "component ids resolve too";
    ASSERT_EQ(holder->parts.size(), 3u);
    EXPECT_EQ(holder->parts[1].Get(), first);
    // A null in the list keeps its place as an empty reference, which is why the size is 3 and not
    // 2.
    EXPECT_FALSE(holder->parts[2]);
    EXPECT_FALSE(other->gameObject()->activeSelf());

    auto* copy = second->GetComponent<Holder>();
    // Both instances come from one description with the same ids, so ids must be looked up per
    // instance; a shared table would make the second copy point into the first.
    EXPECT_NE(copy->target.Get(), holder->target.Get());
    EXPECT_EQ(copy->target.Get(), second->transform().Find("leg"));
    EXPECT_FLOAT_EQ(second->transform().position().y, 2.0f);
}

TEST_F(AssetDatabaseTest, NestedTemplateInstancesAndScenes) {
    Load(kGood);
    // The scene goes into the same database as a second document, because its "template" entries
    // name the Pair loaded just above. "pa" is referred to before the object that carries it.
    Load(R"({"scenes": [{"name": "Main", "objects": [
        {"name": "holder", "children": [{"template": "Pair", "name": "pairA", "position": [0, 5, 0]}]},
        {"name": "pointer", "components": [{"type": "Holder", "fields": {"target": {"ref": "pa"}}}]},
        {"name": "pointee", "id": "pa"},
        {"template": "Pair", "name": "rootPair"},
        {"template": "Pair", "name": "hiddenPair", "active": false}
    ]}]})",
         "content/scene.json");
    ASSERT_TRUE(report.ok()) << report.errors()[0].ToString();
    World world;
    Scene* scene = database.BuildScene(*database.FindScene("Main"), world, report);
    ASSERT_TRUE(report.ok());
    GameObject* pairA = world.Find("pairA");
    ASSERT_NE(pairA, nullptr);
    // A template instance as a scene root is built inactive too: Awake sees its fields.
    GameObject* rootPair = world.Find("rootPair");
    ASSERT_NE(rootPair, nullptr);
    EXPECT_EQ(rootPair->GetComponent<Holder>()->labelAtAwake, "a");
    // The instance entry's own "active": false applies to the built root, and world.Find does not
    // return it.
    EXPECT_EQ(world.Find("hiddenPair"), nullptr);
    EXPECT_EQ(pairA->scene(), scene);
    // The position written beside "template" replaces the one in Pair's root: y is 5, not 2.
    EXPECT_FLOAT_EQ(pairA->transform().position().y, 5.0f);
    // Three instances of Pair in this scene carry the id "leg"; each nested instance must keep its
    // ids to itself.
    EXPECT_EQ(pairA->GetComponent<Holder>()->target.Get(), pairA->transform().Find("leg"));
    // The roots of one scene share their ids.
    EXPECT_EQ(world.Find("pointer")->GetComponent<Holder>()->target.Get(),
              &world.Find("pointee")->transform());
}

// A template past the size at which descriptions are kept packed: a nested Pair, a holder
// that refers into the tree, and enough plain children (with awkward values) to be large.
json BigTemplate() {
    // In nlohmann's brace syntax a list whose items are all pairs starting with a string becomes
    // an object, and other lists become arrays. The extra braces around the Holder make
    // "components" an array of one object, so dropping a pair changes the shape of the document.
    json root = {{"name", "big"},
                 {"id", "top"},
                 {"components",
                  {{{"type", "Holder"},
                    {"fields",
                     {{"label", "caf\u00e9 \u2615"},
                      {"target", {{"ref", "leaf7"}}},
                      {"parts", {{{"ref", "inner"}}, {{"ref", "top"}}}}}}}}}};
    json children = json::array({{{"template", "Pair"}, {"name", "inner"}, {"id", "inner"}}});
    // The values mix number kinds on purpose: 0.1 * i is a double that often needs many digits
    // (0.1 * 3 is 0.30000000000000004), -3 is an integer and 1e-7 is tiny. The layer wraps at 32,
    // so leaf31 has 31 and leaf32 has 0.
    for (int i = 0; i < 60; ++i) {
        children.push_back({{"name", "leaf" + std::to_string(i)},
                            {"id", "leaf" + std::to_string(i)},
                            {"position", {0.1 * i, -3, 1e-7}},
                            {"layer", i % 32}});
    }
    root["children"] = children;
    return root;
}

TEST_F(AssetDatabaseTest, ALargeTemplateIsKeptPackedAndReadsBackAndBuildsAsAuthored) {
    Load(kGood);
    const json authored = BigTemplate();
    // Goes straight to LoadDocument, since BigTemplate returns json and not text. Pair has to be
    // loaded already when Big is built, as Big nests it.
    database.LoadDocument(json{{"templates", {{{"name", "Big"}, {"root", authored}}}}},
                          "content/big.json", report);
    ASSERT_TRUE(report.ok()) << report.errors()[0].ToString();
    const Template& big = *database.FindTemplate("Big");
    EXPECT_TRUE(big.isPacked());
    EXPECT_FALSE(database.FindTemplate("Pair")->isPacked()) << "small ones stay parsed";

    // Keeping this pointer alive is what makes the sharing check below meaningful: a packed
    // template hands out the same unpacked copy only while somebody holds it.
    const std::shared_ptr<const json> held = big.root();
    // This line compares the contents; the two after it compare shared pointers, and so addresses.
    EXPECT_EQ(*held, authored) << "every value, number kind and string survives";
    EXPECT_EQ(big.root(), held) << "one unpacked copy while it is held";
    EXPECT_EQ(database.FindTemplate("Pair")->root(), database.FindTemplate("Pair")->root());

    World world;
    // Builds twice from one template, so the first build must leave the description as it was.
    for (int copy = 0; copy < 2; ++copy) {
        GameObject* top = database.Instantiate(big, world);
        ASSERT_NE(top, nullptr);
        auto* holder = top->GetComponent<Holder>();
        EXPECT_EQ(holder->labelAtAwake, "caf\u00e9 \u2615");
        EXPECT_EQ(holder->target.Get(), top->transform().Find("leaf7"));
        ASSERT_EQ(holder->parts.size(), 2u);
        EXPECT_EQ(holder->parts[1].Get(), top);
        Transform* inner = top->transform().Find("inner");
        ASSERT_NE(inner, nullptr);
        // The nested Pair resolves "leg" inside itself, although the tree around it has ids of its
        // own.
        EXPECT_EQ(inner->gameObject()->GetComponent<Holder>()->target.Get(), inner->Find("leg"));
        EXPECT_EQ(top->transform().Find("leaf59")->gameObject()->layer(), 59 % 32);
    }
    database.Validate(report);
    EXPECT_TRUE(report.ok()) << report.errors()[0].ToString();
}

TEST_F(AssetDatabaseTest, EachTemplateIsInspectedAfterItsBuildWhileItsDescriptionIsUnpacked) {
    Load(kGood);
    database.LoadDocument(json{{"templates", {{{"name", "Big"}, {"root", BigTemplate()}}}}},
                          "content/big.json", report);
    ASSERT_TRUE(report.ok());
    std::vector<std::string> seen;
    // Weak, so that remembering the description does not keep it alive and spoil the expiry check
    // at the end.
    std::weak_ptr<const json> unpacked;
    // The callback runs once per template during Validate. The strong pointer taken inside is
    // released when the callback returns, leaving the validator free to drop the unpacked copy.
    database.Validate(report, {}, [&](const Template& source) {
        seen.push_back(source.name());
        if (source.isPacked()) {
            const std::shared_ptr<const json> description = source.root();
            unpacked = description;
            // One count is the local pointer itself. A copy unpacked just for this call would give
            // 1, so 2 or more means another owner still holds the same description.
            EXPECT_GE(description.use_count(), 2) << "the build's copy, shared, not a new one";
        }
    });
    EXPECT_TRUE(report.ok());
    const std::vector<const Template*> all = database.Templates();
    // Stops here on a mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(seen.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(seen[i], all[i]->name()) << "in load order";
    }
    EXPECT_EQ(seen.back(), "Big");
    EXPECT_TRUE(unpacked.expired()) << "let go once the check moved on";
}

TEST_F(AssetDatabaseTest, EveryKindOfErrorIsReportedAtOnceWithItsPath) {
    Load(R"({
      "assets": [
        {"type": "Nope", "name": "x"},
        {"type": "TestIngredient", "name": "A", "fields": {"sped": 1, "speed": "fast",
                                                           "upgrade": "Missing"}},
        {"type": "TestIngredient", "name": "A"}
      ],
      "templates": [
        {"name": "T", "root": {"components": [
            {"type": "Ghost"},
            {"type": "Holder", "fields": {"on": 1, "target": {"ref": "nobody"}}}]}}
      ]
    })");
    // Load has already reported the asset mistakes. Component types and fields inside a template
    // are checked when it is built, so the last three lines come from this call.
    database.Validate(report);
    std::vector<std::string> lines;
    for (const auto& error : report.errors()) {
        lines.push_back(error.ToString());
    }
    // The whole list is compared, so order counts. Type and duplicate name errors come first, even
    // for asset 2, then the fields of asset 1, then the template. Neighbouring literals without a
    // comma join into one string: there are eight entries here.
    const std::vector<std::string> expected = {
        "content/test.json: /assets/0/type: unknown asset type 'Nope'",
        "content/test.json: /assets/2/name: duplicate TestIngredient named 'A'",
        "content/test.json: /assets/1/fields/speed: expected a number, found a string",
        "content/test.json: /assets/1/fields/upgrade: no TestIngredient named 'Missing'",
        "content/test.json: /assets/1/fields/sped: unknown field 'sped'",
        "content/test.json: /templates/0/root/components/0/type: unknown component type 'Ghost'",
        "content/test.json: /templates/0/root/components/1/fields/on: expected true or false, "
        "found a whole number",
        "content/test.json: /templates/0/root/components/1/fields/target: no object or component "
        "with id 'nobody' here",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(AssetDatabaseTest, AValidationInPiecesReportsWhatValidateReportsOneDocumentAtATime) {
    Load(R"({
      "templates": [
        {"name": "A", "root": {"components": [{"type": "Ghost"}]}},
        {"name": "B", "root": {"components": [{"type": "Holder", "fields": {"label": "ok"}}]}},
        {"name": "C", "root": {"components": [
            {"type": "Holder", "fields": {"target": {"ref": "nobody"}}}]}}
      ],
      "scenes": [{"name": "S", "objects": [{"components": [{"type": "Spook"}]}]}]
    })");
    // The unknown component types are in place already, but nothing has been built yet, so loading
    // alone reports no error.
    ASSERT_TRUE(report.ok());
    const auto lines = [](const ContentReport& of) {
        std::vector<std::string> all;
        for (const auto& error : of.errors()) {
            all.push_back(error.ToString());
        }
        return all;
    };
    ContentReport atOnce;
    database.Validate(atOnce);
    ASSERT_EQ(atOnce.errors().size(), 3u);

    // Constructed after the one-shot validation, this becomes the current world; the validator has
    // to bring it back each time its own scratch world goes away.
    World game;
    ContentReport inPieces;
    ContentValidator validator(database, inPieces);
    // Three templates and one scene.
    EXPECT_EQ(validator.total(), 4u);
    std::vector<size_t> errorsAfterEachPiece;
    // The callback says whether to carry on with another document in the same call. Always
    // answering false ends each call after one document; Continue returns true once nothing is
    // left.
    while (!validator.Continue([] { return false; })) {
        EXPECT_EQ(World::Current(), &game) << "the scratch world is gone between pieces";
        errorsAfterEachPiece.push_back(inPieces.errors().size());
    }
    // A adds an error (1), B is fine (still 1), C adds one (2). The fourth call checks the scene
    // and returns true, so the loop body does not run for it and the third error shows up only in
    // the final count.
    EXPECT_EQ(errorsAfterEachPiece, (std::vector<size_t>{1, 1, 2}));
    EXPECT_EQ(validator.checked(), 4u);
    EXPECT_EQ(lines(inPieces), lines(atOnce));
    EXPECT_TRUE(validator.Continue({})) << "nothing left: done at once";
    EXPECT_EQ(inPieces.errors().size(), 3u);
}

TEST_F(AssetDatabaseTest, BadDocumentsDoNotCrash) {
    const char* cases[] = {"[]", R"({"assets": 3})", R"({"templates": [{"name": "t"}]})",
                           R"({"scenes": [{"name": "s", "objects": [5]}]})",
                           R"({"templates": [{"name": "loop", "root": {"template": "loop"}}]})"};
    // Each case has its own database and report, so an error from one cannot make the next one
    // pass. Resolving and validating run even after a failed load, since they must cope with what
    // was left behind. The last case nests a template in itself, which would otherwise build
    // without end.
    for (const char* text : cases) {
        AssetDatabase db;
        ContentReport r;
        db.LoadDocument(json::parse(text), "bad.json", r);
        db.ResolveAssets(r);
        db.Validate(r);
        EXPECT_FALSE(r.ok()) << text;
    }
}

}  // namespace

#include "engine/assets/SceneLoader.hpp"

namespace {

TEST_F(AssetDatabaseTest, BackgroundLoadWaitsForActivationThenReplacesTheScene) {
    Load(R"({"scenes": [{"name": "Startup", "objects": [{"name": "init"}]},
                        {"name": "Main", "objects": [{"name": "runtime"}]}]})");
    ASSERT_TRUE(report.ok());
    World world;
    SceneLoader& loader = SceneLoader::Of(world, database);
    loader.LoadScene("Startup");
    GameObject& kept = world.CreateGameObject("kept");
    // Marks the object to outlive scene changes, so that it can be told apart from "init", which
    // belongs to Startup.
    world.DontDestroyOnLoad(kept);

    auto operation = loader.LoadSceneAsync("Main");
    // Set before the first frame step, or the load could activate on its own.
    operation->allowSceneActivation = false;
    world.StepFrames(3);
    EXPECT_FALSE(operation->isDone());
    // Progress stops at 0.9 while activation is held back; the old scene stays in place meanwhile.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_NE(world.Find("init"), nullptr);

    operation->allowSceneActivation = true;
    // One frame is enough to switch once activation is allowed: Startup's object goes, Main's
    // appears and the kept one stays.
    world.StepFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(world.Find("init"), nullptr);
    EXPECT_NE(world.Find("runtime"), nullptr);
    EXPECT_NE(world.Find("kept"), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "Main");
}

}  // namespace
