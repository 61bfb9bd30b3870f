/*
 * Points the engine's font lookup at the content folder and bakes the one face that both DejaVu
 * names resolve to.
 */
#include "game/UI/ContentFonts.hpp"

#include "engine/ui/Font.hpp"

namespace splice {

void UseContentFonts(const std::filesystem::path& contentFolder) {
    engine::Font::AddSearchDirectory(contentFolder / "fonts");
    engine::Font::SetAlias("DejaVuSans-Bold", "Comfortaa-Bold");
    engine::Font::SetAlias("DejaVuSans", "Comfortaa-Bold");
}

void PrefetchContentFont() {
    engine::Font::Prefetch("Comfortaa-Bold");
}

}  // namespace splice
