#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/DataAsset.hpp"
#include "engine/audio/WavFile.hpp"

namespace engine {

class FieldVisitor;

// A sound: float samples at the clip's own rate, mono or stereo. The mixer resamples on the
// fly (pitch needs that anyway), so clips stay as small as their files.
//
// As content, an AudioClip names a WAV file relative to the content folder:
//   {"type": "AudioClip", "name": "Pop", "fields": {"file": "sounds/pop.wav"}}
// The samples are read on first use, or up front by LoadAudioClips (which reports bad files as
// content errors). A clip that cannot be read logs its error once and stays silent.
class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    // A clip made in code (tools and tests).
    static std::unique_ptr<AudioClip> FromPcm(std::string name, PcmData pcm);

    void VisitFields(FieldVisitor& visitor) override;

    const std::string& file() const { return file_; }
    void SetFile(std::string file);

    // Whether clips read from files keep their samples (the default). A process that will never
    // mix sound (headless) turns it off: clips are still checked and know their length, but
    // hold no samples and play silently.
    static void SetKeepSamples(bool keep);
    static bool KeepSamples();

    // The folder clip files are relative to. Defaults to the build's content folder.
    static void SetContentFolder(std::filesystem::path folder);
    static const std::filesystem::path& ContentFolder();

    // Reads the file now; on failure returns false and sets `error` (the clip stays silent).
    bool Load(std::string* error = nullptr);
    // The samples, loading them first if needed; null when the clip has none.
    std::shared_ptr<const PcmData> Data();
    bool isLoaded() const { return static_cast<bool>(pcm_); }

    // Length in seconds, frames, channels and sample rate (0 when not loaded).
    float length() const;
    size_t samples() const { return pcm_ ? pcm_->lengthFrames() : 0; }
    int channels() const { return pcm_ ? pcm_->channels : 0; }
    int frequency() const { return pcm_ ? pcm_->sampleRate : 0; }

private:
    std::string file_;
    std::shared_ptr<const PcmData> pcm_;
    bool failed_ = false;
};

// Resolves `file` below `contentFolder`: it must be a relative path that stays inside the
// folder. Returns the full path, or an empty path with `error` set.
std::filesystem::path ResolveContentFile(const std::filesystem::path& contentFolder,
                                         const std::string& file, std::string& error);

}  // namespace engine
