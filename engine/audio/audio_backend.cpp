// The silent audio back end.
#include "engine/audio/audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace glim {

namespace {
// Stands in for a sound device by logging requests and working out from the game clock what would
// be audible. Playing stores a start time and length under a key made of the source's id, and
// later queries compare these with the current time. The key holds the index in the high 32 bits
// and the generation in the low ones, so a reused index with a new generation is a different
// source.
std::uint64_t keyOf(const AudioSource& s) {
    return (static_cast<std::uint64_t>(s.id().index) << 32) | s.id().generation;
}
double now() {
    return Runtime::exists() ? Runtime::current().time() : 0.0;
}
}  // namespace

SilentAudioBackend::Event SilentAudioBackend::eventFor(EventKind kind,
                                                       const AudioSource& source) const {
    Event e;
    e.kind = kind;
    e.clip = source.clip() ? source.clip()->name() : std::string();
    e.object = source.gameObject().name();
    e.loop = source.loop();
    e.mute = source.mute();
    e.volume = source.volume();
    e.time = now();
    return e;
}

void SilentAudioBackend::play(const AudioSource& source) {
    events_.push_back(eventFor(EventKind::Play, source));
    Playing p;
    p.clip = events_.back().clip;
    p.start = now();
    p.length = source.clip() ? source.clip()->length() : 0;
    p.loop = source.loop();
    // Overwrites any earlier entry of this source, so playing again restarts the clock.
    playing_[keyOf(source)] = p;
}

void SilentAudioBackend::stop(const AudioSource& source) {
    auto it = playing_.find(keyOf(source));
    if (it == playing_.end()) return;
    // Must be asked before the erase invalidates the iterator. A clip that has already run out is
    // removed without a Stop event.
    bool was = stillPlaying(it->second);
    playing_.erase(it);
    if (was) events_.push_back(eventFor(EventKind::Stop, source));
}

void SilentAudioBackend::update(const AudioSource& source) {
    auto it = playing_.find(keyOf(source));
    if (it == playing_.end() || !stillPlaying(it->second)) return;
    // The start time stays as it was: a 2 second clip that has looped for 5 seconds counts as
    // finished once its loop is switched off.
    it->second.loop = source.loop();
    events_.push_back(eventFor(EventKind::Update, source));
}

bool SilentAudioBackend::stillPlaying(const Playing& p) const {
    if (p.loop) return true;
    double elapsed = now() - p.start;
    // A clip of unknown length counts as playing only in the instant it started.
    return elapsed <= 0 || elapsed < p.length;
}

bool SilentAudioBackend::isPlaying(const AudioSource& source) const {
    auto it = playing_.find(keyOf(source));
    return it != playing_.end() && stillPlaying(it->second);
}

std::vector<SilentAudioBackend::Event> SilentAudioBackend::plays() const {
    std::vector<Event> out;
    for (const Event& e : events_)
        if (e.kind == EventKind::Play) out.push_back(e);
    return out;
}

std::vector<std::string> SilentAudioBackend::playingClips() const {
    std::vector<std::string> out;
    // Clips that ran out stay in the map until stopped or replayed, so they are filtered here.
    for (const auto& [key, p] : playing_)
        if (stillPlaying(p)) out.push_back(p.clip);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace glim
