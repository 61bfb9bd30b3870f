#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/data/DatabaseOf.hpp"
#include "game/dummy/MorphData.hpp"

namespace splice {

// Every morph. The default morphs (asset name beginning with "Human", case-sensitive) are the
// plain body of an unchanged dummy; the others are the custom morphs.
class MorphsDatabase : public DatabaseOf<MorphData> {
public:
    static constexpr std::string_view kDefaultMorphPrefix = "Human";

    std::vector<engine::Ref<MorphData>> datas;

    const std::vector<Entry>& Datas() const override { return datas; }
    // A new list of the default morphs, in list order.
    std::vector<engine::Ref<MorphData>> DefaultMorphs() const;
    // A new list of the other morphs, in list order, each once. Empty slots are skipped.
    std::vector<engine::Ref<MorphData>> CustomMorphs() const;

    static bool IsDefaultMorph(const MorphData& morph);

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "datas", datas); }
};

}  // namespace splice
