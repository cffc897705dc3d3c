// The statements on the talk area, the sentence display, the standing pictures and the background.
#include "adventure/components/adv_background.h"
#include "adventure/components/adv_chara_display.h"
#include "adventure/components/adv_talk_area.h"
#include "adventure/components/sentence_display.h"
#include "adventure/script/statement_analyzer.h"
#include "foundation/exceptions.h"
#include "foundation/string_util.h"
#include "foundation/zmessage_box.h"
#include "graphics/draw/texture.h"

namespace kova::adv::anz {
namespace {

using zolt::ZString;
using zolt::dxt::material::Texture;

int widthOf(const Texture* picture) {
    return picture ? picture->getImageWidth() : 0;
}

int heightOf(const Texture* picture) {
    return picture ? picture->getImageHeight() : 0;
}

// The flags of a sentence; a flag that is not "true" or "false" is reported, and it and the flags
// after it count as false.
void readSentenceFlags(zolt::util::StringTokenizer& words, bool& fade, bool& instant) {
    // Both results are cleared before the first word is parsed, so whatever raises leaves defined
    // values behind. "true x" gives fade true and instant false; "x true" gives false for both,
    // because the second word is not reached.
    fade = false;
    instant = false;
    try {
        fade = zolt::util::StringUtil::parseBool(ZString(words.nextToken()));
        instant = zolt::util::StringUtil::parseBool(ZString(words.nextToken()));
    } catch (const zolt::excp::NumberFormatException& failure) {
        zolt::util::ZMessageBox::error(u"AdventureScene::analyzeStatement()", failure.getMessage());
    }
}

} // namespace

Texture* StatementAnalyzer::cachedTexture(TextureCache* cache, const ZString& name) const {
    // A name the reader did not load ("null", or one written with parentheses) names no picture.
    return cache && cache->contains(name) ? cache->find(name) : nullptr;
}

platform::gfx::Device& StatementAnalyzer::requireDevice() const {
    if (!device) {
        throw zolt::excp::NullPointerException();
    }
    return *device;
}

void StatementAnalyzer::face() {
    const ZString name = nextToken();
    // "null" and a name missing from the cache have the same result: the talk area shows no face.
    talkArea->face = name == u"null" ? nullptr : cachedTexture(faceCache, name);
}

void StatementAnalyzer::sentence() {
    const ZString name = nextToken();
    ZString text;
    ZString afterText;
    // The dollar signs let a text hold blanks, commas and colons, which the tokenizer would split.
    // In "sentence:kaya,$a, b$ 23 true false" they stand at 14 and 19, so the text is the 4
    // characters from 15, "a, b", and " 23 true false" is left for the size and the flags.
    const int first = statement.indexOf(u"$");
    if (first >= 0) {
        const int last = statement.lastIndexOf(ZString(u"$"));
        // With a single "$" the text runs to the end of the statement.
        text =
            last > first ? statement.substring(first + 1, last - first - 1) : statement.substring(first + 1);
        afterText = statement.substring(last + 1);
    } else {
        text = nextToken();
    }
    zolt::util::StringTokenizer sizeAndFlags(first >= 0 ? afterText : ZString(), u": ,");
    // After a text in dollar signs the size and flags come from a tokenizer of their own, since
    // the statement's tokenizer still stands before the text. In the plain form they are simply
    // the next words of the statement.
    zolt::util::StringTokenizer& words = first >= 0 ? sizeAndFlags : *tokens;
    const int size = cmp::SentenceDisplay::sizeFromWord(ZString(words.nextToken()));
    bool fade = false;
    bool instant = false;
    readSentenceFlags(words, fade, instant);
    // An area that is hidden, still fading or in a state other than SHOWN is opened first. This is
    // how the talk area returns after charamove, shifteffect or "talkareavisible false" has hidden
    // it.
    const bool shown =
        talkArea->fadeCounter == 0 && talkArea->state == cmp::ADVTalkArea::SHOWN && talkArea->visible;
    if (!shown) {
        talkArea->open();
        talkArea->visible = true;
    }
    sentenceDisplay->setSentence(size, name, text, fade, instant);
    waitFlag = true;
}

void StatementAnalyzer::sentenceClear() {
    sentenceDisplay->clear();
}

void StatementAnalyzer::charaSet() {
    // The picture is looked up before the position is parsed because words such as "center" and
    // "fit" need its size. A picture that is not found counts as 0 by 0.
    Texture* picture = cachedTexture(charaCache, nextToken());
    const int x = parsePositionX(nextToken(), widthOf(picture), background->screenWidth);
    const int y = parsePositionY(nextToken(), heightOf(picture), background->screenHeight);
    const bool visible = parseBool(nextToken());
    int index = -1;
    try {
        index = parseIndex(nextToken());
    } catch (const zolt::excp::NoSuchElementException&) {
        // Without an index the picture goes last.
    }
    charaDisplay->addChara(index, picture, x, y, visible);
}

void StatementAnalyzer::charaChange() {
    cmp::CharaEntry& entry = charaDisplay->getEntry(parseIndex(nextToken()));
    Texture* picture = cachedTexture(charaCache, nextToken());
    // The picture keeps its horizontal centre.
    entry.x += widthOf(entry.picture) / 2 - widthOf(picture) / 2;
    entry.picture = picture;
}

void StatementAnalyzer::charaEffect() {
    const int index = parseIndex(nextToken());
    // The word is read just to move the last-token position onto the effect's name. For
    // "charaeffect 2 shake 8 3" the description passed on is then "shake 8 3".
    nextToken();
    charaDisplay->setEffect(index, createDirectEffect(restFromLastToken()));
}

void StatementAnalyzer::charaClear() {
    charaDisplay->removeChara(parseIndex(nextToken()));
}

void StatementAnalyzer::charaClearAll() {
    charaDisplay->removeAll();
}

void StatementAnalyzer::charaVisible() {
    // The index is read in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated; two nextToken() calls in one argument list could swap the words.
    const int index = parseIndex(nextToken());
    charaDisplay->setVisible(index, parseBool(nextToken()));
}

void StatementAnalyzer::charaVisibleAll() {
    const bool visible = parseBool(nextToken());
    if (charaDisplay->getCount() > 0) {
        charaDisplay->setVisible(-1, visible);
    }
}

void StatementAnalyzer::charaMove(const ZString& command) {
    const int index = parseIndex(nextToken());
    // Index -1 is let through; otherwise the picture must exist at the time the move is queued.
    // With two pictures, "2" becomes 1 and passes, while "3" becomes 2 and raises before anything
    // is queued.
    if (index < -1 || index >= charaDisplay->getCount()) {
        throw zolt::excp::ArrayIndexOutOfBoundsException(index);
    }
    const int dx = parseInt(nextToken());
    const int dy = parseInt(nextToken());
    charaDisplay->moves.push(cmp::MoveStep{index, dx, dy});
    talkArea->visible = false;
    // execute() sends every command containing "charamove" here, and just the exact word
    // "charamoveend" sets the wait. Moves written with "charamove" are queued without one.
    waitFlag = command == u"charamoveend";
}

void StatementAnalyzer::back() {
    const ZString name = nextToken();
    // Clearing needs no device. The other branches go through requireDevice(), which raises
    // NullPointerException when none is set.
    if (name == u"null") {
        background->clear();
    } else if (name == u"black" || name == u"white") {
        background->setColor(requireDevice(), parseColor(name), false);
    } else {
        background->setImage(requireDevice(), name.c_str());
    }
}

void StatementAnalyzer::backChange() {
    const ZString name = nextToken();
    nextToken();
    // The effect is built before the background is touched, so an unknown effect name raises with
    // the old background still in place.
    std::unique_ptr<effect::DirectEffect> pictureEffect = createDirectEffect(restFromLastToken());
    if (name == u"null") {
        // A cross-fade needs a picture to fade to; the background stays as it is.
        throw zolt::excp::Exception(u"ADVBackground::fade()内で例外発生。",
                                    u"切り替えテクスチャが存在しません。");
    }
    if (name == u"black" || name == u"white") {
        background->setColor(requireDevice(), parseColor(name), true);
    } else {
        background->setSwitchImage(requireDevice(), name.c_str());
    }
    // The colour or image to switch to has to be set before the fade starts. The effect's
    // ownership passes to the background here.
    background->fade(std::move(pictureEffect));
    waitFlag = true;
}

void StatementAnalyzer::talkAreaEffect() {
    const bool in = parseBool(nextToken());
    // The counter restarts and the area is made visible for both directions, since a fade-out also
    // has to begin from a visible area. While the state is not SHOWN, a following sentence
    // statement opens the area again.
    talkArea->fadeCounter = 0;
    talkArea->visible = true;
    talkArea->state = in ? cmp::ADVTalkArea::FADING_IN : cmp::ADVTalkArea::FADING_OUT;
    waitFlag = true;
}

void StatementAnalyzer::talkAreaVisible() {
    talkArea->visible = parseBool(nextToken());
}

} // namespace kova::adv::anz
