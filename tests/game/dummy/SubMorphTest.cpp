/*
 * Tests the parts a morph is made of on small hand-built scenes, without loading game content. The
 * weight-driven parts (blend shapes, scale, dissolve) are fed values directly and read back from
 * the renderer or transform they change. The attach and bind tests build a dummy, hang a morph
 * below it and mostly go through MorphObject::Setup, which links the parts to the dummy, before
 * checking where bones end up. Timed behaviour advances only through world.StepFrames.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/dummy/AnimationEventData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphAnimation.hpp"
#include "game/dummy/MorphAttach.hpp"
#include "game/dummy/MorphBind.hpp"
#include "game/dummy/MorphBlendShapes.hpp"
#include "game/dummy/MorphObject.hpp"
#include "game/dummy/MorphPhysic.hpp"
#include "game/dummy/MorphRender.hpp"
#include "game/dummy/MorphScale.hpp"
#include "game/dummy/MorphSocket.hpp"

using namespace engine;
using namespace splice;

namespace {

// Tolerance for values that went through curves, tweens or quaternion maths. Blend shape weights
// run to 100 and still have to match this closely.
constexpr float kEps = 1e-3f;

// Shared scene helpers. The world steps in fixed frames of 0.1 s, so StepFrames(3) is 0.3 s
// whatever the speed of the machine, and the tween checks depend on that.
class SubMorphTest : public ::testing::Test {
protected:
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};

    // A dummy with one host morph carrying a socket of `socketType` at (0, 2, 0).
    Dummy& DummyWithSocket(MorphSocketTarget socketType) {
        GameObject& root = world.CreateGameObject("dummy");
        Dummy& dummy = *root.AddComponent<Dummy>();
        GameObject& host = world.CreateGameObject("host", &root.transform());
        MorphObject& hostMorph = *host.AddComponent<MorphObject>();
        GameObject& socket = world.CreateGameObject("socket", &host.transform());
        // Host and dummy stay at the origin, so this local offset is also the socket's world
        // position.
        socket.transform().SetLocalPosition({0, 2, 0});
        socket.AddComponent<MorphSocket>()->type = socketType;
        hostMorph.Setup(dummy, MorphTarget::Head);
        dummy.morphs.emplace_back(&hostMorph);
        return dummy;
    }

    // A morph (not yet set up) below the dummy with one attachable bone.
    MorphObject& AttachMorph(Dummy& dummy, MorphAttach::Bind::SolveType solve,
                             MorphSocketTarget target = MorphSocketTarget::Head) {
        GameObject& root = world.CreateGameObject("hat", dummy.transform());
        MorphObject& morph = *root.AddComponent<MorphObject>();
        MorphAttach& attach = *root.AddComponent<MorphAttach>();
        GameObject& bone = world.CreateGameObject("brim", &root.transform());
        // Starts at world (5, 0, 0) while the morph root is at the origin, well away from the
        // socket at (0, 2, 0), so an attach that did nothing is easy to tell from one that worked.
        bone.transform().SetLocalPosition({5, 0, 0});
        MorphAttach::Bind bind;
        bind.bone = &bone.transform();
        bind.target = target;
        bind.solve = solve;
        // The pose the bone takes relative to the socket once attached, not its present one: (0,
        // 1, 0) on a socket at height 2 gives world height 3.
        bind.localPosition = {0, 1, 0};
        bind.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        attach.binds.push_back(bind);
        return morph;
    }
};

TEST_F(SubMorphTest, BlendShapesPlayOneAfterAnotherAsAPingPong) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    for (int i = 0; i < 3; ++i) {
        // One delta per vertex, three for the three vertices set above. The deltas themselves do
        // not matter, since only the weights are read back.
        mesh.AddBlendShape("shape" + std::to_string(i), {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    }
    GameObject& object = world.CreateGameObject("morph");
    auto* renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(&mesh);
    auto* shapes = object.AddComponent<MorphBlendShapes>();
    MorphBlendShapes::SubMorph three;
    three.curve = AnimationCurve::Linear(0, 0, 1, 1);  // curve value = weight
    three.meshRenderer = renderer;
    three.blendes = {0, 1, 2};
    shapes->morphs.push_back(three);
    shapes->morphs.push_back(MorphBlendShapes::SubMorph{});  // no mesh: skipped

    struct Row {
        float curveValue;
        std::array<float, 3> weights;
    };
    // With three shapes, shape i peaks at curve value (i + 1) / 3 and fades to nothing a third to
    // either side: weight = 100 * (1 - |3v - (i + 1)|), not below 0. For v = 0.5, 3v is 1.5, so
    // shapes 0 and 1 both get 50. At v = 1 only the last shape is left, at 100. The rows jump up
    // and down on purpose: a weight left over from the row before would show.
    const std::vector<Row> table = {
        {0.5f, {50, 50, 0}},        {1.0f, {0, 0, 100}},       {0.0f, {0, 0, 0}},
        {1.0f / 3.0f, {100, 0, 0}}, {0.5f / 3.0f, {50, 0, 0}}, {2.5f / 3.0f, {0, 50, 50}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.curveValue);
        shapes->SetWeight(row.curveValue);
        EXPECT_FLOAT_EQ(shapes->GetWeight(), row.curveValue);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(renderer->GetBlendShapeWeight(i), row.weights[i], kEps) << "shape " << i;
        }
    }

    // One shape follows the curve directly.
    shapes->morphs[0].blendes = {1};
    // A curve that is not a straight line shows that the weight goes through the curve; with the
    // linear one, raw weight and curve value would be the same.
    shapes->morphs[0].curve = AnimationCurve::Default();
    for (float w : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        shapes->SetWeight(w);
        EXPECT_NEAR(renderer->GetBlendShapeWeight(1),
                    AnimationCurve::Default().Evaluate(w) * 100.0f, kEps);
    }
}

TEST_F(SubMorphTest, ScaleShrinksEveryPresentRoot) {
    GameObject& object = world.CreateGameObject("morph");
    GameObject& a = world.CreateGameObject("a", &object.transform());
    GameObject& b = world.CreateGameObject("b", &object.transform());
    auto* scale = object.AddComponent<MorphScale>();
    MorphScale::SubMorph sub;
    // The null entry sits between two real roots, so b is only scaled if the loop carries on past
    // the gap.
    sub.roots = {&a.transform(), nullptr, &b.transform()};
    scale->morphs.push_back(sub);
    scale->morphs.push_back(MorphScale::SubMorph{});

    // The scale is one minus the curve value: weight 0 leaves the root at full size and weight 1
    // shrinks it to nothing. The checks read different axes because the scale is uniform.
    scale->SetWeight(0.5f);
    EXPECT_NEAR(a.transform().localScale().x, 0.5f, kEps) << "the default curve is 0.5 at 0.5";
    EXPECT_NEAR(b.transform().localScale().z, 0.5f, kEps);
    scale->SetWeight(0.0f);
    EXPECT_FLOAT_EQ(a.transform().localScale().y, 1.0f);
    scale->SetWeight(1.0f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 0.0f);
}

TEST_F(SubMorphTest, RenderWritesDissolveIntoTheRendererOverridesOnly) {
    GameObject& object = world.CreateGameObject("morph");
    GameObject& child = world.CreateGameObject("mesh", &object.transform());
    auto* renderer = child.AddComponent<MeshRenderer>();
    MaterialPropertyBlock existing;
    // An override that belongs to someone else. The dissolve has to add its values to the block
    // already on the renderer; setting a fresh block would lose this one.
    existing.SetFloat("_Tint", 0.25f);
    renderer->SetPropertyBlock(existing);
    auto* dissolve = object.AddComponent<MorphRender>();
    EXPECT_EQ(dissolve->weightProprety, PropertyToID("_Weight"));
    MorphRender::SubMorph plain;
    plain.renderers = {renderer, nullptr};
    dissolve->morphs.push_back(plain);

    dissolve->SetWeight(0.5f);
    EXPECT_NEAR(renderer->propertyBlock().GetFloat("_Weight"), 0.5f, kEps);
    // GetFloat alone could not tell a written 0 from a property that was never set, so its
    // presence is checked first.
    EXPECT_TRUE(renderer->propertyBlock().HasProperty("_UseDithering"));
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_UseDithering"), 0.0f);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Tint"), 0.25f) << "others are kept";
    dissolve->SetWeight(1.0f);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_UseDithering"), 0.0f);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Weight"), 1.0f);

    // Changed on the part's own copy, as push_back copied the local `plain`. The flag is written
    // even at weight 0, so it follows useDithering and not the progress of the dissolve.
    dissolve->morphs[0].useDithering = true;
    dissolve->SetWeight(0.0f);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_UseDithering"), 1.0f);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Weight"), 0.0f);
}

TEST_F(SubMorphTest, MorphObjectFansItsWeightOutInOrder) {
    GameObject& object = world.CreateGameObject("morph");
    auto* morph = object.AddComponent<MorphObject>();
    auto* scale = object.AddComponent<MorphScale>();
    auto* attach = object.AddComponent<MorphAttach>();
    // No Setup is called here: passing on the weight needs the parts on the same object, not a
    // dummy.
    morph->SetWeight(0.75f);
    EXPECT_FLOAT_EQ(morph->GetWeight(), 0.75f);
    EXPECT_FLOAT_EQ(scale->GetWeight(), 0.75f);
    EXPECT_FLOAT_EQ(attach->GetWeight(), 0.0f) << "kinds that keep no weight answer 0";
    // Fatal, because the next line indexes the list. The order is that in which the components
    // were added, scale before attach.
    ASSERT_EQ(morph->subMorphs.size(), 2u);
    EXPECT_EQ(morph->subMorphs[0], scale);
    EXPECT_EQ(morph->GetSubMorph<MorphAttach>(), attach);
    EXPECT_EQ(morph->GetSubMorph<MorphBind>(), nullptr);
}

TEST_F(SubMorphTest, AttachAtSetupMovesTheBoneOntoTheSocket) {
    Dummy& dummy = DummyWithSocket(MorphSocketTarget::Head);
    MorphObject& hat = AttachMorph(dummy, MorphAttach::Bind::SolveType::Parent);
    // Setup attaches at once when the needed sockets are there, so the checks below need no frame
    // step.
    hat.Setup(dummy, MorphTarget::Head);
    MorphAttach& attach = *hat.GetSubMorph<MorphAttach>();
    Transform& bone = *attach.binds[0].bone;
    EXPECT_EQ(bone.parent()->gameObject()->name(), "socket");
    EXPECT_NEAR(bone.localPosition().y, 1.0f, kEps);
    // Socket height 2 plus the bind's own offset of 1.
    EXPECT_NEAR(bone.position().y, 3.0f, kEps);
    // The old parent is saved in the bind when it attaches; Deatach needs it to find the way back.
    EXPECT_EQ(attach.binds[0].parent.Get(), hat.transform());

    attach.Deatach();
    EXPECT_EQ(bone.parent(), hat.transform());
    EXPECT_NEAR(bone.position().y, 3.0f, kEps) << "keeps its world placement";
}

TEST_F(SubMorphTest, AMissingSocketAttachesNothingAtAll) {
    Dummy& dummy = DummyWithSocket(MorphSocketTarget::Head);
    MorphObject& hat = AttachMorph(dummy, MorphAttach::Bind::SolveType::Parent);
    MorphAttach& attach = *hat.GetComponent<MorphAttach>();
    // Copied from the first bind, so it is also a Parent bind and differs only in its bone and in
    // a target for which the dummy has no socket.
    MorphAttach::Bind wing = attach.binds[0];
    GameObject& other = world.CreateGameObject("other", hat.transform());
    wing.bone = &other.transform();
    wing.target = MorphSocketTarget::LeftWing;
    attach.binds.push_back(wing);
    hat.Setup(dummy, MorphTarget::Head);
    // One bind without a socket is enough to make the answer false for the whole part, and Setup
    // then leaves even the Head bind alone. This avoids a morph that is half attached.
    EXPECT_FALSE(attach.IsPossibleAttach());
    EXPECT_EQ(attach.binds[0].bone->parent(), hat.transform());

    attach.Attach(false);  // asked directly, the bind with a socket goes, the other stays
    EXPECT_EQ(attach.binds[0].bone->parent()->gameObject()->name(), "socket");
    EXPECT_EQ(other.transform().parent(), hat.transform());
}

TEST_F(SubMorphTest, NonParentBindsAreNeverAttachedButDetachMovesThemToTheTop) {
    Dummy& dummy = DummyWithSocket(MorphSocketTarget::Head);
    MorphObject& hat = AttachMorph(dummy, MorphAttach::Bind::SolveType::LateUpdate);
    // Moves the morph off the origin so that the bone's world position (5, 0, 4) differs from its
    // local (5, 0, 0). Without this, the check after Dispose could not tell a kept world position
    // from a kept local one.
    hat.transform()->SetLocalPosition({0, 0, 4});
    hat.Setup(dummy, MorphTarget::Head);
    MorphAttach& attach = *hat.GetSubMorph<MorphAttach>();
    Transform& bone = *attach.binds[0].bone;
    // Possible does not mean attached: the socket exists, but only binds solved by Parent are
    // moved onto it.
    EXPECT_TRUE(attach.IsPossibleAttach());
    EXPECT_EQ(bone.parent(), hat.transform());
    EXPECT_FALSE(attach.binds[0].parent) << "nothing saved for a skipped bind";
    const glm::vec3 before = bone.position();

    // Recording the pose would have put -2 into y, as the bone is at height 0 and the socket at 2.
    // The 1 given at creation must survive.
    attach.binds[0].BindTo(*dummy.GetSocket(MorphSocketTarget::Head)->transform());
    EXPECT_FLOAT_EQ(attach.binds[0].localPosition.y, 1.0f) << "BindTo skips it too";

    // Dispose detaches without asking whether the bind was ever attached. With no saved parent the
    // bone leaves the morph's hierarchy and has to keep its world position.
    attach.Dispose();
    EXPECT_EQ(bone.parent(), nullptr) << "no saved parent: the top of the scene";
    EXPECT_NEAR(glm::distance(bone.position(), before), 0.0f, kEps);
}

TEST_F(SubMorphTest, SmoothAttachTwiceRestartsTheTweensFromWhereTheBoneIs) {
    Dummy& dummy = DummyWithSocket(MorphSocketTarget::Head);
    MorphObject& hat = AttachMorph(dummy, MorphAttach::Bind::SolveType::Parent);
    hat.Setup(dummy, MorphTarget::Head);
    MorphAttach& attach = *hat.GetSubMorph<MorphAttach>();
    Transform& bone = *attach.binds[0].bone;
    // Setup has already placed the bone at (0, 1, 0) on the socket, so it is pushed aside to give
    // the tween a distance to cover along x.
    bone.SetLocalPosition({3, 1, 0});

    attach.Attach(true);
    EXPECT_NEAR(bone.localPosition().x, 3.0f, kEps) << "smooth: nothing moves before a step";
    // 0.2 s in, the tween must be under way but not finished, which bounds its length from below.
    world.StepFrames(2);
    const float midway = bone.localPosition().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 3.0f);

    // The second call must replace the running tween. If the first one kept going, it would bring
    // x to 0 at 0.3 s, which is the moment checked after the next single frame.
    attach.Attach(true);
    EXPECT_NEAR(bone.localPosition().x, midway, kEps) << "restarts from the current placement";
    world.StepFrames(1);
    EXPECT_GT(bone.localPosition().x, 0.01f) << "0.3 s after the first call it is not done";
    // Now 0.3 s have passed since the second call, and the full bind pose must be reached.
    world.StepFrames(2);
    EXPECT_NEAR(bone.localPosition().x, 0.0f, kEps);
    EXPECT_NEAR(bone.localPosition().y, 1.0f, kEps);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(bone.localRotation(), attach.binds[0].localRotation)), 1.0f,
                kEps);
}

TEST_F(SubMorphTest, BindToRecordsThePoseRelativeToTheSocket) {
    Dummy& dummy = DummyWithSocket(MorphSocketTarget::Head);
    MorphObject& hat = AttachMorph(dummy, MorphAttach::Bind::SolveType::Parent);
    MorphAttach::Bind& bind = hat.GetComponent<MorphAttach>()->binds[0];
    Transform& socket = *dummy.GetSocket(MorphSocketTarget::Head)->transform();
    // Turning the socket makes a plain difference of world positions wrong. The bone is at (5, -2,
    // 0) from the socket, which in the turned frame reads (-2, -5, 0).
    socket.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    bind.bone->SetLocalScale({2, 2, 2});
    bind.BindTo(socket);
    // Checked by going back the other way: the recorded pose, applied to the socket, must land on
    // the bone, which BindTo has to leave where it was.
    EXPECT_NEAR(glm::distance(socket.TransformPoint(bind.localPosition), bind.bone->position()),
                0.0f, kEps);
    const glm::quat world = socket.rotation() * bind.localRotation;
    EXPECT_NEAR(std::abs(glm::dot(world, bind.bone->rotation())), 1.0f, kEps);
    EXPECT_NEAR(bind.localScale.x, 2.0f, kEps);
}

}  // namespace

namespace {

// Records how often it was played and for which dummy. A test can keep it on the stack, as long as
// it outlives the calls that are given its address.
class CountingEvent : public AnimationEventData {
public:
    void OnPlay(Dummy* dummy) override {
        ++plays;
        lastDummy = dummy;
    }
    int plays = 0;
    Dummy* lastDummy = nullptr;
};

TEST_F(SubMorphTest, BindsFollowTheDummyBonesByName) {
    GameObject& root = world.CreateGameObject("dummy");
    Dummy& dummy = *root.AddComponent<Dummy>();
    GameObject& spine = world.CreateGameObject("spine_joint", &root.transform());
    spine.transform().SetLocalPosition({0, 1, 0});
    // The bones have to be collected after spine_joint exists and before Setup, which looks up
    // bindBoneName among them.
    dummy.CollectBones();

    GameObject& morphRoot = world.CreateGameObject("wings", &root.transform());
    MorphObject& morph = *morphRoot.AddComponent<MorphObject>();
    MorphBind& follow = *morphRoot.AddComponent<MorphBind>();
    GameObject& wing = world.CreateGameObject("wing_joint", &morphRoot.transform());
    GameObject& lost = world.CreateGameObject("lost_joint", &morphRoot.transform());
    lost.transform().SetLocalPosition({7, 7, 7});
    MorphBind::Bind rootBind;
    rootBind.isRoot = true;
    rootBind.bone = &wing.transform();
    rootBind.bindBoneName = "spine_joint";
    rootBind.bindPosition = {0, 0, 1};
    rootBind.bindRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    // Names a bone this dummy does not have, so bindBone stays empty and the update must pass over
    // it.
    MorphBind::Bind missing;
    missing.bone = &lost.transform();
    missing.bindBoneName = "tail_joint";
    follow.binds = {rootBind, missing};
    morph.Setup(dummy, MorphTarget::Spine);

    EXPECT_EQ(follow.binds[0].bindBone.Get(), &spine.transform());
    EXPECT_FALSE(follow.binds[1].bindBone);
    // Spine at (0, 1, 0) plus the bind offset (0, 0, 1) gives (0, 1, 1). The morph root is at the
    // origin, so local and world agree.
    EXPECT_NEAR(glm::distance(wing.transform().localPosition(), glm::vec3(0, 1, 1)), 0.0f, kEps)
        << "updated once at set-up";

    // After this turn the offset (0, 0, 1) points along x, so the wing should be at (1, 1, 0)
    // after a frame. An offset added without the spine's rotation would leave it at (0, 1, 1).
    spine.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    world.StepFrames(1);
    // The order matters: the bind rotation is applied within the spine's frame, and the two
    // rotations are about different axes, so swapping them gives another result.
    const glm::quat expected = spine.transform().rotation() * rootBind.bindRotation;
    EXPECT_NEAR(std::abs(glm::dot(wing.transform().rotation(), expected)), 1.0f, kEps);
    EXPECT_NEAR(
        glm::distance(wing.transform().position(), spine.transform().TransformPoint({0, 0, 1})),
        0.0f, kEps);
    EXPECT_NEAR(glm::distance(lost.transform().localPosition(), glm::vec3(7, 7, 7)), 0.0f, kEps)
        << "a bind without its dummy bone stays where it is";
}

TEST_F(SubMorphTest, AutoBindPairsEachMorphBoneWithTheNearestDummyBone) {
    GameObject& skeleton = world.CreateGameObject("skeleton");
    // Puts the dummy skeleton 10 units from the morph. With a reach of 0.5 no bone could pair up
    // unless AutoBind first moved the morph root over.
    skeleton.transform().SetPosition({0, 0, 10});
    GameObject& hip = world.CreateGameObject("hip_joint", &skeleton.transform());
    GameObject& knee = world.CreateGameObject("knee_joint", &hip.transform());
    knee.transform().SetLocalPosition({0, -1, 0});
    GameObject& other = world.CreateGameObject("knee_copy_joint", &hip.transform());
    other.transform().SetLocalPosition({0, -1, 0});  // a tie with knee_joint: the first wins

    GameObject& morphRoot = world.CreateGameObject("legs");
    MorphBind& binder = *morphRoot.AddComponent<MorphBind>();
    GameObject& mHip = world.CreateGameObject("m_hip_joint", &morphRoot.transform());
    GameObject& mKnee = world.CreateGameObject("m_knee_joint", &mHip.transform());
    mKnee.transform().SetLocalPosition({0.1f, -1, 0});
    mKnee.transform().SetLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
    GameObject& mKnee2 = world.CreateGameObject("m_knee2_joint", &mHip.transform());
    // Its nearest bone is knee_joint, 0.1 away, which m_knee_joint has taken by then. It gets no
    // bind at all and does not fall back on knee_copy_joint at the same spot.
    mKnee2.transform().SetLocalPosition({0, -1.1f, 0});
    GameObject& far = world.CreateGameObject("m_toe_joint", &mHip.transform());
    // Four units below the nearest dummy bone, against a limit of 0.5.
    far.transform().SetLocalPosition({0, -5, 0});
    world.CreateGameObject("m_off_joint", &mHip.transform()).SetActive(false);

    EXPECT_EQ(MorphBind::GetBones(morphRoot.transform(), "joint").size(), 4u)
        << "active bones only";
    binder.AutoBind(skeleton.transform(), "joint", 0.5f);
    EXPECT_NEAR(morphRoot.transform().position().z, 10.0f, kEps) << "moved onto the root";
    ASSERT_EQ(binder.binds.size(), 2u) << "the toe is too far; knee2's nearest is taken";
    EXPECT_EQ(binder.binds[0].bone.Get(), &mHip.transform());
    EXPECT_TRUE(binder.binds[0].isRoot);
    EXPECT_EQ(binder.binds[0].bindBoneName, "hip_joint");
    EXPECT_EQ(binder.binds[1].bone.Get(), &mKnee.transform());
    EXPECT_FALSE(binder.binds[1].isRoot);
    EXPECT_EQ(binder.binds[1].bindBoneName, "knee_joint");
    // The pose is stored relative to the paired dummy bone: (0.1, -1, 0) less the knee's (0, -1,
    // 0) leaves (0.1, 0, 0).
    EXPECT_NEAR(glm::distance(binder.binds[1].bindPosition, glm::vec3(0.1f, 0, 0)), 0.0f, kEps);
    EXPECT_NEAR(std::abs(glm::dot(binder.binds[1].bindRotation, mKnee.transform().localRotation())),
                1.0f, kEps);
    EXPECT_EQ(mKnee.transform().parent(), &mHip.transform()) << "the parent is restored";
    // m_knee_joint was created first below its parent, so index 0 means that its place among the
    // siblings is restored too.
    EXPECT_EQ(mKnee.transform().GetSiblingIndex(), 0);

    // The dummy bone comes first and the morph bone second. The morph bone is the key: an existing
    // bind for it is pointed at the new dummy bone.
    EXPECT_TRUE(binder.AddBind(other.transform(), mKnee.transform()));
    EXPECT_EQ(binder.binds.size(), 2u) << "the bind of a bone is updated, not added";
    EXPECT_EQ(binder.binds[1].bindBoneName, "knee_copy_joint");
    binder.RemoveBind(mKnee.transform());
    ASSERT_EQ(binder.binds.size(), 1u);
    EXPECT_EQ(binder.binds[0].bone.Get(), &mHip.transform());
}

TEST_F(SubMorphTest, PhysicAndAnimationParts) {
    GameObject& root = world.CreateGameObject("dummy");
    Dummy& dummy = *root.AddComponent<Dummy>();
    GameObject& morphRoot = world.CreateGameObject("tail", &root.transform());
    MorphObject& morph = *morphRoot.AddComponent<MorphObject>();
    MorphPhysic& physic = *morphRoot.AddComponent<MorphPhysic>();
    MorphAnimation& animation = *morphRoot.AddComponent<MorphAnimation>();
    GameObject& body = world.CreateGameObject("body", &morphRoot.transform());
    Rigidbody* rigidbody = body.AddComponent<Rigidbody>();
    // The empty entry must be skipped by Active, in both directions.
    physic.rigidbodies = {rigidbody, nullptr};
    morph.Setup(dummy, MorphTarget::Spine);
    EXPECT_EQ(physic.morphObject.Get(), &morph);

    physic.Active(false);
    EXPECT_TRUE(rigidbody->isKinematic());
    physic.Active(true);
    EXPECT_FALSE(rigidbody->isKinematic());

    CountingEvent hit;
    animation.OnAnimationEvent(&hit);
    EXPECT_EQ(hit.plays, 1);
    EXPECT_EQ(hit.lastDummy, &dummy);
    // Neither a null object nor one that is not an AnimationEventData may play anything or crash.
    // The count of 2 below covers this: one direct call and one through the authored event.
    animation.OnAnimationEvent(nullptr);
    animation.OnAnimationEvent(rigidbody);
    AnimationEvent authored;
    authored.functionName = "OnAnimationEvent";
    authored.objectReferenceParameter = &hit;
    animation.OnAnimationEvent(authored);
    EXPECT_EQ(hit.plays, 2);

    // Without an animation player every call is a no-op.
    const std::vector<int> states = {Animator::StringToHash("Idle")};
    animation.PlayState(states[0], 0);
    animation.SetTrigger(Animator::StringToHash("TakeHit"));
    animation.Pause();
    EXPECT_FALSE(animation.IsPlayState(0, states));
    EXPECT_FALSE(animation.IsTransitionToState(states));
}

}  // namespace
