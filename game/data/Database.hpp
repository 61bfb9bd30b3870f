#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/flow/Singleton.hpp"

namespace splice {

// The scene's holder of the database collection; any system fetches a database by type:
//
//   auto* ingredients = Database::GetCollection<IngredientsDatabase>();
class Database : public Singleton<Database> {
public:
    engine::Ref<splice::DatabaseCollection> databaseCollection;

    splice::DatabaseCollection* DatabaseCollection() const { return databaseCollection.Get(); }

    // The first database of the registered Database's collection that is a T; null when there
    // is none (or no collection, or no world).
    template <typename T>
    static T* GetCollection() {
        Database* database = Instance();
        if (!database || !database->databaseCollection) {
            return nullptr;
        }
        return database->databaseCollection->GetDatabase<T>();
    }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "databaseCollection", databaseCollection);
    }
};

}  // namespace splice
