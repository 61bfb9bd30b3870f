#pragma once

namespace splice {

class MorphObject;

// One part of a morph that reacts to the morph's weight (0 fully present, 1 withdrawn).
class ISubMoprh {
public:
    virtual ~ISubMoprh() = default;
    // Once, when the morph is instantiated on a dummy.
    virtual void Setup(MorphObject& morph) = 0;
    virtual void SetWeight(float weight) = 0;
    // The last weight applied; parts that keep none answer 0.
    virtual float GetWeight() const = 0;
};

}  // namespace splice
