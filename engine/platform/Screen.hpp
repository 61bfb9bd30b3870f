#pragma once

namespace engine {

// The size in pixels of the surface the game draws to (the window's drawable). Screen points
// are pixels with the origin at the bottom-left corner. Headless runs keep the portrait
// default; the renderer updates it from the window every frame.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
