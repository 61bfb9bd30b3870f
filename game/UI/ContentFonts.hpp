#pragma once

#include <filesystem>

namespace splice {

// Makes the content's fonts (FOLDER/fonts) the interface's: they are searched before the
// system's, the bundled Comfortaa Bold becomes the default font, and the DejaVu names older
// content gives in `fontName` resolve to it, so no label depends on the system's fonts.
void UseContentFonts(const std::filesystem::path& contentFolder);

}  // namespace splice
