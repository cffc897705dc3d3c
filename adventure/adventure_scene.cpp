/*
 * Plays one script by alternating two kinds of work: interpreting queued statements and letting
 * the display components finish what those statements started. Create fills the queue and the
 * caches, builds the components and hands the interpreter raw pointers to them. Each update stores
 * the components' results in five done flags; when all five are set, the next update clears them
 * and runs another batch before updating the components again. Release records the screen before
 * freeing anything, and the presence of that record tells a later create to restore the screen and
 * leave the queue alone.
 */
#include "adventure/adventure_scene.h"

#include "adventure/components/adv_background.h"
#include "adventure/components/adv_chara_display.h"
#include "adventure/components/adv_talk_area.h"
#include "adventure/components/sentence_display.h"
#include "adventure/effects/effect_layer.h"
#include "adventure/screen_record.h"
#include "foundation/exceptions.h"
#include "foundation/zmessage_box.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/texture.h"
#include "graphics/input/button_data.h"
#include "graphics/input/input_interface.h"
#include "graphics/scene/scene_manager.h"

namespace kova::adv {
namespace {

using zolt::dxt::event::ButtonData;

bool sharesBit(int mask, int bits) {
    return (mask & bits) != 0;
}

// Runs a step of create that reads files; a file that is missing or cannot be read is reported in
// create's error box, and the step fails.
template <class Step> bool readingFiles(Step step) {
    try {
        // Just the two exception types below become a false result; other types pass through to
        // the caller of create.
        step();
    } catch (const zolt::excp::IOException& failure) {
        zolt::util::ZMessageBox::error(u"AdventureScene::create()", failure.getMessage());
        return false;
    } catch (const zolt::excp::FileNotFoundException& failure) {
        zolt::util::ZMessageBox::error(u"AdventureScene::create()", failure.getMessage());
        return false;
    }
    return true;
}

} // namespace

AdventureScene::AdventureScene(zolt::dxt::SceneManager* manager, const char16_t* scriptPath)
    : Scene(manager), scriptPath(scriptPath) {}

AdventureScene::~AdventureScene() {
    // Within a destructor the virtual call resolves to this class's own release. After an earlier
    // release it finds no background, so it takes no second record.
    release();
}

void AdventureScene::init() {
    ended = false;
    // With the flags clear, the first update of a visit runs the components once before it can run
    // a batch.
    clearDone();
    // Release has freed the components of an earlier visit; create builds them anew.
    freeComponents();
    // Dropping the record marks the next create as the start of a visit, so that create fills the
    // statement queue.
    shownScreen.reset();
    interpreter.reset();
}

bool AdventureScene::create(platform::window::WindowHandle*, platform::gfx::Device* device) {
    ButtonData::getInstance();
    SetSize(device);
    // Without a device (SetSize has reported it) nothing can be loaded or built.
    if (!device) {
        return false;
    }
    // A create without init comes in the middle of a visit: the lines still queued are the rest of
    // the story, so the script is read again only for its resources.
    anz::StatementQueue resourcesOnly;
    // A kept record selects the throwaway queue, whose lines are discarded when create returns.
    if (!readScript(device, shownScreen ? resourcesOnly : statementQueue)) {
        return false;
    }
    buildComponents(*device);
    wireInterpreter(device);
    // Restoring comes last because the record is applied to the components just built, using
    // pictures from the caches that readScript filled.
    return !shownScreen || restoreScreen(*device);
}

bool AdventureScene::readScript(platform::gfx::Device* device, anz::StatementQueue& queue) {
    // The reader gets all its inputs again before each analyze, since the device and the target
    // queue can differ from one create to the next.
    scriptReader.setDevice(device);
    scriptReader.setSoundManager(getManager() ? getManager()->getSoundManager() : nullptr);
    scriptReader.setScriptFile(scriptPath.c_str());
    scriptReader.setCaches(&faceCache, &charaCache, &seCache, &bgmCache);
    scriptReader.setStatementQueue(&queue);
    return readingFiles([&] { scriptReader.analyze(); });
}

bool AdventureScene::restoreScreen(platform::gfx::Device& device) {
    // Moving the record out leaves the member null whether or not the restore succeeds, so a
    // record is applied at most once.
    const std::unique_ptr<ScreenRecord> record = std::move(shownScreen);
    return readingFiles([&] { record->restore(device, parts()); });
}

// Dereferences all five components, so it may be called only while they exist: after
// buildComponents and before freeComponents.
ScreenParts AdventureScene::parts() {
    return {*background, *talkArea, *sentenceDisplay, *effectLayer, *charaDisplay, faceCache, charaCache};
}

void AdventureScene::buildComponents(platform::gfx::Device& device) {
    const int width = getWidth();
    const int height = getHeight();
    background = std::make_unique<cmp::ADVBackground>();
    background->setScreenSize(width, height);
    talkArea = std::make_unique<cmp::ADVTalkArea>();
    talkArea->load(device);
    talkArea->setScreenSize(width, height);
    talkArea->x = 0;
    // The window's image height is needed here, so load has to come first. The integer arithmetic
    // puts part of the window below the screen: with a height of 480 and a window 150 high, y is
    // 480 - 300 / 3 + 10 = 390, which leaves 90 rows in view.
    talkArea->y = height - (2 * talkArea->getWindow()->getImageHeight()) / 3 + 10;
    // The sentence display is constructed on the talk area, which must therefore exist already and
    // outlive it.
    sentenceDisplay = std::make_unique<cmp::SentenceDisplay>(device, *talkArea);
    sentenceDisplay->setScreenSize(width, height);
    effectLayer = std::make_unique<effect::EffectLayer>();
    effectLayer->init(device);
    effectLayer->setSize(width, height);
    charaDisplay = std::make_unique<cmp::ADVCharaDisplay>();
    charaDisplay->setScreenSize(width, height);
    const ButtonData* buttons = ButtonData::getInstance();
    sentenceDisplay->advanceMask = buttons->get(1);
    sentenceDisplay->completeMask = buttons->get(2);
}

// The interpreter gets plain pointers and owns none of the components. This must run after every
// buildComponents, because rebuilt components have new addresses.
void AdventureScene::wireInterpreter(platform::gfx::Device* device) {
    interpreter.setDevice(device);
    interpreter.setSoundManager(getManager() ? getManager()->getSoundManager() : nullptr);
    interpreter.setCaches(&faceCache, &charaCache, &seCache, &bgmCache);
    interpreter.setComponents(background.get(), talkArea.get(), sentenceDisplay.get(), effectLayer.get(),
                              charaDisplay.get());
}

void AdventureScene::update(zolt::dxt::event::InputInterface* input) {
    const int mask = input ? input->poll() : 0;
    const ButtonData* buttons = ButtonData::getInstance();
    const int advanceBits = buttons->get(1);
    const int completeBits = buttons->get(2);
    const int skipBits = buttons->get(3);
    // Exact equality matters: the flag is cleared when nothing is pressed or when the mask is
    // precisely the complete bits. Complete together with another button leaves it as it was.
    if (effectLayer && (mask == 0 || mask == completeBits)) {
        effectLayer->holdSkip = false;
    }
    // Any of the three buttons counts as advance for the components; only the sentence display
    // receives the mask itself and can tell them apart.
    const bool advance = sharesBit(mask, advanceBits | completeBits | skipBits);
    if (sharesBit(mask, skipBits)) {
        statementQueue.clear();
    }
    // A skip has just emptied the queue, so it requests the next scene within the same frame. The
    // missing background covers a scene whose components were not built.
    if (ended || statementQueue.empty() || !background) {
        setRequest(REQUEST_NEXT);
        return;
    }
    try {
        // The batch runs before the components are updated, so what its statements start gets its
        // first step in the same frame.
        if (allDone()) {
            runBatch();
        }
        updateComponents(mask, advance);
    } catch (const zolt::excp::Exception& failure) {
        // The error is shown and the scene stays alive; the next frame carries on with the lines
        // still queued.
        zolt::util::ZMessageBox::error(u"AdventureScene::update()内の例外", failure.getMessage());
    }
}

void AdventureScene::runBatch() {
    clearDone();
    bool stop = false;
    // The first pop needs no check of its own, because update has already returned if the queue
    // was empty.
    do {
        // A statement that raises ends the batch with every readiness flag clear, so the next frame
        // updates the components before another batch runs.
        stop = analyzeStatement(statementQueue.pop());
    } while (!stop && !statementQueue.empty());
}

bool AdventureScene::analyzeStatement(const zolt::ZString& line) {
    interpreter.setStatement(line);
    interpreter.analyze();
    ended = interpreter.isEnded();
    // While the interpreter is seeking, a statement that waits does not end the batch, so the
    // lines after it run in the same frame.
    return interpreter.isWaiting() && !interpreter.isSeeking();
}

void AdventureScene::updateComponents(int mask, bool advance) {
    backgroundDone = background->update(advance);
    talkAreaDone = talkArea->update();
    charasDone = charaDisplay->update(advance);
    layerDone = effectLayer->update(advance);
    // The sentence display stands still until the talk area, the transition layer and the
    // characters are all done in this frame. The background is not waited for here, so text can
    // run during a background effect, but allDone still holds back the next batch until that
    // effect ends.
    if (talkAreaDone && layerDone && charasDone) {
        sentenceDone = sentenceDisplay->update(mask);
    }
    if (layerDone && charasDone && talkAreaDone && !sentenceDone &&
        talkArea->state == cmp::ADVTalkArea::SHOWN) {
        // A sentence is pending on an opened talk area that a transition or a move had hidden.
        talkArea->visible = true;
    }
    if (allDone()) {
        // The marks take effect at the next characters' update, which follows the next batch. An
        // effect that batch sets on a character clears the mark again, so only the old endless
        // effects are dropped.
        charaDisplay->markEndlessEffectsForRemoval();
    }
}

bool AdventureScene::allDone() const {
    return layerDone && backgroundDone && talkAreaDone && sentenceDone && charasDone;
}

void AdventureScene::clearDone() {
    layerDone = false;
    backgroundDone = false;
    talkAreaDone = false;
    sentenceDone = false;
    charasDone = false;
}

void AdventureScene::draw(zolt::dxt::DirectGraphics* graphics) {
    if (!graphics || !background) {
        return;
    }
    if (background->visible) {
        background->draw(*graphics);
    }
    graphics->centerOrigin = false;
    // The order of this list is the drawing order: characters first, then the talk area, then the
    // text. The transition follows the loop, after every component.
    for (cmp::ADVComponent* component : {static_cast<cmp::ADVComponent*>(charaDisplay.get()),
                                         static_cast<cmp::ADVComponent*>(talkArea.get()),
                                         static_cast<cmp::ADVComponent*>(sentenceDisplay.get())}) {
        if (component->visible) {
            component->draw(*graphics);
        }
    }
    if (effect::ShiftEffect* transition = effectLayer->getEffect()) {
        transition->draw(*graphics);
    }
    graphics->flushSprites();
}

void AdventureScene::freeComponents() {
    // The sentence display refers to the talk area, so it goes first.
    sentenceDisplay.reset();
    talkArea.reset();
    background.reset();
    charaDisplay.reset();
    effectLayer.reset();
}

void AdventureScene::release() {
    // The record has to be taken while the components and caches are still filled. A repeated
    // release finds no background and so keeps the record taken by the first one.
    if (background) {
        shownScreen = std::make_unique<ScreenRecord>(parts());
    }
    freeComponents();
    seCache.clear();
    bgmCache.clear();
    // The pictures go after the components, because character entries hold plain pointers into the
    // character cache.
    faceCache.deleteAll();
    charaCache.deleteAll();
}

} // namespace kova::adv
