// CustomAds: the stored display order, filling the tiles, and a tap on one.
#include "game/ads/custom_ads.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/meta/type_registry.h"
#include "engine/services/url_opener.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace glim {

// Rotates a fixed list of promoted apps through six tiles. awake() fills appUrls, which sets
// appCount(); start() needs that to read the stored order into AdsSequence, then wires the tiles'
// buttons and fills the tiles through switchAds(). A tap takes the same path: the tile's name
// tells which app it shows, that app's store page opens, the app moves to the back, the order is
// saved, and RandomAdsIndex() hands out the next one. currentAdIndex is shared by all panels of
// the process, so start() sets it back to 0.
int CustomAds::currentAdIndex = 0;
bool CustomAds::ads_intialised = false;

namespace {

constexpr const char* OrderInitialisedKey = "LatestAds1";

std::string positionKey(int position) {
    return "AdsIndex" + std::to_string(position);
}

// Only a whole decimal int passes: "12" gives 12; "", "12a" and an overflow fail. A failed "12a"
// still leaves 12 in `out`, so test the result first.
bool parseWhole(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// An app's number is its place here, and the stored order holds these numbers, so reordering the
// list would change which app a saved number means.
const std::vector<std::string>& CustomAds::promotedApps() {
    // In the order of their pictures (Promos/<n>Ad): each name carries its picture's motif.
    static const std::vector<std::string> apps = {
        "com.glimmerly.cupcakeshop",      "com.glimmerly.ponysalon",
        "com.glimmerly.mermaidmakeover",  "com.glimmerly.gardenparty",
        "com.glimmerly.pawclinic",        "com.glimmerly.icecreamtruck",
        "com.glimmerly.donutshop",        "com.glimmerly.fairywanddressup",
        "com.glimmerly.unicorncolouring", "com.glimmerly.nailstudio",
        "com.glimmerly.hairsalon",        "com.glimmerly.tutuballerina",
        "com.glimmerly.fairytalecastle",  "com.glimmerly.butterflygarden",
        "com.glimmerly.kittencare",       "com.glimmerly.puppycare",
        "com.glimmerly.rainbowpainting",  "com.glimmerly.balloonsparty",
        "com.glimmerly.candyfactory",     "com.glimmerly.musicband",
        "com.glimmerly.moonbedtime",      "com.glimmerly.strawberryjuicebar",
        "com.glimmerly.seashellbeach",    "com.glimmerly.snowflakequeen",
        "com.glimmerly.duckbabycare",
    };
    return apps;
}

std::string CustomAds::storeLink(const std::string& packageIdentifier) {
    return "market://details?id=" + packageIdentifier;
}

void CustomAds::awake() {
    if (!ads_intialised) {
        ads_intialised = true;
        // Only a root object can outlive its scene; a panel inside a scene's canvas stays there.
        if (!gameObject().parent()) dontDestroyOnLoad(&gameObject());
    }
    const auto& apps = promotedApps();
    appUrls.insert(appUrls.end(), apps.begin(), apps.end());
    log::info("{} Apps", appUrls.size());
}

void CustomAds::start() {
    SettingsStore& store = SettingsStore::current();
    if (store.getInt(OrderInitialisedKey, 0) == 0) {
        store.setInt(OrderInitialisedKey, 1);
        ResetSequenceOfAds();
    }
    currentAdIndex = 0;
    updateAdsSequence();

    const Ref<GameObject>* tiles[] = {&Ad_Holder1, &Ad_Holder2, &Ad_Holder3,
                                      &Ad_Holder4, &Ad_Holder5, &Ad_Holder6};
    // The listeners may outlive the panel or a tile, so they hold Refs and test them on each tap
    // instead of keeping raw pointers.
    Ref<CustomAds> self(this);
    for (int i = 0; i < 6; ++i) {
        GameObject* tile = tiles[i]->get();
        if (!tile) {
            log::warning("CustomAds: Ad_Holder{} is not set", i + 1);
            continue;
        }
        if (auto* button = tile->getComponent<Button>()) {
            Ref<GameObject> target(tile);
            button->onClick.addListener([self, target] {
                CustomAds* panel = self.get();
                if (panel && target) panel->switchAds(target.get());
            });
        } else {
            log::warning("CustomAds: tile '{}' has no button", tile->name());
        }
    }
    // Filling goes through the tap code, so a tile's starting name must not be the number of an
    // app already placed: a second tile named "0" would open app 0 at once.
    for (auto* tile : tiles)
        if (GameObject* g = tile->get()) switchAds(g);
}

void CustomAds::switchAds(GameObject* Holder) {
    if (!Holder) {
        log::warning("CustomAds: switchAds without a tile");
        return;
    }
    int shown = 0;
    bool named = parseWhole(Holder->name(), shown);
    if (!named)
        log::warning("CustomAds: tile '{}' is not named by a number; it is filled as a new tile",
                     Holder->name());

    // A valid app number alone is not enough: the app must have been put on a tile before, which
    // tells a tap from a first fill.
    if (named && DisplayAdsIndex.count(shown) != 0) {
        openAppUrl(shown);
        // Must run before swapAdsValues(), while the app is still at its old place. With
        // currentAdIndex 6 and app 2 tapped at position 2, the index drops to 5, where app 6
        // stands once app 2 is at the back; without this step app 6 would be skipped.
        auto at = std::find(AdsSequence.begin(), AdsSequence.end(), shown);
        // The apps behind it move up by one.
        if (at != AdsSequence.end() && at - AdsSequence.begin() < currentAdIndex) --currentAdIndex;
        swapAdsValues(shown);
    }

    int next = RandomAdsIndex();
    if (next < 0) return;
    // Name and map entry go together: the next tap reads the name and looks it up in the map.
    Holder->setName(std::to_string(next));
    DisplayAdsIndex[next] = next;

    Image* image = Holder->getComponent<Image>();
    if (!image) image = Holder->getComponentInChildren<Image>(true);
    if (image)
        image->sprite = Sprite::load("Promos/" + std::to_string(next) + "Ad");
    else
        log::warning("CustomAds: tile '{}' has no image", Holder->name());
}

int CustomAds::RandomAdsIndex() {
    if (AdsSequence.empty()) return -1;
    if (currentAdIndex < 0 || currentAdIndex >= static_cast<int>(AdsSequence.size()))
        currentAdIndex = 0;
    int app = AdsSequence[static_cast<std::size_t>(currentAdIndex)];
    ++currentAdIndex;
    // Handing out the last app, position 24 of 25, wraps to 0, so the apps come round again.
    if (currentAdIndex >= appCount()) currentAdIndex = 0;
    return app;
}

void CustomAds::swapAdsValues(int old_Ad_Id) {
    auto at = std::find(AdsSequence.begin(), AdsSequence.end(), old_Ad_Id);
    if (at == AdsSequence.end()) {
        log::warning("CustomAds: app {} is not in the display order", old_Ad_Id);
        return;
    }
    AdsSequence.erase(at);
    AdsSequence.push_back(old_Ad_Id);
    setSequenceOfAds();
}

void CustomAds::setSequenceOfAds() {
    SettingsStore& store = SettingsStore::current();
    // All positions are rewritten, since moving one app to the back shifts those behind it: a tap
    // on position 2 changes the keys from 2 on.
    for (std::size_t i = 0; i < AdsSequence.size(); ++i)
        store.setInt(positionKey(static_cast<int>(i)), AdsSequence[i]);
}

void CustomAds::updateAdsSequence() {
    const SettingsStore& store = SettingsStore::current();
    AdsSequence.clear();
    // A position with no key takes its own number, so a list grown from 25 to 26 apps keeps the
    // stored order and adds app 25 at the end.
    for (int i = 0; i < appCount(); ++i) AdsSequence.push_back(store.getInt(positionKey(i), i));
    if (!sequenceIsPermutation()) {
        // A damaged order would show an app twice or reach past the app list.
        log::warning("CustomAds: the stored display order is damaged; it starts again from app 0");
        ResetSequenceOfAds();
        AdsSequence.clear();
        for (int i = 0; i < appCount(); ++i) AdsSequence.push_back(i);
    }
}

// In range, no repeats and the right length together mean each app appears exactly once; {0, 2, 2}
// fails at the second 2.
bool CustomAds::sequenceIsPermutation() const {
    std::vector<bool> seen(appUrls.size(), false);
    for (int app : AdsSequence) {
        if (app < 0 || app >= appCount() || seen[static_cast<std::size_t>(app)]) return false;
        seen[static_cast<std::size_t>(app)] = true;
    }
    return static_cast<int>(AdsSequence.size()) == appCount();
}

void CustomAds::ResetSequenceOfAds() {
    SettingsStore& store = SettingsStore::current();
    for (int i = 0; i < appCount(); ++i) store.setInt(positionKey(i), i);
}

void CustomAds::openAppUrl(int id) {
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (id < 0 || id >= appCount()) {
        log::warning("CustomAds: there is no app {}", id);
        return;
    }
    UrlOpener::openUrl(storeLink(appUrls[static_cast<std::size_t>(id)]));
}

void CustomAds::describe(TypeBuilder<CustomAds>& t) {
    t.field("Ad_Holder1", &CustomAds::Ad_Holder1)
        .field("Ad_Holder2", &CustomAds::Ad_Holder2)
        .field("Ad_Holder3", &CustomAds::Ad_Holder3)
        .field("Ad_Holder4", &CustomAds::Ad_Holder4)
        .field("Ad_Holder5", &CustomAds::Ad_Holder5)
        .field("Ad_Holder6", &CustomAds::Ad_Holder6)
        .method("switchAds", &CustomAds::switchAds)
        .method("RandomAdsIndex", &CustomAds::RandomAdsIndex)
        .method("swapAdsValues", &CustomAds::swapAdsValues)
        .method("setSequenceOfAds", &CustomAds::setSequenceOfAds)
        .method("updateAdsSequence", &CustomAds::updateAdsSequence)
        .method("ResetSequenceOfAds", &CustomAds::ResetSequenceOfAds)
        .method("openAppUrl", &CustomAds::openAppUrl);
}

GLIM_REGISTER(CustomAds);

}  // namespace glim
