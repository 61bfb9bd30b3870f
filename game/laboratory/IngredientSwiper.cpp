/*
 * Runs a row of flasks that scrolls with the finger, wraps round like a ring and comes to rest
 * with a flask at the centre. Launch puts each flask on a spot object; scrolling then moves the
 * spots, and UpdateTransforms derives wrap, scale, depth and visibility from each spot's local x.
 * A drag sets swiping and feeds deltaX; Update scrolls by it, lets it fade once the finger is up
 * and then has ClampDeltaToView centre the nearest spot. Until both tutorial flags are saved,
 * drags do not feed deltaX and serve only the swipe tutorial.
 */
#include "game/laboratory/IngredientSwiper.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientPicker.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {
namespace {

constexpr float kCentreDuration = 0.15f;
// Spots this far past the border wrap; the margin keeps a spot sitting exactly on the border
// from flipping sides every frame.
constexpr float kWrapMargin = 0.01f;
// A single drag event has to move more than ten pixels to the left to pass as the tutorial swipe;
// the movement of several events is not added up.
constexpr float kTutorialSwipePixels = -10.0f;

TutorialsScreen* Tutorials() {
    UIScreens* screens = UIScreens::Instance();
    return screens ? screens->GetElement<TutorialsScreen>() : nullptr;
}

}  // namespace

bool IngredientSwiper::IsTutorialShowed() {
    const PlayerData::Tutorial& tutorials = PlayerData::Instance().tutorials.Value();
    return tutorials.tapIngredientShowed && tutorials.swipeIngredientsShowed;
}

void IngredientSwiper::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "swipeMask", swipeMask);
    engine::Field(v, "viewBorder", viewBorder);
    engine::Field(v, "zMaxOffset", zMaxOffset);
    engine::Field(v, "scrollSpeed", scrollSpeed);
    engine::Field(v, "scaleCurve", scaleCurve);
    engine::Field(v, "zOffsetCurve", zOffsetCurve);
    engine::Field(v, "minScale", minScale);
    engine::Field(v, "maxScale", maxScale);
    engine::Field(v, "deltaXSmoothToZero", deltaXSmoothToZero);
    engine::Field(v, "minDeltaToClamp", minDeltaToClamp);
}

// enabledSwipers_ is the count that OnDisable tests. The injector is not subscribed to here but in
// Launch, so a carousel that was disabled hears it again only after its next Launch.
void IngredientSwiper::OnEnable() {
    ++enabledSwipers_;
    dive_ = InputHandler::OnDive.Subscribe([this](bool down) { OnDiveHandler(down); });
    beginDrag_ = InputHandler::OnBeginDragEvent.Subscribe(
        [this](const engine::PointerEventData& d) { OnBeginDragHandler(d); });
    drag_ = InputHandler::OnDragEvent.Subscribe(
        [this](const engine::PointerEventData& d) { OnDragHandler(d); });
    endDrag_ = InputHandler::OnEndDragEvent.Subscribe(
        [this](const engine::PointerEventData& d) { OnEndDragHandler(d); });
}

void IngredientSwiper::OnDisable() {
    InputHandler::OnDive.Unsubscribe(dive_);
    InputHandler::OnBeginDragEvent.Unsubscribe(beginDrag_);
    InputHandler::OnDragEvent.Unsubscribe(drag_);
    InputHandler::OnEndDragEvent.Unsubscribe(endDrag_);
    dive_ = beginDrag_ = drag_ = endDrag_ = 0;
    StopListeningToInjector();
    // With no carousel left to hear the finger come up, a swipe under way ends here.
    if (--enabledSwipers_ <= 0) {
        enabledSwipers_ = 0;
        swiping = false;
    }
}

// Flask i ends up on spot i, so pickableIngredients and ingredientSpots share their indexes.
// Living spots are kept between launches and made anew only when their number differs from that of
// the flasks. A list that is empty or holds only nulls is logged and leaves the former row as it
// was.
void IngredientSwiper::Launch(const std::vector<Ingredient*>& ingredients, float delta) {
    std::vector<Ingredient*> flasks;
    for (Ingredient* ingredient : ingredients) {
        if (ingredient) {
            flasks.push_back(ingredient);
        }
    }
    if (flasks.empty()) {
        engine::Log::Error("No ingredients to pick.");
        return;
    }
    // NaN fails the comparison with zero, so it needs the finite test as well; a bad spacing would
    // spoil the spots' x and the length of the ring.
    if (!std::isfinite(delta) || delta <= 0.0f) {
        engine::Log::Error("{0}: the spot spacing {1} is not a positive number; using 0.3.",
                           gameObject()->name(), delta);
        delta = 0.3f;
    }

    // Forget spots that died with their object (a destroyed carousel child).
    std::erase_if(spawnPoints, [](const engine::Ref<engine::Transform>& s) { return !s; });
    if (spawnPoints.empty()) {
        CreateSpots(flasks.size(), delta);
    } else if (spawnPoints.size() != flasks.size()) {
        // Spare spots would leave gaps in the ring, missing ones leave flasks without a place:
        // lay the ring out afresh. Whatever sits on the old spots moves off them first: the
        // flasks belong to the box, which destroys them itself.
        UnParentIngredients(flasks);
        ReleaseSpotChildren();
        DestroySpots();
        SpawnIndex = 0;
        CreateSpots(flasks.size(), delta);
    }

    deltaOffset = delta;
    pickableIngredients.clear();
    ingredientSpots.clear();
    for (size_t i = 0; i < flasks.size(); ++i) {
        engine::Transform& flask = *flasks[i]->transform();
        // Centred and unscaled on its spot, the flask takes its place and size from the spot,
        // which is what UpdateTransforms changes.
        flask.SetParent(spawnPoints[i].Get(), false);
        flask.SetLocalPosition({0.0f, 0.0f, 0.0f});
        flask.SetLocalScale({1.0f, 1.0f, 1.0f});
        flask.SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
        pickableIngredients.emplace_back(flasks[i]);
        ingredientSpots.emplace_back(spawnPoints[i]);
    }
    // Half the length of the ring. Five flasks 0.3 apart give 0.75, so the ring runs from -0.75 to
    // 0.75 and the outermost spots at -0.6 and 0.6 are again 0.3 apart across the seam.
    xBorder = delta * static_cast<float>(flasks.size()) * 0.5f;

    ListenToInjector();
    UpdateTransforms();
    // While the tap hint is still to come, its hand points at the middle flask and only the
    // hint's own flask (the first) can be taken: moving a new one into the middle would leave
    // the hint on a flask that cannot be picked and the player with no way on.
    if (Orvel::Kit().gameConfig().newIngredientInCenter > 0 &&
        IngredientPicker::IsTutorialShowed()) {
        MoveToNewIngredient();
    }
}

// Spots are laid out to the right: from SpawnIndex 0, five of them 0.3 apart stand at 0, 0.3, 0.6,
// 0.9 and 1.2. If the ring wraps, UpdateTransforms then brings the last two round to -0.6 and
// -0.3. SpawnIndex carries on from call to call, so it is zeroed before a fresh row.
void IngredientSwiper::CreateSpots(size_t count, float delta) {
    engine::World& w = *world();
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject& spot = w.CreateGameObject("IngredientSpot", transform());
        spot.SetLayer(gameObject()->layer());
        spot.transform().SetLocalPosition({delta * static_cast<float>(SpawnIndex), 0.0f, 0.0f});
        spawnPoints.emplace_back(&spot.transform());
        ++SpawnIndex;
    }
}

void IngredientSwiper::DestroySpots() {
    // The centring tweens move these very spots, so they have to end before the spots go.
    KillClampTweens();
    for (const engine::Ref<engine::Transform>& spot : spawnPoints) {
        if (engine::Transform* s = spot.Get()) {
            // Out of the ring at once; the object itself goes at the end of the frame.
            s->gameObject()->SetActive(false);
            world()->Destroy(*s->gameObject());
        }
    }
    spawnPoints.clear();
    ingredientSpots.clear();
}

void IngredientSwiper::ReleaseSpotChildren() {
    for (const engine::Ref<engine::Transform>& spot : spawnPoints) {
        if (engine::Transform* s = spot.Get()) {
            // Each SetParent takes a child off the spot, so the loop ends once none is left. It
            // catches what UnParentIngredients did not cover, such as flasks absent from the new
            // list.
            while (s->childCount() > 0) {
                s->GetChild(s->childCount() - 1)->SetParent(transform(), true);
            }
        }
    }
}

void IngredientSwiper::UnParentIngredients(const std::vector<Ingredient*>& ingredients) {
    for (Ingredient* ingredient : ingredients) {
        if (ingredient) {
            ingredient->transform()->SetParent(transform(), true);
        }
    }
}

// Reads the x that scrolling or a tween has left and derives the rest from it. With xBorder 0.75,
// x = 0.8 wraps to -0.7. The position t is 0 at the left border, 0.5 at the centre and 1 at the
// right one, and feeds both curves. A row whose half length does not exceed viewBorder stays
// unwrapped, since its spots would change sides in plain sight.
void IngredientSwiper::UpdateTransforms() {
    const bool wraps = xBorder > viewBorder;
    const float circumference = 2.0f * xBorder;
    for (const engine::Ref<engine::Transform>& ref : ingredientSpots) {
        engine::Transform* spot = ref.Get();
        if (!spot) {
            continue;
        }
        glm::vec3 local = spot->localPosition();
        float x = local.x;
        if (wraps) {
            if (x > xBorder + kWrapMargin) {
                x -= circumference;
            }
            if (x < -xBorder - kWrapMargin) {
                x += circumference;
            }
        }
        float t = (x + xBorder) / circumference;
        // A ring of zero length would give NaN or infinity here, which must not reach the curves
        // and the transforms.
        if (!std::isfinite(t)) {
            t = 0.0f;
        }
        const float scale = engine::Mathf::Lerp(minScale, maxScale, scaleCurve.Evaluate(t));
        spot->SetLocalScale({scale, scale, scale});
        const bool visible = x >= -viewBorder && x <= viewBorder;
        if (spot->gameObject()->activeSelf() != visible) {
            spot->gameObject()->SetActive(visible);
        }
        spot->SetLocalPosition({x, local.y, zOffsetCurve.Evaluate(t) * zMaxOffset});
    }
}

// Frame time enters the step, so the speed does not hang on the frame rate: deltaX 10, a frame of
// 0.02 s and scrollSpeed 0.5 move each spot by 0.1.
void IngredientSwiper::DragIngredients() {
    const float step = deltaX * world()->time().deltaTime() * scrollSpeed;
    if (step != 0.0f) {
        for (const engine::Ref<engine::Transform>& ref : ingredientSpots) {
            if (engine::Transform* spot = ref.Get()) {
                glm::vec3 local = spot->localPosition();
                local.x += step;
                spot->SetLocalPosition(local);
            }
        }
    }
    UpdateTransforms();
}

// While swiping, the spots follow deltaX. After release deltaX fades towards zero and the row
// coasts; once it is below minDeltaToClamp, one centring slide starts. clamping then stays set, so
// the row rests until OnBeginDragHandler clears it; without the flag the slide would start afresh
// every frame.
void IngredientSwiper::Update() {
    if (isBlocked || (SwipeBlock && SwipeBlock())) {
        return;
    }
    if (swiping) {
        DragIngredients();
    }
    if (!swiping && !clamping) {
        deltaX = engine::Mathf::SmoothDamp(deltaX, 0.0f, deltaXVel, deltaXSmoothToZero,
                                           world()->time().deltaTime());
        DragIngredients();
    }
    if (!swiping && !clamping && std::abs(deltaX) < minDeltaToClamp) {
        clamping = true;
        ClampDeltaToView();
    }
}

// Takes the spot closest to x = 0, the first one on a tie, and shifts the whole row by its x: with
// the nearest at 0.12, each spot moves by -0.12.
void IngredientSwiper::ClampDeltaToView() {
    const engine::Transform* nearest = nullptr;
    for (const engine::Ref<engine::Transform>& ref : ingredientSpots) {
        const engine::Transform* spot = ref.Get();
        if (spot && (!nearest ||
                     std::abs(spot->localPosition().x) < std::abs(nearest->localPosition().x))) {
            nearest = spot;
        }
    }
    if (!nearest) {
        return;
    }
    ShiftSpots(nearest->localPosition().x, {});
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SwipeClamp();
    }
}

// Moves the spots by -offset over one common duration, so their spacing holds. The first tween
// refreshes wrap and scale along the way; the last one makes a closing refresh before OnComplete
// runs. With a single spot both callbacks sit on the same tween. With no spots OnComplete runs at
// once, so a waiting pick is not lost.
void IngredientSwiper::ShiftSpots(float offset, std::function<void()> OnComplete) {
    KillClampTweens();
    std::vector<engine::Transform*> spots;
    for (const engine::Ref<engine::Transform>& ref : ingredientSpots) {
        if (engine::Transform* spot = ref.Get()) {
            spots.push_back(spot);
        }
    }
    if (spots.empty()) {
        if (OnComplete) {
            OnComplete();
        }
        return;
    }
    for (size_t i = 0; i < spots.size(); ++i) {
        engine::Tween tween = engine::Tweens::LocalMoveX(
            *spots[i], spots[i]->localPosition().x - offset, kCentreDuration);
        if (i == 0) {
            tween.OnUpdate([this] { UpdateTransforms(); });
        }
        if (i + 1 == spots.size()) {
            // OnComplete is moved from only in the last round of the loop, so no later round finds
            // it empty.
            tween.OnComplete([this, OnComplete = std::move(OnComplete)] {
                UpdateTransforms();
                if (OnComplete) {
                    OnComplete();
                }
            });
        }
        clampDeltaTweeners.push_back(tween);
    }
}

void IngredientSwiper::KillClampTweens() {
    for (engine::Tween& tween : clampDeltaTweeners) {
        tween.Kill();
    }
    clampDeltaTweeners.clear();
}

// A flask counts as being on this carousel only while its parent is one of the spots; otherwise
// the result is false and x is left untouched.
bool IngredientSwiper::SpotX(const Ingredient& ingredient, float& x) const {
    const engine::Transform* parent = ingredient.transform()->parent();
    for (const engine::Ref<engine::Transform>& spot : ingredientSpots) {
        if (parent && spot.Get() == parent) {
            x = parent->localPosition().x;
            return true;
        }
    }
    return false;
}

// A flask whose spot is at x = 0.6 shifts the row by -0.6. For a flask that is not on the row
// OnComplete still runs, because the pick waits for it.
void IngredientSwiper::MoveIngredientToView(Ingredient& ingredient,
                                            std::function<void()> OnComplete) {
    float x = 0.0f;
    if (!SpotX(ingredient, x)) {
        engine::Log::Warning("{0}: the flask {1} is not on this carousel; it stays where it is.",
                             gameObject()->name(), ingredient.gameObject()->name());
        if (OnComplete) {
            OnComplete();
        }
        return;
    }
    ShiftSpots(x, std::move(OnComplete));
}

void IngredientSwiper::MoveIngredientToViewImmediately(Ingredient& ingredient) {
    float x = 0.0f;
    if (!SpotX(ingredient, x)) {
        return;
    }
    // A slide still under way would overwrite the positions set below.
    KillClampTweens();
    for (const engine::Ref<engine::Transform>& ref : ingredientSpots) {
        if (engine::Transform* spot = ref.Get()) {
            glm::vec3 local = spot->localPosition();
            local.x -= x;
            spot->SetLocalPosition(local);
        }
    }
    UpdateTransforms();
}

// The loop does not stop at the first match, so the last item marked new wins. With none marked,
// the first flask is centred; if the marked one has no flask here, the row stays where it is.
void IngredientSwiper::MoveToNewIngredient() {
    const std::vector<PlayerData::NewItem>& items = PlayerData::Instance().items.Value();
    const PlayerData::NewItem* newest = nullptr;
    for (const PlayerData::NewItem& item : items) {
        if (item.isNew) {
            newest = &item;
        }
    }
    if (!newest) {
        if (!pickableIngredients.empty() && pickableIngredients.front()) {
            MoveIngredientToViewImmediately(*pickableIngredients.front());
        }
        return;
    }
    for (const engine::Ref<Ingredient>& ref : pickableIngredients) {
        Ingredient* ingredient = ref.Get();
        if (ingredient && ingredient->IngredientData() &&
            ingredient->IngredientData()->Name() == newest->name) {
            MoveIngredientToViewImmediately(*ingredient);
            return;
        }
    }
}

// IsSwipeTutorial opens the tutorial branch of OnDragHandler and, through the selector's answer to
// the picker, holds back picking.
void IngredientSwiper::ActivateSwipeTutorial() {
    if (PlayerData::Instance().tutorials.Value().swipeIngredientsShowed) {
        return;
    }
    IsSwipeTutorial = true;
    if (TutorialsScreen* tutorials = Tutorials()) {
        tutorials->ShowTutorial<SwipeIngredientsTutorialScreen>(false);
    }
}

void IngredientSwiper::DeactivateSwipeTutorial(bool updatePlayerData) {
    (void)updatePlayerData;  // the picker saves the flags with the tap tutorial's
    IsSwipeTutorial = false;
    if (TutorialsScreen* tutorials = Tutorials()) {
        tutorials->HideTutorial<SwipeIngredientsTutorialScreen>(false);
    }
}

void IngredientSwiper::ListenToInjector() {
    // The runtime root is looked up, not created: a carousel outside the game has no injector.
    Runtime* runtime = world()->FindObjectOfType<Runtime>(true);
    Laboratory* laboratory = runtime ? runtime->Laboratory() : nullptr;
    Injector* injector = laboratory ? laboratory->Injector() : nullptr;
    // A live subscription to the same injector is kept, since Launch can run again without the
    // injector having changed.
    if (injector == hittedInjector_.Get() && bodyHitted_ != 0) {
        return;
    }
    StopListeningToInjector();
    if (injector) {
        hittedInjector_ = injector;
        bodyHitted_ =
            injector->OnBodyHitted.Subscribe([this](Ingredient&) { ActivateSwipeTutorial(); });
    }
}

void IngredientSwiper::StopListeningToInjector() {
    if (Injector* injector = hittedInjector_.Get()) {
        injector->OnBodyHitted.Unsubscribe(bodyHitted_);
    }
    hittedInjector_ = nullptr;
    bodyHitted_ = 0;
}

// A tap is the finger coming up with no swipe under way and touches not blocked by the injector.
void IngredientSwiper::OnDiveHandler(bool down) {
    if (!down && !Injector::isBlockTouch && !swiping) {
        OnTapSwiper.Invoke();
    }
}

// A hit below any carousel counts as over the swiper, not just one below this carousel. The result
// is reported either way, because the selector sends the box to the injecting point for a drag
// elsewhere. A start off the screen, or without a camera, counts as elsewhere.
void IngredientSwiper::OnBeginDragHandler(const engine::PointerEventData& eventData) {
    if (Injector::isBlockTouch) {
        return;
    }
    bool overSwiper = false;
    const glm::vec2 at = eventData.position;
    const bool onScreen = at.x >= 0.0f && at.y >= 0.0f &&
                          at.x <= static_cast<float>(engine::Screen::width()) &&
                          at.y <= static_cast<float>(engine::Screen::height());
    engine::Camera* camera = onScreen ? engine::Camera::main(*world()) : nullptr;
    if (camera) {
        const engine::Ray ray = camera->ScreenPointToRay(eventData.position);
        if (auto hit = engine::PhysicsWorld::Of(*world()).Raycast(
                ray.origin, ray.direction, std::numeric_limits<float>::infinity(), swipeMask,
                engine::QueryTriggerInteraction::Ignore)) {
            overSwiper = hit->collider && hit->collider->GetComponentInParent<IngredientSwiper>();
        }
    }
    OnBeginDragOverSwiper.Invoke(overSwiper);
    if (overSwiper) {
        // The finger takes over from the centring slide; clearing clamping lets Update coast and
        // centre again after release.
        KillClampTweens();
        clamping = false;
        swiping = true;
    }
}

void IngredientSwiper::OnDragHandler(const engine::PointerEventData& eventData) {
    if (SwipeBlock && SwipeBlock()) {
        return;
    }
    if (IsTutorialShowed()) {
        if (swiping) {
            // Smooths the finger's movement: at 60 frames a second follow is 0.5, so a steady
            // delta of 20 takes deltaX from 0 to 10 and then to 15. Frames of 1/30 s or longer
            // reach the cap and take the delta as it is; a factor above 1 would overshoot it.
            const float follow = std::min(1.0f, world()->time().deltaTime() * 30.0f);
            deltaX += (eventData.delta.x - deltaX) * follow;
        }
        return;
    }
    if (IsSwipeTutorial && swiping && eventData.delta.x < kTutorialSwipePixels) {
        // The answer names the flask to bring to the centre, 0 when nobody is wired to answer. It
        // is a count of picks and can lie past the end of this row, hence the bounds test below.
        const int index = OnTapTutorial ? OnTapTutorial() : 0;
        DeactivateSwipeTutorial(false);
        if (index >= 0 && static_cast<size_t>(index) < pickableIngredients.size() &&
            pickableIngredients[static_cast<size_t>(index)]) {
            MoveIngredientToView(*pickableIngredients[static_cast<size_t>(index)], {});
        }
    }
}

void IngredientSwiper::OnEndDragHandler(const engine::PointerEventData& eventData) {
    (void)eventData;
    // The finger is up whatever the injector does: a swipe left running would keep the
    // carousel scrolling and swallow every later tap. Only the report waits for the injector.
    if (!Injector::isBlockTouch) {
        OnEndDragSwiper.Invoke();
    }
    swiping = false;
}

}  // namespace splice
