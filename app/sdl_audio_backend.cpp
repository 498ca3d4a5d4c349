// Sound through SDL_mixer: chunks loaded once per file, channels owned by the source that started
// them.
#include "app/sdl_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace glim::app {

// Plays each source on a mixer channel, with a silent timer running alongside for clips that have
// no usable file. channels_ remembers the channel a source got and owners_ the last source put on
// that channel; channelOf trusts a channel only when both agree, because SDL_mixer gives a
// finished channel to the next sound.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("No sound: {}", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warning("No sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    // Chunks must be freed while the mixer is still open; left to the member's own destructor,
    // they would go after Mix_CloseAudio.
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint64_t SdlAudioBackend::key(const AudioSource& s) {
    ObjectId id = s.id();
    // Index 3, generation 2 gives 0x300000002, so ids that share an index but differ in generation
    // get different keys.
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second.get();
    if (unreadable_.count(file)) return nullptr;
    ChunkPtr c(Mix_LoadWAV(file.c_str()));
    if (!c) {
        log::warning("Cannot play '{}': {}", file, Mix_GetError());
        unreadable_[file] = true;
        return nullptr;
    }
    return chunks_.emplace(file, std::move(c)).first->second.get();
}

int SdlAudioBackend::channelOf(const AudioSource& s) const {
    auto it = channels_.find(key(s));
    if (it == channels_.end()) return -1;
    auto owner = owners_.find(it->second);
    if (owner == owners_.end() || owner->second != key(s)) return -1;
    return Mix_Playing(it->second) ? it->second : -1;
}

void SdlAudioBackend::play(const AudioSource& s) {
    stop(s);
    // The timer starts before the early returns, so a clip without a file still lasts its length.
    timing_.play(s);
    if (!s.clip() || s.clip()->filePath().empty()) return;
    Mix_Chunk* c = chunk(s.clip()->filePath());
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, s.loop() ? -1 : 0);
    if (ch < 0) {
        log::warning("No free sound channel for '{}'", s.clip()->name());
        return;
    }
    channels_[key(s)] = ch;
    owners_[ch] = key(s);
    update(s);
}

void SdlAudioBackend::stop(const AudioSource& s) {
    timing_.stop(s);
    int ch = channelOf(s);
    if (ch >= 0) Mix_HaltChannel(ch);
    channels_.erase(key(s));
}

void SdlAudioBackend::update(const AudioSource& s) {
    timing_.update(s);
    int ch = channelOf(s);
    if (ch < 0) return;
    float v = s.mute() ? 0.0f : std::clamp(s.volume(), 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6 and becomes 90.
    Mix_Volume(ch, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

bool SdlAudioBackend::isPlaying(const AudioSource& s) const {
    // A file that failed to load is in unreadable_, so its source is judged by the timer.
    if (s.clip() && !s.clip()->filePath().empty() && !unreadable_.count(s.clip()->filePath()))
        return channelOf(s) >= 0;
    return timing_.isPlaying(s);
}

}  // namespace glim::app
