#pragma once

namespace splice {

class Roadmap;

// A screen that shows a roadmap picture; the roadmap system draws the stored turns on it.
class IRoadmapUser {
public:
    virtual ~IRoadmapUser() = default;
    // The picture, or null when the screen has none.
    virtual splice::Roadmap* Roadmap() = 0;
};

}  // namespace splice
