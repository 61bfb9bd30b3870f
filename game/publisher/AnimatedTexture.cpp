/*
 * Plays flip-book pictures on a mesh by overriding one texture in the renderer's property block,
 * so the material itself stays untouched. Update runs the state machine and calls BeginPlayback
 * and EndPlayback for the transitions into and out of playing, while ShowFrame and ClearFrame do
 * the writing to the block. The states share timer_, which holds the time left of the playback or
 * of the pause, and inView_, which holds the unbroken time in view. The choice of ad and both time
 * spans are drawn from Stream, so the order of these draws is part of what makes a run repeatable.
 */
#include "game/publisher/AnimatedTexture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "game/data/PlayerData.hpp"
#include "game/publisher/ADSPlacement.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

engine::PropertyId MainTex() {
    static const engine::PropertyId id = engine::PropertyToID("_MainTex");
    return id;
}

// A span drawn from the closed range between the two values (either order), never negative.
float Span(engine::Random& random, const glm::vec2& range) {
    return std::max(0.0f, random.Range(range.x, range.y));
}

}  // namespace

// Looks the renderer up on first use and keeps it. While none is found the lookup is repeated on
// each call, so callers have to handle null.
engine::MeshRenderer* AnimatedTexture::Surface() {
    if (!surface) {
        surface = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    }
    return surface.Get();
}

engine::Texture* AnimatedTexture::CurrentFrame() const {
    if (state_ != State::Playing || frame_ < 0 || frame_ >= static_cast<int>(frames.size())) {
        return nullptr;
    }
    return frames[static_cast<size_t>(frame_)].Get();
}

// Rounds up, so a short last group still counts as an ad: 10 frames at 4 per ad give (10 + 3) / 4
// = 3 ads, the last with 2 frames. No frames give 0.
int AnimatedTexture::AdCount() const {
    const int perAd = std::max(1, framesPerAd);
    return (static_cast<int>(frames.size()) + perAd - 1) / perAd;
}

// Seeds on the first call, so the name and position at that moment fix the whole sequence; moving
// or renaming the object later changes nothing.
engine::Random& AnimatedTexture::Stream() {
    if (!seeded_) {
        seeded_ = true;
        const std::uint64_t seed = world() ? world()->options().seed : 1;
        // FNV-1a over the placement's name and its spot (to the centimetre): each placement
        // gets its own reproducible stream, also when several share a name.
        std::uint64_t hash = 1469598103934665603ull;
        const auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
        for (char c : ImpressionName()) {
            mix(static_cast<unsigned char>(c));
        }
        const glm::vec3 spot = transform()->position();
        for (int axis = 0; axis < 3; ++axis) {
            // Rounding keeps tiny float differences from changing most seeds. A negative
            // coordinate wraps to a large unsigned value, so -1.5 and 1.5 still mix in differently
            // (-150 and 150).
            mix(static_cast<std::uint64_t>(std::llround(spot[axis] * 100.0f)));
        }
        random_.Seed(seed * 0x9E3779B97F4A7C15ull ^ hash);
    }
    return random_;
}

// Judges by a single point, the centre of the surface. Nothing here tests whether another object
// hides it.
bool AnimatedTexture::InView(const engine::Camera& camera) {
    engine::MeshRenderer* renderer = Surface();
    if (!renderer) {
        return false;
    }
    engine::Transform& surfaceTransform = *renderer->transform();
    glm::vec3 centre = surfaceTransform.position();
    if (auto* filter = renderer->GetComponent<engine::MeshFilter>()) {
        if (const engine::Mesh* mesh = filter->mesh()) {
            // The mesh's bounds give the visible middle even when the pivot sits at an edge or
            // corner; without a mesh the pivot has to do.
            centre = mesh->bounds().Transformed(surfaceTransform.localToWorldMatrix()).center;
        }
    }
    const glm::vec3 viewport = camera.WorldToViewportPoint(centre);
    // Written as a negated comparison, so a depth that is not a number is rejected too.
    if (!(viewport.z > camera.nearClipPlane) ||
        viewport.z > std::min(maxViewDistance, camera.farClipPlane)) {
        return false;
    }
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) {
        return false;
    }
    // The surface's face looks along its -Z (a quad's front); its back shows no ad.
    const glm::vec3 face = -surfaceTransform.forward();
    const glm::vec3 toCamera = camera.transform()->position() - centre;
    // Just the sign matters, so neither vector needs normalising. A surface seen exactly edge-on
    // gives 0 and does not count.
    return glm::dot(face, toCamera) > 0.0f;
}

// Each enable starts the cycle afresh. The state is reset before the switch is checked, so
// disabling from here has no playback to end.
void AnimatedTexture::OnEnable() {
    state_ = State::Waiting;
    inView_ = 0.0f;
    timer_ = 0.0f;
    frame_ = -1;
    if (Orvel::gameConfig().adsEnabled == 0) {
        SetEnabled(false);
        return;
    }
    if (!warned_ && (!Surface() || frames.empty())) {
        warned_ = true;
        engine::Log::Warning("AnimatedTexture on '{0}': {1}; no ad plays on it",
                             gameObject()->name(),
                             Surface() ? "frames is empty" : "there is no MeshRenderer surface");
    }
}

// The renderer is left switched on with the material's picture. EndPlayback leaves the state at
// Paused, hence the reset to Waiting after it.
void AnimatedTexture::OnDisable() {
    if (state_ == State::Playing) {
        EndPlayback(false);
    }
    state_ = State::Waiting;
}

void AnimatedTexture::Update() {
    engine::MeshRenderer* renderer = Surface();
    if (!renderer || frames.empty()) {
        return;
    }
    const float dt = world()->time().deltaTime();
    switch (state_) {
        case State::Waiting: {
            const engine::Camera* camera = engine::Camera::main(*world());
            if (camera && InView(*camera)) {
                inView_ += dt;
            } else {
                // A single frame out of view throws the collected time away; glimpses do not add
                // up.
                inView_ = 0.0f;
            }
            if (inView_ >= viewSeconds) {
                BeginPlayback();
            }
            break;
        }
        case State::Playing: {
            if (!renderer->enabled()) {
                EndPlayback(false);  // switched off from outside: the ad ends here
                break;
            }
            timer_ -= dt;
            if (timer_ <= 0.0f) {
                EndPlayback(true);
                break;
            }
            frameClock_ += dt * std::max(0.0f, frameRate);
            if (frameClock_ >= 1.0f) {
                // Keeps the fraction and drops whole frames beyond the first, so an update moves
                // on by one frame at most. At 4 frames per second a step of 0.3 s gives 1.2: one
                // frame on, 0.2 kept.
                frameClock_ -= std::floor(frameClock_);
                const int perAd = std::max(1, framesPerAd);
                const int first = ad_ * perAd;
                const int count = std::min(perAd, static_cast<int>(frames.size()) - first);
                // Wraps within the current ad. With 10 frames at 4 per ad, ad 2 has first = 8 and
                // count = 2, so frame 9 is followed by 8 + (9 - 8 + 1) % 2 = 8.
                ShowFrame(first + (frame_ - first + 1) % std::max(1, count));
            }
            break;
        }
        case State::Paused:
            timer_ -= dt;
            if (timer_ <= 0.0f) {
                state_ = State::Waiting;
                inView_ = 0.0f;
            }
            break;
    }
}

// The switch is read again here because the configuration may have changed since OnEnable. When
// ads are off, the view time starts over and the surface keeps waiting.
void AnimatedTexture::BeginPlayback() {
    if (Orvel::gameConfig().adsEnabled == 0) {
        inView_ = 0.0f;
        return;
    }
    engine::Random& random = Stream();
    // The ad is drawn before its duration; swapping the two draws would change every run made with
    // the same seed.
    ad_ = random.Range(0, AdCount());
    timer_ = Span(random, playSeconds);
    frameClock_ = 0.0f;
    state_ = State::Playing;
    ShowFrame(ad_ * std::max(1, framesPerAd));
    Surface()->SetEnabled(true);
    ++impressions_;
    const int level = PlayerData::IsInitialized() ? PlayerData::Instance().level.Value() : 0;
    Orvel::Kit().trackAdPlacementImpression(ImpressionName(), level);
    // Raised last, so listeners find the state, the frame and the impression count already
    // updated.
    OnPlaybackStarted.Invoke();
}

// The flag is false where the renderer is already off or must stay as it is, and true when the
// play time has run out.
void AnimatedTexture::EndPlayback(bool switchOff) {
    ClearFrame();
    state_ = State::Paused;
    timer_ = Span(Stream(), pauseSeconds);
    inView_ = 0.0f;
    if (switchOff) {
        if (engine::MeshRenderer* renderer = Surface()) {
            renderer->SetEnabled(false);
        }
    }
}

void AnimatedTexture::ShowFrame(int index) {
    engine::MeshRenderer* renderer = Surface();
    if (!renderer || index < 0 || index >= static_cast<int>(frames.size())) {
        return;
    }
    frame_ = index;
    // The renderer's present block is fetched, changed in one property and put back, so that other
    // overrides on the renderer survive.
    renderer->GetPropertyBlock(block_);
    block_.SetTexture(MainTex(), frames[static_cast<size_t>(index)].Get());
    renderer->SetPropertyBlock(block_);
}

// Puts the material's texture into the override instead of removing the override. A renderer
// without this property in its block has nothing to restore.
void AnimatedTexture::ClearFrame() {
    frame_ = -1;
    engine::MeshRenderer* renderer = Surface();
    if (!renderer || !renderer->propertyBlock().HasProperty(MainTex())) {
        return;
    }
    // Back to the material's own picture (the placement's placeholder).
    const engine::Material* material = renderer->sharedMaterial();
    renderer->GetPropertyBlock(block_);
    block_.SetTexture(MainTex(), material ? material->GetTexture(MainTex()) : nullptr);
    renderer->SetPropertyBlock(block_);
}

// The result goes into the analytics and also into the seed in Stream, so a changed name changes
// the order of the ads as well.
std::string AnimatedTexture::ImpressionName() const {
    if (!placementName.empty()) {
        return placementName;
    }
    if (const ADSPlacement* placement = GetComponentInParent<ADSPlacement>(true)) {
        return placement->gameObject()->name();
    }
    return gameObject()->name();
}

void AnimatedTexture::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "frames", frames);
    engine::Field(v, "framesPerAd", framesPerAd);
    engine::Field(v, "frameRate", frameRate);
    engine::Field(v, "viewSeconds", viewSeconds);
    engine::Field(v, "playSeconds", playSeconds);
    engine::Field(v, "pauseSeconds", pauseSeconds);
    engine::Field(v, "maxViewDistance", maxViewDistance);
    engine::Field(v, "surface", surface);
    engine::Field(v, "placementName", placementName);
}

}  // namespace splice
