/*
 * Checks how SpriteOf turns an engine texture into a UI sprite and how the TextureSprite component
 * hands that sprite to an Image. The textures come either from pixels given in code or from a file
 * read by EnsurePixels, and the tests follow who holds the pixels afterwards: the texture, the
 * sprite's shared UI texture, or neither when pixel keeping is off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/TextureSprite.hpp"

using namespace splice;

namespace {

// Two pixels of four bytes: exactly enough for 2 x 1, and far short of the 64 bytes that a 4 x 4
// texture needs.
const std::vector<std::uint8_t> kTwoPixels = {255, 0, 0, 255, 0, 0, 255, 128};

TEST(TextureSpriteTest, ATextureGivesOneSharedCopyOfItsPixelsAndABadOneGivesNone) {
    std::unique_ptr<engine::Texture> dot = engine::Texture::FromPixels("Dot", 2, 1, kTwoPixels);
    const engine::Sprite first = SpriteOf(dot.get());
    ASSERT_TRUE(first.texture);
    EXPECT_EQ(first.texture->width, 2);
    EXPECT_EQ(first.texture->height, 1);
    EXPECT_EQ(first.texture->pixels, kTwoPixels);
    EXPECT_TRUE(first.rect.empty()) << "the whole texture";
    EXPECT_EQ(SpriteOf(dot.get()).texture, first.texture) << "one copy per texture";

    // Same size and bytes but another texture object: sharing goes by texture, not by content.
    std::unique_ptr<engine::Texture> other = engine::Texture::FromPixels("Other", 2, 1, kTwoPixels);
    EXPECT_NE(SpriteOf(other.get()).texture, first.texture);

    EXPECT_FALSE(SpriteOf(nullptr).texture);
    // Too few bytes for its size: the texture keeps no pixels, and the image draws plain.
    std::unique_ptr<engine::Texture> broken =
        engine::Texture::FromPixels("Broken", 4, 4, kTwoPixels);
    EXPECT_FALSE(SpriteOf(broken.get()).texture);
    engine::Texture missing("Missing");
    missing.file = "textures/no_such_picture.png";
    EXPECT_FALSE(SpriteOf(&missing).texture);
}

TEST(TextureSpriteTest, TheImageGetsThePictureOnAwakeOrWhenEnabledIfItCameLater) {
    engine::World world;
    std::unique_ptr<engine::Texture> dot = engine::Texture::FromPixels("Dot", 2, 1, kTwoPixels);

    engine::GameObject& authored = world.CreateGameObject("Authored");
    // Built while inactive, so the Image and the texture pointer are in place when the component
    // wakes.
    authored.SetActive(false);
    authored.AddComponent<engine::RectTransform>();
    auto* image = authored.AddComponent<engine::Image>();
    authored.AddComponent<TextureSprite>()->texture = dot.get();
    authored.SetActive(true);
    EXPECT_EQ(image->sprite.texture, SpriteOf(dot.get()).texture);

    // The Image is added after the sprite component woke: the picture comes on the next enable.
    engine::GameObject& late = world.CreateGameObject("Late");
    late.SetActive(false);
    late.AddComponent<engine::RectTransform>();
    late.AddComponent<TextureSprite>()->texture = dot.get();
    late.SetActive(true);
    auto* lateImage = late.AddComponent<engine::Image>();
    EXPECT_FALSE(lateImage->sprite.texture);
    late.SetActive(false);
    late.SetActive(true);
    EXPECT_EQ(lateImage->sprite.texture, SpriteOf(dot.get()).texture);
}

TEST(TextureSpriteTest, WithoutKeptPixelsATextureFileGivesItsSizeToTheSprite) {
    // A static setting, so it outlives this test's own objects. The results go into locals and it
    // is turned back on before the first check, so an ASSERT that leaves the test early cannot
    // leave it off for later tests.
    engine::Texture::SetKeepPixels(false);
    engine::Texture cover("Cover");
    cover.file = "textures/laboratory_ui/cover.png";
    engine::Texture missing("Missing");
    missing.file = "textures/no_such_picture.png";
    const bool coverRead = cover.EnsurePixels();
    const engine::Sprite sprite = SpriteOf(&cover);
    const bool missingRead = missing.EnsurePixels();
    engine::Texture::SetKeepPixels(true);

    EXPECT_TRUE(coverRead);
    EXPECT_EQ(cover.width(), 8);
    EXPECT_EQ(cover.height(), 256);
    EXPECT_TRUE(cover.pixels().empty());
    ASSERT_TRUE(sprite.texture);
    EXPECT_EQ(sprite.texture->width, 8);
    EXPECT_EQ(sprite.texture->height, 256);
    EXPECT_TRUE(sprite.texture->pixels.empty());
    EXPECT_FALSE(missingRead) << "a bad file is still found out";
    // Pixel keeping is on again by now, and the answer must not change with it.
    EXPECT_FALSE(missing.EnsurePixels()) << "and stays bad when asked again";

    engine::Texture kept("Kept");
    kept.file = cover.file;
    ASSERT_TRUE(kept.EnsurePixels());
    const std::vector<std::uint8_t> decoded = kept.pixels();
    EXPECT_EQ(decoded.size(), 8u * 256u * 4u) << "the default keeps them";
}

TEST(TextureSpriteTest, AFileTextureHandsItsPixelsToTheSpriteAndReadsThemAgainWhenAsked) {
    engine::Texture cover("Cover");
    cover.file = "textures/laboratory_ui/cover.png";
    ASSERT_TRUE(cover.EnsurePixels());
    // Copied by value, because SpriteOf leaves cover.pixels() empty.
    const std::vector<std::uint8_t> decoded = cover.pixels();
    const engine::Sprite sprite = SpriteOf(&cover);
    ASSERT_TRUE(sprite.texture);
    EXPECT_EQ(sprite.texture->pixels, decoded);
    EXPECT_TRUE(cover.pixels().empty()) << "one copy, the interface's";
    EXPECT_EQ(cover.width(), 8);
    // Reads the file a second time, since the first pixels went to the sprite; the width stayed
    // known meanwhile.
    ASSERT_TRUE(cover.EnsurePixels());
    EXPECT_EQ(cover.pixels(), decoded);

    // Pixels made in code have nowhere to be read again from: they stay.
    std::unique_ptr<engine::Texture> dot = engine::Texture::FromPixels("Dot", 2, 1, kTwoPixels);
    // No file is set, so the release has to leave the pixels alone.
    dot->ReleasePixels();
    EXPECT_EQ(dot->pixels(), kTwoPixels);
}

}  // namespace
