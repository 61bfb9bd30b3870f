#pragma once

#include <string>

#include "game/data/IDataResolver.hpp"

namespace splice {

// Keeps the walkable part of a stored list of road turns. A stored "roadDirections" whose
// list holds entries other than 0 (Left) and 1 (Right) — None, numbers out of range, texts,
// anything else — is read without those entries, with one warning saying how many were
// dropped, instead of being thrown away whole. Text that is not such a list is left to the
// normal reading (which falls back to the default with its own warning).
class RoadDirectionsResolver : public IDataResolver {
public:
    bool Resolve(const std::string& data, std::string& resolvedData) override;
};

}  // namespace splice
