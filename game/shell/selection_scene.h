// SelectionScene: the activity choice (spa, make-up, dress-up) and the fading scene load.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/common/ads_calling.h"

namespace glim {

template <class T>
class TypeBuilder;
class AudioSource;
class ParticleSystem;

class SelectionScene : public AdsCalling {
  public:
    // Set in the scene.
    /// At least three; playPS plays one of the first three.
    std::vector<Ref<ParticleSystem>> PS;
    /// The activity buttons, scaled in one after another.
    std::vector<Ref<GameObject>> buildings;
    /// Full-screen image, inactive until a load starts.
    Ref<GameObject> loadingPanel;

    /// The click sound: the audio source of the object named "ButtonClick", found at start.
    Ref<AudioSource> AS;

    void start() override;
    void update() override;

    // Buttons.
    void BackToHome();
    void DressUp();
    void SelectedSceneLoading(std::string sceneName);

    /// Repeating deferred call: sparkles at one of the first three particle systems.
    void playPS();

    /// Fades the loading panel in, then loads the scene asynchronously.
    Routine LoadScene(std::string scene);

    static void describe(TypeBuilder<SelectionScene>& t);

  private:
    void playClick();
    void hideLoadingPanel();
};

}  // namespace glim
