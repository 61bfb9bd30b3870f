#pragma once

#include <vector>

namespace splice {

class Dummy;
class MorphData;

// The ids of the dummy's morphs that applying `morphData` replaces, in applied order: the
// morphs of its region, less those it lists as compatible. Its own earlier instance is among
// them unless it lists itself.
std::vector<int> OverlappingMorphIds(const Dummy& dummy, const MorphData& morphData);

}  // namespace splice
