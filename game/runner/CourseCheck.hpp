#pragma once

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/assets/DataAsset.hpp"

namespace splice {

// Content validation of the race courses: every template whose root carries a Level of type
// Runner is read as authored (nested template instances included) and must hold a course the
// racers can run from start to finish. Each fault is a content error naming the file and the
// JSON path:
// - no PathSegment, no PathStart, or neither a PathFinish nor a PathFinishPedestals;
// - a PathSplit without an enterPath, or without exactly two exitPaths (left, right), or whose
//   enter segment already has childSegments;
// - a segment with no childSegments that is neither a split's enter segment nor a finish
//   segment (the racers would stop at its end);
// - an entry of childSegments or exitPaths that names no segment.
void CheckCourses(const engine::AssetDatabase& database, engine::ContentReport& report);

// The same checks for one template; a template that is not a runner level is left alone.
void CheckCourse(const engine::Template& course, const engine::AssetDatabase& database,
                 engine::ContentReport& report);

}  // namespace splice
