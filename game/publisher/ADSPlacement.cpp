/*
 * Cycles a placement between hidden and showing, following the playback of its surface. OnEnable
 * gathers the renderers, hides them and subscribes; Show drops that subscription, restores the
 * renderers and starts WaitForPlaybackEnd, which subscribes and hides again. The list hidden_
 * links the two halves: HideAll fills it and Show switches on what it holds.
 */
#include "game/publisher/ADSPlacement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void ADSPlacement::DisabledPlacement() {
    switchedOff_ = true;
    gameObject()->SetActive(false);
}

void ADSPlacement::EnabledPlacement() {
    // Cleared before activation, because OnEnable sets the flag again while all placements are
    // disabled.
    switchedOff_ = false;
    gameObject()->SetActive(true);
}

void ADSPlacement::OnEnable() {
    showing_ = false;
    if (Orvel::gameConfig().adsEnabled == 0 || allDisabled_) {
        // Only the global switch marks the placement as switched off; adsEnabled being 0 leaves
        // the flag as it was.
        switchedOff_ = switchedOff_ || allDisabled_;
        gameObject()->SetActive(false);
        return;
    }
    switchedOff_ = false;
    if (!animatedTexture) {
        animatedTexture = engine::Ref<splice::AnimatedTexture>(
            GetComponentInChildren<splice::AnimatedTexture>(true));
    }
    // Gathered afresh on each enable, so renderers added or removed in the meantime are accounted
    // for.
    meshRenderers.clear();
    for (engine::RendererComponent* renderer :
         gameObject()->GetComponentsInChildren<engine::RendererComponent>(true)) {
        meshRenderers.emplace_back(renderer);
    }
    meshRenderer =
        engine::Ref<engine::MeshRenderer>(animatedTexture ? animatedTexture->Surface() : nullptr);
    // Runs before the surface check, so a placement without a surface is hidden as well.
    HideAll();
    if (!meshRenderer) {
        if (!warned_) {
            warned_ = true;
            engine::Log::Warning(
                "ADSPlacement on '{0}': there is no AnimatedTexture with a MeshRenderer surface; "
                "the placement stays hidden",
                gameObject()->name());
        }
        return;
    }
    // The picture is chosen once and kept through later enables; the flag also limits the
    // empty-list warning to one.
    if (!placeholderSet_) {
        placeholderSet_ = true;
        if (textures.empty()) {
            engine::Log::Warning(
                "ADSPlacement on '{0}': textures is empty; the surface keeps "
                "its material's picture",
                gameObject()->name());
        } else if (engine::Material* material = meshRenderer->material()) {
            const int index = animatedTexture->Stream().Range(0, static_cast<int>(textures.size()));
            material->SetTexture("_MainTex", textures[static_cast<size_t>(index)].Get());
        }
    }
    Subscribe();
}

void ADSPlacement::OnDisable() {
    // hidden_ is deliberately left alone here, since the next HideAll needs it to recognise
    // renderers that are still off.
    started_.Reset();
    StopRoutine(waiting_);
    showing_ = false;
}

void ADSPlacement::HideAll() {
    // Renderers this placement hid earlier and that are still off stay remembered.
    std::vector<engine::Ref<engine::RendererComponent>> stillHidden;
    // Suppose A and B were hidden and the placement is enabled again before an ad plays. Both are
    // already off, so the loop below would skip them; without this carry-over Show would have
    // nothing to restore. Renderers that are on again drop out here and are added below, so none
    // is listed twice.
    for (const auto& renderer : hidden_) {
        if (renderer && !renderer->enabled()) {
            stillHidden.push_back(renderer);
        }
    }
    hidden_ = std::move(stillHidden);
    // Children may still be waking with the placement, so their own active flag counts here.
    for (const auto& renderer : meshRenderers) {
        if (renderer && renderer->enabled() && renderer->gameObject()->activeSelf()) {
            renderer->SetEnabled(false);
            hidden_.push_back(renderer);
        }
    }
    // The surface goes off even if the loop passed over it, and Show switches it on explicitly.
    if (meshRenderer) {
        meshRenderer->SetEnabled(false);
    }
}

void ADSPlacement::Subscribe() {
    if (!animatedTexture) {
        return;
    }
    started_ = engine::Subscription::To(animatedTexture.Get(), animatedTexture->OnPlaybackStarted,
                                        [this] { Show(); });
}

void ADSPlacement::Show() {
    started_.Reset();
    for (const auto& renderer : hidden_) {
        // A renderer whose object was deactivated in the meantime stays off.
        if (renderer && !renderer->enabled() && renderer->gameObject()->activeSelf()) {
            renderer->SetEnabled(true);
        }
    }
    if (meshRenderer) {
        meshRenderer->SetEnabled(true);
    }
    showing_ = true;
    StopRoutine(waiting_);
    waiting_ = StartRoutine(WaitForPlaybackEnd());
}

engine::Routine ADSPlacement::WaitForPlaybackEnd() {
    // A destroyed surface ends the wait too, so the routine cannot hang on it.
    co_await engine::Wait::Until{[this] { return !meshRenderer || !meshRenderer->enabled(); }};
    showing_ = false;
    Subscribe();
    HideAll();
}

void ADSPlacement::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "textures", textures);
    engine::Field(v, "animatedTexture", animatedTexture);
}

}  // namespace splice
