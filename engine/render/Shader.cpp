/*
 * Scans a GLSL source as text for its underscore-named properties and the variants it offers, and
 * builds the full text of each stage. The constructor and SetSource both parse the declarations,
 * so FindProperty works before anything is compiled. Variants are made on demand from the base
 * shader's source, carry their own defines, and receive a new source through the base's SetSource.
 */
#include "engine/render/Shader.hpp"

#include <sstream>

namespace engine {

Shader::Shader(std::string name, std::string source)
    : name_(std::move(name)), source_(std::move(source)) {
    static unsigned nextSortId = 0;
    // Starts at 1 and also counts variants, since each of them is a Shader of its own.
    sortId_ = ++nextSortId;
    ParseDeclarations();
}

void Shader::SetSource(std::string source) {
    ReleaseProgram();
    source_ = std::move(source);
    properties_.clear();
    ParseDeclarations();
    for (auto& variant : variants_) {
        if (variant) {
            variant->SetSource(source_);
        }
    }
}

unsigned Shader::SupportedVariants() const {
    unsigned flags = 0;
    if (source_.find("NO_MAIN_TEX") != std::string::npos) {
        flags |= kUntextured;
    }
    if (source_.find("#pragma instancing") != std::string::npos) {
        flags |= kInstanced;
    }
    return flags;
}

Shader* Shader::Variant(unsigned flags) {
    // Flags the source does not offer are dropped, so asking for an unsupported variant alone
    // gives back this shader.
    flags &= SupportedVariants();
    if (flags == 0) {
        return this;
    }
    // No flags means the base itself, so the array starts at flags 1: untextured is entry 0,
    // instanced entry 1, both together entry 2.
    std::unique_ptr<Shader>& variant = variants_[flags - 1];
    if (!variant) {
        variant = std::make_unique<Shader>(name_, source_);
        variant->base_ = this;
        variant->flags_ = flags;
        if (flags & kUntextured) {
            variant->defines_ += "#define NO_MAIN_TEX 1\n";
        }
        if (flags & kInstanced) {
            variant->defines_ += "#define INSTANCED 1\n";
        }
    }
    return variant.get();
}

const ShaderPropertyDecl* Shader::FindProperty(PropertyId id) const {
    for (const ShaderPropertyDecl& property : properties_) {
        if (property.id == id) {
            return &property;
        }
    }
    return nullptr;
}

std::string Shader::StageSource(bool vertex, bool es) const {
    std::string text = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                          : "#version 330 core\n";
    text += vertex ? "#define VERTEX 1\n#define VARYING out\n"
                   : "#define FRAGMENT 1\n#define VARYING in\n";
    text += defines_;
    text += "#line 1\n";
    text += source_;
    return text;
}

void Shader::ParseDeclarations() {
    std::istringstream lines(source_);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword, type, name;
        if (!(words >> keyword >> type >> name) || keyword != "uniform" || name.empty() ||
            name[0] != '_') {
            continue;
        }
        if (name.back() == ';') {
            name.pop_back();
        }
        ShaderPropertyDecl decl;
        decl.name = name;
        decl.id = PropertyToID(name);
        if (type == "float") {
            decl.type = ShaderValueType::Float;
        } else if (type == "int" || type == "bool") {
            decl.type = ShaderValueType::Int;
        } else if (type == "vec2") {
            decl.type = ShaderValueType::Vec2;
        } else if (type == "vec3") {
            decl.type = ShaderValueType::Vec3;
        } else if (type == "vec4") {
            decl.type = ShaderValueType::Vec4;
        } else if (type == "sampler2D") {
            decl.type = ShaderValueType::Sampler;
        } else {
            continue;
        }
        const size_t comment = line.find("// default");
        if (comment != std::string::npos) {
            // Ten is the length of "// default". Reading stops at the first missing number, so "//
            // default 1 0.5" gives (1, 0.5, 0, 0).
            std::istringstream values(line.substr(comment + 10));
            for (int i = 0; i < 4 && (values >> decl.defaultValue[i]); ++i) {
            }
        } else if (decl.type == ShaderValueType::Sampler) {
            decl.defaultValue = glm::vec4(1.0f);  // white
        }
        // The first declaration of a name wins; both stages may declare the same uniform.
        if (!FindProperty(decl.id)) {
            properties_.push_back(std::move(decl));
        }
    }
}

}  // namespace engine
