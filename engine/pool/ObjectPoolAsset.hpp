#pragma once

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"

namespace engine {

// An authored pool: its name is the asset's name.
//   {"type": "ObjectPool", "name": "SplashPool",
//    "fields": {"template": "SplashFx", "size": 8, "canGrow": false}}
class ObjectPoolAsset : public DataAsset {
public:
    Ref<Template> source;
    // Copies made when the pool is created.
    int size = 10;
    // With every copy in use: make another (true) or take back the one handed out longest
    // ago (false).
    bool canGrow = false;

    void VisitFields(FieldVisitor& v) override {
        Field(v, "template", source);
        Field(v, "size", size);
        Field(v, "canGrow", canGrow);
    }
};

}  // namespace engine
