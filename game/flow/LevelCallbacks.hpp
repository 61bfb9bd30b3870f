#pragma once

#include "game/data/RoadDirection.hpp"
#include "game/flow/IEventListener.hpp"

namespace splice {

class Level;
class PathSplit;
class DummyController;
class PropertyData;

// The level's news, dispatched through EventSender::Global() by interface type. Listeners
// register while they are enabled (see EnabledEventListener).

class ILevelBeginLoad : public virtual ILevelCallback, public virtual IEventListener {
public:
    // The level has just been instantiated and holds the player's morph list.
    virtual void OnLevelBeginLoad(Level& level) = 0;
};

class ILevelEndLoad : public virtual ILevelCallback, public virtual IEventListener {
public:
    // The level is loaded and every other active command has been stopped.
    virtual void OnLevelEndLoad(Level& level) = 0;
};

class ILevelRun : public virtual ILevelCallback, public virtual IEventListener {
public:
    // The race (or the fight) starts.
    virtual void OnRunLevel(Level& level) = 0;
};

class ILevelComplete : public virtual ILevelCallback, public virtual IEventListener {
public:
    virtual void OnLevelComplete(Level& level) = 0;
};

class ILevelSelectRoad : public virtual ILevelCallback, public virtual IEventListener {
public:
    // The player chose a road at a split.
    virtual void OnLevelSelectRoad(Level& level, RoadDirection turn) = 0;
};

class ILevelSplitRoadEnter : public virtual ILevelCallback, public virtual IEventListener {
public:
    // The player's dummy reached the end of the segments before the split.
    virtual void OnLevelSplitRoadEnter(PathSplit& pathSplit, Level& level) = 0;
};

class IGameMessage : public virtual ILevelCallback, public virtual IEventListener {
public:
    // The player's dummy broke a wall; `behaviour` is the ability that did it.
    virtual void OnShowMessage(DummyController& controller, const PropertyData& behaviour) = 0;
};

}  // namespace splice
