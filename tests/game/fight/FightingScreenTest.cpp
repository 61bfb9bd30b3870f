/*
 * Drives the fight's widgets and hit effects through simulated time on the world that FightRig
 * provides, then compares what is left on screen with worked-out values. The first group of tests
 * uses the rig's screen for bars, numbers and fades, and builds a hit icon by hand. The second
 * group adds a small object pool and reads an effect's place and count from the pool's active
 * copies. Time is advanced by RunFor, so a check depends on the durations run before it in the
 * same test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Quaternions.hpp"
#include "engine/pool/ObjectPools.hpp"
#include "engine/render/Texture.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/fight/AnimationFeedback.hpp"
#include "game/fight/HitAnimationEventData.hpp"
#include "game/fight/HitIcon.hpp"
#include "tests/game/fight/FightRig.hpp"

namespace splice::fighttest {
namespace {

class FightingScreenTest : public FightRig {};

TEST_F(FightingScreenTest, TheMainFillDropsAtOnceAndTheTrailingFillSlidesAfterIt) {
    FighterHpBar& bar = *screen->PlayerHpBar();
    screen->Show(true);
    // The immediate form moves both fills, which gives the trailing one a known start at 1 and a
    // gap of 0.6 to close after the drop to 0.4.
    bar.SetFillAmount(1.0f, true);
    EXPECT_FLOAT_EQ(bar.redFillImage->fillAmount, 1.0f);

    bar.SetFillAmount(0.4f, false);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount, 0.4f);
    RunFor(kFrame);
    const float first = bar.redFillImage->fillAmount;
    EXPECT_LT(first, 1.0f);
    // A tenth of the 0.6 gap is 0.06, so the value should be near 0.94 here.
    EXPECT_GT(first, 0.9f) << "5 per second of the gap: about a tenth in a frame";
    RunFor(0.2f);
    EXPECT_LT(bar.redFillImage->fillAmount, first);
    // The step is a share of the remaining gap, so the slide slows down: another 0.2 s leaves
    // about 0.4 + 0.54 * 0.37 = 0.6.
    EXPECT_GT(bar.redFillImage->fillAmount, 0.5f);
    RunFor(2.0f);
    EXPECT_NEAR(bar.redFillImage->fillAmount, 0.4f, 1e-3f);

    // By width: from minWidth at 0 to maxWidth at 1.
    bar.useWidth = true;
    bar.minWidth = 20.0f;
    bar.maxWidth = 420.0f;
    // 20 + 0.5 * (420 - 20) = 220. The immediate form is used so the trailing fill's width can be
    // read without running a frame.
    bar.SetFillAmount(0.5f, true);
    EXPECT_NEAR(bar.redFillImage->GetComponent<engine::RectTransform>()->rect().width, 220.0f,
                1e-3f);
}

TEST_F(FightingScreenTest, TheHealthNumberRoundsHalvesToTheEvenNeighbour) {
    // The 2.5 case is the telling one: rounding halves upwards would print 3, while 3.5 gives 4
    // under either rule.
    const std::pair<float, const char*> cases[] = {{2.5f, "2"},   {3.5f, "4"}, {0.4f, "0"},
                                                   {29.6f, "30"}, {0.0f, "0"}, {100.0f, "100"}};
    for (const auto& [hp, text] : cases) {
        screen->BotHpBar()->SetHp(hp);
        EXPECT_EQ(screen->BotHpBar()->hpText->text, text) << hp;
    }
}

TEST_F(FightingScreenTest, HidingStaysVisibleForOneSecondUnlessImmediate) {
    // The objects must be active before any frame runs, whereas the alpha is checked after one.
    screen->Show(false);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(screen->SuperHitButtons()->gameObject()->activeSelf());
    RunFor(kFrame);
    EXPECT_FLOAT_EQ(screen->group->alpha, 1.0f) << "on the next tween step";

    screen->Hide(false);
    // 0.96 s and then 0.08 s more bracket the one-second mark; the alpha must still be full just
    // before it, so there is no gradual fade.
    RunFor(0.96f);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->group->alpha, 1.0f);
    RunFor(0.08f);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->group->alpha, 0.0f);

    // A Show during the hiding second wins.
    screen->superHitButtons->gameObject()->SetActive(false);
    // The buttons were switched off by hand just above, so finding them active at the end proves
    // that Show turns them on again.
    screen->Show(true);
    screen->Hide(false);
    RunFor(0.5f);
    // This comes half a second into the hide. The 1.0 s that follows runs past the moment when the
    // hide was due, so a pending hide that survived would switch the screen off.
    screen->Show(true);
    RunFor(1.0f);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(screen->SuperHitButtons()->gameObject()->activeSelf());

    screen->Hide(true);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(FightingScreenTest, AHitIconFlipsToItsOtherPictureAndTakesItsThreeLooks) {
    engine::GameObject& object = AddRect("HitIcon", ui->transform(), {100, 100});
    object.AddComponent<engine::CanvasGroup>();
    auto* icon = object.AddComponent<HitIcon>();
    icon->canvasGroup = object.GetComponent<engine::CanvasGroup>();
    icon->iconImage = AddRect("Image", object.transform(), {90, 90}).AddComponent<engine::Image>();
    engine::GameObject& outline = AddRect("Outline", object.transform(), {110, 110});
    icon->outline = &outline;
    // Any two different textures will do, as the test compares pictures only for being the same or
    // not; at() throws if the database holds fewer than two.
    auto* fist = database->FindAll<engine::Texture>().at(0);
    auto* question = database->FindAll<engine::Texture>().at(1);
    icon->SetIcon(fist);
    icon->questionIcon = question;
    icon->SetContentType(HitIcon::ContentType::HitIcon, true);
    const auto shown = icon->iconImage->sprite.texture;

    // The checks fall at 0.2 s, 0.3 s and 0.55 s after this call: old picture, new picture, turn
    // finished.
    icon->SetContentType(HitIcon::ContentType::Question, false);
    RunFor(0.2f);
    EXPECT_EQ(icon->iconImage->sprite.texture, shown) << "swapped half-way only";
    RunFor(0.1f);
    EXPECT_NE(icon->iconImage->sprite.texture, shown);
    RunFor(0.25f);
    const glm::vec3 turned = object.transform().localEulerAngles();
    // The sign is dropped because 180 and -180 degrees are the same half turn.
    EXPECT_NEAR(std::abs(turned.y), 180.0f, 0.5f) << "half a turn about its up axis";

    icon->SetState(HitIcon::State::Disabled);
    RunFor(0.35f);
    EXPECT_NEAR(icon->canvasGroup->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(object.transform().localScale().x, 0.8f, 1e-3f);
    EXPECT_FALSE(outline.activeSelf());
    icon->SetState(HitIcon::State::Pulse);
    RunFor(0.35f);
    EXPECT_TRUE(outline.activeSelf());
    EXPECT_NEAR(icon->canvasGroup->alpha, 1.0f, 1e-3f);
    const float t = static_cast<float>(Now());
    // The pulse follows the world clock, not the time since SetState, so the expected scale is
    // worked out from Now(). It swings between 0.8 and 1.0.
    EXPECT_NEAR(object.transform().localScale().x, 0.9f + 0.1f * std::sin(3.0f * t), 1e-3f);
    icon->SetState(HitIcon::State::Default);
    RunFor(0.35f);
    EXPECT_FALSE(outline.activeSelf());
    EXPECT_NEAR(object.transform().localScale().x, 0.8f, 1e-3f);
}

// Adds a pool of four spark copies to the rig, enough for the three effects that one test plays at
// once.
class HitFeedbackTest : public FightRig {
protected:
    void SetUp() override {
        FightRig::SetUp();
        ASSERT_TRUE(engine::ObjectPools::Of(*world).CreatePool(
            "FightTestSparkPool", *database->FindTemplate("FightTestSpark"), 4));
    }
    // The sparks handed out.
    std::vector<engine::GameObject*> Sparks() const {
        std::vector<engine::GameObject*> active;
        engine::GameObject* holder = world->Find("FightTestSparkPool");
        // A missing holder gives an empty list. The copies come in child order, and the socket
        // test relies on that order matching the order in which the effects were played.
        for (size_t i = 0; holder && i < holder->transform().childCount(); ++i) {
            engine::GameObject* copy = holder->transform().GetChild(i)->gameObject();
            if (copy->activeSelf()) {
                active.push_back(copy);
            }
        }
        return active;
    }
};

TEST_F(HitFeedbackTest, AnEffectGoesToItsSocketOrToTheRootWhenTheDummyHasNone) {
    Fighter* fighter = MakeFighter("Player", {1, 0, 2}, true);
    Dummy& dummy = *fighter->GetDummy();
    // The turn tells root space from world space: local +Z becomes world +X, so an offset of (0,
    // 0, 1) from (1, 0, 2) lands on (2, 0, 2) and not on (1, 0, 3).
    fighter->transform()->SetRotation(engine::Quaternions::Euler(0, 90, 0));
    MorphSocket* head = dummy.GetSocket(MorphSocketTarget::Head);
    ASSERT_NE(head, nullptr);
    // This body loses its wing sockets.
    const MorphSocketTarget missing = MorphSocketTarget::LeftWing;
    // A body may have several sockets of this type, so they are retyped one by one until the
    // lookup finds none.
    while (MorphSocket* wing = dummy.GetSocket(missing)) {
        wing->type = MorphSocketTarget::None;
    }

    AnimationFeedback feedback;
    feedback.feedbacks = {
        {MorphSocketTarget::Head, {0, 0.5f, 0}, "FightTestSparkPool", false},
        {missing, {0, 0, 1}, "FightTestSparkPool", true},
        {MorphSocketTarget::None, {0, 0, 1}, "FightTestSparkPool", false},
    };
    feedback.OnPlay(&dummy);

    const std::vector<engine::GameObject*> sparks = Sparks();
    ASSERT_EQ(sparks.size(), 3u);
    const engine::Transform& root = *dummy.transform();
    EXPECT_LT(glm::length(sparks[0]->transform().position() -
                          head->transform()->TransformPoint({0, 0.5f, 0})),
              1e-4f);
    // No such socket: the root, the same offset in the root's space (turned with the fighter).
    EXPECT_LT(glm::length(sparks[1]->transform().position() - root.TransformPoint({0, 0, 1})),
              1e-4f);
    EXPECT_LT(glm::length(sparks[1]->transform().position() - glm::vec3(2, 0, 2)), 1e-3f);
    EXPECT_GT(glm::dot(sparks[1]->transform().forward(), root.forward()), 0.999f)
        << "rotateFace turns it to the anchor";
    EXPECT_LT(glm::length(sparks[2]->transform().position() - sparks[1]->transform().position()),
              1e-4f);
}

TEST_F(HitFeedbackTest, TheImpactFramePlaysItsEffectsAndTellsTheFighter) {
    Fighter* fighter = MakeFighter("Player", {0, 0, 0}, true);
    HitAnimationEventData impact;
    impact.feedbacks = {{MorphSocketTarget::None, {0, 1, 0}, "FightTestSparkPool", false}};
    // Sent through the animator instead of calling OnPlay directly, so that the path from
    // animation event to fighter is covered too.
    fighter->GetDummy()->DummyAnimator()->OnAnimationEvent(&impact);
    EXPECT_TRUE(fighter->isHitAnimated);
    EXPECT_EQ(Sparks().size(), 1u);

    // A dummy outside a fighter only gets the effects.
    Dummy* loose = morphSystem->CreateDummy(nullptr);
    impact.OnPlay(loose);
    EXPECT_EQ(Sparks().size(), 2u);
    // There is nothing to compare here: the call passes by returning normally for a null dummy.
    impact.OnPlay(nullptr);
}

}  // namespace
}  // namespace splice::fighttest
