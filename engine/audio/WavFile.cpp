/*
 * Reads a WAV file into memory and turns it into mono or stereo sample data. ParseWav walks the
 * chunks up to the sample data, checks the format, then keeps 16-bit samples as integers or
 * converts other sizes to floats from -1 to 1. Without decoding it stops after the checks and
 * records the length alone. A failure comes back as text in the result with the sample data
 * emptied, and ReadWavFile puts the path in front of it.
 */
#include "engine/audio/WavFile.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;

// Built byte by byte, low byte first, so neither the host's byte order nor the pointer's alignment
// matters.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

float DecodeSample(const std::uint8_t* p, const Format& format) {
    switch (format.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes about
            // 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
        case 24: {
            std::int32_t value = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Extends the sign of a 24-bit value: three bytes of 0xFF read as 16777215, and
            // subtracting 16777216 gives -1.
            if (value & 0x800000) {
                value -= 0x1000000;
            }
            return static_cast<float>(value) / 8388608.0f;
        }
        // CheckFormat has limited the sizes to 8, 16, 24 and 32 bits, so this is the 32-bit case,
        // either float or integer.
        default: {
            const std::uint32_t raw = ReadU32(p);
            if (format.tag == kFormatFloat) {
                float value;
                std::memcpy(&value, &raw, sizeof value);
                return value;
            }
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) /
                                      2147483648.0);
        }
    }
}

// Returns an empty string when the format can be read. Passing also means blockAlign is at least
// 1, which ParseWav relies on when it divides by it.
std::string CheckFormat(const Format& format) {
    if (format.tag != kFormatPcm && format.tag != kFormatFloat) {
        return fmt::format("unsupported sample format {0} (only PCM and 32-bit float are read)",
                           format.tag);
    }
    if (format.channels < 1 || format.channels > 2) {
        return fmt::format("unsupported channel count {0} (mono or stereo only)", format.channels);
    }
    if (format.sampleRate < 1000 || format.sampleRate > kMaxSampleRate) {
        return fmt::format("unsupported sample rate {0} Hz", format.sampleRate);
    }
    const bool pcmBits =
        format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
    if ((format.tag == kFormatPcm && !pcmBits) ||
        (format.tag == kFormatFloat && format.bits != 32)) {
        return fmt::format("unsupported sample size of {0} bits", format.bits);
    }
    // Frames must be tightly packed, as decoding steps by sample size alone: 16-bit stereo needs a
    // block of 4 bytes.
    if (format.blockAlign != format.channels * format.bits / 8) {
        return fmt::format("inconsistent block size {0} for {1} channel(s) of {2} bits",
                           format.blockAlign, format.channels, format.bits);
    }
    return {};
}

}  // namespace

WavReadResult ParseWav(std::span<const std::uint8_t> bytes, bool decode) {
    WavReadResult result;
    auto fail = [&](std::string message) {
        result.pcm = {};
        result.error = std::move(message);
        return result;
    };
    // The size is tested first, so the comparisons never read past a short buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }

    Format format;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t offset = 12;
    // A chunk header takes 8 bytes; requiring them here also keeps the subtraction for `available`
    // from wrapping below zero.
    while (offset + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + offset;
        const std::uint32_t size = ReadU32(chunk + 4);
        const size_t available = bytes.size() - offset - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the chunk body, so a shorter one cannot be
            // used.
            if (size < 16 || size > available) {
                return fail("the format chunk is truncated");
            }
            format.tag = ReadU16(chunk + 8);
            format.channels = ReadU16(chunk + 10);
            format.sampleRate = static_cast<int>(ReadU32(chunk + 12));
            format.blockAlign = ReadU16(chunk + 20);
            format.bits = ReadU16(chunk + 22);
            if (format.tag == kFormatExtensible) {
                if (size < 40) {
                    return fail("the extensible format chunk is truncated");
                }
                format.tag = ReadU16(chunk + 32);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A writer that never patched the size leaves 0 or 0xFFFFFFFF: take what is there.
            dataSize = (size == 0 || size > available) ? available : size;
            // The walk ends at the first data chunk, so a format chunk placed after it is not
            // seen.
            break;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        offset += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    if (!haveFormat) {
        return fail("no format chunk before the sample data");
    }
    if (std::string problem = CheckFormat(format); !problem.empty()) {
        return fail(problem);
    }
    if (!data) {
        return fail("no data chunk");
    }

    // An incomplete frame at the end is dropped: 10 bytes in blocks of 4 give 2 frames.
    const size_t frames = dataSize / static_cast<size_t>(format.blockAlign);
    if (frames == 0) {
        return fail("the data chunk holds no samples");
    }
    const int bytesPerSample = format.bits / 8;
    result.pcm.channels = format.channels;
    result.pcm.sampleRate = format.sampleRate;
    if (!decode) {
        result.pcm.silentFrames = frames;
        return result;
    }
    const size_t count = frames * static_cast<size_t>(format.channels);
    // Kept as integers, these take half the memory of floats; the mixer scales them as it reads.
    if (format.bits == 16) {
        result.pcm.samples16.resize(count);
        for (size_t i = 0; i < count; ++i) {
            result.pcm.samples16[i] = static_cast<std::int16_t>(ReadU16(data + 2 * i));
        }
        return result;
    }
    result.pcm.samples.resize(count);
    for (size_t i = 0; i < result.pcm.samples.size(); ++i) {
        float value = DecodeSample(data + i * static_cast<size_t>(bytesPerSample), format);
        // Float files can hold values beyond full scale, so the range is enforced here.
        if (!(value >= -1.0f)) {  // also catches NaN
            value = -1.0f;
        } else if (value > 1.0f) {
            value = 1.0f;
        }
        result.pcm.samples[i] = value;
    }
    return result;
}

WavReadResult ReadWavFile(const std::filesystem::path& path, bool decode) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        WavReadResult result;
        result.error = fmt::format("{0}: cannot be opened", path.string());
        return result;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    WavReadResult result = ParseWav(bytes, decode);
    if (!result.ok()) {
        result.error = fmt::format("{0}: {1}", path.string(), result.error);
    }
    return result;
}

}  // namespace engine
