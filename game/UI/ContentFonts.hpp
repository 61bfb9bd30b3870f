#pragma once

#include <filesystem>

namespace splice {

// Makes the content's fonts (FOLDER/fonts) the interface's: they are searched before the
// system's, the bundled Comfortaa Bold becomes the default font, and the DejaVu names older
// content gives in `fontName` resolve to it, so no label depends on the system's fonts.
void UseContentFonts(const std::filesystem::path& contentFolder);

// Starts baking the interface's font on a worker thread (see engine::Font::Prefetch), for a
// start that draws: the loading screen's first frame then finds it ready, or nearly.
void PrefetchContentFont();

}  // namespace splice
