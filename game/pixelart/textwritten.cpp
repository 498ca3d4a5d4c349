// textwritten: building the puzzle from the picture, checking the paint layer, choosing a colour,
// and the reward.
#include "game/pixelart/textwritten.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/common/event_manager.h"
#include "game/common/global_values.h"
#include "game/common/lock_list.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/template_copy.h"
#include "game/pixelart/test_pan.h"

namespace glim {

// Turns a picture into a colour-by-number board and keeps its score. One pass over the picture
// gives each opaque pixel a palette number, buttons are made from that palette, and a check of the
// paint layer against the picture fills the static counters and textTable. The painting side
// shares those statics, and the CorrectColor and SingleColorComplete events bring control back
// here. Once both counters agree, the completion panel opens, the camera zooms out and the item is
// unlocked. Palette clicks and events depend on the build having filled rgb, the labels and the
// buttons.
Ref<LabelGrid> textwritten::Cells;
Color textwritten::FinalColor{0, 0, 0, 0};
int textwritten::FinalTxtIndex = 0;
int textwritten::correctColors = 0;
int textwritten::TotalColorsPixels = 0;
std::map<std::string, int> textwritten::textTable;
float textwritten::tempwidth = 0;
float textwritten::tempheight = 0;
int textwritten::pixelPerUnit = 1;
float textwritten::opacity = 0.5f;

namespace {

/// Palette width per button, in canvas pixels.
constexpr float ButtonSlot = 90;
// Camera size used at completion when framing() cannot work one out.
constexpr float CompletionZoom = 30;
constexpr float CompletionZoomTime = 0.5f;
/// Pixels at or above this alpha byte are opaque cells (128 / 255 is the first at 0.5 or more).
constexpr std::uint8_t OpaqueAlpha = 128;

// Accepts only text that is a number from start to end: "12" passes, "12a" and an empty text do
// not. Look at the result before `out`: on "12a" it has been set to 12 although the call fails,
// while text with no leading number leaves it as it was.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && !text.empty();
}

}  // namespace

void textwritten::onEnable() {
    subscribe(true);
}

void textwritten::onDisable() {
    subscribe(false);
}

// Both branches build their actions from the same methods and object, so what is removed is what
// was added. Tied to enabling and disabling, this keeps a disabled grid from reacting to either
// event.
void textwritten::subscribe(bool on) {
    auto complete = EventManager::EventAction::of<&textwritten::OnImageComplete>(*this);
    auto done = EventManager::ColorButtonAction::of<&textwritten::DisbaleButton>(*this);
    if (on) {
        EventManager::CorrectColor.subscribe(complete);
        EventManager::SingleColorComplete.subscribe(done);
    } else {
        EventManager::CorrectColor.unsubscribe(complete);
        EventManager::SingleColorComplete.unsubscribe(done);
    }
}

void textwritten::startAlgorithm() {
    startRoutine(textAlgorithm());
}

Routine textwritten::textAlgorithm() {
    // The build runs in the next frame, all within that frame, behind the loading panel.
    co_await waitSeconds(0);
    build();
}

// A plain search in palette order. The per-pixel loops use codeIndex_ instead, where the same
// question is a single table read.
int textwritten::paletteIndex(ColorKey key) const {
    for (std::size_t i = 0; i < rgb.size(); ++i)
        if (rgb[i] == key) return static_cast<int>(i);
    return -1;
}

void textwritten::build() {
    // Zeroed ahead of the early returns, so a board that cannot be built keeps no score from the
    // last picture and solved() is false for it.
    correctColors = 0;
    TotalColorsPixels = 0;
    GameObject* board = ImageBoard.get();
    if (!board || board->childCount() < 2) {
        log::warning("textwritten: the board needs the picture and the paint layer as children");
        return;
    }
    spr = board->child(0)->getComponent<SpriteRenderer>();
    Greyspr = board->child(1)->getComponent<SpriteRenderer>();
    tex = spr && spr->sprite ? spr->sprite->texture() : nullptr;
    grey = Greyspr && Greyspr->sprite ? Greyspr->sprite->texture() : nullptr;
    // Cleared until the new grid is ready, so an early return below leaves no labels of an earlier
    // picture to be used.
    Cells = nullptr;
    rgb.clear();
    textTable.clear();
    // One slot for each possible key code, so a code can index the table directly; -1 marks a
    // colour not yet seen.
    codeIndex_.assign(ColorKey::Codes, -1);
    if (!tex || !grey) {
        log::warning("textwritten: no picture or no paint layer on the board");
        return;
    }
    GameObject* labelTemplate = textObj.get();
    GameObject* labelParent = labelTemplate ? labelTemplate->parent() : nullptr;
    if (!labelParent) {
        log::warning("textwritten: no number-label template with a parent to hold the labels");
        return;
    }
    const int w = tex->width(), h = tex->height();
    // Used as a divisor below and in GreyCheckFun, so zero or a negative value is treated as 1.
    const int p = pixelPerUnit > 0 ? pixelPerUnit : 1;
    tempwidth = static_cast<float>(w);
    tempheight = static_cast<float>(h);

    // The labels are drawn from the grid's arrays in the template's style, each where a copy
    // of the template would stand.
    LabelGrid* grid = labelParent->getComponent<LabelGrid>();
    // A grid already on the parent is reused, so building again resets it instead of adding a
    // second one.
    if (!grid) grid = &labelParent->addComponent<LabelGrid>();
    if (const Text* style = labelTemplate->getComponent<Text>()) {
        grid->font = style->font;
        grid->fontSize = style->fontSize();
        grid->alignment = style->alignment;
    }
    if (const auto* rt = labelTemplate->getComponent<RectTransform>()) grid->labelRect = rt->rect();
    grid->labelScale = labelTemplate->transform().localScale();
    grid->color = Color::black();
    grid->highlighted = -1;
    grid->blankName = labelTemplate->name();
    // The last two values are half the picture in cells, rounded down: 5 pixels at one per cell
    // give 2. This must come before the numbers are set, and Cells is published only afterwards.
    grid->reset(w, h, p, w / (2 * p), h / (2 * p));
    Cells = grid;

    const std::uint8_t* picture = tex->data();
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            // `i` is the row and `j` the column, with four bytes to a pixel. In a picture 10 wide,
            // row 2 column 3 is cell 23 and starts at byte 92.
            const std::size_t at = static_cast<std::size_t>(i) * w + j;
            const std::uint8_t* px = picture + at * 4;
            if (px[3] < OpaqueAlpha) continue;
            int code = ColorKey::code(Color32{px[0], px[1], px[2], px[3]});
            int number = codeIndex_[static_cast<std::size_t>(code)];
            // First pixel with this code: its number is the palette size before the push, so
            // rgb[number] is its colour. Red, blue, red in scan order get 0, 1, 0. Shades that
            // share a code share one number, and the button shows the key's colour, not the
            // pixel's exact one.
            if (number < 0) {
                CurrentRGB = ColorKey::fromCode(code);
                number = static_cast<int>(rgb.size());
                rgb.push_back(CurrentRGB);
                codeIndex_[static_cast<std::size_t>(code)] = number;
            }
            grid->setNumber(at, number);
        }
    }

    GameObject* buttonTemplate = ColorButton.get();
    if (!buttonTemplate) log::warning("textwritten: no palette-button template");
    // Built only when there is a template to copy from; the loop condition tests the same pointer,
    // so buttonCopy is never used empty.
    std::optional<TemplateCopy> buttonCopy;
    if (buttonTemplate) buttonCopy.emplace(*buttonTemplate);
    for (std::size_t k = 0; buttonTemplate && k < rgb.size(); ++k) {
        GameObject& b = buttonCopy->make(buttonTemplate->parent());
        // The name is data, not just a label: OnPaletClick reads the chosen number back from it.
        b.setName(std::to_string(k));
        b.setTag("ColorButton");
        const ColorKey& e = rgb[k];
        // Weighted brightness from 0 to 1, used to keep the digit readable on its button. Pure
        // green gives 0.587 and a black digit, pure red 0.299 and a white one.
        float brightness = (e.r * 299 + e.g * 587 + e.b * 114) / 1000;
        if (Text* t = b.getComponentInChildren<Text>(true)) {
            t->color = brightness > 0.5f ? Color::black() : Color::white();
            t->text = std::to_string(k);
        }
        if (auto* img = b.getComponent<Image>()) img->color = e.toColor(1);
        b.setActive(true);
        // doneMark() finds a button by its position here, so buttons have to be added in number
        // order.
        ColorButtons.emplace_back(b);
    }
    if (buttonTemplate && buttonTemplate->parent())
        if (auto* strip = buttonTemplate->parent()->getComponent<RectTransform>())
            strip->setWidth(static_cast<float>(rgb.size()) * ButtonSlot);

    // Number 0 is chosen from the start, so there is a valid colour to paint with before the first
    // palette click. The index is set before showSelectedButton(), which reads it.
    if (!rgb.empty()) {
        FinalColor = rgb[0].toColor(1);
        FinalTxtIndex = 0;
        showSelectedButton();
    } else {
        log::warning("textwritten: the picture has no opaque pixel");
    }
    // Needs the label numbers, the emptied textTable and the zeroed counters from above. The
    // buttons must exist too, because the check ends by switching on the marks of finished
    // numbers.
    GreyCheckFun();
    if (GameObject* panel = LoadingPanel.get()) panel->setActive(false);
}

void textwritten::showSelectedButton() {
    // A strip wider than the screen would open on its middle, with the selected button hidden.
    GameObject* content = ColorButton ? ColorButton->parent() : nullptr;
    GameObject* view = content ? content->parent() : nullptr;
    auto* scroll = view ? view->getComponent<ScrollRect>() : nullptr;
    auto* viewRect = view ? view->getComponent<RectTransform>() : nullptr;
    if (!scroll || !viewRect) return;
    const float contentWidth = static_cast<float>(rgb.size()) * ButtonSlot;
    const float hidden = contentWidth - viewRect->rect().width;
    // The strip fits in the view: there is nothing to scroll, and the division below would not
    // have a positive divisor.
    if (hidden <= 0) return;
    const float centre = (static_cast<float>(FinalTxtIndex) + 0.5f) * ButtonSlot;
    // The strip got its new width during this same build, so the layout is brought up to date
    // before a scroll position is set against it.
    EventSystem::get().applyLayout();
    // Puts the button's centre in the middle of the view, as a fraction of the hidden width. With
    // 20 colours and a view 900 wide, the strip is 1800 and 900 of it is hidden; number 10 has its
    // centre at 945, which gives (945 - 450) / 900 = 0.55.
    scroll->setHorizontalNormalizedPosition((centre - viewRect->rect().width / 2) / hidden);
}

// Each opaque picture pixel ends up either in correctColors or in the remaining count of its
// number. The results are added to the counters and to textTable, so these must be reset
// beforehand, as build() does.
void textwritten::GreyCheckFun() {
    if (!tex || !grey) {
        log::warning("textwritten: nothing to check");
        return;
    }
    const int w = tex->width(), h = tex->height();
    const int p = pixelPerUnit > 0 ? pixelPerUnit : 1;
    const int rowCells = grey->width() / p;
    // Rebuilds the table from rgb when it does not have its full size. Each channel is rounded to
    // tenths and becomes a digit in base 11: (1, 0.5, 0) gives 10 * 121 + 5 * 11 + 0 = 1265. The
    // first palette entry with a code keeps it, as in the build.
    if (codeIndex_.size() != static_cast<std::size_t>(ColorKey::Codes)) {
        codeIndex_.assign(ColorKey::Codes, -1);
        for (std::size_t i = 0; i < rgb.size(); ++i) {
            const ColorKey& k = rgb[i];
            int code = static_cast<int>(std::lround(k.r * 10) * 121 + std::lround(k.g * 10) * 11 +
                                        std::lround(k.b * 10));
            if (code >= 0 && code < ColorKey::Codes &&
                codeIndex_[static_cast<std::size_t>(code)] < 0)
                codeIndex_[static_cast<std::size_t>(code)] = static_cast<int>(i);
        }
    }
    // Counted per number here, then added to textTable once per number: the same counts as
    // adding one cell at a time, without a map look-up per cell.
    std::vector<int> remaining(rgb.size() + 1, 0);
    // The extra last slot collects opaque cells that have no number, for instance all of them when
    // there is no label grid.
    const std::size_t unnumbered = rgb.size();
    LabelGrid* cells = Cells.get();
    const std::uint8_t* picture = tex->data();
    const std::uint8_t* layer = grey->data();
    const std::size_t layerCells = static_cast<std::size_t>(grey->width()) * grey->height();
    // The fresh layer's colour: whatever rounds to it is unpainted.
    const auto White = [](Color32 p) {
        return ColorKey::code(p) == ColorKey::code({255, 255, 255, 255});
    };
    int migrated = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::size_t at = static_cast<std::size_t>(y) * w + x;
            if (picture[at * 4 + 3] < OpaqueAlpha) continue;
            ++TotalColorsPixels;
            // With one pixel per cell and a layer as wide as the picture, this equals `at`, the
            // index under which build() stored the number.
            std::size_t n = static_cast<std::size_t>((y / p) * rowCells + x / p);
            int number = cells ? cells->number(n) : -1;
            std::size_t g = static_cast<std::size_t>(y) * grey->width() + x;
            int index = -1;
            std::uint8_t alpha = 0;
            Color32 c{255, 255, 255, 0};
            // Pixels outside a smaller layer keep the defaults above and count as unpainted.
            // Testing `g` alone would not do: an `x` beyond the layer's width would land in its
            // next row.
            if (x < grey->width() && g < layerCells) {
                const std::uint8_t* px = layer + g * 4;
                c = {px[0], px[1], px[2], px[3]};
                index = codeIndex_[static_cast<std::size_t>(ColorKey::code(c))];
                alpha = c.a;
            }
            // White is left out because it is the colour of a fresh layer. The bytes written are
            // the picture's own at full alpha, so the next check finds the cell's number there and
            // counts it as painted by the ordinary path.
            if (index < 0 && number >= 0 && alpha >= OpaqueAlpha && !White(c)) {
                // Paint in no colour of this picture was put down under an earlier build of it
                // (the painter writes only the cell's own colour): the cell stays painted, in
                // the colour it has now.
                grey->setPixel32(
                    x, y, Color32{picture[at * 4], picture[at * 4 + 1], picture[at * 4 + 2], 255});
                ++migrated;
                ++correctColors;
                if (cells) cells->setShown(n, false);
                continue;
            }
            // The right colour counts only when it is opaque. Below that alpha the label comes
            // back and the cell stays in the remaining count.
            if (index >= 0 && number == index) {
                if (alpha >= OpaqueAlpha) {
                    ++correctColors;
                    if (cells) cells->setShown(n, false);
                    continue;
                }
                if (cells) cells->setShown(n, true);
            } else if (index >= 0) {
                // Paint of another number, such as colour 4 on a cell numbered 2: the label is
                // shown again and the cell still has to be painted.
                if (cells) cells->setShown(n, true);
            }
            ++remaining[number >= 0 ? static_cast<std::size_t>(number) : unnumbered];
        }
    }
    // Applied once after the loop, and only if some pixel was rewritten.
    if (migrated > 0) {
        grey->apply();
        log::info("textwritten: {} cells painted under an earlier version of the picture kept",
                  migrated);
    }
    // A number with nothing left gets no entry, and printTextTable() reads that absence as
    // finished. Remaining counts of 3, 0 and 5 store "0" and "2", so button 1 gets its mark.
    for (std::size_t k = 0; k < rgb.size(); ++k)
        if (remaining[k] > 0) textTable[std::to_string(k)] += remaining[k];
    if (remaining[unnumbered] > 0) textTable[""] += remaining[unnumbered];

    // Also true when both are 0, for a picture without an opaque pixel; the test below keeps such
    // a picture from unlocking anything.
    if (correctColors == TotalColorsPixels) {
        opacity = 1;
        // Saved complete but still locked: the unlock written at completion never reached the
        // disk (the settings were held by another process then). No second reward, only the lock.
        if (TotalColorsPixels > 0) unlockWithoutReward();
    }
    printTextTable();
    log::info("CompletionCheck: {}::{}", correctColors, TotalColorsPixels);
}

void textwritten::unlockWithoutReward() {
    const int category = GlobalValues::selectedCatagory, item = GlobalValues::selectedItem;
    const std::string list = SettingsStore::current().getString(std::to_string(category));
    // If unlocking would leave the stored list as it is, the item is already open and neither the
    // write nor the refresh is needed.
    if (LockList::withUnlocked(list, item) == list) return;
    log::info("The saved picture {}/{} is complete; unlocking its item", category, item);
    LockList::unlockItem(category, item);
    refreshDressUp();
}

void textwritten::refreshDressUp() {
    // The dress-up controller sits on the main camera of the scene underneath.
    if (Camera* main = Camera::main())
        sendMessage(main->gameObject(), "CheckToUnlockItems");
    else
        log::warning("textwritten: no main camera with the dress-up to refresh");
}

// Adds one cell to a number's remaining count; a number without an entry starts at 1.
void textwritten::ManageTextCounts(const std::string& text_number) {
    auto it = textTable.find(text_number);
    if (it != textTable.end())
        ++it->second;
    else
        textTable.emplace(text_number, 1);
}

// Returns null for a number outside the button list or a button that no longer exists, so callers
// test the result before using it.
GameObject* textwritten::doneMark(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= ColorButtons.size()) return nullptr;
    GameObject* b = ColorButtons[static_cast<std::size_t>(k)].get();
    return b ? b->child(1) : nullptr;
}

// Marks the numbers that were already finished when the check ran, which have no entry in
// textTable. Those finished during play keep an entry that has reached 0 and are handled by
// DisbaleButton().
void textwritten::printTextTable() {
    for (std::size_t k = 0; k < rgb.size(); ++k) {
        if (textTable.count(std::to_string(k))) continue;
        if (GameObject* mark = doneMark(static_cast<int>(k))) mark->setActive(true);
    }
}

void textwritten::ResetcolorButtonSizes() {
    for (auto& b : ColorButtons)
        if (GameObject* g = b.get()) g->transform().setLocalScale({1, 1, 1});
}

void textwritten::OnPaletClick() {
    GameObject* tapped = EventSystem::get().currentSelectedGameObject();
    if (!tapped) {
        log::warning("textwritten: a palette click with no button selected");
        return;
    }
    // All buttons go back to full size first, so only the tapped one ends up small.
    ResetcolorButtonSizes();
    tapped->transform().setLocalScale({0.75f, 0.75f, 0.75f});
    // The build tinted the button's image with its palette colour, so the image supplies the paint
    // colour.
    if (auto* img = tapped->getComponent<Image>()) FinalColor = img->color;
    // A name that does not parse leaves FinalTxtIndex at the previous choice. Highlighting is
    // stricter and wants the exact decimal form: "07" would select number 7 but highlight nothing,
    // since 7 is written "7".
    int number = 0;
    if (parseInt(tapped->name(), number))
        FinalTxtIndex = number;
    else
        log::warning("textwritten: the palette button '{}' is not named by its number",
                     tapped->name());
    // The labels of the chosen number turn red: those named "Text" and the button's name.
    if (LabelGrid* cells = Cells.get())
        cells->highlighted =
            parseInt(tapped->name(), number) && std::to_string(number) == tapped->name() ? number
                                                                                         : -1;
}

// Acts only on an entry that is present and exactly 0; a number with no entry was marked by
// printTextTable(). A key that is not a number has no button to mark.
void textwritten::DisbaleButton(const std::string& key) {
    auto it = textTable.find(key);
    if (it == textTable.end() || it->second != 0) return;
    int k = 0;
    if (!parseInt(key, k)) return;
    if (GameObject* mark = doneMark(k)) mark->setActive(true);
}

void textwritten::OnImageComplete() {
    log::info("CompletionCheck: {}::{}", correctColors, TotalColorsPixels);
    // The event may arrive while cells are still open, so everything below waits until the two
    // counters agree.
    if (correctColors != TotalColorsPixels) return;
    opacity = 1;

    if (GameObject* panel = ImageCompletePanel.get()) {
        panel->setActive(true);
        // Only width and height grow to full size; the panel's own depth scale is kept.
        Vec3 s = panel->transform().localScale();
        Tween::scaleTo(*panel, {1, 1, s.z}, {.easing = Ease::Linear});
    } else {
        log::warning("textwritten: no completion panel");
    }
    if (Camera* cam = pixleArtCam.get()) {
        // Fallback target: the fixed size at the camera's present place. framing() writes to both
        // only after its checks have passed, so its result can be ignored here.
        float size = CompletionZoom;
        Vec3 position = cam->transform().position();
        framing(size, position);
        // The tween reaches ChangeFieldView by name, so renaming that method means changing this
        // string as well. Zoom and move share one duration and finish together.
        Tween::valueTo(cam->gameObject(), cam->orthographicSize, size,
                       {.time = CompletionZoomTime,
                        .onUpdate = "ChangeFieldView",
                        .onUpdateTarget = gameObject()});
        Tween::moveTo(cam->gameObject(), position, {.time = CompletionZoomTime});
    } else {
        log::warning("textwritten: no pixel-art camera to zoom out");
    }

    // The unlock comes before the refresh, so that the dress-up looks at the list with this item
    // already open.
    LockList::unlockItem(GlobalValues::selectedCatagory, GlobalValues::selectedItem);
    refreshDressUp();
}

bool textwritten::framing(float& size, Vec3& position) const {
    Camera* cam = pixleArtCam.get();
    GameObject* board = ImageBoard.get();
    if (!cam || !board || tempwidth <= 0 || tempheight <= 0) return false;
    const Rect screen = cam->pixelRect();
    Rect frame = screen;
    if (RectTransform* f = PictureFrame.get()) frame = f->screenRect();
    // These sizes are divisors below; a frame or screen without area gives no answer, and size and
    // position stay untouched.
    if (frame.width <= 0 || frame.height <= 0 || screen.height <= 0) return false;
    // Units per screen pixel that fit both sides, then the size (half the view height) from it.
    const float unitsPerPixel = std::max(tempwidth / frame.width, tempheight / frame.height);
    // Never so near that the grid and the numbers come back, nor beyond what a pinch allows.
    size =
        std::clamp(unitsPerPixel * screen.height / 2, testPan::DetailSize, testPan::ZoomBounds[1]);
    // Worked out again from the final size, because the clamp may have changed it and the offset
    // must use the scale really shown.
    const float used = size * 2 / screen.height;
    // The picture's centre on the frame's centre.
    const Vec2 offset = (frame.center() - screen.center()) * used;
    const Vec3 centre = board->transform().position();
    // The camera moves opposite to the way the picture should go. At 0.16 units per pixel, a frame
    // centred 100 pixels right of the screen's centre puts the camera 16 units left of the board.
    // Its depth is kept.
    position = {centre.x - offset.x, centre.y - offset.y, cam->transform().position().z};
    return true;
}

void textwritten::ChangeFieldView(float newValue) {
    if (Camera* cam = pixleArtCam.get()) cam->orthographicSize = newValue;
}

void textwritten::backtohome() {
    // The value is static and outlives this object, so it goes back to the unsolved preview for
    // the next picture; GreyCheckFun() raises it again for a solved one.
    opacity = 0.5f;
    log::error("Function Called");
    if (auto* painting = GameObject::findObjectOfType<PaintingScript>())
        painting->saveMyProgress();
    else
        log::warning("textwritten: no painting to save and leave through");
}

void textwritten::wrongColorClicked() {
    // Stops at 0 and does not go negative.
    if (lives > 0) --lives;
    log::error("{}", lives);
}

void textwritten::onDontAskAgainClick() {
    GameObject* tapped = EventSystem::get().currentSelectedGameObject();
    GameObject* check = tapped ? tapped->child(0) : nullptr;
    auto* img = check ? check->getComponent<Image>() : nullptr;
    // Flips the image on child 0 of the tapped object, so the image's enabled flag holds the
    // current choice.
    if (img) img->setEnabled(!img->enabled());
}

void textwritten::onClickGotIt() {
    if (GameObject* panel = smallTutorial.get()) panel->setActive(false);
}

void textwritten::printKeyValue(const std::string& key) {
    // Looks up with find, since indexing the map would insert a missing key, and printTextTable()
    // would then no longer take that number as finished.
    auto it = textTable.find(key);
    if (it == textTable.end()) {
        log::info("Key:{}= (none)", key);
        return;
    }
    log::info("Key:{}= {}", key, it->second);
}

void textwritten::describe(TypeBuilder<textwritten>& t) {
    // Calls made by text, like the tween's ChangeFieldView, depend on names, so a name here has to
    // change together with its users.
    t.field("ColorButton", &textwritten::ColorButton)
        .field("textObj", &textwritten::textObj)
        .field("ImageBoard", &textwritten::ImageBoard)
        .field("spr", &textwritten::spr)
        .field("Greyspr", &textwritten::Greyspr)
        .field("ImageCompletePanel", &textwritten::ImageCompletePanel)
        .field("PictureFrame", &textwritten::PictureFrame)
        .field("LoadingPanel", &textwritten::LoadingPanel)
        .field("smallTutorial", &textwritten::smallTutorial)
        .field("pixleArtCam", &textwritten::pixleArtCam)
        .field("lives", &textwritten::lives)
        .method("startAlgorithm", &textwritten::startAlgorithm)
        .method("textAlgorithm", &textwritten::textAlgorithm)
        .method("GreyCheckFun", &textwritten::GreyCheckFun)
        .method("ManageTextCounts", &textwritten::ManageTextCounts)
        .method("printTextTable", &textwritten::printTextTable)
        .method("OnPaletClick", &textwritten::OnPaletClick)
        .method("ResetcolorButtonSizes", &textwritten::ResetcolorButtonSizes)
        .method("DisbaleButton", &textwritten::DisbaleButton)
        .method("OnImageComplete", &textwritten::OnImageComplete)
        .method("ChangeFieldView", &textwritten::ChangeFieldView)
        .method("backtohome", &textwritten::backtohome)
        .method("wrongColorClicked", &textwritten::wrongColorClicked)
        .method("onDontAskAgainClick", &textwritten::onDontAskAgainClick)
        .method("onClickGotIt", &textwritten::onClickGotIt);
}

GLIM_REGISTER(textwritten);

}  // namespace glim
