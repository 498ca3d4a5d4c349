// Audio sources through the silent back end, and clip lengths from sound files.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_backend.h"
#include "engine/content/resources.h"
#include "engine/meta/type_registry.h"
#include "support/test_world.h"

namespace glim {
namespace {

using Kind = SilentAudioBackend::EventKind;

// Drives audio sources through a silent back end that records plays, updates and stops, so a test
// can ask which clips are running and what happened last. The fixture gives each test an empty
// scene and two clips made from a name and a length, 2 s and 30 s, with no sound file behind them.
// Tests step the world to move game time past a clip's end. The last test needs no world: it
// builds small WAV and Ogg files byte by byte and checks the lengths that loading finds in them.
struct AudioTest : ::testing::Test {
    test::TestWorld w;
    std::shared_ptr<AudioClip> spa = AudioClip::create("Sounds/spa", 2.0f);
    std::shared_ptr<AudioClip> menu = AudioClip::create("Sounds/MainManu", 30.0f);
    void SetUp() override { w.emptyScene(); }
    SilentAudioBackend& rec() { return *Audio::silent(); }
    // The object stays inactive until the flag and the clip are set, so a play-on-awake source
    // already has both when it is switched on.
    AudioSource& source(const char* name, std::shared_ptr<AudioClip> clip,
                        bool playOnAwake = false) {
        auto& g = GameObject::create(name);
        g.setActive(false);
        auto& s = g.addComponent<AudioSource>();
        s.playOnAwake = playOnAwake;
        s.setClip(std::move(clip));
        g.setActive(true);
        return s;
    }
};

TEST_F(AudioTest, PlaysForTheClipLengthInGameTime) {
    auto& s = source("Music", spa);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    w.stepSeconds(1.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(rec().playingClips(), (std::vector<std::string>{"Sounds/spa"}));
    // 1.5 + 0.6 = 2.1 s, just past the 2 s clip, so the source ends by itself with no call to
    // stop().
    w.stepSeconds(0.6f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(rec().playingClips().empty());

    // Playing again starts from the beginning; a looping clip never runs out.
    s.setLoop(true);
    s.play();
    // Five times the clip's length, so only looping can explain a source that still plays.
    w.stepSeconds(10);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());

    auto plays = rec().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Sounds/spa");
    EXPECT_EQ(plays[0].object, "Music");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    // Only the steps between the two play() calls count: 1.5 + 0.6 s. The tolerance leaves room
    // for whole frames.
    EXPECT_NEAR(plays[1].time - plays[0].time, 2.1, 0.02);
    EXPECT_EQ(rec().events().back().kind, Kind::Stop);
}

TEST_F(AudioTest, MuteIsRecordedAndKeepsTime) {
    auto& s = source("Music", menu);
    s.setMute(true);
    s.play();
    EXPECT_TRUE(rec().plays().back().mute);
    EXPECT_TRUE(s.isPlaying());  // muted sources still run
    s.setMute(false);
    // Unmuting a running source is reported as an update, not as a second play.
    EXPECT_EQ(rec().events().back().kind, Kind::Update);
    EXPECT_FALSE(rec().events().back().mute);
    // Volume is held to at most 1, so 3 is stored as 1.
    s.setVolume(3);
    EXPECT_EQ(s.volume(), 1);
}

TEST_F(AudioTest, ClipChangesDisablingAndPlayOnAwake) {
    auto& s = source("Music", menu);
    s.play();
    // A new clip stops the old one; the game then plays the new one.
    s.setClip(spa);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_EQ(rec().playingClips(), (std::vector<std::string>{"Sounds/spa"}));

    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // Emptied first, so the warning found below must come from this play().
    log::clearCaptured();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log::contains(LogLevel::Warning, "while disabled"));
    // Enabling a play-on-awake source starts it.
    s.playOnAwake = true;
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());

    auto& silent = source("NoClip", nullptr, true);
    silent.play();
    EXPECT_TRUE(log::contains(LogLevel::Warning, "has no clip"));
    EXPECT_FALSE(silent.isPlaying());

    // A destroyed source stops its sound.
    destroy(&s.gameObject());
    // From here only the recorder is asked, since s belonged to the destroyed object.
    w.step();
    EXPECT_TRUE(rec().playingClips().empty());
}

TEST_F(AudioTest, PlayByNameFromSceneWiring) {
    auto& s = source("ButtonClick", spa);
    EXPECT_EQ(sendMessage(s.gameObject(), "Play"), 1);
    EXPECT_TRUE(s.isPlaying());
}

void writeBytes(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}
// Appends x lowest byte first, as WAV and Ogg store their numbers: 8000 (0x1F40) becomes 40 1F 00
// 00.
void put32(std::vector<unsigned char>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(x >> (8 * i)));
}

TEST(AudioClip, LengthFromWavAndOggHeaders) {
    namespace fs = std::filesystem;
    log::setEcho(false);
    fs::path root = fs::temp_directory_path() / ("glim_audio_" + std::to_string(::getpid()));
    fs::create_directories(root / "Sounds");

    // 0.5 s of 16-bit mono at 8000 Hz, with an extra chunk before the data.
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F', 0,   0,   0,   0,
                                      'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    put32(wav, 16);
    wav.insert(wav.end(), {1, 0, 1, 0});
    put32(wav, 8000);
    // Bytes per second: 8000 samples of 2 bytes, one channel.
    put32(wav, 16000);
    // The LIST chunk says 3 bytes but takes 4, as RIFF pads odd chunks to an even size. A reader
    // that skips only 3 misses the data chunk.
    wav.insert(wav.end(),
               {2, 0, 16, 0, 'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0, 'd', 'a', 't', 'a'});
    // 8000 bytes at 16000 a second give the 0.5 s expected below.
    put32(wav, 8000);
    wav.resize(wav.size() + 8000);
    writeBytes(root / "Sounds" / "spa.wav", wav);

    // An Ogg Vorbis stream at 22050 Hz whose last page ends at sample 66150 (3 s).
    std::vector<unsigned char> ogg = {'O', 'g', 'g', 'S', 0, 2};
    ogg.resize(ogg.size() + 22, 0);
    ogg.insert(ogg.end(), {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1});
    put32(ogg, 22050);
    ogg.resize(ogg.size() + 400, 0);
    ogg.insert(ogg.end(), {'O', 'g', 'g', 'S', 0, 4});
    // The end position is a 64-bit number, written as a low and a high half. 66150 / 22050 = 3 s.
    put32(ogg, 66150);
    put32(ogg, 0);
    ogg.resize(ogg.size() + 20, 0);
    writeBytes(root / "Sounds" / "salon.ogg", ogg);
    writeBytes(root / "Sounds" / "noise.wav", {'R', 'I', 'F', 'F', 1, 2});

    // The root is shared by the whole process, so it is kept here and put back for later tests.
    fs::path oldRoot = Resources::root();
    Resources::setRoot(root);
    auto spa = AudioClip::load("Sounds/spa");
    ASSERT_TRUE(spa);
    EXPECT_NEAR(spa->length(), 0.5f, 1e-5);
    EXPECT_EQ(spa->name(), "Sounds/spa");
    EXPECT_EQ(AudioClip::load("Sounds/spa"), spa);
    auto salon = AudioClip::load("Sounds/salon");
    ASSERT_TRUE(salon);
    EXPECT_NEAR(salon->length(), 3.0f, 1e-5);
    // A cut-off file still loads (the back end decides if it plays), with an unknown length.
    auto noise = AudioClip::load("Sounds/noise");
    ASSERT_TRUE(noise);
    EXPECT_EQ(noise->length(), 0);
    EXPECT_EQ(AudioClip::load("Sounds/none"), nullptr);
    Resources::setRoot(oldRoot);
    fs::remove_all(root);
}

}  // namespace
}  // namespace glim
