// AudioSource: forwards its state to the runtime's audio back end.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/meta/type_registry.h"

namespace glim {

// Keeps a source's settings and passes changes on to the current back end, which alone knows
// whether the source is playing. Setters store first and notify second, because the back end reads
// the values from the source itself. Changing the clip is the reverse: the old one is stopped
// before the assignment, so that a back end recording the stop still sees its name. Without a
// runtime the setters only store.
void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    if (c == clip_) return;
    if (Runtime::exists() && isPlaying()) Audio::backend().stop(*this);
    clip_ = std::move(c);
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    if (Runtime::exists()) Audio::backend().update(*this);
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    if (Runtime::exists()) Audio::backend().update(*this);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (Runtime::exists()) Audio::backend().update(*this);
}

void AudioSource::play() {
    // Has to come before the next check, whose warning reads the clip's name.
    if (!clip_) {
        log::warning("AudioSource on '{}' has no clip to play", gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        log::warning("AudioSource on '{}' cannot play '{}' while disabled or inactive",
                     gameObject().name(), clip_->name());
        return;
    }
    Audio::backend().play(*this);
}

void AudioSource::stop() {
    if (Runtime::exists()) Audio::backend().stop(*this);
}

bool AudioSource::isPlaying() const {
    return Runtime::exists() && Audio::backend().isPlaying(*this);
}

void AudioSource::onEnable() {
    // Goes to the back end directly, so a source that has no clip stays quiet instead of logging
    // the warning in play().
    if (playOnAwake && clip_) Audio::backend().play(*this);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop_)
        .field("mute", &AudioSource::mute_)
        .field("volume", &AudioSource::volume_)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

GLIM_REGISTER(AudioSource);

}  // namespace glim
