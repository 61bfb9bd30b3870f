#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace splice {

// Glints drawn by the interface, for effects over screens (a 3D particle system would sit
// behind the overlay). On awake it makes `count` child images of `texture` scattered over its
// rectangle with the world's seeded random.
// - Dust (burst false): while emitting, each glint twinkles (alpha and size pulse) on its own
//   phase; Stop lets the glints fade out.
// - Burst (burst true): Play sends every glint from the centre outwards over `lifetime`
//   seconds, fading; then it rests until the next Play.
class UiSparkles final : public engine::Component {
public:
    int count = 12;
    float size = 28.0f;
    engine::Vec4 color{1.0f};
    // Twinkles per second (dust).
    float speed = 1.2f;
    bool burst = false;
    float lifetime = 0.9f;
    // How far a burst glint flies, in canvas units.
    float burstDistance = 420.0f;
    bool emissionEnabled = true;
    engine::Ref<engine::Texture> texture;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

private:
    struct Glint {
        engine::Ref<engine::Image> image;
        engine::Vec2 home{0.0f};
        engine::Vec2 direction{0.0f, 1.0f};
        float phase = 0.0f;
        float scale = 1.0f;
    };

    void Build();
    void Apply(float fadeIn);

    std::vector<Glint> glints_;
    bool playing_ = false;
    float age_ = 0.0f;
    float presence_ = 0.0f;  // dust: eases to 1 while emitting and to 0 once stopped
};

}  // namespace splice
