#pragma once

#include <string>

#include "engine/assets/DataAsset.hpp"

namespace splice {

// Something a lootbox can carry: its identity and the model shown in the box.
class ILootable {
public:
    virtual ~ILootable() = default;
    virtual const std::string& Name() const = 0;
    virtual engine::Template* LootTemplate() const = 0;
};

}  // namespace splice
