/*
 * Shows the custom morphs of the database one after another on a dummy that stands on a turning
 * table. BuildMorphViewer sets up the scene, the database and the morph system, then calls Begin,
 * which makes the container and takes the list of morphs. From then on Update turns the table and
 * calls ShowNext whenever the interval has passed. When the list is through, the applied morphs
 * are undone and the round starts again.
 */
#include "game/devtools/MorphViewer.hpp"

#include <memory>

#include "engine/anim/AnimatorSystem.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphSystem.hpp"

namespace splice {

namespace {

// Makes an object with its own mesh and a lit material of the given colour; the name serves both
// object and material. The position is local, so with a parent it counts from that parent.
engine::MeshRenderer& AddMesh(engine::World& world, const char* name,
                              std::unique_ptr<engine::Mesh> mesh, const glm::vec4& color,
                              const glm::vec3& position, engine::Transform* parent = nullptr) {
    engine::GameObject& object = world.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);
    object.AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    auto material = std::make_unique<engine::Material>(name, "lit");
    material->SetColor("_Color", color);
    renderer->SetSharedMaterial(std::move(material));
    return *renderer;
}

}  // namespace

MorphViewer::MorphViewer() = default;
MorphViewer::~MorphViewer() = default;

void MorphViewer::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "interval", interval);
    engine::Field(v, "turnSpeed", turnSpeed);
    engine::Field(v, "turntable", turntable);
}

// Needs the morph system and the database collection to be in place already. On failure no
// container is kept, so Show and ShowNext answer false.
bool MorphViewer::Begin() {
    MorphSystem* system = MorphSystem::Instance();
    auto* database = Database::GetCollection<MorphsDatabase>();
    if (!system || !database) {
        engine::Log::Error("MorphViewer: the morph system or the morph database is missing");
        return false;
    }
    container_ = std::make_unique<DummyContainer>(system, database);
    if (!container_->Dummy()) {
        engine::Log::Error("MorphViewer: no dummy could be made");
        container_.reset();
        return false;
    }
    if (turntable) {
        // As a child of the turntable the dummy turns with it.
        container_->Dummy()->transform()->SetParent(turntable.Get(), false);
    }
    morphs_ = database->CustomMorphs();
    next_ = 0;
    timer_ = 0.0f;
    return true;
}

bool MorphViewer::Show(MorphData& record) {
    return container_ && container_->AddMorph(record);
}

// Takes one step: shows the next morph or, at the end of the list, undoes them all. With three
// morphs, calls one to three show records 0, 1 and 2, the fourth undoes everything, and the fifth
// shows record 0 again. It answers false while the container is still busy.
bool MorphViewer::ShowNext() {
    if (!container_ || container_->Process() != DummyContainerProcess::None) {
        return false;
    }
    if (next_ >= morphs_.size()) {
        next_ = 0;
        // With nothing to undo there is no need for a separate step, and the same call goes on to
        // the first morph.
        if (container_->CountOperation() > 0) {
            return container_->UndoAll();
        }
    }
    // Guards the index below: for an empty list next_ is 0, which is already out of range.
    if (morphs_.empty()) {
        return false;
    }
    MorphData* record = morphs_[next_].Get();
    // Moves on before the record is tried, so a missing or refused one is skipped and cannot hold
    // up the round.
    ++next_;
    return record && Show(*record);
}

void MorphViewer::Update() {
    const float dt = world()->time().deltaTime();
    if (turntable) {
        // Scaling by the frame time makes the speed independent of the frame rate: at a turnSpeed
        // of 30, a frame of 0.02 seconds adds a turn of 0.6 about the y axis.
        turntable->SetLocalRotation(turntable->localRotation() *
                                    engine::Quaternions::Euler(0.0f, turnSpeed * dt, 0.0f));
    }
    timer_ += dt;
    // The timer restarts only when a step was started. If the container is busy or a record is
    // refused, the next frame tries again without waiting for another full interval.
    if (timer_ >= interval && ShowNext()) {
        timer_ = 0.0f;
    }
}

void MorphViewer::OnDestroy() {
    if (container_) {
        container_->Dispose();
        container_.reset();
    }
}

// Returns null when content is missing or Begin fails; objects made up to that point stay in the
// world.
MorphViewer* BuildMorphViewer(engine::World& world, engine::AssetDatabase& assets) {
    engine::AnimatorSystem::Install(world);
    engine::RenderSettings& settings = engine::RenderSettings::Of(world);
    settings.fog = true;
    settings.fogColor = glm::vec4(0.86f, 0.93f, 1.0f, 1.0f);
    settings.fogStartDistance = 8.0f;
    settings.fogEndDistance = 26.0f;
    settings.ambientLight = glm::vec4(0.62f, 0.62f, 0.7f, 1.0f);

    engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalPosition({0.0f, 1.55f, 4.3f});
    cameraObject.transform().LookAt(glm::vec3(0.0f, 1.0f, 0.0f));
    cameraObject.AddComponent<engine::Camera>()->fieldOfView = 45.0f;

    engine::GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetLocalRotation(engine::Quaternions::Euler(45.0f, 160.0f, 0.0f));
    sun.AddComponent<engine::Light>()->intensity = 0.8f;

    AddMesh(world, "Floor", engine::MeshBuilders::Plane(40.0f, 40.0f, 1),
            glm::vec4(0.62f, 0.85f, 0.6f, 1.0f), {0.0f, 0.0f, 0.0f});
    AddMesh(world, "Turntable Base", engine::MeshBuilders::Cylinder(1.05f, 0.1f, 24),
            glm::vec4(0.35f, 0.4f, 0.55f, 1.0f), {0.0f, 0.05f, 0.0f});
    // Only the top is a child of the turntable, so the base stands still. The turntable sits at
    // height 0.1 and the top 0.02 above it, at 0.12 in the world.
    engine::GameObject& turntable = world.CreateGameObject("Turntable");
    turntable.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    AddMesh(world, "Turntable Top", engine::MeshBuilders::Cylinder(0.95f, 0.04f, 24),
            glm::vec4(1.0f, 0.85f, 0.35f, 1.0f), {0.0f, 0.02f, 0.0f}, &turntable.transform());

    auto* collection = assets.Find<DatabaseCollection>("GameDatabase");
    engine::Template* dummyTemplate = assets.FindTemplate("Dummy");
    if (!collection || !dummyTemplate) {
        // When both are missing, the message names only the collection.
        engine::Log::Error("MorphViewer: the content has no {0}",
                           collection ? "template 'Dummy'" : "DatabaseCollection 'GameDatabase'");
        return nullptr;
    }
    // A Database already in the world is kept with the collection it has; the one found above is
    // only given to a new one.
    if (!world.FindObjectOfType<Database>()) {
        world.CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            collection;
    }
    MorphSystem* system = world.FindObjectOfType<MorphSystem>();
    if (!system) {
        system = world.CreateGameObject("MorphSystem").AddComponent<MorphSystem>();
    }
    // Set on a reused system as well, and before Begin, which makes the container from this system
    // and gives up if it has no dummy.
    system->dummyTemplate = dummyTemplate;

    auto* viewer = world.CreateGameObject("Morph Viewer").AddComponent<MorphViewer>();
    // Must be set before Begin, which attaches the dummy to it.
    viewer->turntable = &turntable.transform();
    if (!viewer->Begin()) {
        return nullptr;
    }
    return viewer;
}

}  // namespace splice
