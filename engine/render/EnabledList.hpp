#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind (across worlds, in the order they were enabled), kept
// by their OnEnable/OnDisable so the renderer needs no scene walk to find them.
template <typename T>
class EnabledList {
public:
    static const std::vector<T*>& items() { return Items(); }
    static void Add(T* item) {
        if (std::find(Items().begin(), Items().end(), item) == Items().end()) {
            Items().push_back(item);
        }
    }
    static void Remove(T* item) {
        auto it = std::find(Items().begin(), Items().end(), item);
        if (it != Items().end()) {
            Items().erase(it);
        }
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
