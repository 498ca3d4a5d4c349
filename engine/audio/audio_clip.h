// AudioClip: a sound by resource path, with its length when the file tells it cheaply.
#pragma once

#include <memory>
#include <string>

#include "engine/meta/field_codec.h"

namespace glim {

class AudioClip {
  public:
    /// A clip that is only a name and a length (tests, generated sounds).
    static std::shared_ptr<AudioClip> create(std::string name, float lengthSeconds,
                                             std::string filePath = {});
    /// "Sounds/spa" -> <content>/Sounds/spa.wav, .ogg or .mp3 through Resources (one clip per
    /// path); nullptr with a warning when there is no such file.
    static std::shared_ptr<AudioClip> load(const std::string& resourcePath);

    /// The resource path it was loaded by.
    const std::string& name() const { return name_; }
    /// The file the back end plays; empty for a clip without one.
    const std::string& filePath() const { return filePath_; }
    /// Seconds; 0 when unknown.
    float length() const { return length_; }

    /// Length of a WAV or Ogg Vorbis file from its headers; 0 when it cannot tell.
    static float probeLength(const std::string& filePath);

  private:
    AudioClip() = default;
    std::string name_;
    std::string filePath_;
    float length_ = 0;
};

/// A clip in a scene file is its resource path (null for none).
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static const char* kind() { return "audio clip (resource path)"; }
    static void read(const nlohmann::json& j, std::shared_ptr<AudioClip>& out, FieldContext& ctx);
};

}  // namespace glim
