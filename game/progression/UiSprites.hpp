#pragma once

#include "engine/ui/UiTexture.hpp"

namespace engine {
class Texture;
}

namespace splice {

// Interface sprites made from texture assets. The pixels are copied the first time a texture
// is asked for and shared afterwards, so
// every image showing one icon draws from one upload. A null or unreadable texture gives a
// sprite without a texture, which draws plain white tinted by the image's colour.
namespace UiSprites {

engine::Sprite FromTexture(engine::Texture* texture);

}  // namespace UiSprites
}  // namespace splice
