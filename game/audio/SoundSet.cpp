#include "game/audio/SoundSet.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace splice {

SoundSet::SoundSet() : clipList(1) {}

void SoundSet::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "clipList", clipList);
    engine::Field(v, "lastClip", lastClip);
    engine::Field(v, "sourceData", sourceData);
}

engine::AudioClip* SoundSet::GetClip() {
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("SoundSet '{0}': there is no world to draw a clip with", name());
        return clipList.empty() ? nullptr : clipList.front().Get();
    }
    return GetClip(world->random());
}

engine::AudioClip* SoundSet::GetClip(engine::Random& random) {
    if (clipList.empty()) {
        return nullptr;
    }
    if (clipList.size() == 1) {
        return clipList.front().Get();
    }
    // The candidates are the entries other than the last clip, in order. Entries that repeat
    // the last clip leave fewer than size - 1 of them: a draw past the end takes the final one.
    engine::AudioClip* previous = lastClip.Get();
    const int draw = random.Range(0, static_cast<int>(clipList.size()) - 1);
    engine::AudioClip* chosen = nullptr;
    engine::AudioClip* finalCandidate = previous;
    int index = 0;
    for (const auto& entry : clipList) {
        engine::AudioClip* clip = entry.Get();
        if (previous && clip == previous) {
            continue;
        }
        if (index++ == draw) {
            chosen = clip;
        }
        finalCandidate = clip;
    }
    if (index <= draw) {
        chosen = finalCandidate;
    }
    lastClip = chosen;
    return chosen;
}

}  // namespace splice
