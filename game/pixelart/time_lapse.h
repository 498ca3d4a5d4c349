// TimeLapse: after "Well done!", replays the painting on the board in the order the cells were
// painted and saves the same frames as an animated WebP in the gallery.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/sprite.h"

namespace glim {

template <class T>
class TypeBuilder;
class SpriteRenderer;
class Text;
class TimeLapseReel;

class TimeLapse : public Behaviour {
  public:
    /// The board: child 1 shows the paint layer, where the replay plays.
    Ref<GameObject> ImageBoard;
    /// Says where the time-lapse went once it is saved (optional).
    Ref<Text> SavedNote;

    static constexpr const char* SavedText = "Saved to your pictures!";
    static constexpr const char* NotSavedText = "Could not save. Try again!";

    /// How hard the encoder works: 1 of 0-9 gives a small file (7 KB for 128 x 128 cells) in
    /// about as long as 0, which gives one 18 times larger.
    static constexpr int Effort = 1;

    /// The button: plays the time-lapse on the board. For a finished picture not saved yet it
    /// also encodes the same frames beside the replay, and saves them when the replay ends (or
    /// when the scene goes first). A press while it plays is ignored; nothing happens before
    /// "Well done!".
    void PlayTimeLapse();
    bool isPlaying() const { return playing_; }
    /// The time-lapse of the picture as it stands, from the paint layer and the paint order.
    std::shared_ptr<const TimeLapseReel> reel() const;

    void onDisable() override;
    void onDestroy() override;
    static void describe(TypeBuilder<TimeLapse>& t);

  private:
    SpriteRenderer* paintLayer() const;
    /// Waits for the encode under way, if any, and puts the file in the gallery.
    void finishSave();
    Routine replay(std::shared_ptr<const TimeLapseReel> reel);
    /// Puts the paint layer's own sprite back on the board.
    void giveBack();

    bool playing_ = false;
    bool saved_ = false;
    std::future<std::vector<std::uint8_t>> encoding_;
    int encodingFrames_ = 0;
    std::shared_ptr<Sprite> layerSprite_;
    std::shared_ptr<Sprite> replaySprite_;
};

}  // namespace glim
