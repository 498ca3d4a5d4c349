// CamController: framing texts from buttons, parsed strictly, tweened onto the main camera.
#include "game/makeup/cam_controller.h"

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/meta/type_registry.h"
#include "engine/tween/tween.h"
#include "game/common/lock_list.h"

namespace glim {

// Turns a framing text into three numbers and starts two one-second tweens, one for the main
// camera's size and one for its x and y. The size tween runs on this object and reports through
// the method name "GetValue", which writes each value to the camera; the position tween acts on
// the camera's object directly. The text is checked in full before any field changes.
Ref<CamController> CamController::Instance;

namespace {

/// The whole piece as a finite number; blanks around it are allowed.
bool parseNumber(const std::string& piece, float& out) {
    auto first = piece.find_first_not_of(" \t");
    auto last = piece.find_last_not_of(" \t");
    // An empty or all-blank piece has no character to start from; past this test both positions
    // are valid.
    if (first == std::string::npos) return false;
    const char* begin = piece.data() + first;
    const char* end = piece.data() + last + 1;
    if (*begin == '+') ++begin;  // from_chars takes no plus sign
    float v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // The parse must use up the piece: "5px" is refused although from_chars reads the 5. The last
    // test refuses "inf" and "nan", which from_chars accepts.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

void CamController::awake() {
    if (!Instance) Instance = this;
}

CamController* CamController::GetInstance() {
    return Instance.get();
}

void CamController::SetCam(std::string values) {
    // The same comma splitting as the lock lists.
    std::vector<std::string> pieces = LockList::split(values);
    float parsed[3] = {};
    // Pieces after the third are ignored: "1,2,5,9" gives x 1, y 2, size 5.
    bool ok = pieces.size() >= 3;
    for (int i = 0; ok && i < 3; ++i)
        ok = parseNumber(pieces[static_cast<std::size_t>(i)], parsed[i]);
    if (!ok) {
        log::warning("CamController: framing \"{}\" is not \"x,y,size\"; the camera stays", values);
        return;
    }
    // From here the fields hold the new target, even when no main camera is found below.
    camValues = std::move(pieces);
    xPos = parsed[0];
    yPos = parsed[1];
    camSize = parsed[2];

    Camera* main = Camera::main();
    if (!main) {
        log::warning("CamController: there is no main camera to frame");
        return;
    }
    Tween::valueTo(gameObject(), main->orthographicSize, camSize,
                   {.time = 1.0f, .easing = Ease::OutExpo, .onUpdate = "GetValue"});
    Tween::moveXY(main->gameObject(), {xPos, yPos}, {.time = 1.0f, .easing = Ease::OutExpo});
}

void CamController::GetValue(float value) {
    if (Camera* main = Camera::main()) main->orthographicSize = value;
}

void CamController::describe(TypeBuilder<CamController>& t) {
    t.field("xPos", &CamController::xPos)
        .field("yPos", &CamController::yPos)
        .field("camSize", &CamController::camSize)
        .method("SetCam", &CamController::SetCam)
        .method("GetValue", &CamController::GetValue);
}

GLIM_REGISTER(CamController);

}  // namespace glim
