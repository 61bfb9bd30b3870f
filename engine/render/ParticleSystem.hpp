#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/events/Event.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RendererComponent.hpp"

namespace engine {

// What a particle system does once it has stopped and its last particle has died.
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSimulationSpace { Local = 0, World = 1 };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
    void VisitFields(FieldVisitor& visitor);
};

// CPU particles drawn as camera-facing quads (soft discs with the default material). Each
// particle starts at a random point of a sphere of `shapeRadius` and flies out in a cone of
// `coneAngle` degrees around the object's +Z (180: every direction). Random draws come from
// the world's seeded Random, so runs repeat exactly.
class ParticleSystem final : public RendererComponent {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Main module.
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;  // x 9.81 downwards
    int maxParticles = 200;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Emission and shape.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;
    // Over the lifetime: size multiplier reached at death, fade of alpha to 0.
    float endSizeMultiplier = 1.0f;
    bool fadeOut = true;

    // With stop action "callback": raised once when the system has stopped and its last
    // particle has died.
    Event<ParticleSystem&> stopped;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    // Emits now, whatever the emission settings.
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsAlive() const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    // Advances by `deltaTime` seconds (Update does this with the frame's delta time).
    void Simulate(float deltaTime);

    void Awake() override;
    void Update() override;
    bool PrepareDraw(const CameraView& view, DrawPacket& out) override;
    Material& fallbackMaterial() const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        glm::vec4 color;
    };
    void EmitOne();
    void FinishIfDead();

    std::vector<Particle> particles_;
    std::vector<bool> burstDone_;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool stopReported_ = true;
    std::unique_ptr<Mesh> quads_;
};

}  // namespace engine
