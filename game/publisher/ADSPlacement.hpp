#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/Texture.hpp"
#include "game/publisher/AnimatedTexture.hpp"

namespace splice {

// An in-world ad placement (a billboard, a poster, the race banner's board): invisible until
// the ad platform starts playing on its surface, visible while the ad plays, hidden again when
// the platform switches the surface off; any number of times.
//
// When enabled (remote switch adsEnabled non-zero, placements not switched off by
// DisableAllPlacements): every renderer of the placement that is on is switched off and
// remembered, the surface renderer (`animatedTexture`'s) gets a placeholder picture drawn at
// random from `textures` on its own material copy, and Show is subscribed to the surface's
// playback-started event. Show switches the remembered renderers and the surface back on and
// waits until the surface renderer is off; then everything is hidden and Show subscribed again.
// A renderer authored off stays off.
//
// With adsEnabled 0 (or all placements switched off) the placement deactivates its object.
// Without a surface the placement stays hidden, with one warning; an empty `textures` list is
// a warning and the surface keeps its material's picture. Placements have no colliders and
// never catch pointer events.
class ADSPlacement : public engine::Component {
public:
    // Authored.
    std::vector<engine::Ref<engine::Texture>> textures;
    engine::Ref<splice::AnimatedTexture> animatedTexture;

    ADSPlacement() { receivesTicks_ = false; }

    splice::AnimatedTexture* AnimatedTexture() const { return animatedTexture.Get(); }
    engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }
    const std::vector<engine::Ref<engine::RendererComponent>>& MeshRenderers() const {
        return meshRenderers;
    }
    bool IsShowing() const { return showing_; }
    // Switched off by DisabledPlacement or by the switch over all placements (not by
    // adsEnabled).
    bool SwitchedOff() const { return switchedOff_; }

    // Switches this placement off (its object deactivates) / back on.
    void DisabledPlacement();
    void EnabledPlacement();
    // The platform started an ad: the placement becomes visible until the surface goes off.
    void Show();

    // Every placement, present and future, stays off until EnableAllPlacements (the debug
    // console's switch); placements switched off this way come back on with it.
    static void DisableAllPlacements(bool disabled) { allDisabled_ = disabled; }
    static bool AllPlacementsDisabled() { return allDisabled_; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    void HideAll();
    void Subscribe();
    engine::Routine WaitForPlaybackEnd();

    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<engine::Ref<engine::RendererComponent>> meshRenderers;
    std::vector<engine::Ref<engine::RendererComponent>> hidden_;
    engine::Subscription started_;
    engine::RoutineHandle waiting_;
    bool showing_ = false;
    bool placeholderSet_ = false;
    bool switchedOff_ = false;
    bool warned_ = false;

    inline static bool allDisabled_ = false;
};

}  // namespace splice
