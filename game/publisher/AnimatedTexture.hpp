#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"
#include "engine/events/Event.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
class Camera;
}

namespace splice {

// The local in-world ad platform's playback surface: plays flip-book ads on the mesh of its
// `surface` renderer (by default the MeshRenderer on its own object).
//
// Cycle, on the world clock (scaled time):
// - Waiting: playback starts once the surface has been in the main camera's view (its centre
//   inside the picture, in front of the camera within `maxViewDistance`, its face turned to
//   the camera) for `viewSeconds` without a break.
// - Playing: one ad is chosen at random (`frames` taken `framesPerAd` at a time), the surface
//   renderer is switched on, OnPlaybackStarted is raised and one "ad_placement_impression" is
//   written to the kit's analytics with the placement's name and the stored level. The ad's
//   frames loop at `frameRate` for a random span of `playSeconds` (x to y).
// - The ad ends by switching the surface renderer off (also when someone else switches it off
//   during playback), then a random pause of `pauseSeconds` passes and waiting starts again.
//
// Randomness comes from a stream seeded with the world's seed and the placement's name, so a
// run is reproducible with --seed and the ads never shift the draws the game itself makes.
// With adsEnabled 0 nothing plays. A surface without a mesh renderer, or no frames, is a
// warning (once) and the surface never plays.
class AnimatedTexture : public engine::Component {
public:
    enum class State { Waiting = 0, Playing = 1, Paused = 2 };

    // Authored.
    std::vector<engine::Ref<engine::Texture>> frames;
    int framesPerAd = 4;
    float frameRate = 4.0f;
    float viewSeconds = 1.0f;
    glm::vec2 playSeconds{6.0f, 9.0f};
    glm::vec2 pauseSeconds{4.0f, 8.0f};
    float maxViewDistance = 80.0f;
    engine::Ref<engine::MeshRenderer> surface;
    // The name written with each impression; empty: the nearest ADSPlacement's object name.
    std::string placementName;

    // Raised when an ad starts playing on the surface.
    engine::Event<> OnPlaybackStarted;

    engine::MeshRenderer* Surface();
    State PlaybackState() const { return state_; }
    bool IsPlaying() const { return state_ == State::Playing; }
    // The frame shown now, or null when nothing plays.
    engine::Texture* CurrentFrame() const;
    int Impressions() const { return impressions_; }
    // Whether the surface is in `camera`'s view as the cycle above counts it.
    bool InView(const engine::Camera& camera);

    // This surface's own random stream (see above).
    engine::Random& Stream();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;

    static constexpr const char* kImpressionEvent = "ad_placement_impression";

private:
    int AdCount() const;
    void BeginPlayback();
    void EndPlayback(bool switchOff);
    void ShowFrame(int index);
    void ClearFrame();
    std::string ImpressionName() const;

    State state_ = State::Waiting;
    float inView_ = 0.0f;
    float timer_ = 0.0f;
    float frameClock_ = 0.0f;
    int ad_ = 0;
    int frame_ = -1;
    int impressions_ = 0;
    bool seeded_ = false;
    bool warned_ = false;
    engine::Random random_;
    engine::MaterialPropertyBlock block_;
};

}  // namespace splice
