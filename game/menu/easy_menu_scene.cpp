/*
 * Shows the title picture, fades it in from black, then starts the looped music and lets the
 * player pick one of three items. The phase moves one way, from fade-in to menu, and only init
 * sets it back. init must come before create and bindInput, since both use the decide mask it
 * reads. A choice is not carried out here: decide leaves a request on the scene, which the frame
 * loop acts on after drawing.
 */
#include "game/menu/easy_menu_scene.h"

#include "foundation/exceptions.h"
#include "foundation/zmessage_box.h"
#include "game/app/game_settings.h"
#include "game/app/scene_sound.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/gui/component_factory.h"
#include "graphics/input/button_data.h"
#include "graphics/input/input_interface.h"
#include "graphics/input/input_word.h"
#include "graphics/scene/scene_manager.h"
#include "platform/system/clock.h"
#include "sound/sound_manager.h"

#include <algorithm>

namespace vesk::menu {
namespace {

using namespace zolt::dxt;

// The counter reaches 255 after 85 updates and the 86th, at 258, ends the fade.
constexpr std::int32_t FADE_STEP = 3;
constexpr std::int32_t FADE_END = 255;
constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000;
constexpr int ITEM_X = 100;
constexpr int FIRST_ITEM_Y = 300;
constexpr int ITEM_GAP = 5;
constexpr const char16_t* ITEM_IMAGES[] = {u"image/menu_start.ztx", u"image/menu_config.ztx",
                                           u"image/menu_end.ztx"};

} // namespace

EasyMenuScene::EasyMenuScene(SceneManager* manager, GameSettings* settings)
    : Scene(manager), settings(settings) {}

EasyMenuScene::~EasyMenuScene() {
    release();
}

void EasyMenuScene::init() {
    auto* buttons = event::ButtonData::getInstance();
    phase = PHASE_FADE_IN;
    counter = 0;
    decideMask = buttons->get(1);
    titlePicture.reset();
    fadeTexture.reset();
    // Made without items; create replaces it with a menu that loadItems fills.
    menu = std::make_unique<cmp::SelectMenu>(true, ITEM_START);
    menu->setDecideMask(decideMask);
}

// Up, down and decide share one repeat mode, while left and right get another.
void EasyMenuScene::bindInput(event::InputInterface* input) {
    if (!input) {
        return;
    }
    input->setRepeat(event::INPUT_UP, event::REPEAT_ONCE, 0, 0, 0);
    input->setRepeat(event::INPUT_DOWN, event::REPEAT_ONCE, 0, 0, 0);
    input->setRepeat(event::INPUT_LEFT, event::REPEAT_FIRST_AND_INTERVAL, 0, 0, 0);
    input->setRepeat(event::INPUT_RIGHT, event::REPEAT_FIRST_AND_INTERVAL, 0, 0, 0);
    input->setRepeat(decideMask, event::REPEAT_ONCE, 0, 0, 0);
}

bool EasyMenuScene::create(platform::window::WindowHandle*, platform::gfx::Device* device) {
    SetSize(device);
    if (device == nullptr) {
        throw zolt::excp::NullPointerException();
    }
    // A device reset releases and creates the scene without init: the menu that release deleted is
    // made again here, with the phase left as it was.
    menu = std::make_unique<cmp::SelectMenu>(true, ITEM_START);
    // The new menu does not know the mask that init gave to the one before it.
    menu->setDecideMask(decideMask);
    try {
        loadItems(*device);
        auto picture = std::make_unique<material::SurfaceImage>();
        material::SurfaceImage::load(*device, u"image/title.zsf", *picture);
        titlePicture = std::move(picture);
        fadeTexture = std::make_unique<material::Texture>();
        fadeTexture->createSolid(*device, 1, 1, OPAQUE_BLACK);
    } catch (const zolt::excp::FileNotFoundException& e) {
        zolt::util::ZMessageBox::error(u"EasyMenuScene::create()", e.getMessage());
        // The menu may hold only some of its items by now, but the missing picture or fade texture
        // keeps draw from showing it.
        return false;
    }
    takeSounds();
    menu->setIndex(ITEM_START);
    return true;
}

// The three items one below the other, each five pixels below the one above.
void EasyMenuScene::loadItems(platform::gfx::Device& device) {
    cmp::ComponentFactory factory(device);
    int y = FIRST_ITEM_Y;
    for (const char16_t* image : ITEM_IMAGES) {
        std::unique_ptr<cmp::SelectComponent> item = factory.createSplitSelect(image);
        item->x = ITEM_X;
        item->y = y;
        // The step depends on each picture's height: after an item 60 high at 300 the next one is
        // at 365.
        y += item->height + ITEM_GAP;
        // The order of the image list gives the indexes that decide switches on.
        menu->add(std::move(item));
    }
}

void EasyMenuScene::takeSounds() {
    zolt::sound::SoundManager* sounds = soundsOf(*this);
    if (!sounds) {
        return;
    }
    // Carries the stored volumes to the sound manager on every create. Without a manager both
    // sound pointers keep their values, and their users check for null.
    sounds->setBGMVolume(settings->bgmVolume);
    sounds->setSEVolume(settings->seVolume);
    decideSound = sounds->getStartSE();
    titleMusic = sounds->getBGM(u"sound/title.mid");
}

void EasyMenuScene::update(event::InputInterface* input) {
    const int bits = input ? input->poll() : 0;
    if (phase == PHASE_FADE_IN) {
        fadeIn();
    }
    // A separate test, not an else: the update that ends the fade already runs the menu.
    if (phase == PHASE_MENU) {
        runMenu(bits);
    }
}

void EasyMenuScene::fadeIn() {
    counter += FADE_STEP;
    if (counter <= FADE_END) {
        return;
    }
    counter = 0;
    phase = PHASE_MENU;
    if (titleMusic) {
        // Started only on the change of phase, so a create after a device reset does not start the
        // music again.
        titleMusic->play(true);
    }
}

void EasyMenuScene::runMenu(int bits) {
    if (!menu) {
        return;
    }
    // Only the cursor movement is taken from the menu: a button held down decides in every frame.
    menu->update(bits);
    if ((bits & decideMask) != 0) {
        decide(menu->getIndex());
    }
}

void EasyMenuScene::decide(int item) {
    switch (item) {
    case ITEM_START:
        playOnce(decideSound);
        // Blocks the whole frame loop for the pause; the request is set only afterwards.
        platform::system::clock().sleep(START_PAUSE_MS);
        if (getManager()) {
            // The flag stays in the manager between switches, so the start and configuration
            // branches each set their own value before requesting a scene.
            getManager()->clearSoundsOnSwitch = true;
        }
        requestScene(PROLOGUE_SCENE_ID);
        break;
    case ITEM_CONFIG:
        playOnce(decideSound);
        // The title music goes on playing into the configuration screen.
        if (getManager()) {
            getManager()->clearSoundsOnSwitch = false;
        }
        setRequest(REQUEST_NEXT);
        break;
    case ITEM_END:
        setRequest(REQUEST_QUIT);
        break;
    default:
        break;
    }
}

void EasyMenuScene::draw(DirectGraphics* graphics) {
    if (!titlePicture || !fadeTexture || !menu) {
        return;
    }
    graphics->drawSurface(titlePicture.get());
    graphics->centerOrigin = false;
    // The items stay hidden during the fade, when they could not be used either.
    if (phase == PHASE_MENU) {
        menu->draw(graphics);
    }
    if (phase == PHASE_FADE_IN) {
        // Goes from 252 at counter 3 to 0 at counter 255.
        fadeTexture->setAlpha(std::max(0, FADE_END - counter));
        graphics->queueTexture(fadeTexture.get(), 0, 0, static_cast<float>(getWidth()),
                               static_cast<float>(getHeight()));
    }
    graphics->flushSprites();
}

// Deletes the menu as well, so runMenu and draw check it for null. Phase and counter survive for a
// create that follows without init.
void EasyMenuScene::release() {
    titlePicture.reset();
    fadeTexture.reset();
    menu.reset();
}

} // namespace vesk::menu
