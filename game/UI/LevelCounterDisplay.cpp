/*
 * Finds a label in Awake and writes the level into it in OnEnable. Nothing listens for changes, so
 * a level gained while the object stays enabled appears only at the next enable.
 */
#include <string>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/LevelRoadElementsWidget.hpp"
#include "game/data/PlayerData.hpp"

namespace splice {

void LevelCounterDisplay::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "_levelNumberDisplay", _levelNumberDisplay);
}

void LevelCounterDisplay::Awake() {
    if (!_levelNumberDisplay) {
        // The argument includes inactive children, so a label that starts hidden is found too.
        _levelNumberDisplay = GetComponentInChildren<engine::Text>(true);
    }
    if (!_levelNumberDisplay) {
        engine::Log::Error("LevelCounterDisplay on '{0}': no text label to show the level in",
                           gameObject()->name());
    }
}

void LevelCounterDisplay::OnEnable() {
    if (engine::Text* label = _levelNumberDisplay.Get()) {
        label->text = std::to_string(PlayerData::Instance().level.Value());
    }
}

}  // namespace splice
