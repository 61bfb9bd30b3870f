/*
 * Draws small scenes into a GL window, reads the frames back and judges them by sampled pixels and
 * by the renderer's statistics. The fixture's helpers fill the world with cameras and spheres; a
 * test then steps the world so that a frame is drawn, captures it and looks up pixels counted from
 * the top left. The step has to come before the capture and before the statistics are read, since
 * both describe the frame last drawn. Tests outside the fixture cover shader source variants, a
 * renderer without a GPU and the failure to open a GL window.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "GlTestWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderDemo.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

// The channels are ints, not bytes, so differences can go negative before abs. The distance leaves
// alpha out and runs from 0 to 765.
struct Pixel {
    int r, g, b, a;
    int DistanceTo(const Pixel& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
};

// Rows are tightly packed, four bytes a pixel, top row first: at width 540 the pixel (2, 2) starts
// at byte (2 * 540 + 2) * 4 = 4328. The coordinates are not checked, so the caller keeps them
// inside the image.
Pixel At(const std::vector<std::uint8_t>& rgba, int width, int x, int yFromTop) {
    const size_t i = (static_cast<size_t>(yFromTop) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// `world` and `renderer` come from the base class.
class RenderTest : public test::GlWorldTest {
protected:
    Camera& AddCamera(const glm::vec3& position, const glm::vec3& target) {
        GameObject& object = world->CreateGameObject("Camera");
        object.transform().SetPosition(position);
        // Turns the object from where it stands towards a point, so the position has to be set
        // first.
        object.transform().LookAt(target);
        return *object.AddComponent<Camera>();
    }

    MeshRenderer& AddSphere(const glm::vec3& position, const glm::vec4& color) {
        GameObject& object = world->CreateGameObject("Sphere");
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>()->SetMesh(MeshBuilders::Sphere(1.0f, 2));
        // Hides the fixture's `renderer` for the rest of this method; this one is the component on
        // the sphere.
        auto* renderer = object.AddComponent<MeshRenderer>();
        auto material = std::make_unique<Material>("Sphere", "lit");
        material->SetColor("_Color", color);
        // Each sphere has a material of its own, so a test can change its shader or texture
        // through sharedMaterial() without touching other spheres.
        renderer->SetSharedMaterial(std::move(material));
        return *renderer;
    }

    // The pixel in the middle of the next frame.
    Pixel CentreOfNextFrame() {
        world->StepFrames(1);
        int width = 0, height = 0;
        const auto rgba = Capture(width, height);
        return At(rgba, width, width / 2, height / 2);
    }

    // Returns a value, so it cannot use ASSERT, which needs a void function; a failed capture is
    // recorded with its error text and the method still returns.
    std::vector<std::uint8_t> Capture(int& width, int& height) {
        std::vector<std::uint8_t> rgba;
        std::string error;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
        return rgba;
    }
};

TEST_F(RenderTest, LitSphereInFogStandsOutFromTheSky) {
    RenderSettings& settings = RenderSettings::Of(*world);
    settings.fog = true;
    // The sphere is about 4 units from the camera at its nearest point, well before the fog
    // begins, so its own colour has to come through.
    settings.fogStartDistance = 20.0f;
    settings.fogEndDistance = 60.0f;
    world->CreateGameObject("Sun").AddComponent<Light>();
    AddCamera({0, 0, -5}, {0, 0, 0});
    AddSphere({0, 0, 0}, glm::vec4(1.0f, 0.2f, 0.2f, 1.0f));
    world->StepFrames(2);

    int width = 0, height = 0;
    const auto rgba = Capture(width, height);
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    const Pixel centre = At(rgba, width, width / 2, height / 2);
    // Close to the corner, far from the sphere in the middle, so it shows the sky.
    const Pixel corner = At(rgba, width, 2, 2);
    EXPECT_GT(centre.DistanceTo(corner), 60) << "the sphere is not visible against the sky";
    EXPECT_GT(centre.r, centre.b) << "the sphere's red is lost";
    EXPECT_GT(renderer->stats().drawCalls, 1);  // sky + sphere
}

TEST_F(RenderTest, FogFadesFarObjectsToTheFogColour) {
    RenderSettings& settings = RenderSettings::Of(*world);
    settings.fog = true;
    settings.fogColor = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    // The nearest point of the sphere is 49 units away and the fog is complete at 10, so nothing
    // of the red may remain.
    settings.fogStartDistance = 1.0f;
    settings.fogEndDistance = 10.0f;
    Camera& camera = AddCamera({0, 0, -50}, {0, 0, 0});
    camera.clearFlags = CameraClearFlags::SolidColor;
    // Black, so green in the middle can only come from fog laid over the sphere and not from the
    // background.
    camera.backgroundColor = glm::vec4(0, 0, 0, 1);
    AddSphere({0, 0, 0}, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    world->StepFrames(1);
    int width = 0, height = 0;
    const auto rgba = Capture(width, height);
    const Pixel centre = At(rgba, width, width / 2, height / 2);
    EXPECT_GT(centre.g, 240);
    EXPECT_LT(centre.r, 15);
}

TEST_F(RenderTest, SphereAppearsWhereWorldToScreenPointSaysAndOffScreenIsCulled) {
    Camera& camera = AddCamera({0, 0, -8}, {0, 0, 0});
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0, 0, 0, 1);
    const glm::vec3 where(1.2f, 2.0f, 0.0f);
    AddSphere(where, glm::vec4(1.0f));
    // Exactly one object lies outside the view, which is what the culled count at the end relies
    // on.
    AddSphere({100.0f, 0.0f, 0.0f}, glm::vec4(1.0f));  // far outside the view
    world->StepFrames(1);
    int width = 0, height = 0;
    const auto rgba = Capture(width, height);
    const glm::vec3 screen = camera.WorldToScreenPoint(where);
    // Screen points count from the bottom; the captured image from the top.
    const Pixel hit =
        At(rgba, width, static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y));
    EXPECT_GT(hit.r + hit.g + hit.b, 200);
    EXPECT_EQ(renderer->stats().culled, 1);
}

// Repeats of one mesh and material go as one instanced draw, each where its object stands and
// turned its own way; a repeat with its own overrides draws by itself.
TEST_F(RenderTest, RepeatedMeshesDrawAsInstancesEachInItsOwnPlace) {
    Camera& camera = AddCamera({0, 0, -14}, {0, 0, 0});
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0, 0, 0, 1);
    world->CreateGameObject("Sun").AddComponent<Light>();
    // One mesh and one material, handed to the boxes below as plain pointers. Sharing the same two
    // objects is what lets the renderer gather the boxes into one draw.
    auto mesh = MeshBuilders::Box(glm::vec3(0.8f));
    Material material("Box", "lit");
    material.SetColor("_Color", glm::vec4(0.2f, 0.4f, 1.0f, 1.0f));
    std::vector<glm::vec3> places;
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 5; ++i) {
        // The boxes stand at x = -4, -2, 0, 2 and 4, and the second and fourth are raised by 0.5.
        // With the different turns below, no two share a transform, so a wrong instance matrix
        // shows up as a box out of place.
        places.push_back(
            {-4.0f + 2.0f * static_cast<float>(i), 0.5f * static_cast<float>(i % 2), 0.0f});
        GameObject& object = world->CreateGameObject("Box");
        object.transform().SetPosition(places.back());
        object.transform().SetRotation(
            Quaternions::Euler(0.0f, 20.0f * static_cast<float>(i), 0.0f));
        object.AddComponent<MeshFilter>()->SetMesh(mesh.get());
        boxes.push_back(object.AddComponent<MeshRenderer>());
        boxes.back()->SetSharedMaterial(&material);
    }
    // Draws a frame and checks each box at its projected centre. It runs once with all boxes alike
    // and once with an override on one, so both ways of drawing have to give the same picture.
    const auto blueAtEveryBox = [&] {
        world->StepFrames(1);
        int width = 0, height = 0;
        const auto rgba = Capture(width, height);
        for (const glm::vec3& place : places) {
            const glm::vec3 screen = camera.WorldToScreenPoint(place);
            const Pixel hit = At(rgba, width, static_cast<int>(screen.x),
                                 height - 1 - static_cast<int>(screen.y));
            EXPECT_GT(hit.b, 80) << place.x;
            // Clearly more blue than red, which a white or grey surface would not pass.
            EXPECT_GT(hit.b, hit.r + 40) << place.x;
        }
        // Between two boxes: the background.
        const glm::vec3 gap = camera.WorldToScreenPoint({-2.25f, 0.0f, 0.0f});
        EXPECT_LT(At(rgba, width, static_cast<int>(gap.x), height - 1 - static_cast<int>(gap.y)).b,
                  20);
    };
    blueAtEveryBox();
    EXPECT_EQ(renderer->stats().instancedObjects, 5);
    // The camera clears to a plain colour, so no sky adds a draw: the five boxes are the only one.
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    MaterialPropertyBlock block;
    block.SetColor("_Tint", glm::vec4(1.0f));
    // The middle box now has values of its own and leaves the batch, so at most four are instanced
    // and at least two draws are needed. The white tint has to leave the box blue for the second
    // run of the pixel checks.
    boxes[2]->SetPropertyBlock(block);
    blueAtEveryBox();
    EXPECT_LE(renderer->stats().instancedObjects, 4);
    EXPECT_GE(renderer->stats().drawCalls, 2);
}

// Readying a material's programs draws nothing and leaves the next frame as it would have been.
TEST_F(RenderTest, WarmingUpMaterialsChangesNoPixelAndTheNextFrameDrawsAsBefore) {
    Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0.1f, 0.2f, 0.3f, 1.0f);
    world->CreateGameObject("Sun").AddComponent<Light>();
    AddSphere({0, 0, 0}, glm::vec4(1.0f, 0.3f, 0.2f, 1.0f));
    world->StepFrames(1);
    int width = 0, height = 0;
    const auto before = Capture(width, height);

    // The three materials differ in blending, in having a texture and in shader, so the warm-up
    // passes through different programs and state.
    Material glass("Glass", "lit");
    glass.blend = BlendMode::Transparent;
    const auto green = Texture::Solid("Green", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    Material textured("Textured", "unlit");
    textured.SetTexture("_MainTex", green.get());
    Material sky("Sky", "sky");
    for (Material* material : {&glass, &textured, &sky}) {
        renderer->WarmUp(*material);
    }
    std::vector<std::uint8_t> unchanged(before.size());
    // Reads the framebuffer directly, with no frame stepped since the warm-up, so anything it had
    // drawn would still be there. RGBA rows are a multiple of four bytes, so GL's default pack
    // alignment adds no padding and the buffer matches the captured one in size.
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, unchanged.data());
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        // GL returns the bottom row first and the capture the top row first, so GL row y is
        // compared with captured row height - 1 - y. Counting rows that differ gives one short
        // number on failure instead of two dumped buffers.
        const size_t row = static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        const size_t flipped = static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        differing += std::equal(before.begin() + static_cast<std::ptrdiff_t>(row),
                                before.begin() + static_cast<std::ptrdiff_t>(row) + width * 4,
                                unchanged.begin() + static_cast<std::ptrdiff_t>(flipped))
                         ? 0
                         : 1;
    }
    EXPECT_EQ(differing, 0) << "rows changed by the warm-up";
    // The byte-for-byte comparison also catches GL state left changed by the warm-up that would
    // alter a later capture.
    EXPECT_EQ(Capture(width, height), before);
}

TEST_F(RenderTest, OverlayPassesRunInOrderAfterTheScene) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    std::vector<int> calls;
    // Registered before the pass with the lower number, so the expected order can come only from
    // the numbers and not from the order of registration.
    renderer->AddOverlayPass(20, "late", [&](const FrameInfo&) { calls.push_back(20); });
    const int early = renderer->AddOverlayPass(10, "early", [&](const FrameInfo& frame) {
        EXPECT_EQ(frame.width, 540);
        calls.push_back(10);
    });
    world->StepFrames(1);
    EXPECT_EQ(calls, (std::vector<int>{10, 20}));
    renderer->RemoveOverlayPass(early);
    world->StepFrames(1);
    // The list keeps the first frame's 10 and 20; the second frame adds only 20, as the early pass
    // has been removed by the id it was given.
    EXPECT_EQ(calls, (std::vector<int>{10, 20, 20}));
}

TEST_F(RenderTest, ACameraDrawnAfterTheOverlaysShowsItsLayerOverThem) {
    constexpr int kOverLayer = 5;
    Camera& scene = AddCamera({0, 0, -8}, {0, 0, 0});
    // All layers but the fifth, while the other camera below sees only that one, so the two
    // cameras share no object.
    scene.cullingMask = ~(1 << kOverLayer);
    scene.clearFlags = CameraClearFlags::SolidColor;
    scene.backgroundColor = glm::vec4(0, 0, 0, 1);
    // Placed 100 units up with its sphere, at the same distance and angle as the scene camera, so
    // the sphere lands in the middle of the frame.
    Camera& over = AddCamera({0, 100, -8}, {0, 100, 0});
    over.cullingMask = 1 << kOverLayer;
    // Clears depth but keeps colour. Clearing colour as well would wipe out the overlay that the
    // corner pixel checks for.
    over.clearFlags = CameraClearFlags::Depth;
    over.depth = -5.0f;  // lower than the scene camera: the flag, not the depth, puts it last
    over.drawAfterOverlays = true;
    MeshRenderer& sphere = AddSphere({0, 100, 0}, glm::vec4(0.1f, 1.0f, 0.1f, 1.0f));
    // The helper leaves the sphere on its default layer; without this the `over` camera would not
    // draw it.
    sphere.gameObject()->SetLayer(kOverLayer);
    // The overlay paints the whole frame, as a full-screen interface would.
    renderer->AddOverlayPass(100, "paint", [](const FrameInfo&) {
        gl::ClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    });

    world->StepFrames(1);
    int width = 0, height = 0;
    auto rgba = Capture(width, height);
    const Pixel centre = At(rgba, width, width / 2, height / 2);
    const Pixel corner = At(rgba, width, 5, 5);
    EXPECT_GT(centre.g, 120) << "the sphere over the overlay";
    EXPECT_LT(centre.r, 100);
    EXPECT_GT(corner.r, 240) << "the overlay around it, not cleared by the later camera";
    EXPECT_EQ(renderer->stats().cameras, 2);

    // The same scene without the flag: the overlay's clear now comes after both cameras and covers
    // the sphere.
    over.drawAfterOverlays = false;
    world->StepFrames(1);
    rgba = Capture(width, height);
    const Pixel covered = At(rgba, width, width / 2, height / 2);
    EXPECT_GT(covered.r, 240) << "an ordinary camera draws under the overlay";
    EXPECT_LT(covered.g, 15);
}

TEST_F(RenderTest, ScreenshotWritesAPngAndRefusesAMissingFolder) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    AddSphere({0, 0, 0}, glm::vec4(0.2f, 0.4f, 1.0f, 1.0f));
    world->StepFrames(1);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "render_test_shot.png";
    std::string error;
    ASSERT_TRUE(SaveScreenshot(*world, path.string(), error)) << error;
    // A bare PNG header is far smaller than this, so the file has to hold image data.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
    // `error` is used again here, and its text has to name the reason, not just be filled.
    EXPECT_FALSE(SaveScreenshot(*world, "/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

TEST_F(RenderTest, DemoSceneRendersToTmp) {
    BuildRenderDemoScene(*world);
    world->StepFrames(60);  // let the sparkles rise
    std::string error;
    // The picture is left in place after the test.
    ASSERT_TRUE(SaveScreenshot(*world, "/tmp/render_demo.png", error)) << error;
    int width = 0, height = 0;
    const auto rgba = Capture(width, height);
    // Sky at the top, ground at the bottom, something in between.
    const Pixel top = At(rgba, width, width / 2, 5);
    const Pixel bottom = At(rgba, width, width / 2, height - 5);
    EXPECT_GT(top.DistanceTo(bottom), 30);
    EXPECT_GT(renderer->stats().drawCalls, 10);
}

TEST_F(RenderTest, EveryShaderCompilesForThisContext) {
    // Has to exist before the first material, so that messages from loading and compiling are
    // captured too.
    LogCapture log;
    for (const char* name : {"lit", "unlit", "liquid", "dissolve", "dent", "sky", "particles"}) {
        Material material(name, name);
        EXPECT_TRUE(material.shader()->Use()) << name;
    }
    for (const LogEntry& entry : log.Entries()) {
        // A shader can report success and still log an error, so both are checked. Messages of
        // lower levels are allowed.
        EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
    }
}

// A material without a main texture draws with the shader's untextured program; a texture
// from the material or from the renderer's overrides still shows.
TEST_F(RenderTest, AMainTextureShowsWhetherTheMaterialOrTheOverridesSetIt) {
    // All the shaders run in the same world, so each pass builds its own camera and sphere and
    // removes them at the end.
    for (const char* shader : {"lit", "unlit", "dent", "dissolve"}) {
        SCOPED_TRACE(shader);
        Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = glm::vec4(0, 0, 0, 1);
        MeshRenderer& sphere = AddSphere({0, 0, 0}, glm::vec4(1.0f));
        sphere.sharedMaterial()->SetShader(shader);
        const auto green = Texture::Solid("Green", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
        const Pixel plain = CentreOfNextFrame();
        EXPECT_GT(plain.r, 60);  // white, lit
        MaterialPropertyBlock block;
        block.SetTexture("_MainTex", green.get());
        sphere.SetPropertyBlock(block);
        const Pixel overridden = CentreOfNextFrame();
        // The texture has no red and is multiplied with the white surface, so red disappears while
        // green stays lit.
        EXPECT_LT(overridden.r, 20);
        EXPECT_GT(overridden.g, 60);
        // An empty block takes the override away. Otherwise the next check would pass on the old
        // override even if the material's own texture were ignored.
        sphere.SetPropertyBlock(MaterialPropertyBlock{});
        sphere.sharedMaterial()->SetTexture("_MainTex", green.get());
        const Pixel textured = CentreOfNextFrame();
        EXPECT_LT(textured.r, 20);
        EXPECT_GT(textured.g, 60);
        // The objects are removed and a frame stepped while `green` still lives, because the
        // material holds only a plain pointer to it. The next shader then starts without a second
        // camera or sphere in the picture.
        world->Destroy(*camera.gameObject());
        world->Destroy(*sphere.gameObject());
        world->StepFrames(1);
    }
}

TEST(ShaderVariantTest, OnlyASourceThatCanDoWithoutItsTextureHasAnUntexturedProgram) {
    Shader plain("plain", "uniform vec4 _Color;\n");
    EXPECT_EQ(plain.Untextured(), &plain);
    Shader optional("optional", "uniform sampler2D _MainTex;\n#ifndef NO_MAIN_TEX\n#endif\n");
    Shader* untextured = optional.Untextured();
    ASSERT_NE(untextured, &optional);
    // Asking a variant for itself returns the same object, so repeated requests build no chain of
    // copies.
    EXPECT_EQ(untextured->Untextured(), untextured);
    EXPECT_EQ(optional.Instanced(), &optional);  // no "#pragma instancing"
    EXPECT_EQ(untextured->Instanced(), untextured);
    EXPECT_EQ(optional.Untextured(), untextured);  // made once
    // The two are different programs, so they must not share an id.
    EXPECT_NE(untextured->sortId(), optional.sortId());
    EXPECT_NE(untextured->StageSource(false, false).find("#define NO_MAIN_TEX 1"),
              std::string::npos);
    EXPECT_EQ(optional.StageSource(false, false).find("#define NO_MAIN_TEX"), std::string::npos);

    Shader both("both", "#pragma instancing\n#ifndef NO_MAIN_TEX\n#endif\n");
    Shader* instanced = both.Instanced();
    ASSERT_NE(instanced, &both);
    EXPECT_TRUE(instanced->instanced());
    Shader* plainInstanced = instanced->Untextured();
    // The order in which the variants are asked for does not matter: instanced then untextured is
    // the same object as untextured then instanced, and its source carries both defines.
    EXPECT_EQ(both.Untextured()->Instanced(), plainInstanced);
    EXPECT_NE(plainInstanced->StageSource(true, false).find("#define INSTANCED 1"),
              std::string::npos);
    EXPECT_NE(plainInstanced->StageSource(true, false).find("#define NO_MAIN_TEX 1"),
              std::string::npos);
}

TEST_F(RenderTest, DissolveWeightFromAPropertyBlockHidesTheSurface) {
    Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0, 0, 0, 1);
    MeshRenderer& sphere = AddSphere({0, 0, 0}, glm::vec4(1.0f));
    sphere.sharedMaterial()->SetShader("dissolve");
    // Lit pixels over the whole frame (the noise pattern is coarse, the dither fine).
    const auto litPixels = [&] {
        world->StepFrames(1);
        int width = 0, height = 0;
        const auto rgba = Capture(width, height);
        int lit = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The background is black and the sphere white, so pixels above this level belong
                // to the sphere that is still visible.
                lit += At(rgba, width, x, y).r > 40 ? 1 : 0;
            }
        }
        return lit;
    };
    const int solid = litPixels();
    // The checks below are fractions of this count, so it has to be large enough for them to mean
    // something.
    EXPECT_GT(solid, 10000);
    for (float dithering : {0.0f, 1.0f}) {
        MaterialPropertyBlock block;
        // Starts from the block now on the sphere and writes it back, so values set earlier are
        // kept. In the second pass that includes the weight of 1, which is then replaced by 0.5.
        sphere.GetPropertyBlock(block);
        block.SetFloat("_Weight", 0.5f);
        block.SetFloat("_UseDithering", dithering);
        sphere.SetPropertyBlock(block);
        const int half = litPixels();
        // At half weight between a fifth and four fifths of the surface has to remain: for 50000
        // solid pixels, more than 10000 and fewer than 40000. The wide range leaves room for the
        // pattern, which does not remove exactly half.
        EXPECT_GT(half, solid / 5) << "dithering " << dithering;
        EXPECT_LT(half, solid * 4 / 5) << "dithering " << dithering;
        block.SetFloat("_Weight", 1.0f);
        sphere.SetPropertyBlock(block);
        // At full weight not one pixel may be left, with or without dithering.
        EXPECT_EQ(litPixels(), 0) << "dithering " << dithering;
    }
    // The overrides stay in the renderer's block; the material, which other objects could share,
    // keeps its weight of 0.
    EXPECT_FLOAT_EQ(sphere.sharedMaterial()->GetFloat("_Weight"), 0.0f);
}

TEST_F(RenderTest, InjectionDentPushesTheSurfaceAway) {
    Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0, 0, 0, 1);
    MeshRenderer& sphere = AddSphere({0, 0, 0}, glm::vec4(1.0f));
    sphere.sharedMaterial()->SetShader("dent");
    const Pixel before = CentreOfNextFrame();
    MaterialPropertyBlock block;
    // A dent as deep as the sphere is wide, at the point facing the camera: the centre then
    // shows the darker hollow.
    block.SetVector("_PositionInjection", glm::vec4(0, 0, -1, 0.8f));
    block.SetVector("_DirectionInjection", glm::vec4(0, 0, 1, 0.6f));
    sphere.SetPropertyBlock(block);
    const Pixel after = CentreOfNextFrame();
    // The margin of 30, summed over three channels, keeps small rounding differences from passing
    // as a dent.
    EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b - 30);
}

TEST(NullRenderTest, HeadlessRendererDrawsNothingAndCannotCapture) {
    World world;
    // The renderer joins the world as one of its systems, so stepping the world runs it just like
    // one with a GPU.
    Renderer& renderer = world.AddSystem(Renderer::CreateNull(world));
    // With a camera present the draw count of zero comes from the missing GPU, not from a lack of
    // anything to render for.
    world.CreateGameObject("Camera").AddComponent<Camera>();
    world.StepFrames(3);
    EXPECT_FALSE(renderer.hasGpu());
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    std::string error;
    EXPECT_FALSE(SaveScreenshot(world, "/tmp/never.png", error));
    EXPECT_FALSE(error.empty());
    // A refused screenshot must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}

}  // namespace

namespace {

TEST(RenderWindowTest, NoGlDriverGivesAClearError) {
    // SDL picks its driver when video starts up, so changing the variable after that would have no
    // effect and the test would prove nothing.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "a GL window already holds the video driver in this process";
    }
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a video driver without GL
    std::string error;
    std::unique_ptr<Window> window = test::MakeTestWindow(error);
    // Put back before the checks, so later tests in this process get the real driver even if one
    // fails. A variable that was not set is removed, since an empty value is not the same as none.
    if (previous) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
