// PixelartRig: the pixel-art scene built in code over a stand-in make-up scene, with its own data
// folder, settings store and content root holding the test pictures.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/resources.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/store/data_folder.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ads/ads_script.h"
#include "game/common/global_values.h"
#include "game/pixelart/controls_toggle_group.h"
#include "game/pixelart/grid_manager.h"
#include "game/pixelart/grid_mesh.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/test_pan.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"
#include "support/test_world.h"

namespace glim::test {

/// Stands for the dress-up controller on the make-up scene's main camera.
class DressupProbe : public Behaviour {
  public:
    // Goes up once per CheckToUnlockItems call, so a test can compare the count before and after
    // an action.
    int refreshes = 0;
    void CheckToUnlockItems() { ++refreshes; }
    // Gives the method its string name in the type registry. The GLIM_REGISTER line in
    // pixelart_rig.cpp enters the type itself, and a call made by name needs both.
    static void describe(TypeBuilder<DressupProbe>& t) {
        t.method("CheckToUnlockItems", &DressupProbe::CheckToUnlockItems);
    }
};

/// A picture from rows of RGBA bytes, bottom row first.
inline std::shared_ptr<Texture2D> pictureOf(int w, int h, const std::vector<Color32>& pixels) {
    // Pixels run left to right within a row, so pixel (x, y) is entry y * w + x. For a 3 x 2
    // picture, entries 0 to 2 are the bottom row and entry 3 is (0, 1).
    auto t = Texture2D::create(w, h);
    t->setPixels32(pixels);
    t->apply();
    return t;
}

// Creates missing parent folders first, because opening an output stream does not create them. A
// file already there is replaced whole, never appended to.
inline void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing or cannot be opened gives an empty vector, the same as an empty file, so
// check for existence where the difference matters.
inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Points the process-wide data folder, settings store and content root at its own copies for as
// long as it lives. Create it before the world that uses them and let it outlive that world, with
// only one alive at a time.
class PixelartRig {
  public:
    PixelartRig() {
        static int counter = 0;
        // The process id keeps test programs running at once apart, and the counter keeps rigs
        // within one program apart: the third rig of process 4242 gets glim-pixelart-4242-2.
        root = std::filesystem::temp_directory_path() /
               ("glim-pixelart-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder of this name may remain from an earlier run; its
        // files would otherwise show up as saved work.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "content");
        DataFolder::setCurrent(root / "data");
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        Resources::setRoot(root / "content");
        resetShared();
    }
    ~PixelartRig() {
        resetShared();
        SettingsStore::setCurrent(nullptr);
        // Later tests in the same program get the built-in content root back, not a folder about
        // to be deleted.
        Resources::setRoot(GLIM_CONTENT_DIR);
        // The error_code overload keeps a failed delete from throwing, which inside a destructor
        // would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it and
    // reset the shared state under the other.
    PixelartRig(const PixelartRig&) = delete;
    PixelartRig& operator=(const PixelartRig&) = delete;

    /// The cells the board was built with (0: none built).
    static std::size_t cellCount() { return textwritten::Cells ? textwritten::Cells->size() : 0; }
    // Statics outlive a world, so they are put back by hand. A test may also call this between two
    // worlds to act out a new visit: the rig's folders and settings store stay in place, so stored
    // choices carry over.
    static void resetShared() {
        GlobalValues::reset();
        textwritten::opacity = 0.5f;
        textwritten::Cells = nullptr;
        textwritten::textTable.clear();
        textwritten::correctColors = textwritten::TotalColorsPixels = 0;
        textwritten::FinalTxtIndex = 0;
        textwritten::FinalColor = Color::clear();
        PaintingScript::textureSaving = false;
        Ads_Script::Banner_Shown = false;
        Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
    }

    /// Writes the colouring picture of a category and item.
    void addPicture(int category, int item, const Texture2D& picture) {
        // Category 2, item 5 goes to content/PixelArt/2/5.png under the rig's root.
        writeBytes(root / "content" / "PixelArt" / std::to_string(category) /
                       (std::to_string(item) + ".png"),
                   picture.encodeToPNG());
        Resources::clearCache();  // a picture written again is read again
    }
    // Only builds the path, for example data/2/5grey.png for category 2, item 5; the file need not
    // exist yet.
    std::filesystem::path savedFile(int category, int item) const {
        return root / "data" / std::to_string(category) / (std::to_string(item) + "grey.png");
    }

    // Public so that a test can place files of its own under "content" or look into "data".
    std::filesystem::path root;
};

// The position is local to the parent, or to the world when there is no parent.
inline GameObject& object(const std::string& name, GameObject* parent = nullptr,
                          Vec3 position = {}) {
    GameObject& g = GameObject::create(name, parent);
    g.transform().setLocalPosition(position);
    return g;
}

/// The objects of the pixel-art scene, as its scene file lays them out.
struct PixelartScene {
    // These raw pointers own nothing. They are null until build() runs and are valid only while
    // the scene's objects exist.
    Camera* camera = nullptr;
    testPan* pan = nullptr;
    GameObject* board = nullptr;
    SpriteRenderer* picture = nullptr;
    SpriteRenderer* layer = nullptr;
    PaintingScript* painting = nullptr;
    textwritten* grid = nullptr;
    TextureListNew* loader = nullptr;
    GameObject* gridOverlay = nullptr;
    GameObject* textCanvas = nullptr;
    GameObject* buttonTemplate = nullptr;
    GameObject* strip = nullptr;
    GameObject* loading = nullptr;
    GameObject* complete = nullptr;
    GameObject* settingPanel = nullptr;
    GameObject* menuPanel = nullptr;
    GameObject* brushIcon = nullptr;
    GameObject* messagePanel = nullptr;
    GameObject* hint = nullptr;
    GameObject* brushButton = nullptr;
    Image* brushButtonImage = nullptr;
    // Filled in build order: 0 is LongPress, 1 is ButtonMode. build() appends, so it needs a fresh
    // struct each time or old entries would stay at the front.
    std::vector<Toggle*> toggles;
    std::vector<std::shared_ptr<Sprite>> icons;

    /// Builds every object; call inside a scene build so that awake waits for the fields.
    void build(float cameraSize = 10) {
        GameObject& camObj = object("PixelArtCamera", nullptr, {0, 0, -10});
        camera = &camObj.addComponent<Camera>();
        camera->orthographicSize = cameraSize;
        camera->depth = 5;
        pan = &camObj.addComponent<testPan>();

        GameObject& background = object("Background");
        background.addComponent<SpriteRenderer>().sortingOrder = -10;
        painting = &background.addComponent<PaintingScript>();

        board = &object("ImageBoard");
        picture = &object("Picture", board).addComponent<SpriteRenderer>();
        layer = &object("Layer", board).addComponent<SpriteRenderer>();
        // Places the layer in front of the picture; both sit at the board's origin, so their
        // pixels line up.
        layer->sortingOrder = 1;

        gridOverlay = &object("Grid");
        auto& gm = gridOverlay->addComponent<GridManager>();
        gm.pixleArtCam = camera;
        GameObject& lines = object("Lines", gridOverlay);
        lines.addComponent<MeshFilter>();
        lines.addComponent<MeshRenderer>();
        lines.addComponent<GridMesh>()._GridSize = 64;

        textCanvas = &object("TextCanvas");
        textCanvas->addComponent<RectTransform>().setSizeDelta({0, 0});
        auto& wc = textCanvas->addComponent<Canvas>();
        wc.renderMode = RenderMode::WorldSpace;
        wc.worldCamera = camera;
        // Half a unit is half a cell, the same shift cellOnScreen adds to reach a cell's centre.
        GameObject& labels = object("Labels", textCanvas, {0.5f, 0.5f, 0});
        GameObject& label = object("Label", &labels);
        // Scales label units to cells: a 100 x 100 label rect becomes 1 x 1 world unit, the size
        // of one cell.
        label.transform().setLocalScale({0.01f, 0.01f, 1});
        label.addComponent<RectTransform>();
        auto& lt = label.addComponent<Text>();
        lt.setFontSize(60);
        lt.alignment = TextAnchor::MiddleCenter;
        label.setActive(false);

        GameObject& ui = object("UI");
        ui.addComponent<RectTransform>();
        ui.addComponent<Canvas>().sortingOrder = 10;
        // Along the bottom, clear of the board.
        strip = &object("Palette", &ui);
        auto& srt = strip->addComponent<RectTransform>();
        srt.setSizeDelta({0, 100});
        srt.setAnchoredPosition({0, -850});
        buttonTemplate = &object("ColorButton", strip);
        buttonTemplate->addComponent<RectTransform>().setSizeDelta({80, 80});
        buttonTemplate->addComponent<Image>();
        // Created ahead of its components because the click binding below needs a target object.
        // The binding names its method by string, and the textwritten component is added further
        // down.
        GameObject& controller = object("PixelartController");
        auto& click = buttonTemplate->addComponent<Button>();
        click.onClick.bindings.push_back({controller, "", "OnPaletClick", {}});
        GameObject& number = object("Number", buttonTemplate);
        number.addComponent<RectTransform>();
        number.addComponent<Text>();
        GameObject& done = object("Done", buttonTemplate);
        done.addComponent<RectTransform>();
        done.addComponent<Image>();
        done.setActive(false);
        buttonTemplate->setActive(false);

        loading = &object("Loading", &ui);
        loading->addComponent<RectTransform>();
        complete = &object("Complete", &ui);
        complete->addComponent<RectTransform>();
        complete->transform().setLocalScale({0, 0, 1});
        complete->setActive(false);
        settingPanel = &object("Settings", &ui);
        // Closed by zero scale while staying active, so the toggles inside are still active
        // objects. The menu panel is folded the same way, in height only.
        settingPanel->transform().setLocalScale({0, 0, 0});
        auto& group = settingPanel->addComponent<ControlsToggleGroup>();
        for (const char* name : {"LongPress", "ButtonMode"}) {
            GameObject& t = object(name, settingPanel);
            t.addComponent<RectTransform>();
            Toggle& toggle = t.addComponent<Toggle>();
            // Both toggles call the same method on the background object, where PaintingScript
            // sits, and each passes its own object as the argument to tell them apart.
            toggle.onValueChanged.bindings.push_back(
                {background, "", "SetControl", Ref<GameObject>(t)});
            toggles.push_back(&toggle);
            group.toggles.emplace_back(toggle);
        }
        // Set without notifying, so that SetControl is not called while the scene is still half
        // built.
        toggles[1]->setIsOnWithoutNotify(false);
        menuPanel = &object("Menu", &ui);
        menuPanel->transform().setLocalScale({1, 0, 1});
        hint = &object("Hint", &ui);
        messagePanel = &object("Message", &ui);
        object("Text", messagePanel).addComponent<Text>().text = "Saved!";
        messagePanel->setActive(false);
        brushIcon = &object("BrushIcon", &ui);
        brushIcon->setActive(false);
        brushButton = &object("BrushButton", &ui);
        // In a corner, as in the scene: over the board it would take the board's taps.
        brushButton->addComponent<RectTransform>().setAnchoredPosition({440, -700});
        brushButtonImage = &brushButton->addComponent<Image>();

        // Entries 0 and 1 become the brushes, 2 and 3 the arrows, 4 and 5 the daynighticons; a
        // test can compare a shown sprite with its entry here.
        for (int i = 0; i < 6; ++i) {
            auto s = Sprite::fromTexture(Texture2D::create(2, 2), 1);
            s->setName("icon" + std::to_string(i));
            icons.push_back(s);
        }

        grid = &controller.addComponent<textwritten>();
        grid->ColorButton = buttonTemplate;
        grid->textObj = label;
        grid->ImageBoard = board;
        grid->ImageCompletePanel = complete;
        grid->LoadingPanel = loading;
        grid->pixleArtCam = camera;
        grid->smallTutorial = hint;

        painting->ImageBoard = board;
        painting->pixleArtCam = camera;
        painting->brushIcon = brushIcon;
        painting->brushButton = brushButton;
        painting->brushes = {icons[0], icons[1]};
        painting->MenuPanel = menuPanel;
        painting->arrows = {icons[2], icons[3]};
        painting->SettingPanel = settingPanel;
        painting->toggle_Controls = {toggles[0], toggles[1]};
        painting->daynighticons = {icons[4], icons[5]};
        painting->MessagePanel = messagePanel;

        pan->gridmanager = gridOverlay;
        pan->TextCanvas = textCanvas;
        pan->painting = painting;

        loader = &controller.addComponent<TextureListNew>();
        loader->ImageBoard = board;
        loader->ColorImage = picture;
        loader->GreyImage = layer;
    }
};

/// A stand-in make-up scene (main camera with the dress-up probe) with the pixel-art scene
/// loaded on top, as the unlock pop-up opens it.
class PixelartWorld {
  public:
    explicit PixelartWorld(float cameraSize = 10) {
        world.addScene("MakeUp", [](Scene&) {
            GameObject& cam = object("Main Camera", nullptr, {0, 0, -10});
            cam.setTag("MainCamera");
            // The tag and this camera are what dressup() relies on: it finds the probe through
            // Camera::main().
            cam.addComponent<Camera>();
            cam.addComponent<DressupProbe>();
        });
        // The builder runs later, when open() loads the scene, and writes through the captured
        // this, so the PixelartWorld must stay at the same address.
        world.addScene("Pixelart", [this, cameraSize](Scene&) {
            // Drops pointers and list entries from an earlier load before building again.
            s = PixelartScene{};
            s.build(cameraSize);
        });
        world.scenes().loadScene("MakeUp");
    }
    /// Loads the pixel-art scene and runs until its grid is built.
    void open(int frames = 3) {
        // Additive loading keeps the make-up scene and its probe alive underneath.
        world.scenes().loadSceneAdditive("Pixelart");
        world.step(frames);
    }
    DressupProbe* dressup() const {
        Camera* main = Camera::main();
        return main ? main->getComponent<DressupProbe>() : nullptr;
    }

    /// The screen point over cell (x, y) of the board.
    Vec2 cellOnScreen(int x, int y) const {
        // Needs the layer's sprite, so call it after open(). One pixel is one world unit and the
        // board is centred on its position: on a 3 x 2 board, cell (0, 0) lies at (-1, -0.5) from
        // the centre and cell (2, 1) at (1, 0.5).
        const Texture2D& t = *s.layer->sprite->texture();
        Vec3 world = s.board->transform().position() +
                     Vec3{static_cast<float>(x) - t.width() / 2.0f + 0.5f,
                          static_cast<float>(y) - t.height() / 2.0f + 0.5f, 0};
        return s.camera->worldToScreenPoint(world).xy();
    }
    // Each pointer helper feeds one event and then runs one frame, so a press and its release land
    // in separate frames and a tap takes two.
    void press(Vec2 p) {
        world.input().feedPointerDown(0, p);
        world.step();
    }
    void moveTo(Vec2 p) {
        world.input().feedPointerMove(0, p);
        world.step();
    }
    void release(Vec2 p) {
        world.input().feedPointerUp(0, p);
        world.step();
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    void tapCell(int x, int y) { tap(cellOnScreen(x, y)); }
    /// Chooses palette number k as its button's click does.
    void choose(int k) {
        // A number outside the palette throws from at(); a negative one does too, since the cast
        // turns it into a huge index.
        GameObject* b = s.grid->ColorButtons.at(static_cast<std::size_t>(k)).get();
        // OnPaletClick takes no argument, so the button is made the selected object first, and the
        // selection is cleared afterwards. No frame is run here.
        EventSystem::get().setSelectedGameObject(b);
        s.grid->OnPaletClick();
        EventSystem::get().setSelectedGameObject(nullptr);
    }
    /// What the board shows for cell (x, y): its label as a player would see it.
    struct CellLabel {
        std::string text, name;
        bool shown = false;
        Color color;
        Vec3 localPosition, position;
        bool enabled() const { return shown; }
    };
    std::optional<CellLabel> label(int x, int y) const {
        const LabelGrid* cells = textwritten::Cells.get();
        int w = s.layer->sprite->texture()->width();
        // Cells are numbered row by row from the bottom: on a 3-wide board (1, 1) is cell 4. Keep
        // x below the width, as (3, 0) would give 3, which is cell (0, 1).
        auto n = static_cast<std::size_t>(y * w + x);
        // Empty when no board has been built or the number lies past the last cell.
        if (!cells || n >= cells->size()) return std::nullopt;
        return CellLabel{cells->text(n),    cells->nameOf(n),          cells->shown(n),
                         cells->colorOf(n), cells->localPositionOf(n), cells->positionOf(n)};
    }
    // Reads the layer being painted, not the colour picture beneath it.
    Color32 layerPixel(int x, int y) const { return s.layer->sprite->texture()->getPixel32(x, y); }

    TestWorld world;
    PixelartScene s;
};

}  // namespace glim::test
