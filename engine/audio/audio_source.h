// AudioSource: plays one clip at its object, with loop, mute and volume.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

class AudioSource : public Behaviour {
  public:
    /// Starts the clip whenever the source becomes enabled and active.
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// A new clip stops the one playing.
    void setClip(std::shared_ptr<AudioClip> c);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    /// A muted source keeps playing silently (and in time).
    bool mute() const { return mute_; }
    void setMute(bool on);
    /// 0..1.
    float volume() const { return volume_; }
    void setVolume(float v);

    /// Plays the clip from its start (restarting it if it was playing). Without a clip, or while
    /// disabled, nothing plays and a warning says why.
    void play();
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<AudioSource>& t);

  private:
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
};

}  // namespace glim
