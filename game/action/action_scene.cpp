/*
 * Runs a stage as a state machine held in the bits of phase. create builds the stage, objects,
 * display and banners; update then advances one frame of pause, effects, play, map shift or fades,
 * and draw reads the same bits to choose its layers. A visit fades in and plays until the player
 * dies or the stage is cleared, then fades out to a restart or to the clear banner and the next
 * scene. release tears the parts down but keeps the progress, which the next create puts back.
 */
#include "game/action/action_scene.h"

#include "foundation/exceptions.h"
#include "foundation/zmessage_box.h"
#include "game/action/no_display.h"
#include "game/action/player_data.h"
#include "game/app/game_settings.h"
#include "game/app/scene_sound.h"
#include "game/stage/herb_stage.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_interface.h"
#include "graphics/input/input_word.h"
#include "platform/system/clock.h"
#include "sound/sound_manager.h"

#include <algorithm>

namespace vesk::action {
namespace {

using namespace zolt::dxt;

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr int RETURN_MENU_X = 370;
constexpr int RETURN_MENU_Y = 550;
// Tells runFadeOut that the screen is fully covered and only the clear banner's own fade out is
// left.
constexpr std::int32_t CLEAR_BANNER_FADING_OUT = -1;

} // namespace

ActionScene::ActionScene(SceneManager* manager, GameSettings* settings, data::PlayerData* playerData)
    : Scene(manager), playerData(playerData), stageFile(u"data/herb_stage.dat"), settings(settings) {
    // Only this class's init runs here: the derived part does not exist yet during construction,
    // so ActionSceneHerb::init and its item reset need a call of their own.
    ActionScene::init();
}

ActionScene::~ActionScene() {
    release();
}

void ActionScene::init() {
    fadeCounter = 0;
    // With both bits set the play area is drawn under the fading cover, yet the objects stand
    // still, because runFrame calls runPlay only when phase equals PHASE_PLAY alone.
    phase = PHASE_FADE_IN | PHASE_PLAY;
    holdColourActive = false;
    holdColour = Color::opaqueBlack();
    bgm = nullptr;
    // Without a record the next create enters the stage afresh instead of resuming it.
    keptPlay.reset();
}

void ActionScene::bindInput(event::InputInterface* input) {
    if (input == nullptr || settings == nullptr) {
        return;
    }
    // The pause key must fire once for a press: each firing toggles the pause, so a repeating key
    // would flip it on and off while held.
    const std::pair<int, int> bindings[] = {
        {event::INPUT_UP, event::REPEAT_HOLD},     {event::INPUT_DOWN, event::REPEAT_HOLD},
        {event::INPUT_LEFT, event::REPEAT_ONCE},   {event::INPUT_RIGHT, event::REPEAT_ONCE},
        {settings->attackKey, event::REPEAT_ONCE}, {settings->skillKey, event::REPEAT_ONCE},
        {settings->jumpKey, event::REPEAT_HOLD},   {settings->pauseKey, event::REPEAT_ONCE},
        {BUTTON9_BIT, event::REPEAT_ONCE}};
    for (const auto& [bit, mode] : bindings) {
        input->setRepeat(bit, mode, 0, 0, 0);
    }
}

bool ActionScene::create(platform::window::WindowHandle*, platform::gfx::Device* device) {
    SetSize(device);
    if (device == nullptr) {
        throw zolt::excp::NullPointerException();
    }
    if (!parts) {
        zolt::util::ZMessageBox::error(u"ActionScene::create()", u"ステージの部品がありません。");
        return false;
    }
    // Only a missing file is reported and turned into false; other exceptions pass to the caller.
    // Members built before the failure stay until release or the next build.
    try {
        build(*device);
    } catch (const zolt::excp::FileNotFoundException& e) {
        zolt::util::ZMessageBox::error(u"ActionScene::create()", e.getMessage());
        return false;
    }
    return true;
}

void ActionScene::build(platform::gfx::Device& device) {
    textureCache = std::make_unique<TextureCache>();
    stage = createStage();
    sceneLink = std::make_unique<SceneLink>(SceneLink{this});
    effectLayer = std::make_unique<kova::adv::effect::EffectLayer>();
    effectLayer->setSize(getWidth(), getHeight());
    // The objects get plain pointers to the cache, stage and link, so those are made first and
    // have to outlive the objects.
    objects = parts->createObjects({textureCache.get(), settings, playerData, stage.get(), sceneLink.get(),
                                    soundsOf(*this), getWidth(), getHeight()});
    hud = parts->createHud(*objects);
    // The substitute lets the frame code use the display without testing for null.
    if (!hud) {
        hud = std::make_unique<NoHud>();
    }
    buildBanners(device);
    fadeTexture = std::make_unique<material::Texture>();
    fadeTexture->createSolid(device, 1, 1, OPAQUE_BLACK);
    pauseTexture = std::make_unique<material::Texture>();
    pauseTexture->load(u"image/pause.ztx", device);
    returnMenuTexture = std::make_unique<material::Texture>();
    returnMenuTexture->load(u"image/return_menu.ztx", device);
    // Stage and objects refer to each other, so these pointers can be set only once both exist,
    // and before loadStage puts the stage to work.
    stage->objects = objects.get();
    stage->sceneLink = sceneLink.get();
    stage->pictures = textureCache.get();
    loadStage(device);
    effectLayer->init(device);
    // The gauges are sized from the player, whom loadStage has just made.
    hud->load(device);
    takeMusic();
    // Puts the player at the start point with full life; resumePlay has to come after it, or the
    // kept place, life and skill would be overwritten.
    resetPlayer();
    resumePlay();
}

// A device reset releases the scene and creates it again without init: the stage built anew goes on
// as it was, on its map with its herbs gathered and the player where she stood.
void ActionScene::keepPlay() {
    // The change of maps that was running ends on the map it led to; its transition is not shown.
    stage->finishShift();
    phase &= ~(PHASE_MAP_SHIFT | PHASE_EFFECT_IN | PHASE_EFFECT_OUT);
    holdColourActive = false;
    // release destroys the stage and the objects right after this, so the record has to stand on
    // its own.
    keptPlay = KeptPlay{stage->progress(), objects->playerState()};
}

void ActionScene::resumePlay() {
    if (!keptPlay) {
        return;
    }
    objects->restorePlayer(keptPlay->player);
    // phase outlives a device reset but the fade texture is new and opaque, so a scene that was
    // paused needs its dimming set again.
    if ((phase & PHASE_PAUSE) != 0) {
        fadeTexture->setAlpha(PAUSE_DIM_ALPHA);
    }
    // A record left here would stop the next release from taking a newer one.
    keptPlay.reset();
}

void ActionScene::buildBanners(platform::gfx::Device& device) {
    const std::int32_t x = getWidth() / 2;
    const std::int32_t middle = getHeight() / 2;
    // The last three numbers are the fade-in step, the fade-out step and the frames held. On a 640
    // x 480 screen the three pictures stand at x 320 and at y 160, 255 and 220.
    missionBanner = parts->createBanner({u"image/ninmu.ztx", x, middle - 80, 8, 5, 30});
    startBanner = parts->createBanner({u"image/start.ztx", x, middle + 15, 8, 5, 90});
    clearBanner = parts->createBanner({u"image/clear.ztx", x, middle - 20, 10, 3, 60});
    for (std::unique_ptr<SceneBanner>* banner : {&missionBanner, &startBanner, &clearBanner}) {
        if (!*banner) {
            *banner = std::make_unique<NoBanner>();
        }
        (*banner)->load(device);
    }
}

void ActionScene::loadStage(platform::gfx::Device& device) {
    stage->load(device, stageFile.c_str());
    objects->createPlayerAndLoad(device);
    // The record is only read here; resumePlay still needs it for the player and clears it.
    if (keptPlay) {
        stage->resume(keptPlay->stage);
    } else {
        stage->enterMap();
    }
    objects->setCameraStageSize(stage->getMapWidth(), stage->getMapHeight());
}

void ActionScene::takeMusic() {
    zolt::sound::SoundManager* sounds = soundsOf(*this);
    if (sounds == nullptr) {
        return;
    }
    if (settings) {
        sounds->setBGMVolume(settings->bgmVolume);
        sounds->setSEVolume(settings->seVolume);
    }
    // Only fetches the track; runFadeIn starts it. bgm stays null without a sound manager, hence
    // the tests before its uses.
    bgm = sounds->getBGM(getBgmFile());
}

void ActionScene::resetPlayer() {
    if (objects && stage) {
        objects->resetPlayer(stage->getStartX(), stage->getStartY());
    }
}

// May run again after an earlier release, as from the destructor: stage and objects are then null,
// so no record is taken and the resets do nothing.
void ActionScene::release() {
    // A record that no create has shown yet stays the one to show; a stage is kept once it has its
    // map and its player (a life of -1 means none).
    if (!keptPlay && stage && objects && stage->getCurrentMap() && objects->getPlayerLife() >= 0) {
        keepPlay();
    }
    // The display reads the objects, which go before the stage whose herbs they list and before the
    // pictures they borrow.
    hud.reset();
    fadeTexture.reset();
    pauseTexture.reset();
    returnMenuTexture.reset();
    objects.reset();
    stage.reset();
    if (textureCache) {
        textureCache->destroy();
    }
    textureCache.reset();
    sceneLink.reset();
    effectLayer.reset();
    missionBanner.reset();
    startBanner.reset();
    clearBanner.reset();
}

void ActionScene::togglePause() {
    phase ^= PHASE_PAUSE;
    if (fadeTexture) {
        // Leaving the pause makes the texture opaque again, because the hold colour is drawn with
        // it too and would otherwise let the play area through.
        fadeTexture->setAlpha((phase & PHASE_PAUSE) != 0 ? PAUSE_DIM_ALPHA : FADE_END);
    }
}

void ActionScene::startEffect(std::unique_ptr<kova::adv::effect::ShiftEffect> effect) {
    if (!effect || !effectLayer) {
        return;
    }
    // The exclusive or flips the opposite bit. From plain play an out effect therefore gives PLAY,
    // IN and OUT together, and runEffects, which tests OUT first, runs the cover. The in effect
    // that follows flips OUT off and leaves PLAY and IN.
    if (effect->isIn()) {
        phase ^= PHASE_EFFECT_OUT;
        phase |= PHASE_EFFECT_IN;
    } else {
        phase ^= PHASE_EFFECT_IN;
        phase |= PHASE_EFFECT_OUT;
    }
    effectLayer->setEffect(std::move(effect));
    if ((phase & PHASE_EFFECT_IN) != 0) {
        holdColourActive = false;
    }
}

kova::adv::effect::ShiftEffect* ActionScene::currentEffect() const {
    return effectLayer ? effectLayer->getEffect() : nullptr;
}

void ActionScene::setCameraStageSize(std::int32_t width, std::int32_t height) {
    if (objects) {
        objects->setCameraStageSize(width, height);
    }
}

void ActionScene::selectSkillBackground(std::int32_t index) {
    if (hud) {
        hud->selectSkillBackground(index);
    }
}

void ActionScene::update(event::InputInterface* input) {
    if (!stage || !objects) {
        return;
    }
    // A framework exception ends only this frame: it is shown in a box and the next update runs as
    // usual.
    try {
        runFrame(input);
    } catch (const zolt::excp::Exception& e) {
        zolt::util::ZMessageBox::error(u"エラー", e.getMessage());
    }
}

void ActionScene::runFrame(event::InputInterface* input) {
    if ((phase & PHASE_PAUSE) != 0) {
        runPause(input);
        return;
    }
    if ((phase & PHASE_PLAY) != 0) {
        // False while an effect is still moving, which holds back play, the map shift and the
        // fades for this frame.
        if (!runEffects()) {
            return;
        }
        // An equality, not a bit test: a fade, shift or effect bit beside PHASE_PLAY keeps the
        // objects still.
        if (phase == PHASE_PLAY) {
            if (input && settings && input->getState(settings->pauseKey) == event::BUTTON_FIRING) {
                togglePause();
                return;
            }
            runPlay(input);
        }
        if (stage->updateShift()) {
            // Assigned rather than masked, so the shift and effect bits go together and the next
            // frame is plain play.
            phase = PHASE_PLAY;
        }
    }
    if ((phase & PHASE_FADE_IN) != 0) {
        runFadeIn();
    } else if ((phase & PHASE_FADE_OUT) != 0) {
        runFadeOut();
    }
}

void ActionScene::runPause(event::InputInterface* input) {
    if (input == nullptr || settings == nullptr) {
        return;
    }
    const int bits = input->poll();
    const bool pauseFired = input->getState(settings->pauseKey) == event::BUTTON_FIRING;
    const int backToMenu = settings->jumpKey | settings->skillKey;
    // Both keys must be down at once: with key bits 4 and 8 the mask is 12, and 4 alone does not
    // match.
    if ((bits & backToMenu) == backToMenu) {
        requestScene(MENU_SCENE_ID);
    }
    if (pauseFired) {
        togglePause();
    }
}

bool ActionScene::runEffects() {
    if ((phase & PHASE_EFFECT_OUT) != 0) {
        if (!effectLayer->update(false)) {
            return false;
        }
        // The OUT bit stays set after the cover is complete, so the hold colour hides the play
        // area until startEffect receives the in effect. Returning true meanwhile lets runFrame
        // reach updateShift.
        holdColourActive = true;
        if (const kova::adv::effect::ShiftEffect* cover = effectLayer->getEffect()) {
            holdColour = cover->getColor();
        }
    } else if ((phase & PHASE_EFFECT_IN) != 0) {
        if (!effectLayer->update(false)) {
            return false;
        }
        // The bit is known to be set here, so this clears it, and play can go on within the same
        // frame.
        phase ^= PHASE_EFFECT_IN;
    }
    return true;
}

void ActionScene::runPlay(event::InputInterface* input) {
    runBanners();
    // Adding the fade-out bit makes phase differ from PHASE_PLAY, so this is the last frame of
    // play; runFrame takes the first fade step in the same frame.
    if (isStageCleared()) {
        phase |= PHASE_FADE_OUT;
    } else if (objects->update(input) && hud->isLifeShownEmpty()) {
        phase |= PHASE_FADE_OUT;
    }
    // Runs after the objects have moved, to show this frame's values. It has to go on while the
    // player is dying, since the fade out waits for the life gauge to run empty.
    hud->update(objects->getPlayerLife(), objects->getPlayerSkill(), objects->getSoakGauge(),
                objects->updateCombo());
}

void ActionScene::runBanners() {
    if (missionBanner->isIdle() && startBanner->isIdle()) {
        return;
    }
    // The mission banner stays up after its hold while the start banner runs; when that one's hold
    // ends too, both fade out together. Once both are idle the early return above skips all this.
    if (missionBanner->update() && startBanner->isIdle()) {
        startBanner->start();
    }
    if (startBanner->update()) {
        missionBanner->startFadeOut();
        startBanner->startFadeOut();
    }
}

void ActionScene::runFadeIn() {
    // The clamp keeps the alpha below from going under zero when the step does not divide FADE_END
    // evenly.
    fadeCounter = std::min(fadeCounter + FADE_STEP, FADE_END);
    fadeTexture->setAlpha(FADE_END - fadeCounter);
    if (fadeCounter < FADE_END) {
        return;
    }
    // The fade out counts up from zero with this same counter.
    fadeCounter = 0;
    phase = PHASE_PLAY;
    missionBanner->start();
    fadeTexture->setAlpha(FADE_END);
    if (bgm) {
        bgm->play(true);
    }
}

// Goes through steps told apart by fadeCounter and the clear banner. The counter climbs to
// FADE_END; then, with the banner idle, a cleared stage starts the banner and a lost one restarts.
// When the banner's hold ends the counter becomes -1, and from then on only the banner runs until
// it is idle, which stops the music and asks for the next scene.
void ActionScene::runFadeOut() {
    if (fadeCounter < 0) {
        clearBanner->update();
        if (clearBanner->isIdle()) {
            if (bgm) {
                bgm->stop();
            }
            setRequest(REQUEST_NEXT);
        }
        return;
    }
    fadeCounter = std::min(fadeCounter + FADE_STEP, FADE_END);
    fadeTexture->setAlpha(fadeCounter);
    if (fadeCounter == FADE_END && clearBanner->isIdle()) {
        if (isStageCleared()) {
            clearBanner->start();
        } else {
            restart();
        }
    } else if (!clearBanner->isIdle() && clearBanner->update()) {
        clearBanner->startFadeOut();
        fadeCounter = CLEAR_BANNER_FADING_OUT;
    }
}

void ActionScene::restart() {
    holdColourActive = false;
    fadeCounter = 0;
    phase = PHASE_FADE_IN | PHASE_PLAY;
    if (bgm) {
        bgm->stop();
    }
    // The old objects go before the start map is entered, and the player is placed last because
    // her start point is read from the stage.
    objects->clearForRestart();
    stage->enterStartMap();
    resetPlayer();
    hud->fill();
    // Blocks the calling thread, so no frame is updated or drawn by it during the pause.
    platform::system::clock().sleep(RESTART_PAUSE_MS);
}

void ActionScene::draw(DirectGraphics* graphics) {
    if (graphics == nullptr || !stage || !fadeTexture) {
        return;
    }
    graphics->startSprite();
    if ((phase & PHASE_PLAY) != 0) {
        drawPlayArea(*graphics);
        missionBanner->draw(*graphics);
        startBanner->draw(*graphics);
        if ((phase & (PHASE_EFFECT_IN | PHASE_EFFECT_OUT)) != 0 && effectLayer->getEffect()) {
            effectLayer->getEffect()->draw(*graphics);
        }
    }
    if ((phase & (PHASE_FADE_IN | PHASE_FADE_OUT)) != 0) {
        drawCover(*graphics, WHITE);
    }
    // Comes after the cover, so the banner shows on the darkened screen.
    clearBanner->draw(*graphics);
    const bool paused = (phase & PHASE_PAUSE) != 0;
    if (paused) {
        drawPause(*graphics);
    }
    graphics->endSprite();
    graphics->flushSprites();
    // Quads queued in a paused frame are dropped with the frame's end.
    if (!paused) {
        graphics->flushQuads();
    }
    // drawPause leaves the flag on, so it is put back for whatever is drawn next.
    graphics->centerOrigin = false;
}

void ActionScene::drawPlayArea(DirectGraphics& graphics) {
    if (holdColourActive) {
        // Replaces the map, objects and display entirely, so a change of maps behind it is not
        // seen.
        drawCover(graphics, holdColour.toARGB());
        return;
    }
    hud->drawBackground(graphics);
    graphics.centerOrigin = false;
    // A scrolling shifter draws in place of the current map; the objects and the display come on
    // top either way.
    if (stage::shift::MapShifter* scrolling = stage->getScrollingShifter()) {
        scrolling->draw(graphics);
    } else if (stage->getCurrentMap()) {
        stage->getCurrentMap()->draw(graphics);
    }
    objects->draw(graphics);
    hud->draw(graphics);
}

// The 1 x 1 fade texture stretched over the screen.
void ActionScene::drawCover(DirectGraphics& graphics, std::uint32_t colour) {
    graphics.centerOrigin = false;
    graphics.drawTexture(fadeTexture.get(), 0, 0, 0, static_cast<float>(getWidth()),
                         static_cast<float>(getHeight()), 0, 0, colour);
}

void ActionScene::drawPause(DirectGraphics& graphics) {
    // togglePause has set the texture's alpha to PAUSE_DIM_ALPHA, so the halted play area shows
    // through.
    drawCover(graphics, WHITE);
    graphics.drawTexture(returnMenuTexture.get(), RETURN_MENU_X, RETURN_MENU_Y);
    // Switched on only for the pause picture, which is placed by its middle at the centre of the
    // screen; drawCover left it off for the picture before.
    graphics.centerOrigin = true;
    graphics.drawTexture(pauseTexture.get(), getWidth() / 2, getHeight() / 2);
}

void ActionSceneHerb::init() {
    ActionScene::init();
    if (playerData) {
        // isStageCleared reads the same player data, so herbs left from an earlier visit could end
        // the new one at once.
        playerData->resetItems();
    }
}

std::unique_ptr<stage::StageData> ActionSceneHerb::createStage() {
    // build calls this after create has set the size, so width and height are known.
    return std::make_unique<stage::HerbStage>(getWidth(), getHeight());
}

bool ActionSceneHerb::isStageCleared() {
    // runPlay asks this in each frame of play and runFadeOut asks again to choose between banner
    // and restart, so the answer has to hold through the fade. Without player data the stage is
    // never cleared.
    return playerData != nullptr && playerData->hasAllHerbs();
}

} // namespace vesk::action
