// The persistent services, as every scene's data holds them.
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component_ref.hpp"
#include "game/audio/audio_control.hpp"
#include "game/platform/android_agent.hpp"
#include "game/progress/game_data.hpp"
#include "scenes/scenes.hpp"

namespace ck::scenes {

namespace {

AudioSource& addSource(Object& object, std::string voice, const std::string& clip = {}) {
    auto& source = object.addComponent<AudioSource>();
    source.voiceName = std::move(voice);
    if (!clip.empty()) source.clip = AudioClip(clip);
    return source;
}

void addGameData(World& world) {
    auto& data = world.at(world.create("GameData")).addComponent<GameData>();
    buildBoardTemplates(world, data);
    data.textNotGold = buildNotGoldTemplate(world);
    data.gift = buildGiftTemplate(world);
    // Row i of either shop sells entry i: wall bombs, teleports, hints.
    data.listItem = {
        {data.numberBoom, 100, 3},
        {data.numberTele, 100, 3},
        {data.numberHint, 150, 2},
    };
}

void addAudioControl(World& world) {
    const ObjectId root = world.create("AudioControl");
    Object& service = world.at(root);
    // The effect source sits on the service's own object, where the service looks for it.
    addSource(service, "effect");
    auto& audio = service.addComponent<AudioControl>();

    // No clip on the music source: "no clip yet" is how the music toggle tells a first start.
    AudioSource& music = addSource(world.at(world.create("audioBG", root)), "music");
    music.streaming = true;
    audio.audioBG = &music;
    audio.audioClick = &addSource(world.at(world.create("audioClick", root)), "click", audio.click);

    // Sources 0 and 1 of the gift object are the collect and spin sounds; the gift source is
    // the third, so playing the gift sound never replaces their clips.
    Object& gift = world.at(world.create("audioGift", root));
    addSource(gift, "collect", audio.item_collect);
    addSource(gift, "spin", audio.spin);
    audio.audioGift = &addSource(gift, "gift", audio.gift_appear);
}

void addAndroidAgent(World& world) {
    world.at(world.create("AndroidAgent")).addComponent<AndroidAgent>();
}

}  // namespace

void addPersistentServices(World& world) {
    // A scene loaded while a service lives gets no second copy to build and throw away. The
    // services' own guards stay for any copy that does wake; the agent has none, so for it this
    // is what keeps the run to one agent.
    if (liveInstance(GameData::Instance) == nullptr) addGameData(world);
    if (liveInstance(AudioControl::Instance) == nullptr) addAudioControl(world);
    if (liveInstance(AndroidAgent::instance) == nullptr) addAndroidAgent(world);
}

}  // namespace ck::scenes
