#pragma once

namespace engine {

// Registers the interface components with the TypeRegistry so content can name them.
void RegisterUiTypes();

}  // namespace engine
