// textwritten: the colour-by-number puzzle: palette, number labels, palette buttons, the check of
// the paint layer against the picture, and the reward when the picture is solved.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/color.h"
#include "engine/gfx/texture2d.h"
#include "game/pixelart/color_key.h"

namespace glim {

template <class T>
class TypeBuilder;
class Camera;
class LabelGrid;
class RectTransform;
class SpriteRenderer;
class Text;

class textwritten : public Behaviour {
  public:
    // Set in the scene.
    /// Palette-button template (image, child 0 a text, child 1 the done mark); its parent is the
    /// palette strip's content rectangle.
    Ref<GameObject> ColorButton;
    /// Number-label template; its parent holds all labels.
    Ref<GameObject> textObj;
    /// The board: child 0 shows the picture, child 1 the paint layer.
    Ref<GameObject> ImageBoard;
    Ref<GameObject> ImageCompletePanel;
    /// Where on the screen the finished picture is shown whole (clear of the completion panel);
    /// unset = the whole screen.
    Ref<RectTransform> PictureFrame;
    /// Covers the board until the build has finished.
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> smallTutorial;
    Ref<Camera> pixleArtCam;

    // Set by the build.
    Ref<SpriteRenderer> spr;
    Ref<SpriteRenderer> Greyspr;
    std::shared_ptr<Texture2D> tex;
    std::shared_ptr<Texture2D> grey;
    /// The palette: distinct colour keys in order of first appearance.
    std::vector<ColorKey> rgb;
    ColorKey CurrentRGB;
    std::vector<Ref<GameObject>> ColorButtons;
    int lives = 5;

    // Shared with the painting side.
    /// The number labels of every cell (row-major, row 0 the bottom row), kept on the label
    /// template's parent.
    static Ref<LabelGrid> Cells;
    /// The selected number's colour, written into the paint layer.
    static Color FinalColor;
    static int FinalTxtIndex;
    static int correctColors;
    /// Opaque picture pixels: the cells that must be painted.
    static int TotalColorsPixels;
    /// Cells of each number (by its text) not yet painted correctly.
    static std::map<std::string, int> textTable;
    static float tempwidth;
    static float tempheight;
    static int pixelPerUnit;
    /// The paint layer's alpha in the zoomed-out preview: 0.5 while unsolved, 1 once solved.
    static float opacity;

    void onEnable() override;
    void onDisable() override;

    void startAlgorithm();
    Routine textAlgorithm();
    void GreyCheckFun();
    void ManageTextCounts(const std::string& text_number);
    void printTextTable();
    void OnPaletClick();
    void ResetcolorButtonSizes();
    void DisbaleButton(const std::string& key);
    void OnImageComplete();
    void ChangeFieldView(float newValue);
    void backtohome();
    void wrongColorClicked();
    void onDontAskAgainClick();
    void onClickGotIt();
    static void printKeyValue(const std::string& key);

    /// Every cell of the picture is painted right (and it has one).
    static bool solved() { return TotalColorsPixels > 0 && correctColors == TotalColorsPixels; }

    /// The palette index of a colour key; -1 when it is not in the palette.
    int paletteIndex(ColorKey key) const;

    static void describe(TypeBuilder<textwritten>& t);

  private:
    void build();
    /// The camera size and position that show the whole picture centred in PictureFrame.
    bool framing(float& size, Vec3& position) const;
    /// Scrolls the palette strip so the selected number's button is in view.
    void showSelectedButton();
    void subscribe(bool on);
    /// Unlocks the picture's item when its lock list still says locked; no panel, no zoom.
    void unlockWithoutReward();
    void refreshDressUp();
    GameObject* doneMark(int k) const;
    // The palette index of each key code (-1: not in the palette), kept beside `rgb` so that
    // the build and the check find an entry without a search.
    std::vector<int> codeIndex_;
};

}  // namespace glim
