/*
 * Runs a screen with two views from one phase word, which joins a view bit with a fade or hold
 * bit; player input is acted on only while the view bit stands alone. The scene needs init first,
 * which resets phase, counter and decide mask, then create, which loads the pictures, while
 * bindInput relies on the mask init has read. Each update advances the fades and then hands the
 * frame to updateMenu or assignKey, and draw reads the same phase and counter. Choices go straight
 * into the shared settings record, from which the volumes and button labels are looked up again in
 * every drawn frame.
 */
#include "game/config/easy_config_scene.h"

#include "foundation/exceptions.h"
#include "foundation/zmessage_box.h"
#include "foundation/zstring.h"
#include "game/app/game_settings.h"
#include "game/app/scene_sound.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/glyph_text.h"
#include "graphics/gui/component_factory.h"
#include "graphics/input/button_data.h"
#include "graphics/input/input_interface.h"
#include "graphics/input/input_word.h"
#include "graphics/scene/scene_manager.h"
#include "graphics/window/dx_frame.h"
#include "platform/window/window.h"
#include "sound/sound_manager.h"

#include <algorithm>

namespace vesk::config {
namespace {

using namespace zolt::dxt;

// The counter runs 10, 20, ... 260 and a fade ends once it exceeds 255, so a fade lasts 26
// updates.
constexpr std::int32_t MENU_FADE_STEP = 10;
// Half the fade step: the hold lasts 52 updates.
constexpr std::int32_t HOLD_STEP = 5;
constexpr std::int32_t FADE_END = 255;
constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000;
constexpr std::uint32_t TEXT_COLOUR = 0xFFFFFFFF;
constexpr int VOLUME_STEP = 5;
constexpr int VOLUME_MAX = 100;
constexpr int NUMBER_FONT_SIZE = 35;
constexpr int ROW_X = 30;
constexpr int SCREEN_ROW_Y = 150;
constexpr int MUSIC_ROW_Y = 225;
constexpr int EFFECTS_ROW_Y = 300;
constexpr int KEY_ROW_Y = 375;
constexpr int BOTTOM_MARGIN = 30;
constexpr int MODE_ITEM_Y = 166;
constexpr int MODE_GAP_AFTER_ROW = 100;
constexpr int MODE_GAP = 30;
constexpr int KEY_PANEL_CELL_WIDTH = 256;
constexpr int KEY_PANEL_CELL_HEIGHT = 64;
constexpr int KEY_ITEMS_BELOW_ROW = 100;
constexpr int KEY_ITEM_OVERLAP = 10;
constexpr int LABEL_GAP = 20;
constexpr int LABEL_DROP = 20;
constexpr int NUMBER_X = 550;
constexpr int MUSIC_NUMBER_Y = 240;
constexpr int EFFECTS_NUMBER_Y = 315;
constexpr const char16_t* KEY_ITEM_IMAGES[] = {u"image/key1.ztx", u"image/key2.ztx", u"image/key3.ztx",
                                               u"image/key4.ztx"};

// The caller owns the texture; the font is passed in so that one font serves a whole series of
// texts.
std::unique_ptr<material::Texture> renderText(platform::gfx::Device& device, Font& font,
                                              const std::u16string& text) {
    auto texture = std::make_unique<material::Texture>();
    drawAntiAliasingString(font, *texture, device, text, TEXT_COLOUR);
    return texture;
}

// Uses find, not the index operator, which would insert a null entry for an unknown key; setAlphas
// dereferences every stored label without a check.
material::Texture* lookUp(const std::map<std::int32_t, std::unique_ptr<material::Texture>>& textures,
                          int key) {
    const auto found = textures.find(key);
    return found == textures.end() ? nullptr : found->second.get();
}

// The volume one step down on left, one step up on right, kept within 0..100.
int steppedVolume(int volume, event::ButtonState left, event::ButtonState right) {
    // Left is tested first and wins when both fire. The limits cut a short step: 3 goes down to 0
    // and 98 goes up to 100. At a limit the same value comes back, which the caller takes as no
    // change.
    if (left == event::BUTTON_FIRING) {
        return std::max(0, volume - VOLUME_STEP);
    }
    if (right == event::BUTTON_FIRING) {
        return std::min(VOLUME_MAX, volume + VOLUME_STEP);
    }
    return volume;
}

} // namespace

// The two menus live as long as the scene, because init already sets their index and mask before
// create has filled them. The settings record is only pointed to and must outlive the scene.
EasyConfigScene::EasyConfigScene(SceneManager* manager, GameSettings* settings)
    : Scene(manager), mainMenu(std::make_unique<cmp::SelectMenu>(true, 0)),
      modeMenu(std::make_unique<cmp::SelectMenu>(false, 0)), settings(settings) {}

EasyConfigScene::~EasyConfigScene() {
    release();
}

// Dropping the pictures makes draw return early until create has loaded them again. The menu items
// are left alone here; loadMenuItems clears them before it adds new ones.
void EasyConfigScene::init() {
    auto* buttons = event::ButtonData::getInstance();
    phase = PHASE_MENU_VIEW | PHASE_FADE_IN;
    waiting = false;
    counter = 0;
    decideMask = buttons->get(1);
    picture.reset();
    fadeTexture.reset();
    keyPanel.reset();
    for (auto& item : keyItems) {
        item.reset();
    }
    mainMenu->setIndex(ROW_SCREEN);
    mainMenu->setDecideMask(decideMask);
    modeMenu->setDecideMask(decideMask);
}

// Must follow init, since the decide mask is one of the bits set. Buttons outside this list keep
// the repeat mode they had.
void EasyConfigScene::bindInput(event::InputInterface* input) {
    if (!input) {
        return;
    }
    for (const int bit :
         {event::INPUT_UP, event::INPUT_DOWN, event::INPUT_LEFT, event::INPUT_RIGHT, decideMask}) {
        input->setRepeat(bit, event::REPEAT_ONCE, 0, 0, 0);
    }
}

bool EasyConfigScene::create(platform::window::WindowHandle*, platform::gfx::Device* device) {
    // The size has to be known before loadMenuItems, which places the return row from the screen
    // height.
    SetSize(device);
    if (device == nullptr) {
        throw zolt::excp::NullPointerException();
    }
    // Only a missing file is turned into a false result; other exceptions pass to the caller.
    try {
        loadMenuItems(*device);
        // Loaded into a local first, so that a failed load leaves the picture member null after
        // init or release and draw shows nothing.
        auto loaded = std::make_unique<material::SurfaceImage>();
        material::SurfaceImage::load(*device, u"image/config.zsf", *loaded);
        picture = std::move(loaded);
        fadeTexture = std::make_unique<material::Texture>();
        // One black pixel is enough: draw stretches it over the whole screen and varies its alpha.
        fadeTexture->createSolid(*device, 1, 1, OPAQUE_BLACK);
        renderTexts(*device);
        loadKeyView(*device);
    } catch (const zolt::excp::FileNotFoundException& e) {
        zolt::util::ZMessageBox::error(u"EasyConfigScene::create()", e.getMessage());
        return false;
    }
    if (zolt::sound::SoundManager* sounds = soundsOf(*this)) {
        decideSound = sounds->getStartSE();
    }
    mainMenu->select();
    // Has to come after renderTexts and loadKeyView, because it sets the alpha only on labels and
    // key items that exist by now.
    setAlphas(255, 0);
    restoreKeyView();
    return true;
}

// A device reset inside the key view creates the scene again without init: the view goes on showing,
// with its items lit up to the binding it waits for.
void EasyConfigScene::restoreKeyView() {
    if ((phase & PHASE_KEY_VIEW) == 0) {
        return;
    }
    setAlphas(0, 255);
    // After the last key finishKeyView has put all items out, so in the hold and the fade back
    // they stay unlit.
    if ((phase & (PHASE_HOLD | PHASE_FADE_BACK)) != 0) {
        return;
    }
    keyItems[KEY_ATTACK]->setSelected(true);
    for (const Binding which : {KEY_JUMP, KEY_SKILL, KEY_PAUSE}) {
        // An item is lit when the binding before it is already set. With attack set and jump still
        // 0, attack and jump are lit and skill is not, so assignKey goes on with jump.
        keyItems[which]->setSelected(binding(static_cast<Binding>(which - 1)) != 0);
    }
}

void EasyConfigScene::loadMenuItems(platform::gfx::Device& device) {
    // Emptied first so that a second create does not double the rows.
    mainMenu->clear();
    modeMenu->clear();
    cmp::ComponentFactory factory(device);
    auto place = [](cmp::SelectComponent& item, int x, int y) {
        item.x = x;
        item.y = y;
    };
    auto screen = factory.createSplitSelect(u"image/config_screen.ztx");
    auto key = factory.createSplitSelect(u"image/config_key.ztx");
    auto back = factory.createSplitSelect(u"image/config_return.ztx");
    auto full = factory.createSplitSelect(u"image/config_full.ztx");
    auto windowed = factory.createSplitSelect(u"image/config_window.ztx");
    auto music = factory.createSplitSelect(u"image/config_bgm.ztx");
    auto effects = factory.createSplitSelect(u"image/config_se.ztx");
    // With a screen item 200 wide the full-screen item starts at 200 + 100 + 30 = 330.
    const int fullX = screen->width + MODE_GAP_AFTER_ROW + ROW_X;
    place(*screen, ROW_X, SCREEN_ROW_Y);
    place(*full, fullX, MODE_ITEM_Y);
    place(*windowed, fullX + full->width + MODE_GAP, MODE_ITEM_Y);
    place(*music, ROW_X, MUSIC_ROW_Y);
    place(*effects, ROW_X, EFFECTS_ROW_Y);
    place(*key, ROW_X, KEY_ROW_Y);
    // Placed from the bottom edge: on a screen 480 high an item 60 high lands at 480 - 60 - 30 =
    // 390.
    place(*back, ROW_X, getHeight() - back->height - BOTTOM_MARGIN);
    // The order of adding gives the indexes, so it must match the ROW_ constants that updateMenu
    // switches on.
    mainMenu->add(std::move(screen));
    mainMenu->add(std::move(music));
    mainMenu->add(std::move(effects));
    mainMenu->add(std::move(key));
    mainMenu->add(std::move(back));
    // The window item goes in first to get index MODE_WINDOW, although it stands to the right of
    // the full-screen item.
    modeMenu->add(std::move(windowed));
    modeMenu->add(std::move(full));
    showCurrentMode();
}

// The volumes 0 to 100 and the labels of the ten buttons, as white text.
void EasyConfigScene::renderTexts(platform::gfx::Device& device) {
    Font numberFont;
    numberFont.setSize(NUMBER_FONT_SIZE);
    for (int n = 0; n <= VOLUME_MAX; ++n) {
        // The volume itself is the key, so draw finds its text directly. Assigning also frees a
        // texture left under the same key.
        numberTextures[n] = renderText(device, numberFont, zolt::decimal(n));
    }
    Font labelFont;
    for (int k = 1; k <= event::BUTTON_COUNT; ++k) {
        // Keyed by the button's bit, the same form in which the settings hold a binding.
        buttonLabels[event::buttonBit(k)] = renderText(device, labelFont, u"Button-" + zolt::decimal(k));
    }
}

void EasyConfigScene::loadKeyView(platform::gfx::Device& device) {
    keyPanel = std::make_unique<material::Texture>();
    // The panel uses the same picture file as the menu's key row, cut into cells and moved on by
    // one frame.
    keyPanel->loadDivided(u"image/config_key.ztx", device, KEY_PANEL_CELL_WIDTH, KEY_PANEL_CELL_HEIGHT, 2);
    keyPanel->advanceFrame(1);
    cmp::ComponentFactory factory(device);
    int y = SCREEN_ROW_Y + KEY_ITEMS_BELOW_ROW;
    for (std::size_t i = 0; i < keyItems.size(); ++i) {
        keyItems[i] = factory.createSplitSelect(KEY_ITEM_IMAGES[i]);
        keyItems[i]->x = ROW_X;
        keyItems[i]->y = y;
        // Items overlap by ten pixels: the first is at 250, and if it is 64 high the next is at
        // 250 + 64 - 10 = 304.
        y += keyItems[i]->height - KEY_ITEM_OVERLAP;
    }
}

// The key view is always drawn, so its alpha is what hides it behind the menu. Parts that are not
// loaded are skipped, which allows a call before create or after release.
void EasyConfigScene::setAlphas(int menuAlpha, int keyAlpha) {
    mainMenu->setAlpha(menuAlpha);
    modeMenu->setAlpha(menuAlpha);
    // The last step of a crossfade passes 260 or -5, hence the clamp; the menus are given their
    // alpha unchanged.
    const int key = std::clamp(keyAlpha, 0, 255);
    if (keyPanel) {
        keyPanel->setAlpha(key);
    }
    for (const auto& item : keyItems) {
        if (item) {
            item->setAlpha(key);
        }
    }
    for (const auto& [bit, label] : buttonLabels) {
        label->setAlpha(key);
    }
}

void EasyConfigScene::update(event::InputInterface* input) {
    const int bits = input ? input->poll() : 0;
    // Fades go first, so the update that ends a fade already lets its view take input.
    advanceFades();
    // Compared for equality, not masked: a leftover fade or hold bit must keep input out. When
    // updateMenu opens the key view it sets the fade bit too, so the test below fails in the same
    // frame.
    if (phase == PHASE_MENU_VIEW && input) {
        updateMenu(input);
    }
    if (phase == PHASE_KEY_VIEW && assignKey(bits)) {
        finishKeyView();
    }
}

void EasyConfigScene::advanceFades() {
    if ((phase & PHASE_MENU_VIEW) != 0 && (phase & PHASE_FADE_IN) != 0) {
        counter += MENU_FADE_STEP;
        if (counter > FADE_END) {
            phase &= ~PHASE_FADE_IN;
            counter = 0;
        }
    }
    if ((phase & PHASE_KEY_VIEW) != 0) {
        advanceKeyView();
    }
}

// The crossfade into the key view, the hold after its last key and the crossfade back.
void EasyConfigScene::advanceKeyView() {
    // The three stages exclude each other and share the counter, so each one resets it to 0 for
    // the next. At counter 100 the menu has alpha 155 and the key view 100.
    if ((phase & PHASE_FADE_IN) != 0) {
        counter += MENU_FADE_STEP;
        setAlphas(FADE_END - counter, counter);
        if (counter > FADE_END) {
            phase &= ~PHASE_FADE_IN;
            counter = 0;
        }
    } else if ((phase & PHASE_FADE_BACK) != 0) {
        counter += MENU_FADE_STEP;
        setAlphas(counter, FADE_END - counter);
        if (counter > FADE_END) {
            // Assigned whole, which drops the key view and fade bits together and sets no fade-in:
            // the menu has already been faded up by the crossfade.
            phase = PHASE_MENU_VIEW;
            counter = 0;
        }
    } else if ((phase & PHASE_HOLD) != 0) {
        counter += HOLD_STEP;
        if (counter > FADE_END) {
            // The key view bit stays set, because only that view advances the fade back.
            phase = (phase & ~PHASE_HOLD) | PHASE_FADE_BACK;
            counter = 0;
        }
    }
}

void EasyConfigScene::finishKeyView() {
    for (const auto& item : keyItems) {
        if (item) {
            item->setSelected(false);
        }
    }
    // Runs once, after the fourth binding and its clashes are settled, so it never meets a
    // half-assigned set.
    settings->applyKeyBindings();
    playOnce(decideSound);
    // The counter is 0 since the crossfade ended, so the hold runs its full length.
    phase |= PHASE_HOLD;
}

bool EasyConfigScene::updateMenu(event::InputInterface* input) {
    const int bits = input->poll();
    const event::ButtonState left = input->getState(event::INPUT_LEFT);
    const event::ButtonState right = input->getState(event::INPUT_RIGHT);
    // Coming back from the key view, the button just bound may still be down. Without this wait it
    // could count as the decide button and open the key view again at once.
    if (waiting) {
        if (bits != 0) {
            return false;
        }
        waiting = false;
    }
    // The cursor moves before the switch below, so a row reached in this frame already acts on
    // this frame's input.
    mainMenu->update(bits);
    if ((bits & (event::INPUT_UP | event::INPUT_DOWN)) != 0) {
        // Moving to another row discards a mode that was pointed at but not chosen.
        showCurrentMode();
    }
    const bool deciding = (bits & decideMask) != 0;
    switch (mainMenu->getIndex()) {
    case ROW_SCREEN:
        if (modeMenu->update(bits)) {
            settings->fullScreen = modeMenu->getIndex() == MODE_FULL_SCREEN;
            // Recreates the scene's items inside this call, so no pointer to a menu item may be
            // kept across it.
            changeScreenMode();
        }
        break;
    case ROW_MUSIC:
        // The comparison keeps the manager from being called in frames without a step or at a
        // limit.
        if (const int volume = steppedVolume(settings->bgmVolume, left, right);
            volume != settings->bgmVolume) {
            settings->bgmVolume = volume;
            if (zolt::sound::SoundManager* sounds = soundsOf(*this)) {
                sounds->setBGMVolume(volume);
            }
        }
        break;
    case ROW_EFFECTS:
        if (const int volume = steppedVolume(settings->seVolume, left, right); volume != settings->seVolume) {
            settings->seVolume = volume;
            if (zolt::sound::SoundManager* sounds = soundsOf(*this)) {
                // Has to come before the preview, which would otherwise start at the old level.
                sounds->setSEVolume(volume);
            }
            // A preview of the new level.
            replayOnce(decideSound);
        }
        break;
    case ROW_KEY:
        if (deciding) {
            openKeyView();
        }
        break;
    case ROW_RETURN:
        if (deciding) {
            // This request is what leaves the screen: the frame loop acts on it after drawing, and
            // update ignores the returned true.
            setRequest(REQUEST_PREVIOUS);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// The mode row shows the mode the settings hold.
void EasyConfigScene::showCurrentMode() {
    modeMenu->setIndex(settings->fullScreen ? MODE_FULL_SCREEN : MODE_WINDOW);
}

// Resets the device into the chosen mode; the scene is released and created again inside.
void EasyConfigScene::changeScreenMode() {
    DXFrame* frame = getManager() ? getManager()->getFrame() : nullptr;
    // Choosing the mode already in use must not cost a device reset.
    if (!frame || frame->fullScreen == settings->fullScreen) {
        return;
    }
    frame->fullScreen = settings->fullScreen;
    frame->applyScreenMode();
    platform::window::windowSystem().showCursor(false);
    // A device that could not enter full screen went back to a window: the settings say so, so that
    // the next start does not try again what failed.
    settings->fullScreen = frame->fullScreen;
    // Needed again after the reset, whose loadMenuItems set the cursor from the wished mode. If
    // full screen was refused, fullScreen is now false and the cursor goes back to MODE_WINDOW.
    showCurrentMode();
}

void EasyConfigScene::openKeyView() {
    playOnce(decideSound);
    phase = PHASE_KEY_VIEW | PHASE_FADE_IN;
    if (keyItems[KEY_ATTACK]) {
        keyItems[KEY_ATTACK]->setSelected(true);
    }
    for (const Binding which : {KEY_ATTACK, KEY_JUMP, KEY_SKILL, KEY_PAUSE}) {
        // Zero means not yet assigned: draw shows no label for it, and restoreKeyView reads from
        // it how far the player has come. The old bindings are gone from here on, and this view
        // ends only after all four are set.
        binding(which) = 0;
    }
    setAlphas(255, 0);
    // The decide button that opened the view may still be held when the crossfade ends, and would
    // be taken as the attack button.
    waiting = true;
}

bool EasyConfigScene::assignKey(int bits) {
    // Takes exactly one non-direction button; no button, a direction or several at once assign
    // nothing.
    if (!event::isSingleBit(bits) || event::isDirection(bits)) {
        // Only a word with every button released ends the wait: a button still held among others
        // must not be taken again once the others are let go.
        if (bits == 0) {
            waiting = false;
        }
        return false;
    }
    if (waiting) {
        return false;
    }
    // One press sets one binding; the next needs a release first.
    waiting = true;
    // Items stay lit once passed, so the last lit one is the binding being asked for. With attack
    // and jump lit, pause and skill are skipped and jump takes the button.
    for (int i = KEY_PAUSE; i >= KEY_ATTACK; --i) {
        const auto which = static_cast<Binding>(i);
        if (!keyItems[which] || !keyItems[which]->isSelected()) {
            continue;
        }
        binding(which) = bits;
        if (which == KEY_PAUSE) {
            resolveButtonClash(which, bits);
            return true;
        }
        // Attack comes first, when the other three are still 0, so nothing can clash with it.
        if (which != KEY_ATTACK) {
            resolveButtonClash(which, bits);
        }
        if (keyItems[which + 1]) {
            keyItems[which + 1]->setSelected(true);
        }
        return false;
    }
    return false;
}

// Returns a reference into the settings record, so assigning through it changes the record at
// once.
std::int32_t& EasyConfigScene::binding(Binding which) {
    switch (which) {
    case KEY_ATTACK:
        return settings->attackKey;
    case KEY_JUMP:
        return settings->jumpKey;
    case KEY_SKILL:
        return settings->skillKey;
    default:
        return settings->pauseKey;
    }
}

// The binding just made keeps its button and the older holder moves. If attack holds button 1 and
// jump is given button 1 while skill and pause are 0, attack moves to button 2, the lowest that no
// other holds.
void EasyConfigScene::resolveButtonClash(Binding which, int bit) {
    GameSettings& s = *settings;
    // Each binding's new button must differ from these others, read as they stand when it moves.
    const auto moveOff = [](std::int32_t& moved, std::initializer_list<const std::int32_t*> others) {
        for (int k = 1; k <= event::BUTTON_COUNT; ++k) {
            const int candidate = event::buttonBit(k);
            if (std::none_of(others.begin(), others.end(),
                             [candidate](const std::int32_t* other) { return *other == candidate; })) {
                moved = candidate;
                return;
            }
        }
    };
    if (which != KEY_ATTACK && s.attackKey == bit) {
        moveOff(s.attackKey, {&s.skillKey, &s.jumpKey, &s.pauseKey});
    }
    if (which != KEY_JUMP && s.jumpKey == bit) {
        moveOff(s.jumpKey, {&s.attackKey, &s.skillKey, &s.pauseKey});
    }
    if (which != KEY_SKILL && s.skillKey == bit) {
        moveOff(s.skillKey, {&s.attackKey, &s.jumpKey, &s.pauseKey});
    }
    if (which != KEY_PAUSE && s.pauseKey == bit) {
        moveOff(s.pauseKey, {&s.attackKey, &s.jumpKey, &s.skillKey, &s.soakKey, &s.helpKey});
    }
}

material::Texture* EasyConfigScene::numberTexture(int value) const {
    // Null for a volume outside 0 to 100; draw then leaves the number out.
    return lookUp(numberTextures, value);
}

material::Texture* EasyConfigScene::buttonLabel(int bit) const {
    return lookUp(buttonLabels, bit);
}

void EasyConfigScene::draw(DirectGraphics* graphics) {
    if (!picture || !fadeTexture || !keyPanel) {
        return;
    }
    graphics->drawSurface(picture.get());
    mainMenu->draw(graphics);
    modeMenu->draw(graphics);
    if ((phase & PHASE_MENU_VIEW) != 0) {
        // Only the two numbers are placed with this flag on; it is turned off again before the key
        // view and the fade, which are placed without it.
        graphics->centerOrigin = true;
        if (material::Texture* music = numberTexture(settings->bgmVolume)) {
            graphics->queueTexture(music, NUMBER_X, MUSIC_NUMBER_Y);
        }
        if (material::Texture* effects = numberTexture(settings->seVolume)) {
            graphics->queueTexture(effects, NUMBER_X, EFFECTS_NUMBER_Y);
        }
        graphics->centerOrigin = false;
    }
    drawKeyView(graphics);
    if ((phase & PHASE_MENU_VIEW) != 0 && (phase & PHASE_FADE_IN) != 0) {
        // Runs from 245 down to 5. At counter 260 the fade bit is already cleared, so no negative
        // alpha gets here.
        fadeTexture->setAlpha(FADE_END - counter);
        graphics->queueTexture(fadeTexture.get(), 0, 0, static_cast<float>(getWidth()),
                               static_cast<float>(getHeight()));
    }
    // Comes last, after the black texture has been queued over everything else.
    graphics->flushSprites();
}

// The key panel, the four key items and, beside each, the button its binding holds.
void EasyConfigScene::drawKeyView(DirectGraphics* graphics) {
    graphics->queueTexture(keyPanel.get(), ROW_X, SCREEN_ROW_Y);
    for (const Binding which : {KEY_ATTACK, KEY_JUMP, KEY_SKILL, KEY_PAUSE}) {
        cmp::SelectComponent* item = keyItems[which].get();
        if (!item) {
            continue;
        }
        item->draw(graphics);
        // A binding still at 0 has no label, so the item being asked for shows none until its
        // button is pressed.
        material::Texture* label = binding(which) != 0 ? buttonLabel(binding(which)) : nullptr;
        if (label) {
            graphics->queueTexture(label, item->x + item->width + LABEL_GAP, item->y + LABEL_DROP);
        }
    }
}

// Phase, counter and waiting are kept, so that a create after a device reset carries on where the
// screen was. The menus are emptied but not deleted, since init uses them without a check.
void EasyConfigScene::release() {
    picture.reset();
    fadeTexture.reset();
    keyPanel.reset();
    for (auto& item : keyItems) {
        item.reset();
    }
    numberTextures.clear();
    buttonLabels.clear();
    mainMenu->clear();
    modeMenu->clear();
}

} // namespace vesk::config
