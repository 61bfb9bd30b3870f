/*
 * Checks the authored laboratory content for rules of play and layout: how the ingredient lists
 * relate, how a level container paces its flasks, and whether the furniture of a laboratory
 * template leaves the view clear. The content is loaded for the suite, and SetUp looks up the
 * ingredient and level databases that the list tests walk. The view test instantiates a template,
 * takes the view camera's position as the eye and draws lines from it to points on the dummy and
 * the carousel. SegmentHits then tests those lines against the bounding box of each mesh in the
 * room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshShape.hpp"
#include "game/GameTypes.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelsContainer.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/PlayerSpot.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace engine;
using namespace splice;

namespace {

// The authored ingredients, level lists and laboratory templates of the real content folder.
class LaboratoryContentTest : public splice::test::ContentSuite {
protected:
    static void SetUpTestSuite() { LoadContent(/*validate=*/true); }
    void SetUp() override {
        ContentSuite::SetUp();
        ingredients = database->Find<IngredientsDatabase>("Ingredients");
        levels = database->Find<LevelsDatabase>("Levels");
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_NE(ingredients, nullptr);
        ASSERT_NE(levels, nullptr);
    }

    // Compares addresses, so two assets with equal contents count as different ones. A null data
    // would match an empty entry.
    static bool Holds(const std::vector<Ref<IngredientData>>& list, const IngredientData* data) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Ref<IngredientData>& entry) { return entry.Get() == data; });
    }

    const IngredientsDatabase* ingredients = nullptr;
    const LevelsDatabase* levels = nullptr;
};

TEST_F(LaboratoryContentTest,
       TheIngredientListsHoldSixteenCommonFourEpicAndThreeSeparateFortuneOnes) {
    const auto& all = ingredients->Datas();
    // Collects addresses to catch an ingredient listed twice, which would also distort the count
    // of common ones.
    std::set<const IngredientData*> distinct;
    int common = 0;
    for (const auto& entry : all) {
        ASSERT_TRUE(entry);
        EXPECT_TRUE(distinct.insert(entry.Get()).second) << entry->name() << " listed twice";
        const bool epic = Holds(ingredients->EpicDatas(), entry.Get());
        const bool fortune = Holds(ingredients->FortuneDatas(), entry.Get());
        EXPECT_FALSE(epic && fortune) << entry->name();
        // Common means being in neither special list. With 16 common, 4 epic and 3 fortune
        // ingredients, the full list comes to 23 entries.
        common += (!epic && !fortune) ? 1 : 0;
    }
    EXPECT_EQ(common, 16);
    EXPECT_EQ(ingredients->EpicDatas().size(), 4u);
    EXPECT_EQ(ingredients->FortuneDatas().size(), 3u);
    // The box draws its working list from `datas`; the special lists must be part of it.
    for (const auto* subset : {&ingredients->EpicDatas(), &ingredients->FortuneDatas()}) {
        for (const auto& entry : *subset) {
            EXPECT_TRUE(Holds(all, entry.Get())) << entry->name() << " missing from datas";
        }
    }
    // The fortune flask's own data offers a spin, not a morph, and is in no list.
    ASSERT_NE(ingredients->FortuneData(), nullptr);
    EXPECT_EQ(ingredients->FortuneData()->morphData.Get(), nullptr);
    EXPECT_FALSE(Holds(all, ingredients->FortuneData()));
}

TEST_F(LaboratoryContentTest, EveryIngredientHasItsOwnIconAndHelpsWhereItsInfluenceSays) {
    const auto* morphs = database->Find<MorphsDatabase>("Morphs");
    ASSERT_NE(morphs, nullptr);
    std::set<const Texture*> icons;
    for (const auto& entry : ingredients->Datas()) {
        const IngredientData& data = *entry;
        ASSERT_TRUE(data.morphData) << data.name();
        const auto& known = morphs->Datas();
        EXPECT_NE(std::find(known.begin(), known.end(), data.morphData), known.end())
            << data.name() << "'s morph is not in the morph database";
        // Textures are compared by address: two ingredients naming the same asset fail, while two
        // assets with the same picture would pass.
        EXPECT_TRUE(icons.insert(data.sprite.Get()).second) << data.name() << " shares an icon";
        EXPECT_NE(data.affectedSegment, RoadSegmentType::None) << data.name();
        ASSERT_FALSE(data.propertyBarInflueces.empty()) << data.name();
        // The segment an ingredient is meant for must be among those it influences; influences on
        // other segments are allowed besides.
        const bool influencesOwnSegment =
            std::any_of(data.propertyBarInflueces.begin(), data.propertyBarInflueces.end(),
                        [&](const IngredientPropertieBarInfluence& influence) {
                            return influence.segmentType == data.affectedSegment;
                        });
        EXPECT_TRUE(influencesOwnSegment) << data.name();
        // The range is open at 0 and closed at 1: an influence of 0 fails and one of 1 passes.
        for (const auto& influence : data.propertyBarInflueces) {
            EXPECT_GT(influence.barInfluence, 0.0f) << data.name();
            EXPECT_LE(influence.barInfluence, 1.0f) << data.name();
        }
        // A morph on the dummy's back is only seen once the turntable turns it round.
        if (data.morphData->target == MorphTarget::Spine) {
            EXPECT_TRUE(data.isNeedFocus) << data.name();
            EXPECT_GT(data.focusAngle, 90.0f) << data.name();
        }
    }
}

TEST_F(LaboratoryContentTest,
       EveryContainerPlaysTenLevelsOrMoreWithoutRepeatsStartingWithThreeOpenFlasks) {
    ASSERT_EQ(levels->Datas().size(), 7u);
    for (const LevelsContainer& container : levels->Datas()) {
        const int version = static_cast<int>(container.version);
        SCOPED_TRACE("version " + std::to_string(version));
        EXPECT_GE(container.levels.size(), 10u);
        // These start afresh for each container, so an ingredient that is open in one may still be
        // new in another.
        std::set<const LevelData*> seen;
        std::set<const IngredientData*> offeredOpen;
        int introducing = 0;
        for (size_t index = 0; index < container.levels.size(); ++index) {
            const LevelData* level = container.levels[index].Get();
            ASSERT_NE(level, nullptr);
            SCOPED_TRACE(level->name());
            EXPECT_TRUE(seen.insert(level).second) << "listed twice";
            int open = 0;
            for (const LevelIngredient& offered : level->levelIngredients) {
                ASSERT_TRUE(offered.ingredientData);
                EXPECT_TRUE(Holds(ingredients->Datas(), offered.ingredientData.Get()))
                    << offered.ingredientData->name() << " is not in the ingredients database";
                EXPECT_FALSE(Holds(ingredients->FortuneDatas(), offered.ingredientData.Get()))
                    << offered.ingredientData->name() << " is a fortune prize";
                if (offered.ingredientType == IngredientType::Open) {
                    ++open;
                    // Filled while the levels are walked in list order, so at any point it holds
                    // just the ingredients offered open up to there.
                    offeredOpen.insert(offered.ingredientData.Get());
                    if (index == 0) {
                        EXPECT_FALSE(Holds(ingredients->EpicDatas(), offered.ingredientData.Get()))
                            << "an epic ingredient on the first level";
                    }
                }
                // Order decides: an ingredient open on level 2 and new on level 5 fails, while one
                // new on level 2 and open on level 5 passes.
                if (offered.ingredientType == IngredientType::New) {
                    ++introducing;
                    // Unlocking an ingredient the player already has would skip the progress.
                    EXPECT_FALSE(offeredOpen.count(offered.ingredientData.Get()))
                        << offered.ingredientData->name() << " is introduced after being offered";
                }
            }
            if (index == 0) {
                EXPECT_EQ(open, 3);
            } else {
                EXPECT_GE(open, 3);
                EXPECT_LE(open, 5);
            }
        }
        EXPECT_GE(introducing, 2) << "the progress widget needs new ingredients to count toward";
    }
}

// Segment from `a` to `b` against an axis-aligned box (slab test).
bool SegmentHits(const glm::vec3& a, const glm::vec3& b, const Bounds& box) {
    float enter = 0.0f;
    float leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = box.min()[axis];
        const float hi = box.max()[axis];
        // Nearly parallel to this pair of faces: dividing by d would blow up, and the segment lies
        // between them for its whole length or not at all. If it does, this axis puts no limit on
        // t.
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < lo || a[axis] > hi) {
                return false;
            }
            continue;
        }
        float t0 = (lo - a[axis]) / d[axis];
        float t1 = (hi - a[axis]) / d[axis];
        // When the segment runs toward lower values it meets the high face first, so the two are
        // swapped to keep t0 as the entry.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// Takes over the content loading and lookups of LaboratoryContentTest and adds a template name as
// the parameter. It is a suite of its own, so SetUpTestSuite runs for it as well, while the base's
// own tests are not repeated.
class LaboratoryTemplateTest : public LaboratoryContentTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(LaboratoryTemplateTest, CarriesEveryPartAndKeepsTheViewOfTheDummyAndTheCarouselClear) {
    const Template* source = database->FindTemplate(GetParam());
    ASSERT_NE(source, nullptr);
    World world;
    GameObject* root = database->Instantiate(*source, world);
    ASSERT_NE(root, nullptr);
    const Laboratory* laboratory = root->GetComponent<Laboratory>();
    ASSERT_NE(laboratory, nullptr);
    // Fatal checks, because several of these members are dereferenced further down.
    ASSERT_TRUE(laboratory->environment);
    ASSERT_TRUE(laboratory->playerSpot);
    ASSERT_TRUE(laboratory->injectorPoint);
    ASSERT_TRUE(laboratory->ingredientsBox);
    ASSERT_TRUE(laboratory->injector);
    ASSERT_TRUE(laboratory->skybox);
    EXPECT_EQ(laboratory->skybox->shaderName(), "sky");
    EXPECT_EQ(laboratory->environment->tag(), "debugOff");

    // The view camera lends its pose only, and looks at the turntable from the front.
    const Camera* view = laboratory->CameraView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->rendered);
    const glm::vec3 eye = view->transform()->position();
    EXPECT_LT(eye.z, -4.0f);
    EXPECT_GT(eye.y, 1.0f);

    // The dummy stands on the spot's top; the injector's window covers its body.
    const PlayerSpot& spot = *laboratory->playerSpot;
    const glm::vec3 top = spot.transform()->position();
    EXPECT_NEAR(top.x, 0.0f, 1e-4f);
    EXPECT_NEAR(top.z, 0.0f, 1e-4f);
    // top.y cancels out, so what is required is a YLimit above 1.5. With a low limit under 0.6,
    // the window covers at least the heights from 0.6 to 1.5.
    EXPECT_GT(top.y + spot.YLimit(), top.y + 1.5f);
    EXPECT_LT(spot.YLowLimit(), 0.6f);

    std::vector<glm::vec3> targets;
    // Three columns by four heights give 12 points on the dummy, placed relative to the spot's top
    // so that they follow it.
    for (float x : {-0.5f, 0.0f, 0.5f}) {
        for (float y : {0.5f, 1.0f, 1.5f, 2.0f}) {
            targets.push_back(top + glm::vec3(x, y, 0.0f));
        }
    }
    // Ten more points lie between the dummy and the camera, at the carousel. They are in world
    // coordinates and do not move with the spot, which makes 22 lines of sight for each mesh.
    for (float x : {-0.7f, -0.35f, 0.0f, 0.35f, 0.7f}) {
        targets.push_back({x, 0.75f, -3.4f});
        targets.push_back({x, 0.25f, -3.6f});
    }
    std::vector<MeshFilter*> filters;
    laboratory->environment->GetComponentsInChildren<MeshFilter>(filters, true);
    // Guards the loop below: if no meshes were found, every view would count as clear.
    ASSERT_GT(filters.size(), 50u) << "the room is furnished";
    for (MeshFilter* filter : filters) {
        // The laboratory hides its room at set-up, so most meshes are not built yet.
        std::unique_ptr<Mesh> built = filter->mesh() ? nullptr : filter->shape.Build();
        const Mesh* mesh = filter->mesh() ? filter->mesh() : built.get();
        ASSERT_NE(mesh, nullptr) << filter->gameObject()->name();
        // The box is brought into world space, where the eye and the targets are. Boxes are tested
        // and not triangles, so a mesh can fail because its box crosses a line of sight even where
        // its surface does not.
        const Bounds box = mesh->bounds().Transformed(filter->transform()->localToWorldMatrix());
        for (const glm::vec3& target : targets) {
            EXPECT_FALSE(SegmentHits(eye, target, box))
                << filter->gameObject()->name() << " blocks the view of (" << target.x << ", "
                << target.y << ", " << target.z << ")";
        }
    }
}

// Without this the parameterised test would have no values to run with. A further laboratory
// template is covered by adding its name to the list.
INSTANTIATE_TEST_SUITE_P(BothVariants, LaboratoryTemplateTest,
                         ::testing::Values("Laboratory", "LaboratoryProperty"));

}  // namespace
