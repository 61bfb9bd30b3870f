#pragma once

namespace splice {

// The kind of attachment point inside a morph.
enum class MorphSocketTarget : int {
    None = 0,
    Spine = 1,
    Pelvis = 2,
    Head = 3,
    LeftHand = 4,
    RighHand = 5,
    LeftFoot = 6,
    RightFoot = 7,
    Pivot = 8,
    LeftElbow = 9,
    RightElbow = 10,
    LeftKnee = 11,
    RightKnee = 12,
    LeftWing = 13,
    RightWing = 14,
    SpineBack = 15,
    Abdoman = 16,
};

}  // namespace splice
