/*
 * Drives a DummyContainer by hand and reports what it does through the log and a running time.
 * Start makes the container and subscribes to its events; AddMoprh, Undo and UndoAll pass requests
 * on to it. Update then follows the container's process state frame by frame until the operation
 * ends, and OnDestroy disposes of the container.
 */
#include "game/devtools/MorphSystemTest.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/data/Database.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/MorphSystem.hpp"

namespace splice {

namespace {

constexpr DummyContainerProcess kRunning = DummyContainerProcess::IsAnyProcess;

// Tests for a shared bit, not for equality, because the state can carry further flags such as Done
// beside the running ones.
bool IsRunning(DummyContainerProcess state) {
    return (state & kRunning) != DummyContainerProcess::None;
}

// A reference may no longer lead to a record, and the log line is then written with a placeholder
// name.
std::string_view NameOf(const engine::Ref<MorphData>& record) {
    const MorphData* data = record.Get();
    return data ? std::string_view(data->name()) : std::string_view("(missing)");
}

}  // namespace

MorphSystemTest::MorphSystemTest() = default;

MorphSystemTest::~MorphSystemTest() = default;

void MorphSystemTest::Start() {
    // Looked up, not made: a morph system made here would have no dummy to build.
    MorphSystem* system = world()->FindObjectOfType<MorphSystem>(true);
    auto* database = Database::GetCollection<MorphsDatabase>();
    if (!system || !database) {
        engine::Log::Error("MorphSystemTest: the morph system or the morph database is missing");
        return;
    }
    container_ = std::make_unique<DummyContainer>(system, database);
    Subscribe(*container_);
}

void MorphSystemTest::Subscribe(DummyContainer& container) {
    container.OnChangeData.Subscribe([](DummyContainer&, const DummyContainer::MorphList& datas) {
        for (const engine::Ref<MorphData>& data : datas) {
            engine::Log::Info("{0}", NameOf(data));
        }
        engine::Log::Info("Change Data {0}", datas.size());
    });
    container.OnUndoMorph.Subscribe([](DummyContainer&, const DummyContainer::MorphList& restored,
                                       const DummyContainer::MorphList& undone) {
        for (const engine::Ref<MorphData>& data : undone) {
            engine::Log::Info("Undo {0}", NameOf(data));
        }
        for (const engine::Ref<MorphData>& data : restored) {
            engine::Log::Info("Restored {0}", NameOf(data));
        }
    });
    // A running state without Done marks a start and resets the time. A state with Done is the end
    // of an operation, so the time reached stays readable.
    container.OnChangeState.Subscribe([this](DummyContainer&, DummyContainerProcess state) {
        if (IsRunning(state) &&
            (state & DummyContainerProcess::Done) == DummyContainerProcess::None) {
            TimeProcess = 0.0f;
        }
    });
}

bool MorphSystemTest::AddMoprh(MorphData& morphData) {
    return container_ && container_->AddMorph(morphData);
}

bool MorphSystemTest::Undo() {
    return container_ && container_->Undo();
}

bool MorphSystemTest::UndoAll() {
    if (!container_ || !container_->UndoAll()) {
        return false;
    }
    // An undo-all announces only its end, so its time starts here.
    TimeProcess = 0.0f;
    return true;
}

void MorphSystemTest::Update() {
    if (!container_ || !IsRunning(container_->Process())) {
        return;
    }
    // Raised before the frame time is added, so a listener reads the time as it stood after the
    // previous frame.
    OnRepaint.Invoke();
    TimeProcess += world()->time().deltaTime();
}

void MorphSystemTest::OnDestroy() {
    if (container_) {
        container_->Dispose();
        // With the container gone, further requests answer false and Update returns at once.
        container_.reset();
    }
}

}  // namespace splice
