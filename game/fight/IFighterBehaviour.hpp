#pragma once

namespace splice {

class HitButton;

// What decides a fighter's moves: the player's taps or a bot's timer. The stage calls
// Initialize once the fighter is built, SetSuperHitСhance right after, Launch when the fight
// starts and Stop when it is decided. SuperHit is the press of a charged super-hit button.
class IFighterBehaviour {
public:
    virtual ~IFighterBehaviour() = default;
    virtual void Initialize() = 0;
    virtual void Launch() = 0;
    virtual void Stop() = 0;
    virtual void SuperHit(HitButton& hitButton) = 0;
    virtual void SetSuperHitСhance(int value) = 0;
};

}  // namespace splice
