#pragma once

namespace engine {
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

}  // namespace splice
