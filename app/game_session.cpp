// Start-up in the order the game relies on: where files live, the settings, the content, the
// seed, then the first scene.
#include "app/game_session.h"

#include "app/svg_pictures.h"

#include "engine/audio/audio_backend.h"
#include "engine/content/json_scene_source.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/gallery.h"
#include "engine/services/gallery_plugin.h"
#include "engine/services/house_advert_sdk.h"
#include "engine/services/http_client.h"
#include "engine/services/services.h"
#include "engine/services/share_sheet.h"
#include "engine/services/url_opener.h"
#include "engine/store/data_folder.h"
#include "engine/store/settings_store.h"
#include "engine/ui/event_system.h"

namespace glim::app {

GameSession::GameSession(SessionConfig config) : config_(std::move(config)) {}

GameSession::~GameSession() {
    // Scenes go before the store they may write to on the way out, and before the services
    // their objects use.
    runtime_.reset();
    Services::clear();
    SettingsStore::flushCurrent();
    // Art still being written to the cache lands before the process goes.
    finishSvgCacheWrites();
}

void GameSession::frame(float dt) {
    runtime_->frame(dt);
    SettingsStore::current().retryPending();
}

void GameSession::installDeviceServices() {
    Services::set<AdvertSdk>(std::make_shared<HouseAdvertSdk>());
    if (config_.headless) {
        // Headless runs are repeatable and stay inside their data folder: links are logged, the
        // network is never waited on unless asked for (the recording client answers, which counts
        // as online), pictures for the gallery land in <data>/Gallery, and shares are logged.
        Services::set<UrlOpener>(std::make_shared<RecordingUrlOpener>());
        Services::set<ShareSheet>(std::make_shared<RecordingShareSheet>());
        if (config_.realNetwork)
            Services::set<HttpClient>(std::make_shared<CurlHttpClient>());
        else
            Services::set<HttpClient>(std::make_shared<RecordingHttpClient>());
        Services::set<Gallery>(std::make_shared<DesktopGallery>(dataFolder_ / "Gallery"));
        Services::set<GalleryPlugin>(
            std::make_shared<DesktopGalleryPlugin>(dataFolder_ / "Gallery"));
    } else {
        Services::set<UrlOpener>(std::make_shared<DesktopUrlOpener>());
        Services::set<ShareSheet>(std::make_shared<DesktopShareSheet>());
        Services::set<HttpClient>(std::make_shared<CurlHttpClient>());
        Services::set<Gallery>(std::make_shared<DesktopGallery>());
        Services::set<GalleryPlugin>(std::make_shared<DesktopGalleryPlugin>());
    }
}

StartResult GameSession::start(std::unique_ptr<AudioBackend> audio) {
    std::optional<std::filesystem::path> dataOverride;
    if (!config_.dataDir.empty()) dataOverride = config_.dataDir;
    dataFolder_ = DataFolder::resolve(dataOverride);
    DataFolder::setCurrent(dataFolder_);
    DataFolder::removeStaleTempFiles(dataFolder_);
    SettingsStore::setCurrent(SettingsStore::open(dataFolder_));

    contentRoot_ =
        config_.contentDir.empty() ? Resources::root() : std::filesystem::path(config_.contentDir);
    Resources::setRoot(contentRoot_);
    installSvgPictures();
    if (!std::filesystem::is_directory(contentRoot_ / "scenes"))
        log::error("The content folder '{}' has no scenes folder", contentRoot_.string());

    installDeviceServices();

    runtime_ = std::make_unique<Runtime>();
    // The event system lays canvases out at the render step; made first, it does so before the
    // front end draws.
    runtime_->system<EventSystem>();
    runtime_->scenes().addSource(std::make_shared<JsonSceneSource>());
    Random::seed(config_.seed);
    if (audio) runtime_->system<Audio>().setBackend(std::move(audio));

    auto& scenes = runtime_->scenes();
    if (!scenes.hasScene(config_.startScene)) {
        log::error("There is no scene '{}' (no {}/scenes/{}.json)", config_.startScene,
                   contentRoot_.string(), config_.startScene);
        return StartResult::NoSuchScene;
    }
    if (!scenes.loadScene(config_.startScene)) {
        log::error("The scene '{}' could not be loaded", config_.startScene);
        return StartResult::BrokenScene;
    }
    log::info("Loaded scene '{}'", config_.startScene);
    return StartResult::Started;
}

}  // namespace glim::app
