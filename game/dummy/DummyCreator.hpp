#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/dummy/MorphData.hpp"

namespace splice {

class Dummy;
class Level;

// Makes ready-dressed dummies for the fight: the player's from the level's player morph
// list, a bot's from random custom morphs. Records are applied instantly by the MorphSystem.
class DummyCreator : public engine::Component {
public:
    // Parts hanging on another morph's socket go home before the next record is applied, so
    // that a morph replaced by it does not take them along.
    static void ReturnAttachedParts(Dummy& dummy);

    DummyCreator() { receivesTicks_ = false; }

    // The default body, then the level's player morph list. Null when no dummy can be made.
    Dummy* CreatePlayerDummy(const Level& level);
    // The default body, then two to four random custom morphs.
    Dummy* CreateBotDummy();
    // Applies, in order, every record the dummy does not wear yet.
    void SetupMorphs(Dummy& dummy, const std::vector<engine::Ref<MorphData>>& morphDatas);
    std::vector<engine::Ref<MorphData>> GetBotMorphDatas();
};

}  // namespace splice
