/*
 * Walks a JSON tree in step with a type's field declarations, using a stack of frames whose top is
 * the node now being read. Lookup turns a field name into a node of the top frame and a path for
 * messages; the Visit overloads then check its kind and write the value only if it fits, so a bad
 * field costs one report and reading goes on. Records, lists and list elements push a frame when
 * they begin and pop it when they end, so Begin and End calls must nest exactly. Keys asked for
 * are remembered per object, which lets leftover keys be reported once that object's fields have
 * been visited.
 */
#include "engine/assets/JsonFieldReader.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/math/Quaternions.hpp"

namespace engine {

using nlohmann::json;

// The phrases carry their own article because callers append them straight after "found ". Decimal
// and whole numbers are told apart so that 2.5 in an integer field reads "expected a whole number,
// found a decimal number".
std::string DescribeJson(const json& node) {
    switch (node.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
            return "a decimal number";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        default:
            return "something else";
    }
}

namespace {

// Escapes in a single pass over the key, so a '~' that was just written is not escaped again:
// "a/b~c" under "/x" gives "/x/a~1b~0c".
std::string JoinPath(const std::string& base, std::string_view key) {
    // JSON pointer escaping: ~ -> ~0, / -> ~1
    std::string escaped;
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return base + "/" + escaped;
}

}  // namespace

// Frames store pointers into `fields`, so the JSON must outlive the reader. Null counts as an
// object with no fields, which leaves the defaults in place without a report.
JsonFieldReader::JsonFieldReader(const json& fields, std::string file, std::string path,
                                 ContentReport& report, ReferenceResolver* resolver)
    : file_(std::move(file)), report_(report), resolver_(resolver) {
    if (!fields.is_null() && !fields.is_object()) {
        Error(path, "expected an object of fields, found " + DescribeJson(fields));
        // Static because the frame keeps its address after the constructor returns. With an empty
        // object as root, later lookups find nothing, so the wrong root is reported once and not
        // again for each field.
        static const json empty = json::object();
        frames_.push_back({&empty, std::move(path), {}, true});
        return;
    }
    static const json empty = json::object();
    frames_.push_back({fields.is_null() ? &empty : &fields, std::move(path), {}, true});
}

void JsonFieldReader::Error(const std::string& path, std::string message) {
    report_.Add(file_, path, std::move(message));
}

// Gives the node for a field and fills `path` even when the key is absent. In a list or element
// frame the name is ignored and the frame's own node is returned, which is how elements visited
// with an empty name reach their value.
const json* JsonFieldReader::Lookup(std::string_view name, std::string& path) {
    Frame& frame = frames_.back();
    if (!frame.isObject) {
        path = frame.path;  // a list element: the frame is the element itself
        return frame.node;
    }
    // Recorded before the search and before any type check, so a key with a value of the wrong
    // kind gets its type error but is not also called unknown.
    frame.visited.emplace_back(name);
    path = JoinPath(frame.path, name);
    auto it = frame.node->find(name);
    if (it == frame.node->end()) {
        return nullptr;
    }
    return &*it;
}

// Compares the object's keys with the names looked up in this frame. It must run after the last
// field of the object is visited, or keys still to be read would be reported.
void JsonFieldReader::CheckUnknown(const Frame& frame) {
    if (!frame.isObject) {
        return;
    }
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
        bool known = false;
        for (const std::string& visited : frame.visited) {
            if (visited == it.key()) {
                known = true;
                break;
            }
        }
        if (!known) {
            Error(JoinPath(frame.path, it.key()), fmt::format("unknown field '{0}'", it.key()));
        }
    }
}

// Checks just the bottom frame, since nested records are checked in EndRecord. Call it once, after
// the fields are visited; a second call would report the same keys again.
void JsonFieldReader::Finish() {
    if (!frames_.empty()) {
        CheckUnknown(frames_.front());
    }
}

// No conversion is attempted: 1 or "true" is an error and the field keeps its old value.
void JsonFieldReader::Visit(std::string_view name, bool& value) {
    std::string path;
    if (const json* node = Lookup(name, path)) {
        if (node->is_boolean()) {
            value = node->get<bool>();
        } else {
            Error(path, "expected true or false, found " + DescribeJson(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, int& value) {
    std::string path;
    if (const json* node = Lookup(name, path)) {
        // Tests how the number is stored, not its value, so 2.0 is refused as a decimal number.
        if (node->is_number_integer()) {
            // Read into a wider type first so that 3000000000 is reported instead of being cut
            // down to fit an int.
            const auto wide = node->get<long long>();
            if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
                Error(path, "whole number out of range");
            } else {
                value = static_cast<int>(wide);
            }
        } else {
            Error(path, "expected a whole number, found " + DescribeJson(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
    std::string path;
    if (const json* node = Lookup(name, path)) {
        // Whole numbers are accepted too, so 3 may be written for 3.0.
        if (node->is_number()) {
            const double number = node->get<double>();
            // Checked as a double before narrowing: 1e39 is finite here but larger than a float
            // can hold.
            if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
                Error(path, "number out of range");
            } else {
                value = static_cast<float>(number);
            }
        } else {
            Error(path, "expected a number, found " + DescribeJson(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
    std::string path;
    if (const json* node = Lookup(name, path)) {
        if (node->is_string()) {
            value = node->get<std::string>();
        } else {
            Error(path, "expected a string, found " + DescribeJson(*node));
        }
    }
}

// Reads an array of exactly N numbers; `what` names the expected value in the message. On failure
// `out` may be partly filled, so callers must use it only when true is returned. A bad second
// element of "/pos" is reported at "/pos/1".
template <int N>
bool JsonFieldReader::ReadFloats(const json& node, const std::string& path, float (&out)[N],
                                 const char* what) {
    if (!node.is_array() || node.size() != N) {
        Error(path, fmt::format("expected {0} (an array of {1} numbers), found {2}", what, N,
                                DescribeJson(node)));
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!node[i].is_number() || !std::isfinite(node[i].get<double>())) {
            Error(fmt::format("{0}/{1}", path, i),
                  "expected a number, found " + DescribeJson(node[i]));
            return false;
        }
        out[i] = static_cast<float>(node[i].get<double>());
    }
    return true;
}

// `v` is left uninitialised because it is read only after ReadFloats has returned true; an absent
// or malformed vector leaves `value` whole, never half updated.
void JsonFieldReader::Visit(std::string_view name, glm::vec2& value) {
    std::string path;
    float v[2];
    if (const json* node = Lookup(name, path);
        node && ReadFloats<2>(*node, path, v, "a 2D vector")) {
        value = glm::vec2(v[0], v[1]);
    }
}

void JsonFieldReader::Visit(std::string_view name, glm::vec3& value) {
    std::string path;
    float v[3];
    if (const json* node = Lookup(name, path);
        node && ReadFloats<3>(*node, path, v, "a 3D vector")) {
        value = glm::vec3(v[0], v[1], v[2]);
    }
}

void JsonFieldReader::Visit(std::string_view name, glm::vec4& value) {
    std::string path;
    const json* node = Lookup(name, path);
    if (!node) {
        return;
    }
    // Colours may be written "#RRGGBB" or "#RRGGBBAA".
    if (node->is_string()) {
        const std::string text = node->get<std::string>();
        unsigned int rgba = 0;
        // The length and digit checks come before std::stoul, which would throw on text without
        // digits and stop silently at the first bad character.
        const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) {
            Error(path, fmt::format("expected a colour like \"#ff8800\", found \"{0}\"", text));
            return;
        }
        rgba = static_cast<unsigned int>(std::stoul(text.substr(1), nullptr, 16));
        // Six digits lack alpha, so they move up one byte and get full opacity: "#ff8800" becomes
        // 0xff8800ff, giving red 1, green 136/255 (about 0.53), blue 0 and alpha 1.
        if (text.size() == 7) {
            rgba = (rgba << 8) | 0xFFu;
        }
        value = glm::vec4(((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
                          ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f);
        return;
    }
    float v[4];
    if (ReadFloats<4>(*node, path, v, "a 4D vector or colour")) {
        value = glm::vec4(v[0], v[1], v[2], v[3]);
    }
}

void JsonFieldReader::Visit(std::string_view name, glm::quat& value) {
    std::string path;
    if (const json* node = Lookup(name, path)) {
        float euler[3];
        if (ReadFloats<3>(*node, path, euler, "Euler angles in degrees")) {
            value = Quaternions::Euler(glm::vec3(euler[0], euler[1], euler[2]));
        }
    }
}

// The curve is built aside and assigned at the end. A malformed key list returns early and keeps
// the old curve, while a bad wrap mode or an extra key is reported and the rest still applies.
void JsonFieldReader::Visit(std::string_view name, AnimationCurve& value) {
    std::string path;
    const json* node = Lookup(name, path);
    if (!node) {
        return;
    }
    // "default", or {"keys": [[time, value, inTangent, outTangent], ...],
    //                "preWrap": "clamp|loop|pingpong", "postWrap": ...}
    if (node->is_string() && node->get<std::string>() == "default") {
        value = AnimationCurve::Default();
        return;
    }
    if (!node->is_object() || !node->contains("keys") || !(*node)["keys"].is_array()) {
        Error(path,
              "expected \"default\" or an object with \"keys\", found " + DescribeJson(*node));
        return;
    }
    std::vector<Keyframe> keys;
    const json& keyList = (*node)["keys"];
    for (size_t i = 0; i < keyList.size(); ++i) {
        const json& key = keyList[i];
        const std::string keyPath = fmt::format("{0}/keys/{1}", path, i);
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            Error(keyPath, "expected [time, value] or [time, value, inTangent, outTangent]");
            return;
        }
        // Tangents start at zero, so the short form [0.5, 2] becomes time 0.5, value 2 and two
        // flat tangents.
        float parts[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < key.size(); ++k) {
            if (!key[k].is_number()) {
                Error(fmt::format("{0}/{1}", keyPath, k), "expected a number");
                return;
            }
            parts[k] = static_cast<float>(key[k].get<double>());
        }
        keys.push_back({parts[0], parts[1], parts[2], parts[3]});
    }
    AnimationCurve curve(std::move(keys));
    for (const char* side : {"preWrap", "postWrap"}) {
        if (!node->contains(side)) {
            continue;
        }
        const json& wrap = (*node)[side];
        WrapMode mode = WrapMode::Clamp;
        const std::string text = wrap.is_string() ? wrap.get<std::string>() : "";
        if (text == "clamp") {
            mode = WrapMode::Clamp;
        } else if (text == "loop") {
            mode = WrapMode::Loop;
        } else if (text == "pingpong") {
            mode = WrapMode::PingPong;
        } else {
            Error(path + "/" + side, "expected \"clamp\", \"loop\" or \"pingpong\"");
            // Skips the assignment below, so this side keeps the wrap mode the curve was
            // constructed with.
            continue;
        }
        (std::string_view(side) == "preWrap" ? curve.preWrapMode : curve.postWrapMode) = mode;
    }
    // The curve's object never gets a frame of its own, so CheckUnknown does not see its keys and
    // they are checked here.
    for (auto it = node->begin(); it != node->end(); ++it) {
        if (it.key() != "keys" && it.key() != "preWrap" && it.key() != "postWrap") {
            Error(path + "/" + it.key(), fmt::format("unknown field '{0}'", it.key()));
        }
    }
    value = std::move(curve);
}

void JsonFieldReader::VisitReference(std::string_view name, const ReferenceSlot& slot) {
    std::string path;
    const json* node = Lookup(name, path);
    if (!node) {
        return;
    }
    // An explicit null clears the reference and needs no resolver, unlike an absent key, which
    // leaves the field alone.
    if (node->is_null()) {
        slot.set(slot.field, nullptr);
        return;
    }
    if (!resolver_) {
        Error(path, "references cannot be used here");
        return;
    }
    // The resolver decides when to set the field. DocumentBuilder can hold slots as pending
    // references, so the field may not yet be set on return and its address must stay valid until
    // it is.
    resolver_->Resolve(*node, slot, path);
}

// After false the caller must not call EndRecord, as no frame was pushed. Inside a list, the
// lookup yields the element itself, and the object frame pushed here makes its fields readable by
// name.
bool JsonFieldReader::BeginRecord(std::string_view name) {
    std::string path;
    const json* node = Lookup(name, path);
    if (!node) {
        return false;
    }
    if (!node->is_object()) {
        Error(path, "expected an object, found " + DescribeJson(*node));
        return false;
    }
    frames_.push_back({node, path, {}, true});
    return true;
}

void JsonFieldReader::EndRecord() {
    // Must come before the pop, while the frame still holds the record's node and visited names.
    CheckUnknown(frames_.back());
    frames_.pop_back();
}

// An empty array returns 0 and so empties the caller's list, whereas -1 leaves it unchanged. As no
// frame is pushed for -1, EndList must then not be called.
long JsonFieldReader::BeginList(std::string_view name, size_t /*currentSize*/) {
    std::string path;
    const json* node = Lookup(name, path);
    if (!node) {
        return -1;
    }
    if (!node->is_array()) {
        Error(path, "expected an array, found " + DescribeJson(*node));
        return -1;
    }
    frames_.push_back({node, path, {}, false});
    return static_cast<long>(node->size());
}

// `index` must be below the size BeginList returned. The path is built before the push because
// growing `frames_` can invalidate the `list` reference.
void JsonFieldReader::BeginElement(size_t index) {
    const Frame& list = frames_.back();
    const json& element = (*list.node)[index];
    const std::string path = fmt::format("{0}/{1}", list.path, index);
    // Records inside lists are objects whose fields are looked up by name.
    frames_.push_back({&element, path, {}, false});
}

// No check for unknown keys is needed: if the element was a record, its own frame was checked and
// popped by EndRecord.
void JsonFieldReader::EndElement() {
    frames_.pop_back();
}

void JsonFieldReader::EndList() {
    frames_.pop_back();
}

}  // namespace engine
