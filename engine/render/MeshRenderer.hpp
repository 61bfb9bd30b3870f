#pragma once

#include "engine/render/RendererComponent.hpp"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer final : public RendererComponent {
public:
    bool PrepareDraw(const CameraView& view, DrawPacket& out) override;

private:
    Ref<MeshFilter> filter_;
};

}  // namespace engine
