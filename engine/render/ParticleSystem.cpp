/*
 * Simulates particles on the CPU and draws them as camera-facing quads in one dynamic mesh. Play
 * starts the clock; Simulate then fires bursts and steady emission, ages and moves the particles,
 * and ends in FinishIfDead. Emission and life are separate: emitting_ says whether new particles
 * are produced, while playing_ lasts until the last one has died, when the stop action runs once.
 * PrepareDraw rebuilds the vertices for the given view and does not advance the simulation.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SafeCall.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/BuiltinMaterials.hpp"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Upper bound on live particles, however large maxParticles is set.
constexpr int kParticleLimit = 100000;
}  // namespace

void ParticleBurst::VisitFields(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "count", count);
}

ParticleSystem::ParticleSystem() {
    receivesTicks_ = true;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

// Calling this on a system that is already emitting does not rewind it. After a Stop the clock,
// carry and burst flags start over, while particles still in flight are kept.
void ParticleSystem::Play() {
    if (!playing_ || !emitting_) {
        time_ = 0.0f;
        emitAccumulator_ = 0.0f;
        burstDone_.assign(bursts.size(), false);
    }
    playing_ = true;
    emitting_ = true;
    stopReported_ = false;
}

// Unless cleared, live particles finish their lives and the stop action waits for them; with none
// left it runs within this call.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        particles_.clear();
    }
    FinishIfDead();
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) {
        FinishIfDead();
    }
}

bool ParticleSystem::IsAlive() const {
    return emitting_ || !particles_.empty();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
    // Emitting by hand on a finished system arms the stop action again, to run when these
    // particles are gone.
    if (count > 0 && !playing_) {
        playing_ = true;  // alive until these die
        stopReported_ = false;
    }
}

void ParticleSystem::EmitOne() {
    const int limit = std::clamp(maxParticles, 0, kParticleLimit);
    // When full, new particles are dropped; living ones are not replaced.
    if (static_cast<int>(particles_.size()) >= limit) {
        return;
    }
    if (particles_.capacity() < static_cast<size_t>(limit)) {
        particles_.reserve(static_cast<size_t>(limit));
    }
    Random& random = world()->random();
    // A direction within the cone around +Z, uniform over the cap's area.
    const float halfAngle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Picks the cosine evenly between cos(halfAngle) and 1, since equal steps in cosine cover
    // equal areas of a sphere. At a coneAngle of 90, a random value of 0.5 gives cosTheta 0.5,
    // which is 60 degrees off the axis.
    const float cosTheta = 1.0f - random.Value() * (1.0f - std::cos(halfAngle));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 6.2831853f);
    glm::vec3 direction(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    glm::vec3 position = random.InsideUnitSphere() * std::max(shapeRadius, 0.0f);
    // World-space particles are converted once, at birth, and so do not follow the object
    // afterwards. Local ones are transformed in PrepareDraw.
    if (simulationSpace == ParticleSimulationSpace::World) {
        position = transform()->TransformPoint(position);
        direction = transform()->TransformDirection(direction);
    }
    // The lifetime floor keeps the age / lifetime division in PrepareDraw away from zero.
    particles_.push_back(Particle{position, direction * startSpeed, 0.0f,
                                  std::max(startLifetime, 1e-3f), std::max(startSize, 0.0f),
                                  startColor});
}

void ParticleSystem::Update() {
    Simulate(world()->time().deltaTime());
}

void ParticleSystem::Simulate(float deltaTime) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(deltaTime > 0.0f)) {
        return;
    }
    if (emitting_) {
        const float before = time_;
        time_ += deltaTime;
        const float cycle = std::max(duration, 1e-3f);
        if (burstDone_.size() != bursts.size()) {
            burstDone_.resize(bursts.size(), false);  // bursts edited while playing
        }
        for (size_t i = 0; i < bursts.size() && i < burstDone_.size(); ++i) {
            // Fires a burst whose time falls within this step: one at 0.5 goes off when the clock
            // moves from 0.49 to 0.51. The small tolerance absorbs rounding at the lower end.
            if (!burstDone_[i] && bursts[i].time <= time_ && bursts[i].time >= before - 1e-6f) {
                burstDone_[i] = true;
                Emit(bursts[i].count);
            } else if (!burstDone_[i] && bursts[i].time < before) {
                burstDone_[i] = true;  // added after its time had passed
            }
        }
        if (emissionEnabled && rateOverTime > 0.0f) {
            // Carries the fraction between steps. At 10 per second and 0.016 s steps, 0.16 is
            // added each time; the seventh step reaches 1.12, emits one and keeps 0.12.
            emitAccumulator_ += rateOverTime * deltaTime;
            const int whole = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(whole);
            Emit(whole);
        }
        if (time_ >= cycle) {
            if (looping) {
                time_ = std::fmod(time_, cycle);
                burstDone_.assign(bursts.size(), false);
            } else {
                // Emission ends here, but playing_ stays set until the remaining particles have
                // died.
                time_ = cycle;
                emitting_ = false;
            }
        }
    }
    // Particles emitted above go through this loop too, so they are already one step old when
    // first drawn.
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier * deltaTime, 0.0f);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The last particle takes the freed slot and i stays put, so the moved one is still
            // updated in this step.
            p = particles_.back();  // order does not matter for soft discs
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    FinishIfDead();
}

// Both flags change before the action runs, so a stopped handler that calls Play is not overruled
// on return, and a second call does not repeat the action.
void ParticleSystem::FinishIfDead() {
    if (stopReported_ || IsAlive()) {
        return;
    }
    stopReported_ = true;
    playing_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            world()->Destroy(*gameObject());
            break;
        case ParticleStopAction::Callback:
            stopped.Invoke(*this);
            break;
    }
}

bool ParticleSystem::PrepareDraw(const CameraView& view, DrawPacket& out) {
    if (particles_.empty()) {
        return false;
    }
    if (!quads_) {
        quads_ = std::make_unique<Mesh>("Particles");
        // Dynamic meshes let BindForDraw rewrite the buffers in place instead of allocating them
        // for each upload.
        quads_->MarkDynamic();
    }
    const size_t count = particles_.size();
    auto& positions = quads_->MutableVertices();
    auto& colors = quads_->MutableColors();
    positions.resize(count * 4);
    colors.resize(count * 4);
    if (quads_->uvs().size() < count * 4) {
        // UVs and indices only grow; the first `count` quads are drawn.
        const size_t capacity = std::max(count, static_cast<size_t>(std::max(maxParticles, 1)));
        // Four UVs and six indices per quad, the same for whichever particle uses it: room for 100
        // particles takes 400 UVs and 600 indices.
        std::vector<glm::vec2> uvs(capacity * 4);
        std::vector<std::uint32_t> indices(capacity * 6);
        for (size_t q = 0; q < capacity; ++q) {
            uvs[q * 4 + 0] = {0, 0};
            uvs[q * 4 + 1] = {0, 1};
            uvs[q * 4 + 2] = {1, 1};
            uvs[q * 4 + 3] = {1, 0};
            const auto base = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        quads_->SetUVs(std::move(uvs));
        quads_->SetTriangles(std::move(indices));
    }
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const glm::mat4& toWorld = transform()->localToWorldMatrix();
    glm::vec3 low(1e30f), high(-1e30f);
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = particles_[i];
        // Below 1, because Simulate removes particles that have reached their lifetime.
        const float t = p.age / p.lifetime;
        // Size runs linearly from full to endSizeMultiplier: with size 1 and multiplier 0, halfway
        // through life half is 0.25.
        const float half = 0.5f * p.size * (1.0f + (endSizeMultiplier - 1.0f) * t);
        glm::vec4 color = p.color;
        if (fadeOut) {
            color.w *= 1.0f - t;
        }
        const glm::vec3 centre =
            local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        const glm::vec3 r = view.right * half;
        const glm::vec3 u = view.up * half;
        // This corner order must match the UVs and indices set above.
        positions[i * 4 + 0] = centre - r - u;
        positions[i * 4 + 1] = centre - r + u;
        positions[i * 4 + 2] = centre + r + u;
        positions[i * 4 + 3] = centre + r - u;
        for (int k = 0; k < 4; ++k) {
            colors[i * 4 + k] = color;
        }
        low = glm::min(low, centre - glm::vec3(half));
        high = glm::max(high, centre + glm::vec3(half));
    }
    quads_->MarkModified();
    out.mesh = quads_.get();
    // The vertices are already in world space, so applying the object's matrix would move them
    // twice.
    out.model = glm::mat4(1.0f);
    out.worldBounds = Bounds::FromMinMax(low, high);
    // The index list covers the full capacity, so the draw is cut to live quads: 3 particles use
    // 18 indices.
    out.indexCount = static_cast<std::uint32_t>(count * 6);
    return true;
}

Material& ParticleSystem::fallbackMaterial() const {
    return BuiltinMaterials::Particle();
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    // Without this call the fields of the base renderer would not be visited for a particle
    // system.
    RendererComponent::VisitFields(v);
    Field(v, "duration", duration);
    Field(v, "looping", looping);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "startLifetime", startLifetime);
    Field(v, "startSpeed", startSpeed);
    Field(v, "startSize", startSize);
    Field(v, "startColor", startColor);
    Field(v, "gravityModifier", gravityModifier);
    Field(v, "maxParticles", maxParticles);
    Field(v, "simulationSpace", simulationSpace);
    Field(v, "stopAction", stopAction);
    Field(v, "emissionEnabled", emissionEnabled);
    Field(v, "rateOverTime", rateOverTime);
    Field(v, "bursts", bursts);
    Field(v, "shapeRadius", shapeRadius);
    Field(v, "coneAngle", coneAngle);
    Field(v, "endSizeMultiplier", endSizeMultiplier);
    Field(v, "fadeOut", fadeOut);
}

}  // namespace engine
