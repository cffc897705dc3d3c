/*
 * Runs one script statement per call of analyze: the statement is cut into words, and the
 * lower-cased first word picks a member function from a table. Each command takes its arguments by
 * calling nextToken on the shared tokenizer, so the order of those calls is the argument order of
 * the script language. After linkto the same entry point compares labels instead of executing,
 * until the sought linkfrom turns up. The caller learns the outcome from the wait, seeking and end
 * flags.
 */
#include "adventure/script/statement_analyzer.h"

#include "foundation/exceptions.h"
#include "foundation/string_util.h"
#include "platform/system/clock.h"
#include "platform/system/debug_output.h"
#include "sound/isound.h"

namespace kova::adv::anz {
namespace {

using zolt::ZString;

constexpr const char16_t* statementDelimiters = u": ,";

// Halves rounding toward minus infinity, so that a picture wider than its place starts left of it.
int halfRoundedDown(int value) {
    // Integer division truncates toward zero, so negative values are halved as positives and
    // rounded up: -5 gives -(6 / 2) = -3, where -5 / 2 would give -2.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

} // namespace

void StatementAnalyzer::analyze() {
    tokens = std::make_unique<zolt::util::StringTokenizer>(statement, statementDelimiters);
    // The offsets index into the statement, so they start again together with the new tokenizer.
    lastTokenStart = 0;
    lastTokenEnd = 0;
    // Both flags describe this statement alone and must be read before the next call; seekingFlag
    // is left as it is because a label search spans statements.
    waitFlag = false;
    endFlag = false;
    ZString line(statement);
    line += u"\n";
    // Written before any word is read, so a statement that raises is already in the debug output.
    platform::system::debugOutput().write(line);
    // Lower-casing follows nextToken, which searches the statement for the token exactly as
    // written. A statement without words raises NoSuchElementException here.
    const ZString command = ZString(nextToken()).toLowerCase();
    if (seekingFlag) {
        seekLabel(command);
    } else {
        execute(command);
    }
}

void StatementAnalyzer::reset() {
    waitFlag = false;
    seekingFlag = false;
    endFlag = false;
    statement.clear();
    soughtLabel.clear();
    // Both sounds are forgotten without being stopped.
    currentMusic = nullptr;
    lastSoundEffect = nullptr;
    setComponents(nullptr, nullptr, nullptr, nullptr, nullptr);
}

void StatementAnalyzer::setComponents(cmp::ADVBackground* newBackground, cmp::ADVTalkArea* newTalkArea,
                                      cmp::SentenceDisplay* newSentenceDisplay,
                                      effect::EffectLayer* newEffectLayer,
                                      cmp::ADVCharaDisplay* newCharaDisplay) {
    background = newBackground;
    talkArea = newTalkArea;
    sentenceDisplay = newSentenceDisplay;
    effectLayer = newEffectLayer;
    charaDisplay = newCharaDisplay;
}

void StatementAnalyzer::seekLabel(const ZString& command) {
    // Commands passed over during a search have no effect, break and end included.
    if (command != u"linkfrom") {
        return;
    }
    if (nextToken() == soughtLabel) {
        seekingFlag = false;
        soughtLabel.clear();
    }
}

bool StatementAnalyzer::isCommand(const ZString& statement) {
    zolt::util::StringTokenizer words(statement, statementDelimiters);
    try {
        const ZString command = ZString(words.nextToken()).toLowerCase();
        // linkfrom has no table entry: outside a search, execute finds nothing for it and the
        // label is passed over.
        return isMove(command) || command == u"linkfrom" || commands().contains(command);
    } catch (const zolt::excp::NoSuchElementException&) {
        // A statement without any word.
        return false;
    }
}

bool StatementAnalyzer::isMove(const ZString& command) {
    return command.indexOf(u"charamove") >= 0;
}

void StatementAnalyzer::execute(const ZString& command) {
    // Moves are recognised by a part of the word, which a table lookup cannot do, so they are
    // tested first and the whole word goes along.
    if (isMove(command)) {
        charaMove(command);
        return;
    }
    const auto& table = commands();
    if (const auto found = table.find(command); found != table.end()) {
        (this->*found->second)();
    }
}

ZString StatementAnalyzer::nextToken() {
    const ZString token(tokens->nextToken());
    // Only delimiters lie between the end of the previous token and this one, so the first occurrence
    // of its text from there is the token itself.
    lastTokenStart = statement.find(token, lastTokenEnd);
    // In "se:se" the first token spans 0 to 2; the search for the second begins at 2 and finds it
    // at 3, where one from 0 would find the command word.
    lastTokenEnd = lastTokenStart + token.size();
    return token;
}

ZString StatementAnalyzer::restFromLastToken() const {
    // Includes the token itself and does not advance the tokenizer: once "shake" has been read
    // from "backeffect shake 5 10", the result is "shake 5 10".
    return statement.substring(static_cast<int>(lastTokenStart));
}

const std::map<std::u16string, StatementAnalyzer::Command>& StatementAnalyzer::commands() {
    static const std::map<std::u16string, Command> table{
        {u"bgm", &StatementAnalyzer::bgm},
        {u"se", &StatementAnalyzer::se},
        {u"face", &StatementAnalyzer::face},
        {u"sentence", &StatementAnalyzer::sentence},
        {u"sentenceclear", &StatementAnalyzer::sentenceClear},
        {u"charaset", &StatementAnalyzer::charaSet},
        {u"charachange", &StatementAnalyzer::charaChange},
        {u"charaeffect", &StatementAnalyzer::charaEffect},
        {u"characlear", &StatementAnalyzer::charaClear},
        {u"characlearall", &StatementAnalyzer::charaClearAll},
        {u"charavisible", &StatementAnalyzer::charaVisible},
        {u"charavisibleall", &StatementAnalyzer::charaVisibleAll},
        {u"shifteffect", &StatementAnalyzer::shiftEffect},
        {u"back", &StatementAnalyzer::back},
        {u"backchange", &StatementAnalyzer::backChange},
        {u"backeffect", &StatementAnalyzer::backEffect},
        {u"talkareaeffect", &StatementAnalyzer::talkAreaEffect},
        {u"talkareavisible", &StatementAnalyzer::talkAreaVisible},
        {u"linkto", &StatementAnalyzer::linkTo},
        {u"wait", &StatementAnalyzer::waitMilliseconds},
        {u"break", &StatementAnalyzer::breakBatch},
        {u"end", &StatementAnalyzer::end},
    };
    return table;
}

void StatementAnalyzer::bgm() {
    // Read before the old music is stopped, so a statement without a name raises and leaves the
    // music alone.
    const ZString name = nextToken();
    if (currentMusic) {
        currentMusic->stop();
    }
    if (name == u"stop") {
        return;
    }
    // A name the reader did not load (written with parentheses) leaves no music playing.
    currentMusic = bgmCache && bgmCache->contains(name) ? bgmCache->find(name) : nullptr;
    if (currentMusic) {
        currentMusic->play(true);
    }
}

void StatementAnalyzer::se() {
    const ZString name = nextToken();
    if (name == u"stop") {
        if (lastSoundEffect) {
            lastSoundEffect->stop();
        }
        return;
    }
    // A name that is not cached keeps lastSoundEffect, so a later "stop" still reaches the effect
    // started before.
    if (seCache && seCache->contains(name)) {
        lastSoundEffect = seCache->find(name);
        lastSoundEffect->play(false);
    }
}

void StatementAnalyzer::linkTo() {
    soughtLabel = nextToken();
    // Takes effect from the next statement, as analyze tests the flag before it executes.
    seekingFlag = true;
}

void StatementAnalyzer::waitMilliseconds() {
    // A negative time would be a wait of about 49 days: it waits nothing.
    const int milliseconds = parseInt(nextToken());
    // The pause happens inside this call and waitFlag stays false, unlike with break.
    platform::system::clock().sleep(milliseconds > 0 ? static_cast<std::uint32_t>(milliseconds) : 0u);
}

void StatementAnalyzer::breakBatch() {
    waitFlag = true;
}

void StatementAnalyzer::end() {
    endFlag = true;
    // A caller that tests only isWaiting stops at the end of the script as well.
    waitFlag = true;
}

int StatementAnalyzer::parseInt(const ZString& token) {
    return zolt::util::StringUtil::parseInt(token);
}

int StatementAnalyzer::parseIndex(const ZString& token) {
    const int index = parseInt(token);
    // 0 and 1 both give index 0, as does a word without digits; negative values pass through for
    // the caller to interpret.
    return index > 0 ? index - 1 : index;
}

bool StatementAnalyzer::parseBool(const ZString& token) {
    const ZString word = token.toLowerCase();
    if (word == u"true") {
        return true;
    }
    if (word == u"false") {
        return false;
    }
    throw zolt::excp::ValueFormatException(u"bool値変換中に例外が発生しました。：", word.c_str());
}

std::uint32_t StatementAnalyzer::parseColor(const ZString& token) {
    const ZString word = token.toLowerCase();
    if (word == u"black") {
        return 0xFF000000u;
    }
    if (word == u"white") {
        return 0xFFFFFFFFu;
    }
    throw zolt::excp::ValueFormatException(u"カラー値変換中に例外が発生しました。：", word.c_str());
}

int StatementAnalyzer::parsePositionX(const ZString& token, int pictureWidth, int screenWidth) {
    const ZString word = token.toLowerCase();
    if (word == u"left") {
        // The three words centre the picture on a quarter, half and three quarters of the screen.
        // For a picture 300 wide on a screen of 800, left is (400 - 300) / 2 = 50, center 250 and
        // right (1200 - 300) / 2 = 450.
        return halfRoundedDown(screenWidth / 2 - pictureWidth);
    }
    if (word == u"center") {
        return halfRoundedDown(screenWidth - pictureWidth);
    }
    if (word == u"right") {
        return halfRoundedDown(3 * screenWidth / 2 - pictureWidth);
    }
    // An unknown word is not an error here, unlike in parseBool and parseColor: it reads as 0.
    return parseInt(token);
}

int StatementAnalyzer::parsePositionY(const ZString& token, int pictureHeight, int screenHeight) {
    const ZString word = token.toLowerCase();
    if (word == u"blank") {
        return screenHeight - pictureHeight + 10;
    }
    if (word == u"fit") {
        // A picture of 400 on a screen of 600 starts at 200, or at 210 with "blank"; one of 700
        // starts at -100 and loses its top, not its bottom.
        return screenHeight - pictureHeight;
    }
    return parseInt(token);
}

} // namespace kova::adv::anz
