/*
 * Tests WAV parsing on images built in memory, then clip loading through real files. The parser
 * tests hand WavBytes output straight to ParseWav and check samples or error text. The clip tests
 * share a fixture that points the static content folder of AudioClip at a temporary directory, so
 * paths given to SetFile resolve there. The last test goes through an AssetDatabase and checks
 * which failures reach a ContentReport and which reach the log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"
#include "tests/engine/audio/AudioTestSupport.hpp"

using namespace engine;
using audiotest::WavBytes;

namespace {

TEST(WavFileTest, ReadsSixteenBitMonoAndEightBitStereo) {
    // 16-bit: 0, 16384 (0.5), -32768 (-1).
    WavReadResult mono = ParseWav(WavBytes(1, 1, 22050, 16, {0, 0, 0x00, 0x40, 0x00, 0x80}));
    ASSERT_TRUE(mono.ok()) << mono.error;
    EXPECT_EQ(mono.pcm.channels, 1);
    EXPECT_EQ(mono.pcm.sampleRate, 22050);
    ASSERT_EQ(mono.pcm.frames(), 3u);
    EXPECT_EQ(mono.pcm.samples16.size(), 3u) << "kept in the file's 16-bit form";
    EXPECT_TRUE(mono.pcm.samples.empty());
    EXPECT_FLOAT_EQ(mono.pcm.Sample(1), 0.5f);
    EXPECT_FLOAT_EQ(mono.pcm.Sample(2), -1.0f);

    // 8-bit WAV samples are unsigned with silence at 128, so 192 becomes (192 - 128) / 128 = 0.5
    // and 0 becomes -1. Samples are interleaved: index 1 is the right side of the first frame,
    // index 2 the left side of the second.
    WavReadResult stereo = ParseWav(WavBytes(1, 2, 44100, 8, {128, 192, 0, 128}));
    ASSERT_TRUE(stereo.ok()) << stereo.error;
    ASSERT_EQ(stereo.pcm.frames(), 2u);
    EXPECT_FLOAT_EQ(stereo.pcm.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(stereo.pcm.samples[2], -1.0f);
}

TEST(WavFileTest, ReadsFloatSamplesAndClampsThem) {
    const float values[] = {0.25f, 3.0f};
    std::vector<std::uint8_t> data(sizeof values);
    std::memcpy(data.data(), values, sizeof values);
    // Format 3 is IEEE float. The out-of-range 3.0 must come back as 1.0, while 0.25 passes
    // unchanged.
    WavReadResult result = ParseWav(WavBytes(3, 1, 48000, 32, data));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_FLOAT_EQ(result.pcm.samples[0], 0.25f);
    EXPECT_FLOAT_EQ(result.pcm.samples[1], 1.0f);
}

TEST(WavFileTest, BadImagesGiveAClearError) {
    std::vector<std::uint8_t> truncatedFormat = WavBytes(1, 1, 22050, 16, {0, 0});
    // 30 bytes hold the 12-byte RIFF header, the 8-byte chunk header and 10 of the 16 format
    // bytes.
    truncatedFormat.resize(30);
    std::vector<std::uint8_t> noData = WavBytes(1, 1, 22050, 16, {});
    noData.resize(36);  // cut before the data chunk header
    // Each case pairs an image with a fragment of the expected message, so the rest of the wording
    // may change. In "no samples" the two data bytes are half of a 4-byte stereo frame, which
    // leaves no whole frame to read.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a WAV file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV file"},
        {"truncated format", truncatedFormat, "format chunk is truncated"},
        {"compressed", WavBytes(2, 1, 22050, 4, {0, 0}), "unsupported sample format 2"},
        {"surround", WavBytes(1, 6, 22050, 16, std::vector<std::uint8_t>(12)), "channel count 6"},
        {"12 bit", WavBytes(1, 1, 22050, 12, {0, 0}), "12 bits"},
        {"zero rate", WavBytes(1, 1, 0, 16, {0, 0}), "sample rate 0"},
        {"no data chunk", noData, "no data chunk"},
        {"no samples", WavBytes(1, 2, 22050, 16, {0, 0}), "holds no samples"},
    };
    for (const auto& c : cases) {
        WavReadResult result = ParseWav(c.bytes);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << c.name << ": " << result.error;
        // A failed parse must not hand back partly decoded samples.
        EXPECT_EQ(result.pcm.sampleCount(), 0u) << c.name;
    }
}

// Gives each test its own content folder on disk with a "sounds" subfolder. The folder setting is
// static and shared by all clips, so the earlier value is saved and put back.
class AudioClipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test name go into the path, so tests of this fixture do not share files
        // within a run.
        folder =
            std::filesystem::temp_directory_path() /
            ("splice-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "sounds");
        previous = AudioClip::ContentFolder();
        AudioClip::SetContentFolder(folder);
    }
    void TearDown() override {
        // Restored before the directory is deleted, so the setting does not outlive the folder it
        // names.
        AudioClip::SetContentFolder(previous);
        std::filesystem::remove_all(folder);
    }
    // The parent directory must exist already, as ofstream does not create one. The stream closes
    // on return, so the bytes are written out before a test loads the file.
    void Write(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(AudioClipFileTest, LoadsAFileBelowTheContentFolder) {
    // 22050 frames of 2 bytes at 22050 Hz last exactly one second.
    Write("sounds/tap.wav", WavBytes(1, 1, 22050, 16, std::vector<std::uint8_t>(22050 * 2)));
    AudioClip clip;
    clip.SetName("Tap");
    clip.SetFile("sounds/tap.wav");
    std::string error;
    ASSERT_TRUE(clip.Load(&error)) << error;
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);
    EXPECT_EQ(clip.frequency(), 22050);
}

TEST_F(AudioClipFileTest, WithoutSamplesAClipIsStillCheckedAndTimedButNeverMixed) {
    Write("sounds/tap.wav", WavBytes(1, 2, 22050, 16, std::vector<std::uint8_t>(22050 * 4)));
    Write("sounds/bad.wav", WavBytes(1, 6, 22050, 16, std::vector<std::uint8_t>(12)));
    // A static switch that affects later loads of every clip. Both results are kept in locals and
    // the switch is turned back on before the first ASSERT, because a failing ASSERT leaves the
    // test at once and would leak the setting into other tests.
    AudioClip::SetKeepSamples(false);
    AudioClip clip;
    clip.SetFile("sounds/tap.wav");
    AudioClip bad;
    bad.SetFile("sounds/bad.wav");
    std::string error;
    const bool loaded = clip.Load(&error);
    const bool badLoaded = bad.Load(&error);
    AudioClip::SetKeepSamples(true);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(badLoaded);
    EXPECT_NE(error.find("channel count 6"), std::string::npos) << error;
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);
    EXPECT_EQ(clip.samples(), 22050u);
    EXPECT_EQ(clip.channels(), 2);
    // Data still returns an object here, but one with no samples in it; length, frame count and
    // channels stay known.
    ASSERT_TRUE(clip.Data());
    EXPECT_EQ(clip.Data()->sampleCount(), 0u);
}

TEST_F(AudioClipFileTest, PathsOutsideTheContentFolderAreRefused) {
    Write("outside.wav", WavBytes(1, 1, 22050, 16, {0, 0}));
    // The link and its target both lie inside the content folder, which makes this the accepted
    // case further down.
    std::filesystem::create_symlink(folder / "outside.wav", folder / "sounds" / "link.wav");
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {"../outside.wav", "leaves the content folder"},
        {"sounds/../../x.wav", "leaves the content folder"},
        {(folder / "outside.wav").string(), "must be a path relative"},
        {"", "no file is named"},
    };
    for (const auto& c : cases) {
        AudioClip clip;
        clip.SetName("Bad");
        clip.SetFile(c.file);
        std::string error;
        EXPECT_FALSE(clip.Load(&error)) << c.file;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
        // The message must also name the clip, so that an author can find the asset to correct.
        EXPECT_NE(error.find("AudioClip 'Bad'"), std::string::npos) << error;
    }
    // A link that points inside the folder is fine; one that points out is not.
    AudioClip linked;
    linked.SetFile("sounds/link.wav");
    EXPECT_TRUE(linked.Load());
    // Appending to the folder's string makes a sibling path, not a child. TearDown removes the
    // folder alone, so this file is deleted at the end of the test.
    const std::filesystem::path outside = folder.string() + "-outside.wav";
    std::filesystem::copy_file(folder / "outside.wav", outside);
    std::filesystem::create_symlink(outside, folder / "sounds" / "escape.wav");
    AudioClip escaping;
    escaping.SetFile("sounds/escape.wav");
    std::string error;
    EXPECT_FALSE(escaping.Load(&error));
    EXPECT_NE(error.find("leaves the content folder"), std::string::npos) << error;
    std::filesystem::remove(outside);
}

TEST_F(AudioClipFileTest, ABadFileIsAContentErrorAndLogsOnceWhenPlayed) {
    RegisterAudioTypes();
    // Six bytes: the RIFF tag is right, but the header stops before "WAVE".
    Write("sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    AssetDatabase database;
    ContentReport loadReport;
    database.LoadDocument(nlohmann::json::parse(R"({"assets": [
            {"type": "AudioClip", "name": "Broken", "fields": {"file": "sounds/broken.wav"}},
            {"type": "AudioClip", "name": "Missing", "fields": {"file": "sounds/none.wav"}}]})"),
                          "audio.json", loadReport);
    database.ResolveAssets(loadReport);
    // Reading the document and resolving assets succeeds even though one file is broken and the
    // other absent; the errors appear when LoadAudioClips runs.
    ASSERT_TRUE(loadReport.ok());

    ContentReport report;
    LoadAudioClips(database, folder, report);
    ASSERT_EQ(report.errors().size(), 2u);
    EXPECT_NE(report.errors()[0].message.find("not a WAV file"), std::string::npos);
    EXPECT_NE(report.errors()[1].message.find("cannot be opened"), std::string::npos);

    LogCapture log;
    // The capture starts after loading, so it counts messages from the Data calls alone.
    AudioClip* broken = database.Find<AudioClip>("Broken");
    EXPECT_EQ(broken->Data(), nullptr);
    EXPECT_EQ(broken->Data(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the failure was already reported while loading";

    // This clip did not pass through LoadAudioClips, so nothing has reported its failure yet. The
    // first Data call logs it and the second stays silent, which keeps repeated playing from
    // flooding the log.
    AudioClip fresh;
    fresh.SetFile("sounds/broken.wav");
    EXPECT_EQ(fresh.Data(), nullptr);
    EXPECT_EQ(fresh.Data(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
