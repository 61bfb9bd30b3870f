/*
 * Keeps a BezierPath in step with anchors, tension and closed, which can be edited directly. Path
 * compares them with the copies taken at the last build and rebuilds only on a difference. Error
 * and View go through Path, so they reflect the current values too.
 */
#include "engine/path/PathCreator.hpp"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool PathCreator::IsStale() const {
    // The size check comes first because the memcmp below reads the same number of elements from
    // both arrays.
    if (!built_ || builtClosed_ != closed || anchors.size() != builtAnchors_.size()) {
        return true;
    }
    // Bitwise so that a NaN tension compares equal to itself and does not rebuild every call.
    if (std::memcmp(&builtTension_, &tension, sizeof tension) != 0) {
        return true;
    }
    return !anchors.empty() && std::memcmp(anchors.data(), builtAnchors_.data(),
                                           anchors.size() * sizeof(glm::vec3)) != 0;
}

void PathCreator::Build() {
    // The copies are taken before validation, so bad input counts as built and is logged once, not
    // on every Path call.
    builtAnchors_ = anchors;
    builtTension_ = tension;
    builtClosed_ = closed;
    built_ = true;
    ++version_;
    error_.clear();

    const std::string owner = gameObject() ? gameObject()->name() : std::string("(unattached)");
    if (anchors.size() < 2) {
        error_ = fmt::format("PathCreator on '{0}': a curve needs at least 2 anchors, found {1}",
                             owner, anchors.size());
    } else if (!std::isfinite(tension)) {
        error_ = fmt::format("PathCreator on '{0}': tension is not a finite number", owner);
    } else {
        for (size_t i = 0; i < anchors.size(); ++i) {
            if (!IsFinite(anchors[i])) {
                error_ =
                    fmt::format("PathCreator on '{0}': anchor {1} is not a finite point", owner, i);
                break;
            }
        }
    }
    if (!error_.empty()) {
        Log::Error("{0}", error_);
        // Drops the previous curve, so a failed build leaves the empty path and not an outdated
        // one.
        path_ = BezierPath();
        return;
    }
    path_ = BezierPath::FromAnchors(anchors, closed, tension);
    if (!path_.IsValid()) {
        // Only stored here, since BezierPath has already logged its own warning.
        error_ = fmt::format("PathCreator on '{0}': {1}", owner, path_.Error());
    }
}

const BezierPath& PathCreator::Path() {
    if (IsStale()) {
        Build();
    }
    return path_;
}

const std::string& PathCreator::Error() {
    // Called for its side effect: it refreshes error_ if the inputs have changed.
    Path();
    return error_;
}

PathView PathCreator::View() {
    return PathView(Path(), transform()->localToWorldMatrix());
}

void PathCreator::SetAnchors(std::vector<glm::vec3> newAnchors) {
    anchors = std::move(newAnchors);
    // Forces a rebuild on the next Path call, even if the new anchors equal the old ones.
    built_ = false;
}

}  // namespace engine
