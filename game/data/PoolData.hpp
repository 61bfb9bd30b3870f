#pragma once

#include <vector>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "game/data/PoolItem.hpp"

namespace splice {

// A list of pool templates with keys.
template <typename T>
class PoolData : public engine::DataAsset {
public:
    std::vector<PoolItem<T>> items;

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "items", items); }
};

}  // namespace splice
