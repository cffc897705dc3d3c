// kova::adv::anz::StatementAnalyzer: executes one adventure-script statement at a time on the scene's
// display components, music and sound effects, and the script's own flow (labels, waits, the end).
#pragma once

#include "adventure/script/analyzer.h"
#include "foundation/string_tokenizer.h"
#include "foundation/zstring.h"

#include <cstddef>
#include <map>
#include <memory>

namespace kova::adv::cmp {
class ADVBackground;
class ADVCharaDisplay;
class ADVTalkArea;
class SentenceDisplay;
} // namespace kova::adv::cmp

namespace kova::adv::effect {
class DirectEffect;
class EffectLayer;
class ShiftEffect;
} // namespace kova::adv::effect

namespace kova::adv::anz {

class StatementAnalyzer : public Analyzer {
public:
    StatementAnalyzer() = default;

    // Executes the current statement. A statement that raises leaves what it did so far done.
    void analyze() override;
    // Forgets the flags, the texts, both sounds and the component pointers (a new visit).
    void reset();

    void setComponents(cmp::ADVBackground* newBackground, cmp::ADVTalkArea* newTalkArea,
                       cmp::SentenceDisplay* newSentenceDisplay, effect::EffectLayer* newEffectLayer,
                       cmp::ADVCharaDisplay* newCharaDisplay);
    void setStatement(const zolt::ZString& text) { statement = text; }
    const zolt::ZString& getStatement() const { return statement; }
    bool isWaiting() const { return waitFlag; }
    bool isSeeking() const { return seekingFlag; }
    bool isEnded() const { return endFlag; }
    const zolt::ZString& getSoughtLabel() const { return soughtLabel; }
    zolt::sound::ISound* getCurrentMusic() const { return currentMusic; }
    zolt::sound::ISound* getLastSoundEffect() const { return lastSoundEffect; }

    // Whether the statement's command word is one the interpreter carries out; a statement of any other
    // word does nothing.
    static bool isCommand(const zolt::ZString& statement);
    // The script's integers: leading blanks and a sign allowed, reading stops at the first non-digit,
    // no digits read as 0.
    static int parseInt(const zolt::ZString& token);
    // A picture index: n > 0 counts from 1 and becomes n - 1; 0 and -1 stay.
    static int parseIndex(const zolt::ZString& token);
    // "true" or "false" in any case; anything else raises ValueFormatException.
    static bool parseBool(const zolt::ZString& token);
    // "black" or "white" as ARGB; anything else raises ValueFormatException.
    static std::uint32_t parseColor(const zolt::ZString& token);
    // "left", "center" or "right" place a picture of the width on a screen of the width; anything else
    // is an integer.
    static int parsePositionX(const zolt::ZString& token, int pictureWidth, int screenWidth);
    // "blank" puts the picture's bottom 10 pixels below the screen's edge, "fit" on it.
    static int parsePositionY(const zolt::ZString& token, int pictureHeight, int screenHeight);
    // A picture effect from its description ("fade", an optional in flag and a step, or "shake", an
    // amplitude and a cycle count); an unknown name raises Exception.
    static std::unique_ptr<effect::DirectEffect> createDirectEffect(const zolt::ZString& description);
    // A full-screen transition by its name, colour, direction and step or band width; an unknown name
    // raises Exception.
    static std::unique_ptr<effect::ShiftEffect> createShiftEffect(const zolt::ZString& name, bool in,
                                                                  int size);

private:
    using Command = void (StatementAnalyzer::*)();

    static const std::map<std::u16string, Command>& commands();
    // Every word containing "charamove" is a move.
    static bool isMove(const zolt::ZString& command);
    void seekLabel(const zolt::ZString& command);
    void execute(const zolt::ZString& command);
    // The next argument; NoSuchElementException when there is none.
    zolt::ZString nextToken();

    // The statement from the start of the token read last to its end: a picture effect's description.
    // (A search for the token's text could find it inside an earlier argument, such as a file name.)
    zolt::ZString restFromLastToken() const;
    zolt::dxt::material::Texture* cachedTexture(TextureCache* cache, const zolt::ZString& name) const;
    platform::gfx::Device& requireDevice() const;

    void bgm();
    void face();
    void sentence();
    void sentenceClear();
    void charaSet();
    void charaChange();
    void charaEffect();
    void charaClear();
    void charaClearAll();
    void charaVisible();
    void charaVisibleAll();
    void charaMove(const zolt::ZString& command);
    void shiftEffect();
    void back();
    void backChange();
    void backEffect();
    void talkAreaEffect();
    void talkAreaVisible();
    void se();
    void linkTo();
    void waitMilliseconds();
    void breakBatch();
    void end();

    bool waitFlag = false;
    bool seekingFlag = false;
    bool endFlag = false;
    zolt::ZString statement;
    zolt::ZString soughtLabel;
    zolt::sound::ISound* lastSoundEffect = nullptr;
    zolt::sound::ISound* currentMusic = nullptr;
    cmp::ADVBackground* background = nullptr;
    cmp::ADVTalkArea* talkArea = nullptr;
    cmp::SentenceDisplay* sentenceDisplay = nullptr;
    effect::EffectLayer* effectLayer = nullptr;
    cmp::ADVCharaDisplay* charaDisplay = nullptr;
    // The current statement's words while it executes.
    std::unique_ptr<zolt::util::StringTokenizer> tokens;
    std::size_t lastTokenStart = 0;
    std::size_t lastTokenEnd = 0;
};

} // namespace kova::adv::anz
