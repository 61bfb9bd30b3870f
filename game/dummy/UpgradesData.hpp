#pragma once

#include "engine/assets/DataAsset.hpp"

namespace splice {

// Upgrade records a morph lists; the game only asks whether a morph has any.
class UpgradesData : public engine::DataAsset {
public:
    ~UpgradesData() override = 0;
};

inline UpgradesData::~UpgradesData() = default;

class SpeedUpgradeData : public UpgradesData {};
class WallSpeedUpgradeData : public UpgradesData {};
class FlySpeedUpgradeData : public UpgradesData {};
class SwimSpeedUpgrade : public UpgradesData {};
class HitStrengthUpradeData : public UpgradesData {};

}  // namespace splice
