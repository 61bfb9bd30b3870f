/*
 * Declares one registration function per subsystem, so that GameTypes.cpp can call them all
 * without including the headers of the classes they register. Each receives the registry by
 * reference and adds its own types to it. The comment beside or above a declaration names the
 * source file that holds the definition. Declaring a function here registers nothing:
 * RegisterGameTypes() has to call it too, and its run-once flag is what keeps each call single.
 */
#pragma once

namespace engine {
// A forward declaration is enough because the functions only take a reference. A source file that
// calls the registry's methods must include engine/assets/TypeRegistry.hpp itself.
class TypeRegistry;
}

namespace splice {

// Each subsystem registers the component and asset types content may name. Called once by
// RegisterGameTypes().
void RegisterFlaskTypes(engine::TypeRegistry& types);             // laboratory/FlaskTypes.cpp
void RegisterCarouselTypes(engine::TypeRegistry& types);          // laboratory/CarouselTypes.cpp
void RegisterInjectorTypes(engine::TypeRegistry& types);          // laboratory/InjectorTypes.cpp
void RegisterLaboratoryScreenTypes(engine::TypeRegistry& types);  // UI/LaboratoryScreenTypes.cpp
void RegisterOverlayTypes(engine::TypeRegistry& types);           // UI/OverlayTypes.cpp
void RegisterOfferTypes(engine::TypeRegistry& types);             // progression/OfferTypes.cpp
void RegisterLaboratoryFlowTypes(engine::TypeRegistry& types);    // flow/LaboratoryFlowTypes.cpp
void RegisterPathTypes(engine::TypeRegistry& types);              // runner/PathTypes.cpp
void RegisterRacerTypes(engine::TypeRegistry& types);             // runner/RacerTypes.cpp
void RegisterCourseTypes(engine::TypeRegistry& types);            // runner/CourseTypes.cpp
void RegisterObstacleTypes(engine::TypeRegistry& types);          // runner/ObstacleTypes.cpp
void RegisterRaceDecorTypes(engine::TypeRegistry& types);         // runner/RaceDecorTypes.cpp
void RegisterRaceFlowTypes(engine::TypeRegistry& types);          // flow/RaceFlowTypes.cpp
void RegisterProgressTypes(engine::TypeRegistry& types);          // progression/ProgressTypes.cpp
void RegisterFightTypes(engine::TypeRegistry& types);             // fight/FightTypes.cpp
void RegisterFightContentTypes(engine::TypeRegistry& types);      // fight/FightContentTypes.cpp
void RegisterRoadmapTypes(engine::TypeRegistry& types);           // progression/RoadmapTypes.cpp
void RegisterLootboxTypes(engine::TypeRegistry& types);           // progression/LootboxTypes.cpp
void RegisterWidgetTypes(engine::TypeRegistry& types);            // UI/WidgetTypes.cpp
// devtools/Localization/LocalizationTypes.cpp
void RegisterLocalizationTypes(engine::TypeRegistry& types);

}  // namespace splice
