#pragma once

#include <vector>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/data/IDatabase.hpp"

namespace splice {

// Every database asset of the game.
class DatabaseCollection : public engine::DataAsset {
public:
    std::vector<engine::Ref<IDatabase>> databases;

    // The first database that is a T, or null.
    template <typename T>
    T* GetDatabase() const {
        for (const auto& database : databases) {
            if (T* match = dynamic_cast<T*>(database.Get())) {
                return match;
            }
        }
        return nullptr;
    }

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "databases", databases); }
};

}  // namespace splice
