// Home: the first screen: first-run settings, the music object, the title timeline and the menu.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;

class Home : public Behaviour {
  public:
    // Set in the scene.
    /// [0] first girl, [1] her target marker, [2] second girl, [3] her target marker.
    std::vector<Ref<GameObject>> girl;
    Ref<GameObject> playBtn;
    /// The lower row of buttons in order of appearance; each has a ButtonWiggle.
    std::vector<Ref<GameObject>> lowerPanel;
    /// Objects with particle systems, played together by PlayPS.
    std::vector<Ref<GameObject>> PS_;
    /// This scene's music object: an audio source, and children with audio sources.
    Ref<GameObject> sound;
    /// The sound button: child 0 is the "on" picture, child 1 the "off" picture.
    Ref<GameObject> soundBtnSprite;
    /// Where the sound button goes while a banner advert is shown.
    Ref<GameObject> soundBtnPos;
    Ref<GameObject> Title;
    /// The cross-promotion panel; the home screen leaves it alone.
    Ref<GameObject> CustomAds;

    void start() override;
    void update() override;

    // Buttons.
    void Play();
    void LikeUs();
    void RateUs();
    void SoundOnOff();

    // Deferred calls.
    void LowerPanel();
    void PlayBtn();
    void PlayPS();

    // Tween callbacks.
    void loopTitle() {}
    void StopTitle();

    /// Applies the sound switch to the music object and the sound button.
    void Sounds();

    static void describe(TypeBuilder<Home>& t);

  private:
    void startTimeline();
};

}  // namespace glim
