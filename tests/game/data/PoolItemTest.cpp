/*
 * Checks that a pool item is looked up by its custom key or, failing that, by its template's name,
 * and that it is valid only with a template.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/DataAsset.hpp"
#include "game/data/ParticlePoolData.hpp"
#include "game/data/PoolItem.hpp"

using namespace engine;
using namespace splice;

namespace {

TEST(PoolItemTest, TheKeyIsTheCustomKeyElseTheTemplateName) {
    Template splash("SplashFx", "fx.json", "/templates/0", nlohmann::json::object());
    struct Case {
        const char* customKey;
        Template* item;
        const char* key;
        bool valid;
    };
    // The "Orphan" row separates the two questions: an item can have a usable key and still be
    // invalid.
    const Case cases[] = {
        {"Splash", &splash, "Splash", true},
        {"", &splash, "SplashFx", true},
        {"Orphan", nullptr, "Orphan", false},
        {"", nullptr, "", false},
    };
    for (const Case& c : cases) {
        PoolItem<PoolFx> item{c.customKey, c.item};
        EXPECT_EQ(item.Key(), c.key) << c.customKey;
        EXPECT_EQ(item.IsValid(), c.valid) << c.customKey;
    }
    EXPECT_TRUE(ParticlePoolData().items.empty());
}

}  // namespace
