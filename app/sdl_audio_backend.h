// SdlAudioBackend: plays audio sources' clips through SDL_mixer, one mixer channel per sound.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace glim::app {

class SdlAudioBackend : public AudioBackend {
  public:
    /// Opens the sound device; nullptr (with a warning) when there is none, so the caller falls
    /// back to the silent back end.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void update(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;

  private:
    SdlAudioBackend() = default;
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    Mix_Chunk* chunk(const std::string& file);
    /// The channel still playing this source's sound, or -1.
    int channelOf(const AudioSource& source) const;
    static std::uint64_t key(const AudioSource& source);

    std::map<std::string, ChunkPtr> chunks_;
    std::map<std::string, bool> unreadable_;
    std::unordered_map<std::uint64_t, int> channels_;
    std::unordered_map<int, std::uint64_t> owners_;
    // Clips without a file still last their length, as in silent runs.
    SilentAudioBackend timing_;
};

}  // namespace glim::app
