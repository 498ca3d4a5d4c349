// AudioBackend: what plays the sound of audio sources; the silent one records and keeps time.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace glim {

class AudioSource;

/// Implemented by the front end (SDL_mixer) and by SilentAudioBackend. Sources are told apart by
/// their id(); every call is on the main thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts the source's clip from its beginning, replacing whatever the source played.
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    /// Loop, mute or volume changed; applies to the sound in progress, if any.
    virtual void update(const AudioSource& source) = 0;
    virtual bool isPlaying(const AudioSource& source) const = 0;
};

/// Plays nothing: records what was asked and counts a clip as playing for its length in game
/// time (a looping clip until stopped). Used headless and in tests.
class SilentAudioBackend : public AudioBackend {
  public:
    enum class EventKind { Play, Stop, Update };
    struct Event {
        EventKind kind;
        std::string clip;    ///< resource path of the clip
        std::string object;  ///< name of the source's object
        bool loop = false;
        bool mute = false;
        float volume = 1;
        double time = 0;  ///< game seconds
    };

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void update(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;

    const std::vector<Event>& events() const { return events_; }
    /// Only the Play events, in order.
    std::vector<Event> plays() const;
    /// Clips of the sources playing now (audible or muted), sorted.
    std::vector<std::string> playingClips() const;
    void clearEvents() { events_.clear(); }

  private:
    struct Playing {
        std::string clip;
        double start = 0;
        float length = 0;
        bool loop = false;
    };
    bool stillPlaying(const Playing& p) const;
    Event eventFor(EventKind kind, const AudioSource& source) const;

    std::vector<Event> events_;
    std::unordered_map<std::uint64_t, Playing> playing_;
};

/// The runtime's audio: holds the back end every AudioSource plays through (silent by default).
class Audio : public System {
  public:
    static std::vector<Phase> phases() { return {}; }
    explicit Audio(Runtime&) : backend_(std::make_unique<SilentAudioBackend>()) {}
    void run(Phase) override {}

    /// The back end of the running runtime.
    static AudioBackend& backend() { return Runtime::current().system<Audio>().current(); }
    /// The silent back end of the running runtime; nullptr when another one is installed.
    static SilentAudioBackend* silent() { return dynamic_cast<SilentAudioBackend*>(&backend()); }

    AudioBackend& current() { return *backend_; }
    /// Installed by the front end before scenes load; null puts the silent one back.
    void setBackend(std::unique_ptr<AudioBackend> b) {
        backend_ = b ? std::move(b) : std::make_unique<SilentAudioBackend>();
    }

  private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace glim
