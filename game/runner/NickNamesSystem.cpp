/*
 * Builds the racers' name labels once a runner level has loaded and takes them down when it
 * completes. OnLevelEndLoad creates the labels and subscribes to each racer's segment entries; an
 * entry goes through OnEnterSegment and OffsetFor to a new offset on that racer's widget, which
 * the widget reads in its own late tick. Release undoes the whole setup and also runs before each
 * new one, so a level that never completed leaves no labels behind.
 */
#include "game/runner/NickNamesSystem.hpp"

#include <algorithm>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"
#include "game/flow/Level.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/NickNamesScreen.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice {

void NickNamesSystem::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "nicknamesLibrary", nicknamesLibrary);
    engine::Field(v, "templateNickName", templateNickName);
    engine::Field(v, "templateNickNamePlayer", templateNickNamePlayer);
    engine::Field(v, "defaultOffset", defaultOffset);
    engine::Field(v, "nickNameModifiers", nickNameModifiers);
}

void NickNamesSystem::OnEnable() {
    if (Orvel::Kit().gameConfig().nickNames == 0) {
        gameObject()->SetActive(false);
        return;
    }
    EnabledEventListener::OnEnable();
}

void NickNamesSystem::OnDisable() {
    EnabledEventListener::OnDisable();
}

// The result is a view into the library's text, not a copy, so it must not outlive that text;
// SetName copies the characters.
std::string_view NickNamesSystem::RandomNickName() {
    if (!nicknamesLibrary) {
        return {};
    }
    const std::string_view text = nicknamesLibrary->text;
    // Two line feeds make three pieces: in "Ann\nBob\n" pick 0 gives Ann, pick 1 gives Bob and
    // pick 2 gives the empty text after the last line feed. pick must stay below pieces, because a
    // failed find returns npos, and npos + 1 wraps to 0.
    const int pieces = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int pick = world()->random().Range(0, pieces);
    size_t begin = 0;
    while (pick-- > 0) {
        begin = text.find('\n', begin) + 1;
    }
    const size_t end = text.find('\n', begin);
    return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// Behaviours are compared by identity, so an equal copy of a modifier's behaviour does not match.
// A null behaviour gets the default even when a modifier's own reference is empty.
glm::vec3 NickNamesSystem::OffsetFor(const DummyBehaviour* behaviour) const {
    for (const NickNameModifier& modifier : nickNameModifiers) {
        if (behaviour && modifier.dummyBehaviour.Get() == behaviour) {
            return modifier.offset;
        }
    }
    return defaultOffset;
}

void NickNamesSystem::OnLevelEndLoad(Level& level) {
    if (level.LevelType() != LevelType::Runner) {
        return;
    }
    Release();
    controllers = level.Controllers();
    UIScreens* screens = UIScreens::Instance();
    NickNamesScreen* layer = screens ? screens->GetElement<NickNamesScreen>() : nullptr;
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!layer || !assets) {
        engine::Log::Error(
            "NickNamesSystem: the interface has no NickNamesScreen to put labels in");
        return;
    }
    for (const auto& entry : controllers) {
        // A level's controllers need not be racers, since fighters share the interface; those get
        // no label.
        auto* racer = dynamic_cast<DummyController*>(entry.Get());
        if (!racer) {
            continue;
        }
        const engine::Ref<engine::Template>& source =
            racer->IsPlayer() ? templateNickNamePlayer : templateNickName;
        if (!source) {
            engine::Log::Error("NickNamesSystem: no label template for the {0}",
                               racer->IsPlayer() ? "player" : "bots");
            continue;
        }
        engine::GameObject* label = assets->Instantiate(*source, *world(), layer->transform());
        NickNameWidget* widget =
            label ? label->GetComponentInChildren<NickNameWidget>(true) : nullptr;
        if (!widget) {
            engine::Log::Error("NickNamesSystem: the label template {0} has no NickNameWidget",
                               source->name());
            // The label is not in labels_ yet, so Release would never remove it; it has to be
            // destroyed here.
            if (label) {
                world()->Destroy(*label);
            }
            continue;
        }
        // The handler captures this system, so its subscription is kept in subscriptions_ and
        // dropped by Release along with the labels.
        if (PathMovement* movement = racer->Movement()) {
            subscriptions_.push_back(engine::Subscription::To(
                movement, movement->OnEnterSegment,
                [this](PathMovement& m, PathSegment& s) { OnEnterSegment(m, s); }));
        }
        widget->SetDummy(*racer);
        // This holds until the subscription reports the racer's next segment entry.
        widget->offset = defaultOffset;
        if (!racer->IsPlayer()) {
            // A bot's name is a name, not a text to translate: its label stops following the
            // language before it is named.
            if (auto* localized = label->GetComponentInChildren<LocalizationText>(true)) {
                // A plain Destroy takes effect only at the end of the frame, which would leave the
                // component alive while the name is set below.
                world()->DestroyImmediate(*localized);
            }
            widget->SetName(RandomNickName());
        }
        widgets.emplace_back(widget);
        labels_.emplace_back(label);
    }
}

void NickNamesSystem::OnEnterSegment(PathMovement& movement, PathSegment& segment) {
    auto* racer = movement.GetComponent<DummyController>();
    for (const auto& widget : widgets) {
        if (widget && widget->DummyContoller() == racer) {
            // The label does not move here. On its next late tick the new y is eased in, while the
            // shifts along the forward and up axes apply in full at once.
            widget->offset = OffsetFor(segment.behaviour.Get());
            return;
        }
    }
}

void NickNamesSystem::OnLevelComplete(Level& level) {
    if (level.LevelType() != LevelType::Runner) {
        return;
    }
    Release();
}

// Destroys the label objects rather than the widgets, because a widget may sit on a child of its
// label and the rest of the label would remain.
void NickNamesSystem::Release() {
    for (const auto& label : labels_) {
        if (label) {
            world()->Destroy(*label);
        }
    }
    labels_.clear();
    subscriptions_.clear();
    widgets.clear();
    controllers.clear();
}

}  // namespace splice
