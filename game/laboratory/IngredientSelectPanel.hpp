#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class RectTransform;
}

namespace splice {

// Animates the highlight stripe of a row of tabs. CONTRACT HEADER: the owner of the carousels
// fills in the rest; these operations keep their signatures.
class IngredientSelectPanel : public engine::Component {
public:
    void InitializeSelectableObjects(const std::vector<engine::RectTransform*>& selectableObjects) {
        (void)selectableObjects;
    }
    void ExpandAnchor(int selectionIndex, bool immidiate) { (void)selectionIndex, (void)immidiate; }
    engine::RectTransform* RectTransform() const { return nullptr; }
    int CurrentSelectionIndex() const { return 0; }
};

}  // namespace splice
