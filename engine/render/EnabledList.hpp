#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

// The enabled components of one kind (across worlds, in the order they were enabled), kept
// by their OnEnable/OnDisable so the renderer needs no scene walk to find them.
//
// Callers rely on the order: the first enabled light or render settings of a world is its
// main one, and cameras and draws of equal rank keep it. So Add and Remove are O(1) without
// moving anyone: each item's slot is kept in a map, Remove leaves a hole there, and the holes
// are closed (in order) before items() is read or when they outnumber the items. Adding an
// item again after its removal puts it last, as enabling it anew should. Do not add or remove
// while iterating items().
template <typename T>
class EnabledList {
public:
    static const std::vector<T*>& items() {
        State& state = Get();
        if (state.holes > 0) {
            state.Close();
        }
        return state.items;
    }
    static void Add(T* item) {
        State& state = Get();
        if (state.slots.emplace(item, state.items.size()).second) {
            state.items.push_back(item);
        }
    }
    static void Remove(T* item) {
        State& state = Get();
        const auto found = state.slots.find(item);
        if (found == state.slots.end()) {
            return;
        }
        state.items[found->second] = nullptr;
        state.slots.erase(found);
        ++state.holes;
        // A teardown removes thousands between two reads: close the holes once they are half,
        // so the memory stays bounded and each removal costs O(1) amortised.
        if (state.holes > kFewHoles && state.holes * 2 > state.items.size()) {
            state.Close();
        }
    }

private:
    static constexpr std::size_t kFewHoles = 64;

    struct State {
        std::vector<T*> items;
        std::unordered_map<T*, std::size_t> slots;
        std::size_t holes = 0;

        void Close() {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (T* item = items[i]) {
                    if (kept != i) {
                        slots[item] = kept;
                        items[kept] = item;
                    }
                    ++kept;
                }
            }
            items.resize(kept);
            holes = 0;
        }
    };
    static State& Get() {
        static State state;
        return state;
    }
};

}  // namespace engine
