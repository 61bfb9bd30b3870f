#pragma once

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"

namespace engine {

// Runs one hook of `owner`; an exception it throws is logged with the owner's type name and
// goes no further, so an authoring error cannot stop the frame.
template <typename F>
void SafeCall(const Object& owner, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("{0}.{1}: {2}", owner.TypeName(), hook, error.what());
    } catch (...) {
        Log::Error("{0}.{1}: unknown exception", owner.TypeName(), hook);
    }
}

}  // namespace engine
