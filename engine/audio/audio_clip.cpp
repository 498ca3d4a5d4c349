// Audio clips by resource path and their lengths from WAV and Ogg headers.
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace glim {

namespace {
// Gives audio files a resource loader and finds their length without decoding any sound. The
// loader is registered during static initialisation, and a load then goes through Resources to
// probeLength and create. The probe picks a parser by the file's first four bytes, not by its
// extension. Whatever it cannot read ends as length 0, which stands for unknown.
[[maybe_unused]] const bool clipLoaderRegistered = [] {
    Resources::registerLoader<AudioClip>({"wav", "ogg", "mp3"}, [](const Resources::Path& file) {
        // The name is the path below the content root without its extension: Sounds/spa.ogg
        // becomes "Sounds/spa".
        std::filesystem::path rel = file.lexically_normal().lexically_relative(Resources::root());
        rel.replace_extension();
        return AudioClip::create(rel.generic_string(), AudioClip::probeLength(file.string()),
                                 file.string());
    });
    return true;
}();
}  // namespace

std::shared_ptr<AudioClip> AudioClip::create(std::string name, float lengthSeconds,
                                             std::string filePath) {
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    // Negative lengths and NaN both fail the comparison and become 0.
    c->length_ = lengthSeconds > 0 ? lengthSeconds : 0;
    c->filePath_ = std::move(filePath);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& resourcePath) {
    return Resources::load<AudioClip>(resourcePath);
}

namespace {
// Builds the value from single bytes, so the result does not depend on the host's byte order: 44
// AC 00 00 in hex gives 44100.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

float wavLength(std::ifstream& in) {
    unsigned char hdr[12];
    // Rewinds because probeLength has already consumed the first four bytes.
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(hdr), 12) || std::memcmp(hdr, "RIFF", 4) != 0 ||
        std::memcmp(hdr + 8, "WAVE", 4) != 0)
        return 0;
    std::uint32_t byteRate = 0;
    // Walk the chunks; a bounded number keeps a malformed file from looping forever.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) return 0;
        std::uint32_t size = le32(ch + 4);
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = le32(fmt + 8);
            // Skips what is left of the chunk, plus the pad byte that RIFF puts after an odd size.
            // A size of 18 skips 2 more bytes, and 17 skips 1 and the pad.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(ch, "data", 4) == 0) {
            // The sample bytes divided by bytes per second: 352800 at 176400 gives 2 seconds. A
            // data chunk that comes before the format chunk leaves the rate at 0 and the length
            // unknown.
            return byteRate > 0 ? static_cast<float>(static_cast<double>(size) / byteRate) : 0;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

float oggLength(std::ifstream& in) {
    // The identification header gives the sample rate; the last page's granule position is the
    // total number of samples.
    std::vector<unsigned char> head(256);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than 256 bytes leaves the stream in a failed state, which would make the
    // later seeks fail too.
    in.clear();
    const unsigned char id[7] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    std::uint32_t rate = 0;
    // Sixteen bytes must remain: the 7 byte marker, a 4 byte version, 1 byte of channels and the 4
    // byte rate, which therefore starts at offset 12.
    for (std::size_t i = 0; i + 7 + 9 <= head.size(); ++i)
        if (std::memcmp(&head[i], id, 7) == 0) {
            rate = le32(&head[i + 12]);
            break;
        }
    if (rate == 0) return 0;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // An Ogg page is smaller than 64 KiB, so this much of the end is enough to hold the last
    // page's header.
    std::streamoff from = size > 65536 ? size - 65536 : 0;
    std::vector<unsigned char> tail(static_cast<std::size_t>(size - from));
    in.seekg(from);
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size())))
        return 0;
    // Searches backwards so that the last page is met first. Finding a rate took at least 16
    // bytes, so the 14 read from each position are there. The index is unsigned, hence the break
    // at 0 before it would wrap.
    for (std::size_t i = tail.size() >= 14 ? tail.size() - 14 : 0;; --i) {
        if (std::memcmp(&tail[i], "OggS", 4) == 0) {
            std::uint64_t granule = le64(&tail[i + 6]);
            // All bits set means that no packet ends on this page, so it carries no sample
            // position.
            if (granule == ~std::uint64_t{0}) return 0;
            return static_cast<float>(static_cast<double>(granule) / rate);
        }
        if (i == 0) break;
    }
    return 0;
}
}  // namespace

float AudioClip::probeLength(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return 0;
    char magic[4] = {};
    if (!in.read(magic, 4)) return 0;
    if (std::memcmp(magic, "RIFF", 4) == 0) return wavLength(in);
    if (std::memcmp(magic, "OggS", 4) == 0) return oggLength(in);
    // MP3 files have a loader but no parser here, so their length stays unknown.
    return 0;
}

void FieldCodec<std::shared_ptr<AudioClip>>::read(const nlohmann::json& j,
                                                  std::shared_ptr<AudioClip>& out,
                                                  FieldContext& ctx) {
    detail::readResourcePath(j, out, ctx, "an audio clip",
                             [](const std::string& path) { return AudioClip::load(path); });
}

}  // namespace glim
