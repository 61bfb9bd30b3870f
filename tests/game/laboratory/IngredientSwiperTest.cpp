/*
 * Checks the carousel itself: a ring of evenly spaced spots, each carrying one flask, that follows
 * a drag, glides on after release and then snaps the nearest flask to x 0. Launch builds the
 * spots, and the tests then raise InputHandler's static events in place of a finger and step the
 * world, since movement is applied frame by frame. Those events reach every active carousel, and
 * the swiping flag is shared by them all, so a test with several carousels keeps only one active.
 * Saved tutorial flags, SwipeBlock and Injector::isBlockTouch each limit what a drag or a lifted
 * finger does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "tests/game/laboratory/CarouselFixture.hpp"

using namespace splice;
using carouseltest::CarouselFixture;

namespace {

class IngredientSwiperTest : public CarouselFixture {
protected:
    IngredientSwiper& swiper = MakeSwiper();

    // Spots sorted by x, so spacing checks do not depend on which spot wrapped.
    static std::vector<float> SortedXs(const IngredientSwiper& s) {
        std::vector<float> xs = SpotXs(s);
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    // The pointer is placed over the world's origin, where the carousel lies, because a drag
    // swipes only if it begins on the carousel.
    void BeginDragOnCarousel() {
        InputHandler::OnBeginDragEvent.Invoke(PointerAt({0.0f, 0.0f, 0.0f}));
    }
    // The pointer's position stays the same on every call; only the delta drives the carousel.
    void Drag(float deltaX) { InputHandler::OnDragEvent.Invoke(PointerAt({0, 0, 0}, deltaX)); }
    void EndDrag() { InputHandler::OnEndDragEvent.Invoke(PointerAt({0, 0, 0})); }
};

TEST_F(IngredientSwiperTest, LaunchPutsEachFlaskOnItsOwnSpotDeltaApart) {
    std::vector<Ingredient*> flasks = MakeFlasks(4);
    swiper.Launch(flasks, 0.3f);

    ASSERT_EQ(swiper.IngredientSpots().size(), 4u);
    // Half the length of the ring: 4 flasks * 0.3 / 2.
    EXPECT_FLOAT_EQ(swiper.XBorder(), 0.6f);
    for (size_t i = 0; i < flasks.size(); ++i) {
        EXPECT_EQ(flasks[i]->transform()->parent(), swiper.IngredientSpots()[i].Get());
        EXPECT_EQ(flasks[i]->transform()->localPosition(), glm::vec3(0.0f));
        EXPECT_NEAR(swiper.IngredientSpots()[i]->localPosition().x, 0.3f * i, 1e-6f);
        EXPECT_EQ(swiper.IngredientSpots()[i]->gameObject()->name(), "IngredientSpot");
    }
}

TEST_F(IngredientSwiperTest, LaunchWithoutFlasksIsRefusedWithAMessage) {
    engine::LogCapture log;
    swiper.Launch({}, 0.3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No ingredients to pick."));
    EXPECT_TRUE(swiper.IngredientSpots().empty());
}

// A ring wraps only when its circumference is wider than the visible window.
TEST_F(IngredientSwiperTest, WrapsOnlyARingWiderThanTheView) {
    struct Case {
        int flasks;
        float pushedTo;
        float expectedX;
        bool visible;
    };
    // With 11 flasks the ring is 11 * 0.3 = 3.3 long and xBorder 1.65. A spot at 1.665 is beyond
    // the border and its small margin, so it jumps a full ring to -1.635; at 1.655 it is past the
    // border but within the margin, and stays.
    for (const Case& c : {Case{3, 1.2f, 1.2f, true},               // xBorder 0.45: no wrap
                          Case{11, 1.665f, 1.665f - 3.3f, false},  // xBorder 1.65: wraps
                          Case{11, 1.655f, 1.655f, false},         // inside the margin
                          Case{11, -1.67f, -1.67f + 3.3f, false}, Case{11, 1.4f, 1.4f, true}}) {
        SCOPED_TRACE(c.flasks);
        SCOPED_TRACE(c.pushedTo);
        IngredientSwiper& s = MakeSwiper("Ring");
        s.Launch(MakeFlasks(c.flasks), 0.3f);
        engine::Transform& spot = *s.IngredientSpots()[1];
        // The spot is moved by hand and UpdateTransforms called directly, so no drag or snap
        // affects the result.
        spot.SetLocalPosition({c.pushedTo, 0.0f, 0.0f});
        s.UpdateTransforms();
        EXPECT_NEAR(spot.localPosition().x, c.expectedX, 1e-5f);
        EXPECT_EQ(spot.gameObject()->activeSelf(), c.visible);
    }
}

TEST_F(IngredientSwiperTest, ThreeFlasksDraggedRightNeverWrapAndStayInView) {
    swiper.Launch(MakeFlasks(3), 0.3f);
    BeginDragOnCarousel();
    for (int i = 0; i < 8; ++i) {  // about 0.7 to the right: past xBorder, inside the view
        Drag(60.0f);
        world.StepFrames(1);
    }
    for (const auto& spot : swiper.IngredientSpots()) {
        EXPECT_TRUE(spot->gameObject()->activeSelf());
        EXPECT_GT(spot->localPosition().x, 0.0f);  // moved right, never wrapped to the left
    }
    const std::vector<float> xs = SortedXs(swiper);
    // Launched at 0, 0.3 and 0.6, the spots end up about 0.7 further right, which puts the last
    // near 1.3, well past xBorder yet short of 1.4, where a spot is still shown.
    EXPECT_GT(xs[2], 0.45f + 0.01f);
    EXPECT_NEAR(xs[1] - xs[0], 0.3f, 1e-4f);
    EXPECT_NEAR(xs[2] - xs[1], 0.3f, 1e-4f);
}

// The centre flask is the largest and the most forward; the ends the smallest.
TEST_F(IngredientSwiperTest, CurvesScaleAndBringForwardTheFlaskAtTheCentre) {
    const engine::AnimationCurve peak({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    // The curves have to be set before Launch, because no frame runs between it and the checks.
    // They are read at t = (x + xBorder) / (2 * xBorder), which gives 0.5 at the centre and (0.6 +
    // 0.75) / 1.5 = 0.9 for the edge spot.
    swiper.scaleCurve = peak;
    swiper.zOffsetCurve = peak;
    swiper.zMaxOffset = -0.4f;
    swiper.Launch(MakeFlasks(5), 0.3f);  // xBorder 0.75
    engine::Transform& centre = *swiper.IngredientSpots()[0];
    engine::Transform& edge = *swiper.IngredientSpots()[2];  // x 0.6, t 0.9
    EXPECT_NEAR(centre.localScale().x, swiper.maxScale, 1e-5f);
    EXPECT_NEAR(centre.localPosition().z, -0.4f, 1e-5f);
    EXPECT_LT(edge.localScale().x, 0.5f);
    EXPECT_GT(edge.localScale().x, swiper.minScale - 1e-5f);
    // Forward is towards negative z, so the edge spot has the greater z.
    EXPECT_GT(edge.localPosition().z, centre.localPosition().z);
}

TEST_F(IngredientSwiperTest, AFlingGlidesThenSnapsTheNearestFlaskToTheCentre) {
    for (float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction);
        IngredientSwiper& s = MakeSwiper("Fling");
        // The fixture's own carousel would hear the same static events and take part in the swipe,
        // so it is switched off, as is each pass's carousel at the end.
        swiper.gameObject()->SetActive(false);
        s.Launch(MakeFlasks(11), 0.3f);
        world.RunFor(0.3);  // the launch's own snap settles
        InputHandler::OnBeginDragEvent.Invoke(PointerAt({0, 0, 0}));
        ASSERT_TRUE(IngredientSwiper::swiping);
        for (int i = 0; i < 10; ++i) {
            InputHandler::OnDragEvent.Invoke(PointerAt({0, 0, 0}, direction * 80.0f));
            world.StepFrames(1);
        }
        InputHandler::OnEndDragEvent.Invoke(PointerAt({0, 0, 0}));
        const float released = s.IngredientSpots()[0]->localPosition().x;
        EXPECT_GT(std::abs(s.DeltaX()), 10.0f);

        world.StepFrames(2);
        // Multiplying by the direction lets one check serve both ways. It holds because the drag
        // moves spot 0 by less than xBorder (1.65), so it does not wrap to the other side.
        EXPECT_GT((s.IngredientSpots()[0]->localPosition().x - released) * direction, 0.0f)
            << "keeps gliding after the finger leaves";

        int frames = 0;
        // The glide's length is not fixed, so the loop waits for the snap to begin; the limit of
        // 600 frames makes a carousel that never slows down fail instead of hanging the test.
        while (!s.IsClamping() && frames < 600) {
            world.StepFrames(1);
            ++frames;
        }
        ASSERT_TRUE(s.IsClamping());
        EXPECT_LT(std::abs(s.DeltaX()), s.minDeltaToClamp);
        // The snap takes 0.15 s, and the two extra frames allow for its start and end.
        world.RunFor(0.15 + 2.0 / 60.0);
        const std::vector<float> xs = SpotXs(s);
        // After the glide it is not known which flask is nearest, so the spot with the smallest
        // distance from 0 is looked up.
        const float nearest = *std::min_element(
            xs.begin(), xs.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        EXPECT_NEAR(nearest, 0.0f, 1e-4f);
        const std::vector<float> sorted = SortedXs(s);
        for (size_t i = 1; i < sorted.size(); ++i) {
            EXPECT_NEAR(sorted[i] - sorted[i - 1], 0.3f, 1e-3f);
        }
        s.gameObject()->SetActive(false);
    }
}

TEST_F(IngredientSwiperTest, BeforeBothTutorialsAreDoneDraggingDoesNotMoveTheCarousel) {
    SetTutorialsDone(false);
    swiper.Launch(MakeFlasks(5), 0.3f);
    world.RunFor(0.3);
    const std::vector<float> before = SpotXs(swiper);
    BeginDragOnCarousel();
    for (int i = 0; i < 10; ++i) {
        Drag(80.0f);
        world.StepFrames(1);
    }
    EndDrag();
    world.RunFor(0.5);
    EXPECT_EQ(SpotXs(swiper), before);
    // A delta kept from the ignored drags would make the carousel glide after release.
    EXPECT_FLOAT_EQ(swiper.DeltaX(), 0.0f);
}

TEST_F(IngredientSwiperTest, ALeftwardDragDuringTheSwipeTutorialBringsTheNextFlaskIntoView) {
    SetTutorialsDone(false);
    std::vector<Ingredient*> flasks = MakeFlasks(5);
    swiper.Launch(flasks, 0.3f);
    world.RunFor(0.3);
    int asked = 0;
    // The returned number is the index of the flask to bring into view: 1 means the second flask,
    // which moves from x 0.3 to 0. The selector answers this call with the picker's count of
    // picked flasks.
    swiper.OnTapTutorial = [&asked] {
        ++asked;
        return 1;
    };
    swiper.ActivateSwipeTutorial();
    ASSERT_TRUE(swiper.IsSwipeTutorial);

    BeginDragOnCarousel();
    // Neither drag may use up the tutorial step: -8 is leftward but too short, and 25 is long
    // enough but goes right. The -12 that follows meets both conditions.
    Drag(-8.0f);  // too short
    Drag(25.0f);  // the wrong way
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(swiper.IsSwipeTutorial);

    Drag(-12.0f);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(swiper.IsSwipeTutorial);
    Drag(-30.0f);  // the step runs once
    EXPECT_EQ(asked, 1);
    world.RunFor(0.15 + 1.0 / 60.0);
    EXPECT_NEAR(flasks[1]->transform()->parent()->localPosition().x, 0.0f, 1e-5f);
}

// No tutorial setup is needed here, since the fixture starts with the flags saved.
TEST_F(IngredientSwiperTest, TheSwipeTutorialDoesNotShowOnceItsFlagIsSaved) {
    swiper.Launch(MakeFlasks(3), 0.3f);
    swiper.ActivateSwipeTutorial();
    EXPECT_FALSE(swiper.IsSwipeTutorial);
}

TEST_F(IngredientSwiperTest, AFingerLiftedWithoutASwipeIsATap) {
    swiper.Launch(MakeFlasks(3), 0.3f);
    int taps = 0;
    swiper.OnTapSwiper.Subscribe([&taps] { ++taps; });

    InputHandler::OnDive.Invoke(true);
    InputHandler::OnDive.Invoke(false);
    EXPECT_EQ(taps, 1);

    BeginDragOnCarousel();
    InputHandler::OnDive.Invoke(false);  // the finger comes up before the drag ends
    // The swipe has to end before the touch block is tried, or the missing tap could be put down
    // to the swipe and not to the block.
    EndDrag();
    EXPECT_EQ(taps, 1);

    Injector::isBlockTouch = true;
    InputHandler::OnDive.Invoke(false);
    Injector::isBlockTouch = false;
    EXPECT_EQ(taps, 1);
}

TEST_F(IngredientSwiperTest, ADragThatBeginsOffTheCarouselIsReportedAndDoesNotSwipe) {
    swiper.Launch(MakeFlasks(3), 0.3f);
    std::vector<bool> reports;
    swiper.OnBeginDragOverSwiper.Subscribe([&reports](bool over) { reports.push_back(over); });

    InputHandler::OnBeginDragEvent.Invoke(PointerAt({0.0f, 1.5f, 0.0f}));
    EXPECT_FALSE(IngredientSwiper::swiping);
    engine::PointerEventData offScreen = PointerAt({0.0f, 0.0f, 0.0f});
    offScreen.position.x = -10.0f;  // the band reaches past the screen's edge
    InputHandler::OnBeginDragEvent.Invoke(offScreen);
    EXPECT_FALSE(IngredientSwiper::swiping);
    BeginDragOnCarousel();
    EXPECT_TRUE(IngredientSwiper::swiping);
    EndDrag();

    // A drag begun while touch is blocked is not reported at all, so the list below has three
    // entries and not four.
    Injector::isBlockTouch = true;
    BeginDragOnCarousel();
    Injector::isBlockTouch = false;
    EXPECT_EQ(reports, (std::vector<bool>{false, false, true}));
}

// The finger coming up ends a swipe even while the injector holds the touch, and a carousel
// that goes away in the middle of a swipe does not leave the next one swiping.
TEST_F(IngredientSwiperTest, ASwipeEndsWhenTheFingerLiftsWhateverTheInjectorDoes) {
    swiper.Launch(MakeFlasks(5), 0.3f);
    int ends = 0;
    int taps = 0;
    swiper.OnEndDragSwiper.Subscribe([&ends] { ++ends; });
    swiper.OnTapSwiper.Subscribe([&taps] { ++taps; });
    BeginDragOnCarousel();
    Injector::isBlockTouch = true;
    EndDrag();
    Injector::isBlockTouch = false;
    EXPECT_FALSE(IngredientSwiper::swiping);
    // The blocked end of the drag clears the swiping flag but does not raise OnEndDragSwiper. The
    // tap counted next confirms that the swipe is really over.
    EXPECT_EQ(ends, 0);
    InputHandler::OnDive.Invoke(false);
    EXPECT_EQ(taps, 1);

    BeginDragOnCarousel();
    // Switching the carousel off must itself clear the shared flag, since the end of the drag no
    // longer reaches it.
    swiper.gameObject()->SetActive(false);
    EndDrag();  // nobody listens
    EXPECT_FALSE(IngredientSwiper::swiping);
}

TEST_F(IngredientSwiperTest, ASwipeBlockStopsTheCarouselFollowingAndGliding) {
    swiper.Launch(MakeFlasks(5), 0.3f);
    world.RunFor(0.3);
    bool blocked = true;
    swiper.SwipeBlock = [&blocked] { return blocked; };
    const std::vector<float> before = SpotXs(swiper);
    BeginDragOnCarousel();
    for (int i = 0; i < 5; ++i) {
        Drag(80.0f);
        world.StepFrames(1);
    }
    EXPECT_EQ(SpotXs(swiper), before);
    // The block is asked again during the drag, so the same swipe moves the carousel once it
    // lifts, without a new beginning.
    blocked = false;
    Drag(80.0f);
    world.StepFrames(1);
    EXPECT_NE(SpotXs(swiper), before);
    EndDrag();
}

TEST_F(IngredientSwiperTest, MovingAFlaskIntoViewCentresItThenRunsTheCompletion) {
    std::vector<Ingredient*> flasks = MakeFlasks(11);
    swiper.Launch(flasks, 0.3f);
    world.RunFor(0.3);
    bool done = false;
    swiper.MoveIngredientToView(*flasks[3], [&done] { done = true; });
    // Three frames are about 0.05 s of a 0.15 s move, too early for the completion.
    world.StepFrames(3);
    EXPECT_FALSE(done);
    world.RunFor(0.15);
    EXPECT_TRUE(done);
    EXPECT_NEAR(flasks[3]->transform()->parent()->localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(flasks[2]->transform()->parent()->localPosition().x, -0.3f, 1e-5f);

    // Flask 10 started at 10 * 0.3 = 3.0, which wraps to -0.3 on a ring 3.3 long; bringing flask 3
    // in from 0.9 then shifted it to -1.2.
    swiper.MoveIngredientToViewImmediately(*flasks[10]);  // wrapped to the left, at -1.2
    EXPECT_NEAR(flasks[10]->transform()->parent()->localPosition().x, 0.0f, 1e-5f);

    // A flask of another carousel still gets its completion and moves nothing.
    Ingredient* stranger = MakeFlasks(1)[0];
    const std::vector<float> before = SpotXs(swiper);
    bool strangerDone = false;
    swiper.MoveIngredientToView(*stranger, [&strangerDone] { strangerDone = true; });
    // No frame has run since the call, so the completion is called directly. A caller waiting for
    // it, such as a pick, is never left hanging.
    EXPECT_TRUE(strangerDone);
    EXPECT_EQ(SpotXs(swiper), before);
}

TEST_F(IngredientSwiperTest, RelaunchingWithADifferentCountLaysTheRingOutAfresh) {
    std::vector<Ingredient*> first = MakeFlasks(11);
    swiper.Launch(first, 0.3f);
    // Shifts the old ring so that its positions cannot pass for a fresh layout, which starts at
    // exactly 0.
    swiper.IngredientSpots()[0]->SetLocalPosition({-0.45f, 0.0f, 0.0f});
    swiper.UpdateTransforms();
    std::vector<engine::Ref<Ingredient>> firstRefs(first.begin(), first.end());
    for (int count : {5, 8}) {
        SCOPED_TRACE(count);
        std::vector<Ingredient*> flasks = MakeFlasks(count);
        swiper.Launch(flasks, 0.3f);
        ASSERT_EQ(swiper.IngredientSpots().size(), static_cast<size_t>(count));
        const std::vector<float> sorted = SortedXs(swiper);
        for (size_t i = 1; i < sorted.size(); ++i) {
            EXPECT_NEAR(sorted[i] - sorted[i - 1], 0.3f, 1e-4f);
        }
        EXPECT_NEAR(sorted.front(), 0.0f, 1e-6f);
    }
    // Destruction takes effect with the next frame. A flask still parented to an old spot would be
    // destroyed with it, and its Ref would then test false.
    world.StepFrames(1);  // the old spots are destroyed; their flasks are not
    for (const auto& flask : firstRefs) {
        EXPECT_TRUE(flask);
    }
}

}  // namespace
