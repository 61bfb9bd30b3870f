#pragma once

namespace engine {

class AssetDatabase;
class ContentReport;

// Registers AnimationClip and AnimatorController as content asset types and Animator as a
// component type. Call once at start-up, before content loads.
void RegisterAnimationTypes();

// Builds every loaded AnimatorController's state machine and adds what is wrong with each
// (unknown states or parameters, unsuitable conditions) to the report, so that bad animation
// content can stop the game before the first frame like any other content error.
void ValidateAnimationContent(const AssetDatabase& database, ContentReport& report);

}  // namespace engine
