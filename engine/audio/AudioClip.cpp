/*
 * Reads a clip's samples from a WAV file on demand and holds them by shared pointer, so whoever
 * already has them can go on using them after the clip drops its own reference. A clip is untried,
 * loaded (pcm_ set) or failed (failed_ set), and naming another file makes it untried again. File
 * names pass through a resolver that keeps them inside the content folder.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"

#ifndef SPLICE_DEFAULT_CONTENT_DIR
#define SPLICE_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

// A function-local static is built on first use, so it is ready even for code that runs during
// static initialisation.
std::filesystem::path& ContentFolderSetting() {
    static std::filesystem::path folder = SPLICE_DEFAULT_CONTENT_DIR;
    return folder;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    // Samples without channels, rate or frames mark the clip failed, so Data() returns null
    // instead of trying to read a file.
    if (pcm.channels > 0 && pcm.sampleRate > 0 && pcm.frames() > 0) {
        clip->pcm_ = std::make_shared<const PcmData>(std::move(pcm));
    } else {
        clip->failed_ = true;
    }
    return clip;
}

void AudioClip::VisitFields(FieldVisitor& visitor) {
    // The old name is kept for comparison because visiting may leave the field unchanged, and then
    // the loaded samples should survive.
    const std::string before = file_;
    Field(visitor, "file", file_);
    if (file_ != before) {
        pcm_.reset();
        failed_ = false;
    }
}

void AudioClip::SetFile(std::string file) {
    file_ = std::move(file);
    pcm_.reset();
    failed_ = false;
}

void AudioClip::SetContentFolder(std::filesystem::path folder) {
    ContentFolderSetting() = std::move(folder);
}

const std::filesystem::path& AudioClip::ContentFolder() {
    return ContentFolderSetting();
}

namespace {
bool keepSamples = true;
}  // namespace

void AudioClip::SetKeepSamples(bool keep) {
    keepSamples = keep;
}

bool AudioClip::KeepSamples() {
    return keepSamples;
}

bool AudioClip::Load(std::string* error) {
    std::string problem;
    const std::filesystem::path path = ResolveContentFile(ContentFolder(), file_, problem);
    if (path.empty()) {
        problem = fmt::format("AudioClip '{0}': {1}", name(), problem);
    } else {
        WavReadResult read = ReadWavFile(path, KeepSamples());
        if (read.ok()) {
            pcm_ = std::make_shared<const PcmData>(std::move(read.pcm));
            failed_ = false;
            return true;
        }
        problem = fmt::format("AudioClip '{0}': {1}", name(), read.error);
    }
    // A failed reload also drops the samples of an earlier load. The flag stops Data() from
    // reading the file again on every call; calling Load() directly still retries.
    pcm_.reset();
    failed_ = true;
    if (error) {
        *error = problem;
    } else {
        Log::Error("{0}", problem);
    }
    return false;
}

std::shared_ptr<const PcmData> AudioClip::Data() {
    if (!pcm_ && !failed_) {
        Load();
    }
    return pcm_;
}

float AudioClip::length() const {
    return pcm_ ? static_cast<float>(pcm_->lengthFrames()) / static_cast<float>(pcm_->sampleRate)
                : 0.0f;
}

std::filesystem::path ResolveContentFile(const std::filesystem::path& contentFolder,
                                         const std::string& file, std::string& error) {
    if (file.empty()) {
        error = "no file is named";
        return {};
    }
    const std::filesystem::path relative(file);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        error = fmt::format("'{0}' must be a path relative to the content folder", file);
        return {};
    }
    // Normalising first lets "a/../b.wav" through as "b.wav", while "a/../../b.wav" becomes
    // "../b.wav" and is refused.
    for (const auto& part : relative.lexically_normal()) {
        if (part == "..") {
            error = fmt::format("'{0}' leaves the content folder", file);
            return {};
        }
    }
    std::error_code code;
    const std::filesystem::path root = std::filesystem::weakly_canonical(contentFolder, code);
    const std::filesystem::path full = std::filesystem::weakly_canonical(root / relative, code);
    if (code) {
        error = fmt::format("'{0}' cannot be resolved: {1}", file, code.message());
        return {};
    }
    // Symbolic links may still point outside: compare the resolved paths.
    const auto mismatch = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    // The root must be used up completely, part by part. With root "/data/content", the path
    // "/data/content2/a.wav" differs at the second folder and is refused, though a plain text
    // prefix test would accept it.
    if (mismatch.first != root.end()) {
        error = fmt::format("'{0}' leaves the content folder", file);
        return {};
    }
    return full;
}

}  // namespace engine
