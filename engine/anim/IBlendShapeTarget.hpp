#pragma once

#include <string_view>

namespace engine {

// Implemented by a renderer whose blend-shape weights clips may animate. The animator finds
// it on the object a blend-shape curve's path names and looks the shape up once, at binding.
class IBlendShapeTarget {
public:
    virtual ~IBlendShapeTarget() = default;
    // The index of the named shape, or -1.
    virtual int GetBlendShapeIndex(std::string_view shapeName) const = 0;
    virtual float GetBlendShapeWeight(int index) const = 0;
    virtual void SetBlendShapeWeight(int index, float weight) = 0;
};

}  // namespace engine
