/*
 * Fills a console page with buttons that switch parts of the running scene: ingredients,
 * interface, trousers, laboratory and ads. Each handler looks its target up when pressed, so it
 * acts on whatever the scene holds at that time. Some effects outlast the press: usedScreens
 * carries the hidden objects from DisableUI to EnableUI, and the trousers flags, adsReady and the
 * adsEnabled switch keep the last choice.
 */
#include "game/devtools/LevelCommand.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/UI/IScreenElement.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/dummy/DummyTrousers.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/publisher/AdvertisingManager.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

// A null world gives a null result, so callers need only the one check on what they get back.
template <typename T>
T* FindIn(const engine::World* world) {
    return world ? world->FindObjectOfType<T>(true) : nullptr;
}

}  // namespace

void LevelCommand::BuildPage(engine::DebugPage& page) {
    const engine::Ref<LevelCommand> self(this);
    // This helper refers to the page by reference but is used only during BuildPage. The callback
    // it stores holds just self and action, both by value, and does nothing once the command is
    // gone.
    const auto button = [&page, self](const char* label, void (LevelCommand::*action)()) {
        page.AddButton(label, [self, action] {
            if (LevelCommand* command = self.Get()) {
                (command->*action)();
            }
        });
    };
    button("Unlock All Morphs", &LevelCommand::UnlockAllMorphs);
    button("Disable UI", &LevelCommand::DisableUI);
    button("Enable UI", &LevelCommand::EnableUI);
    // SetTrousers takes an argument, which the helper's member pointer has no room for, so these
    // buttons carry their own lambdas.
    page.AddButton("Enable trousers", [self] {
        if (self) {
            self->SetTrousers(true);
        }
    });
    page.AddButton("Disable trousers", [self] {
        if (self) {
            self->SetTrousers(false);
        }
    });
    button("Disable Labaratory", &LevelCommand::DisableLaboratory);
    button("Enable Labaratory", &LevelCommand::EnableLaboratory);
    button("Disable ADS", &LevelCommand::DisableAds);
    button("Enable ADS", &LevelCommand::EnableAds);
    button("Switch laboratory", &LevelCommand::SwitchLaboratory);
    page.AddButton("Disable in-world ADS", [self] {
        if (self) {
            self->SetInWorldAds(false);
        }
    });
    page.AddButton("Enable in-world ADS", [self] {
        if (self) {
            self->SetInWorldAds(true);
        }
    });
}

// The laboratory the runtime names as current comes first. The scene search is the fallback when
// there is no runtime or it has no laboratory.
splice::Laboratory* LevelCommand::FindLaboratory() const {
    if (const Runtime* runtime = FindIn<Runtime>(world())) {
        if (splice::Laboratory* current = runtime->Laboratory()) {
            return current;
        }
    }
    return FindIn<splice::Laboratory>(world());
}

void LevelCommand::UnlockAllMorphs() {
    splice::Laboratory* laboratory = FindLaboratory();
    IngredientsBox* box = laboratory ? laboratory->IngredientsBox() : nullptr;
    // Covers both a missing laboratory and a laboratory without a box.
    if (!box) {
        engine::Log::Warning("Unlock All Morphs: there is no ingredients box in the scene");
        return;
    }
    box->OpenAllInradients();
}

void LevelCommand::DisableUI() {
    const UIScreens* screens = FindIn<UIScreens>(world());
    if (!screens) {
        engine::Log::Warning("Disable UI: there is no interface root in the scene");
        return;
    }
    std::vector<IScreenElement*> elements;
    screens->gameObject()->GetComponentsInChildren<IScreenElement>(elements, false);
    std::vector<engine::GameObject*> taken;
    for (IScreenElement* element : elements) {
        // The list holds interface pointers, so a cross-cast to Component is needed to reach the
        // owning object. An element that is not a component is skipped.
        auto* component = dynamic_cast<engine::Component*>(element);
        engine::GameObject* object = component ? component->gameObject() : nullptr;
        // Leaves out the interface root, objects already inactive, and objects listed before
        // because they carry several elements. Skipping the inactive ones matters for EnableUI,
        // which would otherwise show screens that were hidden before the press.
        if (!object || object == screens->gameObject() || !object->activeInHierarchy() ||
            std::find(taken.begin(), taken.end(), object) != taken.end()) {
            continue;
        }
        taken.push_back(object);
    }
    // Remember them all before switching any off: a parent going off takes its children out
    // of the hierarchy, and they must still come back with it.
    for (engine::GameObject* object : taken) {
        // Appends to the list, so a second press before EnableUI keeps the first set and adds only
        // objects that have become active since.
        usedScreens.emplace_back(object);
    }
    for (engine::GameObject* object : taken) {
        object->SetActive(false);
    }
}

void LevelCommand::EnableUI() {
    // Taking the list out first means a second press has nothing to restore. Objects destroyed in
    // the meantime give null and are passed over.
    const std::vector<engine::Ref<engine::GameObject>> screens = std::move(usedScreens);
    usedScreens.clear();
    for (const engine::Ref<engine::GameObject>& screen : screens) {
        if (engine::GameObject* object = screen.Get()) {
            object->SetActive(true);
        }
    }
}

void LevelCommand::SetTrousers(bool enabled) {
    // The static flags are set before the world check, so the choice is recorded even without a
    // world. The loop then applies it to the trousers already present.
    DummyTrousers::IsChangedByEditor = true;
    DummyTrousers::IsTrousersEnabled = enabled;
    if (!world()) {
        return;
    }
    for (DummyTrousers* trousers : world()->FindObjectsOfType<DummyTrousers>(true)) {
        if (enabled) {
            trousers->ActivateTrousers();
        } else {
            trousers->DeactivateTrousers();
        }
    }
}

void LevelCommand::DisableLaboratory() {
    if (splice::Laboratory* laboratory = FindLaboratory()) {
        laboratory->OffLabaratory();
    } else {
        engine::Log::Warning("Disable Labaratory: there is no laboratory in the scene");
    }
}

void LevelCommand::EnableLaboratory() {
    if (splice::Laboratory* laboratory = FindLaboratory()) {
        laboratory->OnLabaratory();
    } else {
        engine::Log::Warning("Enable Labaratory: there is no laboratory in the scene");
    }
}

void LevelCommand::DisableAds() {
    // Set whether or not a laboratory is found; only the laboratory's own ads depend on the
    // lookup.
    OrvelAdManager::adsReady = false;
    if (splice::Laboratory* laboratory = FindLaboratory()) {
        laboratory->OffAds();
    }
    Orvel::Kit().hideBanner();
}

void LevelCommand::EnableAds() {
    OrvelAdManager::adsReady = true;
    if (splice::Laboratory* laboratory = FindLaboratory()) {
        laboratory->OnAds();
    }
}

void LevelCommand::SwitchLaboratory() {
    if (Runtime* runtime = FindIn<Runtime>(world())) {
        runtime->SwitchLaboratory();
    } else {
        engine::Log::Warning("Switch laboratory: there is no runtime root in the scene");
    }
}

void LevelCommand::SetInWorldAds(bool enabled) {
    // Written before the manager lookup, so the switch changes even when the scene has no manager
    // and the method returns with a warning.
    Orvel::gameConfig().adsEnabled = enabled ? 1 : 0;
    AdvertisingManager* manager = FindIn<AdvertisingManager>(world());
    if (!manager) {
        engine::Log::Warning("In-world ADS: there is no advertising manager in the scene");
        return;
    }
    if (!enabled) {
        manager->DisableAllBaner();
        return;
    }
    manager->EnableAllBaner();
    // A manager that switched itself off while the switch was 0 comes back, so the next race
    // has its banner again.
    if (!manager->gameObject()->activeSelf()) {
        manager->gameObject()->SetActive(true);
    }
}

}  // namespace splice
