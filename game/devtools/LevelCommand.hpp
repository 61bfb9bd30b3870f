#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "game/devtools/DebugPageCommand.hpp"

namespace splice {

class Laboratory;

// The console page "Morphs": level and feature switches for a developer.
// - "Unlock All Morphs": opens every flask of the laboratory's ingredients box.
// - "Disable UI": deactivates every active object below the interface root that carries a
//   screen element and remembers them (usedScreens); "Enable UI" reactivates exactly those.
//   A second "Disable UI" adds to what is remembered, so nothing is lost.
// - "Enable trousers" / "Disable trousers": turns the developer trousers override on with that
//   choice and applies it to every dummy now; dummies made later follow it too.
// - "Disable Labaratory" / "Enable Labaratory": the laboratory's green screen on / off.
// - "Disable ADS": the kit's ads stop, the laboratory offers no paid flasks and the banner
//   hides. "Enable ADS": the kit's ads and the laboratory's paid flasks come back.
// - "Switch laboratory": the runtime root switches to its other laboratory.
// - "Disable in-world ADS" / "Enable in-world ADS": the remote switch adsEnabled becomes 0 / 1
//   and every in-world ad placement of the scene goes off / on (AdvertisingManager's
//   DisableAllBaner / EnableAllBaner); switching on also wakes a manager that had switched
//   itself off, so the next race has its banner.
// Each button does nothing (and logs a warning) when what it works on is not in the scene.
class LevelCommand : public DebugPageCommand {
public:
    static constexpr const char* kCategory = "Morphs";

    LevelCommand() : DebugPageCommand(kCategory) {}

    // The interface elements "Disable UI" deactivated.
    const std::vector<engine::Ref<engine::GameObject>>& UsedScreens() const { return usedScreens; }

    void UnlockAllMorphs();
    void DisableUI();
    void EnableUI();
    void SetTrousers(bool enabled);
    void DisableLaboratory();
    void EnableLaboratory();
    void DisableAds();
    void EnableAds();
    void SwitchLaboratory();
    void SetInWorldAds(bool enabled);

protected:
    void BuildPage(engine::DebugPage& page) override;

private:
    // The runtime root's current laboratory, else the scene's first one.
    splice::Laboratory* FindLaboratory() const;

    std::vector<engine::Ref<engine::GameObject>> usedScreens;
};

}  // namespace splice
