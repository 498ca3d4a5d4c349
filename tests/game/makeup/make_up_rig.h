// MakeUpRig: a small make-up scene built in code, with both layouts, the model's clothing layers,
// the dress-up bar and side panel, the pop-ups, a settings store in memory, recorded links and
// HTTP, a recording advert SDK, and a content folder of tiny pictures and sounds.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/fx/particle_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture2d.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/services/http_client.h"
#include "engine/services/recording_advert_sdk.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/ads/ads_script.h"
#include "game/ads/ads_sdk_wrapper.h"
#include "game/capture/test.h"
#include "game/common/global_values.h"
#include "game/dressup/dressup.h"
#include "game/makeup/brush_movement.h"
#include "game/makeup/eye_ball.h"
#include "game/makeup/make_up.h"
#include "game/shell/first_run.h"
#include "game/shell/touch_selectable.h"
#include "game/spa/makeup_painters.h"
#include "support/test_world.h"

namespace glim::test {
// Builds a make-up and dress-up scene from plain objects and gives tests a fixture to load, press
// and inspect it. MakeUpRig first sets up what is global to the process: content folder, settings,
// recorders and cross-scene values. Opening the scene then runs buildMakeUpScene(), which fills
// the fields of the controllers and connects buttons to handlers by method name. Names, tags and
// the order of children matter, because the helpers and tests find objects by path and by child
// index. Being an inline namespace, its names are used directly as members of glim::test.
inline namespace make_up_rig {  // keeps these helpers apart from other suites' rigs

/// Side of the make-up canvases in pixels, and the colour of each kind's brush pictures.
inline constexpr int CanvasSide = 64;
inline constexpr Color32 EyeShadeColour{120, 60, 200, 255};
inline constexpr Color32 LashesColour{20, 20, 20, 255};
inline constexpr Color32 BlushColour{240, 110, 130, 255};

/// Items per category, as the lock lists hold them.
inline constexpr int CategoryItems[7] = {14, 14, 8, 12, 10, 12, 10};
/// The handler each category's item buttons call in the rig.
inline constexpr const char* CategoryHandlers[7] = {
    "DressSelected", "BottomSelected",   "ShoesSelected", "HairSelected",
    "TopSelected",   "SelectedNeckless", "SelectedBag"};

/// A content folder with a 4 x 4 picture for every item path and the sounds the scene plays;
/// written once per process and removed when it ends.
inline const std::filesystem::path& rigContent() {
    // Owns the folder on disk. As a static object it is destroyed at normal program exit, and the
    // error code keeps a failed removal from throwing out of the destructor.
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    // The initialiser of a local static runs once, on the first call; later calls just return the
    // path. The process id in the name lets several test programs run at once.
    static const Folder root{[] {
        auto dir =
            std::filesystem::temp_directory_path() / ("glim-makeup-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an earlier run that ended abruptly may
        // already be there.
        std::filesystem::remove_all(dir);
        std::vector<Color32> pixels(16, Color32{200, 120, 160, 255});
        auto png = image_codec::encodePNG(pixels.data(), 4, 4);
        auto write = [&](const std::string& path) {
            auto file = dir / (path + ".png");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        };
        // 14 is the largest count in CategoryItems, so the shorter categories are covered as well.
        // Eight folders of 14 make 112 pictures, numbered from 0 to match the item buttons.
        for (const char* prefix :
             {"DressUp/Dresses/", "DressUp/Bottoms/", "DressUp/Shoes/", "DressUp/Hairs/",
              "DressUp/Crown/", "DressUp/Necklace/", "DressUp/Bags/", "Earrings/"})
            for (int n = 0; n < 14; ++n) write(prefix + std::to_string(n));
        for (const char* p : {"MakeUp/backdrop_makeup", "MakeUp/backdrop_dressup"}) write(p);
        write("Eyebrow/2");
        // Brush pictures the size of the make-up canvases, one colour per kind.
        struct Reference {
            const char* prefix;
            Color32 colour;
        };
        for (Reference r :
             {Reference{"Eye Shades/", EyeShadeColour}, Reference{"Eye Lashes/", LashesColour},
              Reference{"Blush/", BlushColour}})
            for (int n = 0; n < 3; ++n) {
                // 64 x 64 is 4096 pixels of one colour. The same size as the canvases means that a
                // pixel of the picture and a pixel of the canvas correspond one to one.
                std::vector<Color32> big(CanvasSide * CanvasSide, r.colour);
                auto bytes = image_codec::encodePNG(big.data(), CanvasSide, CanvasSide);
                auto file = dir / (r.prefix + std::to_string(n) + ".png");
                std::filesystem::create_directories(file.parent_path());
                std::ofstream(file, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
            }
        for (int n = 0; n < 30; ++n) write("Lips/" + std::to_string(n));
        for (const char* p : {"MakeUp/lens1", "MakeUp/lens2", "MakeUp/lensless", "MakeUp/blue",
                              "MakeUp/green", "MakeUp/lash0", "MakeUp/lash1", "MakeUp/lash2"})
            write(p);
        std::filesystem::create_directories(dir / "Sounds");
        // These files hold just four letters, the start of a WAV header, and no samples. Tests
        // check which clip was played on which object, not what it sounds like.
        for (const char* s : {"salon", "dressup", "click", "pop", "sparkle", "MainManu"})
            std::ofstream(dir / "Sounds" / (std::string(s) + ".wav")) << "RIFF";
        return dir;
    }()};
    return root.path;
}

class MakeUpRig {
  public:
    // The order matters: the in-memory store must be current before the first-run defaults are
    // written, since those and the Sound setting go into the current store. The recorders are held
    // both here and in Services, so a test can set answers on the same object the game code calls.
    MakeUpRig() {
        log::setEcho(false);
        Resources::setRoot(rigContent());
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        FirstRun::writeDefaults();
        SettingsStore::current().setInt("Sound", 1);
        links = std::make_shared<RecordingUrlOpener>();
        Services::set<UrlOpener>(links);
        http = std::make_shared<RecordingHttpClient>();
        Services::set<HttpClient>(http);
        sdk = std::make_shared<RecordingAdvertSdk>();
        Services::set<AdvertSdk>(sdk);
        resetCrossSceneState();
    }
    // Takes back each global the constructor put in place. The settings store and services go
    // after the cross-scene values, and the content root returns to the folder fixed at build
    // time.
    ~MakeUpRig() {
        resetCrossSceneState();
        Services::reset<UrlOpener>();
        Services::reset<HttpClient>();
        Services::reset<AdvertSdk>();
        SettingsStore::setCurrent(nullptr);
        Resources::setRoot(GLIM_CONTENT_DIR);
    }
    // The destructor clears process-wide state, so a copy going out of scope would pull the
    // services from under the rig still in use.
    MakeUpRig(const MakeUpRig&) = delete;
    MakeUpRig& operator=(const MakeUpRig&) = delete;

    /// As the selection screen leaves them for the make-up button.
    static void resetCrossSceneState() {
        GlobalValues::reset();
        // Comes after reset(), so this value stands whatever the reset chose.
        GlobalValues::isDirectlyUsingDressUp = false;
        Ads_Script::current.reset();
        Ads_Script::Banner_Shown = false;
    }

    std::shared_ptr<RecordingUrlOpener> links;
    std::shared_ptr<RecordingHttpClient> http;
    std::shared_ptr<RecordingAdvertSdk> sdk;
};

// Position and scale are relative to the parent, or to the world when there is none. Children are
// found by index later, so the order of these calls is part of the scene.
inline GameObject& make(const std::string& name, GameObject* parent = nullptr, Vec3 position = {},
                        Vec3 scale = {1, 1, 1}) {
    GameObject& g = GameObject::create(name, parent);
    g.transform().setLocalPosition(position);
    g.transform().setLocalScale(scale);
    return g;
}

inline GameObject& tagged(const std::string& name, const char* tag, GameObject* parent = nullptr,
                          Vec3 scale = {1, 1, 1}) {
    GameObject& g = make(name, parent, {}, scale);
    g.setTag(tag);
    return g;
}

inline AudioSource& quietSource(GameObject& g, const char* clip) {
    auto& s = g.addComponent<AudioSource>();
    // Turned off so that opening the scene starts no sound by itself, which would add to the plays
    // a test counts with playsOf().
    s.playOnAwake = false;
    s.setClip(AudioClip::load(clip));
    return s;
}

/// A clothing layer: a white sprite with the given alpha, optionally drawn from the start.
inline GameObject& layerObject(const std::string& name, GameObject* parent, float alpha,
                               const char* sprite = nullptr, bool drawn = true) {
    GameObject& g = make(name, parent);
    auto& r = g.addComponent<SpriteRenderer>();
    r.color = Color(1, 1, 1, alpha);
    if (sprite) r.sprite = Sprite::load(sprite);
    // Drawing and alpha are separate: a layer can be enabled yet invisible at alpha 0, as the
    // incoming layers are, or disabled altogether.
    r.setEnabled(drawn);
    return g;
}

inline Button& button(const std::string& name, GameObject* parent) {
    return make(name, parent).addComponent<Button>();
}

/// An item button calling `handler` on the main camera.
inline GameObject& itemButton(const std::string& name, GameObject& group, GameObject& cam,
                              const char* handler, const char* sprite = nullptr) {
    Button& b = button(name, &group);
    // The binding carries no argument, so it does not say which item was pressed. tap() makes the
    // button the current selection before the click; the dress-up items further down pass their
    // index instead.
    b.onClick.bindings.push_back({cam, "", handler, {}});
    if (sprite) b.gameObject().addComponent<Image>().sprite = Sprite::load(sprite);
    return b.gameObject();
}

/// A square 2D trigger of the given size.
inline BoxCollider2D& trigger(GameObject& g, float size, bool on = true) {
    auto& c = g.addComponent<BoxCollider2D>();
    c.size = {size, size};
    c.isTrigger = true;
    // A disabled collider is still there to be switched on later; the eyes and lenses start this
    // way.
    c.setEnabled(on);
    return c;
}

/// Brushes, lenses, eyes, eyebrows, lipstick sparkles, the item buttons of the make-up panel and
/// the share component. In world units the face spans about -2..2; the working point of a brush
/// is right of it and the lens tray below it.
inline void buildMakeUpTools(MakeUp& m, GameObject& cam) {
    cam.addComponent<Physics2DRaycaster>();
    cam.addComponent<Test>();

    // Waits below the view at y -20, the same spot as BrushOffScreen. BrushOnScreen marks where it
    // stands when in use.
    GameObject& holder = make("BrushHolder", nullptr, {3, -20, 0});
    holder.addComponent<Image>();
    // The order of the brushes sets their child index: eye shade 0, lashes 1, blush 2, and Rest
    // after them as 3. All three start inactive.
    for (const char* name : {"EyeShadeBrush", "LashesBrush", "BlushBrush"}) {
        GameObject& brush = make(name, &holder);
        brush.setTag("Brush");
        brush.addComponent<Image>();
        // The helper makes a trigger; the brushes turn that off again, while the eyes and lenses
        // keep it.
        trigger(brush, 0.6f).isTrigger = false;
        brush.addComponent<BrushMovement>();
        make("Tip", &brush, {0, -0.5f, 0});
        brush.setActive(false);
    }
    make("Rest", &holder);
    GameObject& onScreen = make("BrushOnScreen", nullptr, {3, 0, 0});
    // Relative to its parent at (3, 0), this lies at (3, -1) in the world, right of the face.
    make("WorkingPoint", &onScreen, {0, -1, 0});
    GameObject& offScreen = make("BrushOffScreen", nullptr, {3, -20, 0});
    // The positions in this list have fixed roles: the holder, its place on screen, its place off
    // screen.
    m.brushBase = {holder, onScreen, offScreen};
    m.lashesIcons = {Sprite::load("MakeUp/lash0"), Sprite::load("MakeUp/lash1"),
                     Sprite::load("MakeUp/lash2")};

    GameObject& sparkles = make("LipSparkles");
    for (const char* name : {"SparklesA", "SparklesB"})
        make(name, &sparkles).addComponent<ParticleSystem>();
    m.lipPS = sparkles;
    m.lipstickColors = {Color::red(), Color(1, 0, 1, 1), Color::blue()};
    m.EyeBrow = make("Brows").addComponent<SpriteRenderer>();

    GameObject& openEyes = make("OpenEyes");
    GameObject& closedEyes = make("ClosedEyes");
    // The scene starts with open eyes, so both objects of the closed set are hidden.
    closedEyes.setActive(false);
    GameObject& lashesLid = make("LashesLid");
    lashesLid.setActive(false);
    m.openEyeItems = {openEyes};
    m.closeEyeItems = {closedEyes, lashesLid};
    std::vector<Ref<GameObject>> eyes;
    // Left eye first, then right. A 0.5 square around (-1.2, 1.5) reaches from -1.45 to -0.95
    // across and from 1.25 to 1.75 up, which is where a lens has to be dropped.
    for (float x : {-1.2f, 1.2f}) {
        GameObject& eye = make(x < 0 ? "EyeL" : "EyeR", nullptr, {x, 1.5f, 0});
        eye.setTag("Lens");
        eye.addComponent<SpriteRenderer>();
        trigger(eye, 0.5f, false);
        eyes.emplace_back(eye);
    }
    m.modelEyeBalls = eyes;

    GameObject& tray = make("LensTray", nullptr, {3, -20, 0});
    for (int i = 0; i < 2; ++i) {
        // The tray stands at x 3, so the lenses sit at 3 and 4.5, off screen with it. Each is 0.4
        // wide, which leaves a clear gap between the two colliders.
        GameObject& lens = make("Lens" + std::to_string(i), &tray, {i * 1.5f, 0, 0});
        lens.setTag("Eye Ball");
        lens.addComponent<Image>().setEnabled(false);
        trigger(lens, 0.4f, false);
        lens.addComponent<BrushMovement>();
        lens.addComponent<EyeBall>();
    }
    m.eyeBallsBase = tray;
    // In the same order as the tray's lenses, blue first and green second.
    m.EyeLens = {Sprite::load("MakeUp/blue"), Sprite::load("MakeUp/green")};

    GameObject& items = make("MakeUpItems");
    struct Row {
        const char* group;
        const char* handler;
    };
    for (Row r : {Row{"EyeShadeItems", "EyeShade"}, Row{"LashesItems", "EyeLashes"},
                  Row{"BlushItems", "Blush"}, Row{"BrowItems", "Eyebrows"},
                  Row{"LipstickItems", "SelectedLipstick"}}) {
        GameObject& group = make(r.group, &items);
        // The names Item0 to Item2 repeat in every group, so a lookup needs the group in its path.
        for (int n = 0; n < 3; ++n) itemButton("Item" + std::to_string(n), group, cam, r.handler);
    }
    // The three buttons share one handler and no argument. Unlike the other make-up items they
    // carry a picture, here a different one for each.
    GameObject& lensItems = make("LensItems", &items);
    itemButton("Blue", lensItems, cam, "SelectedEyeBall", "MakeUp/lens1");
    itemButton("Green", lensItems, cam, "SelectedEyeBall", "MakeUp/lens2");
    itemButton("Plain", lensItems, cam, "SelectedEyeBall", "MakeUp/lensless");
}

/// The three make-up painters: their canvases lie over the face (-2..2 in world units, one
/// quad each, in the same place) and paint the make-up controller's canvas textures.
template <class Painter>
void painterOver(const char* name, const std::shared_ptr<Texture2D>& canvasTex, float z) {
    // The quad is 4 x 4 around the origin, so it covers -2 to 2 both ways. The small differences
    // in z keep the three canvases from sharing one plane.
    GameObject& canvas = make(std::string(name) + "Canvas", nullptr, {0, 0, z});
    canvas.addComponent<MeshFilter>().mesh = Mesh::quad(4, 4);
    canvas.addComponent<MeshCollider>();
    auto& surface = canvas.addComponent<MeshRenderer>();
    // The material holds the texture passed in and not a copy, so strokes of the painter show up
    // in the controller's own canvas.
    surface.setMaterial(Material::create(canvasTex));
    // Stands at x 40, far from the face, and starts with a blank texture of the canvas size.
    GameObject& reference = make(std::string(name) + "Reference", nullptr, {40, 0, 0});
    auto& picture = reference.addComponent<MeshRenderer>();
    picture.setMaterial(Material::create(Texture2D::create(CanvasSide, CanvasSide)));
    auto& painter = canvas.addComponent<Painter>();
    // Filled in while the scene is being built, before open() runs the first frame.
    painter.texMR = surface;
    painter.referenceTexMR = picture;
}

inline void buildPainters(MakeUp& m) {
    painterOver<EyeShadePaint>("EyeShade", m.refEyeShadeTex, 0);
    // Of the two lashes canvases only the first gets a painter here.
    painterOver<MakeupPaint>("Lashes", m.eyeLashesTex[0], 0.01f);
    painterOver<BlushPaint>("Blush", m.refBlushTex, 0.02f);
}

/// The whole scene. `music`: a persistent music object as the home screen leaves it.
inline void buildMakeUpScene() {
    // The fixture finds both controllers through this object's name, and the item and category
    // buttons call their handlers on it.
    GameObject& cam = make("Main Camera", nullptr, {0, 0, -10});
    cam.setTag("MainCamera");
    cam.addComponent<Camera>().orthographicSize = 5;
    quietSource(cam, "Sounds/sparkle");
    MakeUp& m = cam.addComponent<MakeUp>();
    Dressup& d = cam.addComponent<Dressup>();

    // The list starts with the main camera, followed by PaintCam, HairsCam and FrontCam. The
    // indices 1 to 3 below depend on that order.
    std::vector<Ref<Camera>> rig{cam.getComponent<Camera>()};
    for (const char* name : {"PaintCam", "HairsCam", "FrontCam"})
        rig.emplace_back(make(name, nullptr, {0, 0, -10}).addComponent<Camera>());
    m.camera = rig;
    m.paintCam = rig[1];
    m.hairsCam = rig[2];
    m.mostfront = rig[3];

    quietSource(make("ButtonClick"), "Sounds/click");
    // This object and the next use the same clip, so a test has to give the object's name as well
    // to tell their plays apart.
    quietSource(make("ItemChange"), "Sounds/pop");
    quietSource(make("ShoeSFX"), "Sounds/pop");

    GameObject& backdrop = make("Backdrop");
    backdrop.addComponent<Image>().sprite = Sprite::load("MakeUp/backdrop_makeup");
    m.background = backdrop;
    m.DressUpBG = Sprite::load("MakeUp/backdrop_dressup");

    // The model: the make-up framing shows her face; dress-up shrinks her to show all of her.
    GameObject& model = make("Model", nullptr, {0, -14.7f, 0});
    m.Model = model;
    // The dress carries the other clothing as children, in this order: Bottom, SecondLayer, Top.
    // Bottom and Top each have a transparent layer beneath them, as do the worn items further
    // down.
    GameObject& dress = layerObject("Dress", &model, 1, "DressUp/Dresses/0");
    dress.setTag("ModelDress");
    GameObject& bottom = layerObject("Bottom", &dress, 0);
    layerObject("IncomingBottom", &bottom, 0);
    layerObject("SecondLayer", &dress, 1, "DressUp/Bottoms/0");
    GameObject& top = layerObject("Top", &dress, 0, "DressUp/Bottoms/1");
    layerObject("IncomingTop", &top, 0, "DressUp/Bottoms/1");
    struct Worn {
        const char* name;
        const char* tag;
        const char* sprite;
        bool drawn;
    };
    // Only the hair is worn at the start. The others have no sprite, alpha 0 and a disabled
    // renderer, so a test can see clearly when one is put on.
    for (const Worn& w :
         {Worn{"Hair", "Hair", "DressUp/Hairs/0", true}, Worn{"Shoes", "Shoes", nullptr, false},
          Worn{"Necklace", "Neckless", nullptr, false},
          Worn{"Earrings", "EarRings", nullptr, false}, Worn{"Crown", "Crown", nullptr, false},
          Worn{"Bag", "Bag", nullptr, false}}) {
        GameObject& g = layerObject(w.name, &model, w.sprite ? 1.0f : 0.0f, w.sprite, w.drawn);
        g.setTag(w.tag);
        layerObject(std::string("Incoming") + w.name, &g, 0);
    }
    model.findChild("Crown")->addComponent<TouchSelectable>();
    model.findChild("Hair")->transform().setLocalPosition({0.5f, 2, 0});

    m.EyeShades = make("EyeShades", nullptr, {0.06f, 0.5f, -5}, {4.55f, 4.38f, 1});
    m.eyeBallPlate = make("EyeBallPlate");
    GameObject& lips = make("Lips");
    quietSource(lips, "Sounds/sparkle");
    for (const char* shape : {"Lips0", "Lips1", "Lips2"})
        make(shape, &lips).addComponent<SpriteRenderer>();
    // Child 1 is Lips1, so of the three lip shapes only the middle one has this transparent child.
    make("Fade", lips.child(1)).addComponent<SpriteRenderer>().color = Color(1, 1, 1, 0);
    m.modelLips = lips;
    buildMakeUpTools(m, cam);

    // Canvases as a previous visit left them: painted.
    const int n = CanvasSide;
    // The transparent texture is the clean one. The others start in solid red or blue, which makes
    // a canvas that has been wiped distinguishable from one that has not.
    m.transparent = Texture2D::create(n, n, Color::clear());
    m.refEyeShadeTex = Texture2D::create(n, n, Color::red());
    m.refBlushTex = Texture2D::create(n, n, Color::red());
    m.eyeLashesTex = {Texture2D::create(n, n, Color::red()),
                      Texture2D::create(n, n, Color::blue())};
    // Has to come after the textures are assigned, because each painter is handed the texture
    // pointer its field holds at that moment.
    buildPainters(m);

    // Make-up mode UI.
    tagged("MakeUpUI", "MakeUp");
    tagged("DressUpPopUp", "DressUpPanel", nullptr, {0, 0, 0});
    GameObject& bar = make("MakeUpBar");
    GameObject& barGroup = make("Group", &make("Content", &make("Viewport", &bar)));
    for (int i = 0; i < 3; ++i) button("MakeUpCategory" + std::to_string(i), &barGroup);
    m.lowerSelectionPanel = bar;
    // Height scale 0 is the folded state of the panel, and the close button below starts at scale
    // 0 for the same reason.
    GameObject& frame = make("PanelFrame", nullptr, {}, {1, 0, 1});
    GameObject& panels = make("ObjectPanels", &frame);
    panels.addComponent<RectTransform>();
    panels.addComponent<ScrollRect>();
    for (int i = 0; i < 3; ++i)
        make("Panel" + std::to_string(i), &panels).addComponent<RectTransform>();
    m.ObjectPanels = panels;
    m.LowerButton = make("CloseFrame", nullptr, {}, {0, 0, 0});

    GameObject& menuButton = make("MenuButton", nullptr, {900, 1800, 0});
    make("Closed", &menuButton);
    make("Open", &menuButton).setActive(false);
    // The first entry marks a place and the second is the button itself. The marker lies 200
    // lower, 1600 against 1800; the pair for the dress-up button has the same offset.
    m.tooglebtn = {make("MenuButtonBannerSpot", nullptr, {900, 1600, 0}), menuButton};
    m.btnForDressUp = {make("DressUpButtonBannerSpot", nullptr, {180, 1600, 0}),
                       make("DressUpButton", nullptr, {180, 1800, 0})};
    GameObject& menu = tagged("Menu", "ToggleManu");
    for (const char* item : {"HomeItem", "SaveItem", "ShareItem"}) make(item, &menu, {}, {0, 0, 0});

    GameObject& exit = tagged("ExitPopUp", "BackPanel", nullptr, {0, 0, 0});
    // The exit pop-up holds two messages, the make-up one as child 0 and the dress-up one as child
    // 1.
    GameObject& messages = make("Messages", &exit);
    make("LeaveMakeUp", &messages);
    make("LeaveDressUp", &messages);

    // Panels here are closed by scale and remain active: (0, 0, 0) is closed and (1, 1, 1) is
    // open, which is what tests compare through scaleOf().
    GameObject& loading = tagged("Loading", "DressUpLoading", nullptr, {0, 0, 0});
    loading.addComponent<Image>().color = Color(1, 1, 1, 0);
    // The toast and its label start at alpha 0. Tests read the message from Toast/Label, so the
    // name of the child matters.
    GameObject& toastObj = tagged("Toast", "Toast");
    toastObj.addComponent<Image>().color = Color(0.3f, 0.3f, 0.3f, 0);
    make("Label", &toastObj).addComponent<Text>().color = Color(1, 1, 1, 0);
    GameObject& canvas = make("MakeUpCanvas");
    m.cnvasForDisable = canvas;
    GameObject& hint = make("Indicator");
    hint.addComponent<Image>().color = Color(1, 1, 1, 0);
    m.indicator = hint;

    // Dress-up mode UI: the bar of category buttons in two groups.
    GameObject& dressBar = tagged("DressUpBar", "DressUpBar", nullptr, {0, 0, 0});
    dressBar.transform().setLocalPosition({540, 120, 0});
    GameObject& groups = make("Content", &make("Viewport", &dressBar));
    for (int c = 0; c < 7; ++c) {
        // The first four categories go into Group0 and the other three into Group1, so category 5
        // is found at Group1/Category5. A group is created when its first category comes up, at 0
        // and at 4.
        GameObject* group = groups.child(c < 4 ? 0 : 1);
        if (!group) group = &make(c < 4 ? "Group0" : "Group1", &groups);
        Button& b = button("Category" + std::to_string(c), group);
        // The handler is named by text, so its spelling has to match the method's exactly. The
        // category number is fixed in the binding.
        b.onClick.bindings.push_back({cam, "", "CatagorySelection", c});
    }
    d.lowerBar = dressBar;

    // Two markers and the panel itself. The panel starts at x 1400, to the right of its open place
    // at 880, and the hide marker lies below at y -1100.
    GameObject& open = make("PanelOpen", nullptr, {880, 900, 0});
    GameObject& side = make("SidePanel", nullptr, {1400, 900, 0});
    GameObject& hide = make("PanelHide", nullptr, {540, -1100, 0});
    GameObject& view = make("ItemScroll", &side);
    view.addComponent<RectTransform>();
    view.addComponent<ScrollRect>();
    for (int c = 0; c < 7; ++c) {
        GameObject& list = make("List" + std::to_string(c), &view);
        list.addComponent<RectTransform>();
        // One button per flag in the category's lock list: category 2 gets Item0 to Item7. The
        // index is both the child position and the argument for the handler.
        for (int j = 0; j < CategoryItems[c]; ++j) {
            Button& b = button("Item" + std::to_string(j), &list);
            b.onClick.bindings.push_back({cam, "", CategoryHandlers[c], j});
            // Must stay the button's first child, since tests read the lock as child(0). All locks
            // are created active, whatever the lists say.
            make("Lock", &b.gameObject());
        }
    }
    d.sidePanel = {open, side, hide};
    d.LowerpanelButton = make("CloseSide", nullptr, {}, {0, 0, 0});
    d.ShoesTex = make("ShoeDisplay", nullptr, {0, -20, 0}, {0, 0, 0});
    tagged("UnlockPopUp", "PopUpManu", nullptr, {0, 0, 0});
    tagged("RatePrompt", "RatingPanel", nullptr, {0, 0, 0});
}

/// The advert service as the bootstrap makes it, on the rig's recording SDK.
inline void buildAdvertService() {
    GameObject& ads = GameObject::create("Ads");
    // The wrapper is added first because Ads_Script is given a reference to it. A full-screen
    // advert is requested through the recording SDK only once this service exists.
    auto& wrapper = ads.addComponent<AdsSdkWrapper>();
    ads.addComponent<Ads_Script>().ads = wrapper;
}

/// A persistent music object, as the home screen leaves it.
inline GameObject& persistentMusic() {
    GameObject& music = GameObject::create("Music");
    auto& source = music.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.setLoop(true);
    // Keeps the music through the scene loads that follow. The two global values below tell the
    // scene that it exists already.
    dontDestroyOnLoad(&music);
    GlobalValues::soundObj = music;
    GlobalValues::isSoundInstantiated = true;
    return music;
}

inline GameObject& object(std::string_view path) {
    // Finds hidden objects too, as many tests check things that are switched off. A wrong path
    // throws with its name, which fails the test at once instead of dereferencing null.
    GameObject* g = GameObject::findIncludingInactive(path);
    if (!g) throw std::runtime_error("no object " + std::string(path));
    return *g;
}

inline int playsOf(const std::string& object, const std::string& clip) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise. Both the object's name and the clip's
    // path must agree.
    for (auto& e : Audio::silent()->plays()) n += e.object == object && e.clip == clip;
    return n;
}

/// Presses a button the way the event system does: it becomes the selection, then it is clicked.
inline void tap(GameObject& g) {
    // The selection has to be set before the click, for handlers that are given no argument. No
    // hit test takes place, so a button that is covered or scaled to zero can be pressed as well.
    EventSystem::get().setSelectedGameObject(&g);
    g.getComponent<Button>()->onClick.invoke();
}

inline float alphaOf(std::string_view path) {
    return object(path).getComponent<SpriteRenderer>()->color.a;
}

/// The fixture most make-up and dress-up tests share: world, rig, the scene open.
struct MakeUpScene : ::testing::Test {
    // Declared before the world, so it is built first and destroyed last. Scene objects can
    // therefore still reach the settings and services while the world is taken down.
    MakeUpRig rig;
    TestWorld world;

    void SetUp() override {
        // Registers builders that run when the scene is loaded, so nothing of the make-up scene
        // exists before open(). Selection and Home are mere places to leave for. Pixelart is not
        // registered, and a test that needs it adds it.
        world.addScene("MakeUp", [](Scene&) { buildMakeUpScene(); });
        world.addScene("Selection", [](Scene&) { make("SelectionScreen"); });
        world.addScene("Home", [](Scene&) { make("HomeScreen"); });
        // The music object is created in this empty scene, so that like the real one it comes from
        // outside the make-up scene.
        world.emptyScene("Boot");
        persistentMusic();
    }
    /// Loads the make-up scene and runs its first frame.
    void open() {
        ASSERT_TRUE(world.scenes().loadScene("MakeUp"));
        world.step();
    }
    // Looked up anew on each call, so the result is right even after the scene has been loaded
    // again. Calling it before open() throws, because there is no such object yet.
    MakeUp& makeUp() { return *object("Main Camera").getComponent<MakeUp>(); }
    Dressup& dressup() { return *object("Main Camera").getComponent<Dressup>(); }
    Camera& cam(const char* name) { return *object(name).getComponent<Camera>(); }
    GameObject& item(int category, int j) {
        // The list is found by name and the item by position, so j has to be below
        // CategoryItems[category].
        return *object("SidePanel/ItemScroll/List" + std::to_string(category)).child(j);
    }
    static Vec3 scaleOf(std::string_view path) { return object(path).transform().localScale(); }
    static Vec3 positionOf(std::string_view path) { return object(path).transform().position(); }
};

}  // namespace make_up_rig
}  // namespace glim::test
