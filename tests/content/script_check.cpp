/*
 * Runs an adventure script through the engine's own reader and interpreter on headless backends
 * and returns the problems found as text. An entry point puts the script into a scratch folder;
 * the reader then queues its statements and loads what they name, and the interpreter executes
 * them one at a time against real display components. After each statement the components are
 * inspected, and when the interpreter waits, the batch is played to its end before the next
 * statement. The stored lines and the queue advance in step, which is how a problem gets its line.
 */
#include "script_check.h"

#include "adventure/components/adv_background.h"
#include "adventure/components/adv_chara_display.h"
#include "adventure/components/adv_talk_area.h"
#include "adventure/components/sentence_display.h"
#include "adventure/effects/effect_layer.h"
#include "adventure/script/script_analyzer.h"
#include "adventure/script/statement_analyzer.h"
#include "foundation/byte_file_reader.h"
#include "foundation/byte_file_writer.h"
#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "foundation/zfile.h"
#include "graphics/draw/texture.h"
#include "platform/backend.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/system/test/manual_clock.h"
#include "platform/system/test/recording_debug_output.h"
#include "platform/unicode.h"
#include "sound/sound_manager.h"
#include "tests/headless_backends.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace vesk::content::test {
namespace {

namespace fs = std::filesystem;
using kova::adv::cmp::CharaEntry;
using zolt::ZString;
using zolt::dxt::material::Texture;

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;
// More frames than any batch's moves, fades and transitions take to end.
constexpr int frameLimit = 2000;
// Relative, so it resolves inside the scratch folder only while an EngineWorld exists; the script
// is written and read back through this one name.
constexpr char16_t scriptName[] = u"script/check.dat";

// Keeps the low eight bits of the data key: 0x1234 would give 0x34. Writing and reading lines must
// both use it, or the text does not come back as written.
std::uint8_t lineKey() {
    return static_cast<std::uint8_t>(VESK_DATA_KEY & 0xFF);
}

std::string utf8(std::u16string_view text) {
    return platform::toUtf8(text);
}

// The backends and the working folder the engine runs in: a scratch folder with the data tree's
// pictures and sounds linked into it, the test graphics device, offline sound and MIDI, recorded text,
// message boxes and debugger output, a clock that never sleeps, and the data-file keys registered.
struct EngineWorld {
    explicit EngineWorld(const fs::path& dataRoot) {
        for (const char* extension : {"ztx", "zsf", "dat"}) {
            zolt::security::PasswordStore::setPassword(extension, static_cast<std::int32_t>(VESK_DATA_KEY));
        }
        // The link stores dataRoot as given, and a relative target is resolved from the link's own
        // folder, so pass an absolute path.
        for (const char* folder : {"image", "sound"}) {
            fs::create_directory_symlink(dataRoot / folder, directory.path() / folder);
        }
        fs::create_directory(directory.path() / "script");
        sounds.getDevice().create(nullptr);
    }

    // The texts of the boxes shown since the last call.
    std::vector<std::u16string> takeBoxTexts() {
        std::vector<std::u16string> texts;
        for (const auto& box : backends.boxes.shown()) {
            texts.push_back(box.text);
        }
        backends.boxes.clear();
        return texts;
    }

    // Member order matters. The device takes the script and the scoped backends take the clock and
    // debug output declared above them; destruction runs in reverse, so each user goes before what
    // it refers to, and the folder goes last.
    platform::files::test::TemporaryDirectory directory;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    vesk::testing::HeadlessBackends backends;
    platform::system::test::ManualClock clock;
    platform::system::test::RecordingDebugOutput debug;
    platform::ScopedBackend<platform::system::Clock> installedClock{clock};
    platform::ScopedBackend<platform::system::DebugOutput> installedDebug{debug};
    zolt::sound::SoundManager sounds;
};

// The script's lines as the file holds them, before the reader lower-cases them; empty lines, which
// the reader skips, are left out.
std::vector<ZString> storedLines(const char16_t* path) {
    zolt::io::ByteFileReader reader(path);
    reader.setStringKey(lineKey());
    std::vector<ZString> lines;
    while (!reader.isEOF()) {
        if (const char16_t* line = reader.readString(); line && *line) {
            lines.emplace_back(line);
        }
    }
    reader.close();
    return lines;
}

// The display components as the adventure scene builds them, on an 800 × 600 screen.
struct Components {
    explicit Components(platform::gfx::Device& device) {
        background.setScreenSize(screenWidth, screenHeight);
        talkArea.setScreenSize(screenWidth, screenHeight);
        charaDisplay.setScreenSize(screenWidth, screenHeight);
        talkArea.load(device);
        // The division is on integers: a window image 150 pixels high gives 600 - 100 + 10 = 510.
        // The image must be loaded first, since its height is read here.
        talkArea.y = screenHeight - (2 * talkArea.getWindow()->getImageHeight()) / 3 + 10;
        // Held by pointer so that it can be built here, after the talk area it takes has been
        // loaded and placed.
        sentenceDisplay = std::make_unique<kova::adv::cmp::SentenceDisplay>(device, talkArea);
        sentenceDisplay->setScreenSize(screenWidth, screenHeight);
        effectLayer.init(device);
        effectLayer.setSize(screenWidth, screenHeight);
    }

    kova::adv::cmp::ADVBackground background;
    kova::adv::cmp::ADVTalkArea talkArea;
    std::unique_ptr<kova::adv::cmp::SentenceDisplay> sentenceDisplay;
    kova::adv::effect::EffectLayer effectLayer;
    kova::adv::cmp::ADVCharaDisplay charaDisplay;
};

// What a statement leaves each standing picture showing: its picture, and whether it is shown with
// nothing to see (visible, its picture faded out to alpha 0).
using PictureStates = std::map<const CharaEntry*, std::pair<const Texture*, bool>>;

PictureStates pictureStates(kova::adv::cmp::ADVCharaDisplay& display) {
    PictureStates states;
    for (int i = 0; i < display.getCount(); ++i) {
        const CharaEntry& entry = display.getEntry(i);
        // Alpha belongs to the texture, not to the entry, so a picture faded out earlier is still
        // blank when a later statement shows the same texture again.
        states[&entry] = {entry.picture, entry.visible && entry.picture && entry.picture->getAlpha() == 0};
    }
    return states;
}

class ScriptRun {
public:
    explicit ScriptRun(EngineWorld& engine) : world(engine), parts(engine.device) {}
    // Deletes the cached textures while the components and the world's device still exist, as
    // members are destroyed only after this body.
    ~ScriptRun() {
        faceCache.deleteAll();
        charaCache.deleteAll();
    }

    std::vector<std::string> check() {
        // Must come before read(), because a reader failure is reported by quoting from these
        // lines.
        lines = storedLines(scriptName);
        if (!read()) {
            return problems;
        }
        wireInterpreter();
        for (std::size_t i = 0; i < lines.size() && !queue.empty(); ++i) {
            lineNumber = i + 1;
            statement(queue.pop());
        }
        finish();
        return problems;
    }

private:
    EngineWorld& world;
    Components parts;
    kova::adv::anz::TextureCache faceCache;
    kova::adv::anz::TextureCache charaCache;
    kova::adv::anz::SoundCache seCache;
    kova::adv::anz::SoundCache bgmCache;
    kova::adv::anz::StatementQueue queue;
    kova::adv::anz::StatementAnalyzer interpreter;
    std::vector<ZString> lines;
    std::vector<std::string> problems;
    std::size_t lineNumber = 0;
    // Lets an early end count as an end, so that finish() does not also report a missing one.
    bool endedBeforeLastLine = false;
    // The standing pictures that statements of the running batch showed with nothing to see, and the
    // line of each such statement.
    std::map<const CharaEntry*, std::size_t> shownBlank;
    // Textures already reported for their size, so each is named once in a run.
    std::set<const Texture*> sized;
    const Texture* lastBackground = nullptr;
    const Texture* lastSwitch = nullptr;

    void problem(const std::string& text) { problemAt(lineNumber, text); }
    void problemAt(std::size_t line, const std::string& text) {
        const std::string shown = line > 0 ? utf8(lines[line - 1]) : "";
        problems.push_back("line " + std::to_string(line) + " \"" + shown + "\": " + text);
    }

    // The reader's run, which queues the lines and loads what they name; false when it fails.
    bool read() {
        kova::adv::anz::ScriptAnalyzer reader;
        reader.setDevice(&world.device);
        reader.setSoundManager(&world.sounds);
        reader.setScriptFile(scriptName);
        reader.setCaches(&faceCache, &charaCache, &seCache, &bgmCache);
        reader.setStatementQueue(&queue);
        try {
            reader.analyze();
        } catch (const zolt::excp::Exception& failure) {
            // The failing line is the last one queued.
            problemAt(static_cast<std::size_t>(queue.size()),
                      "the reader stops: " + utf8(failure.getMessage()));
            return false;
        }
        return true;
    }

    void wireInterpreter() {
        interpreter.setDevice(&world.device);
        interpreter.setSoundManager(&world.sounds);
        // These are the caches read() has filled, so the interpreter works with the pictures and
        // sounds loaded there.
        interpreter.setCaches(&faceCache, &charaCache, &seCache, &bgmCache);
        interpreter.setComponents(&parts.background, &parts.talkArea, parts.sentenceDisplay.get(),
                                  &parts.effectLayer, &parts.charaDisplay);
    }

    void statement(const ZString& line) {
        // Compares the queued text with the stored text: "LinkTo a" in the file arrives as "linkto
        // a" and is reported.
        if (line != lines[lineNumber - 1]) {
            problem("capital letters are lower-cased when the script is read");
        }
        if (!kova::adv::anz::StatementAnalyzer::isCommand(line)) {
            problem("the statement's first word is no command, so the statement does nothing");
        }
        // Taken before execution, so a sentence still on display from an earlier statement of the
        // batch is not checked and reported again.
        const bool sentenceBefore =
            parts.sentenceDisplay->getState() != kova::adv::cmp::SentenceDisplay::IDLE;
        const PictureStates before = pictureStates(parts.charaDisplay);
        execute(line);
        checkStandingPictures(before);
        checkPictureSizes();
        if (!sentenceBefore) {
            checkSentence();
        }
        if (interpreter.isEnded() && lineNumber < lines.size()) {
            endedBeforeLastLine = true;
            problem("the scene ends here, and the lines after it are left for its next visit");
        }
        // While a "linkto" label is still being sought, a wait does not play the batch.
        if (interpreter.isWaiting() && !interpreter.isSeeking()) {
            playBatchToItsEnd();
        }
    }

    void execute(const ZString& line) {
        interpreter.setStatement(line);
        try {
            interpreter.analyze();
        } catch (const zolt::excp::Exception& failure) {
            // An exception here costs one statement and the run goes on, unlike one in read(),
            // which ends the check.
            problem("the game reports " + utf8(failure.getMessage()));
        }
        for (const std::u16string& text : world.takeBoxTexts()) {
            problem("the game shows the box \"" + utf8(text) + "\"");
        }
    }

    // A standing picture the statement shows that the reader did not load, or whose picture has been
    // faded out to nothing (the batch may still fade it in).
    void checkStandingPictures(const PictureStates& before) {
        for (const auto& [entry, state] : pictureStates(parts.charaDisplay)) {
            const auto [picture, blank] = state;
            const auto was = before.find(entry);
            // Reporting a missing picture only when the entry is new or its picture changed keeps
            // later statements from being blamed for it.
            const bool changed = was == before.end() || was->second.first != picture;
            if (!picture && changed) {
                problem("a standing picture is shown that the reader did not load");
            }
            if (blank && (was == before.end() || !was->second.second)) {
                shownBlank.emplace(entry, lineNumber);
            }
        }
    }

    // What the scene does before it runs the next batch: every move, effect, fade and transition
    // played to its end, the endless effects then removed, and the sentence read.
    void playBatchToItsEnd() {
        parts.effectLayer.holdSkip = false;
        // The condition does the work. The limit stops a batch that never settles from hanging the
        // check; the code below then runs as if it had settled.
        for (int frame = 0; frame < frameLimit && !updateAll(); ++frame) {
        }
        parts.charaDisplay.markEndlessEffectsForRemoval();
        // One more update after the marking, before the pictures are judged.
        parts.charaDisplay.update(true);
        parts.sentenceDisplay->clear();
        for (const auto& [entry, state] : pictureStates(parts.charaDisplay)) {
            if (const auto shown = shownBlank.find(entry); shown != shownBlank.end() && state.second) {
                problemAt(shown->second,
                          "\"" + charaName(state.first) + "\" was faded out and shows nothing");
            }
        }
        shownBlank.clear();
    }

    // Advances all four parts in every frame. The first three results are stored, and the effect
    // layer is called first in the return, because && would otherwise skip the parts after an
    // unfinished one.
    bool updateAll() {
        const bool background = parts.background.update(true);
        const bool talkArea = parts.talkArea.update();
        const bool charas = parts.charaDisplay.update(true);
        return parts.effectLayer.update(true) && background && talkArea && charas;
    }

    // Looks the name up backwards by texture address; a picture outside the cache gives "?".
    std::string charaName(const Texture* picture) const {
        for (const auto& [name, texture] : charaCache) {
            if (texture == picture) {
                return utf8(name);
            }
        }
        return "?";
    }

    void checkPictureSizes() {
        checkBackground(parts.background.getCurrent(), lastBackground,
                        parts.background.getCurrentSource().kind);
        checkBackground(parts.background.getSwitch(), lastSwitch, parts.background.getSwitchSource().kind);
        for (int i = 0; i < parts.charaDisplay.getCount(); ++i) {
            if (const Texture* picture = parts.charaDisplay.getEntry(i).picture) {
                // A standing picture may be smaller than the screen, whereas a background image
                // must match it exactly.
                checkSize(picture, picture->getImageWidth() <= screenWidth &&
                                       picture->getImageHeight() <= screenHeight);
            }
        }
        if (const Texture* face = parts.talkArea.face) {
            // Drawn 30 pixels left of and above the window, it must stay clear of the text.
            checkSize(face, parts.talkArea.x - 30 + face->getImageWidth() <= parts.sentenceDisplay->x);
        }
    }

    void checkBackground(const Texture* picture, const Texture*& last,
                         kova::adv::cmp::PictureSource::Kind kind) {
        // `last` refers to the caller's field, so a background is examined only when it changes.
        // Pictures of other kinds are remembered but not measured.
        if (picture == last) {
            return;
        }
        last = picture;
        if (picture && kind == kova::adv::cmp::PictureSource::Kind::image) {
            checkSize(picture,
                      picture->getImageWidth() == screenWidth && picture->getImageHeight() == screenHeight);
        }
    }

    void checkSize(const Texture* picture, bool fits) {
        // The insert runs only for a picture that does not fit, and its result is true the first
        // time only.
        if (!fits && sized.insert(picture).second) {
            problem("a picture of " + std::to_string(picture->getImageWidth()) + " x " +
                    std::to_string(picture->getImageHeight()) + ", the wrong size for its place");
        }
    }

    // The sentence the statement set, as the display laid it out.
    void checkSentence() {
        const kova::adv::cmp::SentenceDisplay& display = *parts.sentenceDisplay;
        if (display.getState() == kova::adv::cmp::SentenceDisplay::IDLE) {
            return;
        }
        // indexOf counts from 0, so a "$" at the very start of the name is caught too.
        if (display.getName().indexOf(u"$") >= 0) {
            problem("the text stands where the speaker's name should");
        }
        const int glyphSize = display.record().size;
        int lastFilled = -1;
        for (int line = 0; line < kova::adv::cmp::lineCount; ++line) {
            const int glyphs = display.getLineGlyphCount(line);
            // With the text at x = 200 and glyphs of 24 pixels there is room for 600: 25 glyphs
            // just fit, and 26 take 624 and are reported.
            if (glyphs * glyphSize > screenWidth - display.x) {
                problem("a line of " + std::to_string(glyphs) + " glyphs of " + std::to_string(glyphSize) +
                        " pixels runs off the screen");
            }
            lastFilled = glyphs > 0 ? line : lastFilled;
        }
        for (int line = 0; line < lastFilled; ++line) {
            if (display.getLineGlyphCount(line) == 0) {
                problem("line " + std::to_string(line + 1) + " of the text is empty");
            }
        }
    }

    // lineNumber still holds the last statement executed, so these problems quote that line.
    void finish() {
        if (interpreter.isSeeking()) {
            problem("\"linkto " + utf8(interpreter.getSoughtLabel()) + "\" has no \"linkfrom\" after it");
        }
        if (!interpreter.isEnded() && !endedBeforeLastLine) {
            problem("the script does not end with \"end\"");
        }
    }
};

std::vector<std::string> checkIn(EngineWorld& world) {
    // The run is a temporary, destroyed before this returns and so before the caller's world,
    // whose device and sounds it uses.
    return ScriptRun(world).check();
}

} // namespace

std::vector<std::string> checkScript(const fs::path& script, const fs::path& dataRoot) {
    // Must precede the copy, as it creates the script folder the relative target lies in.
    EngineWorld world(dataRoot);
    fs::copy_file(script, platform::toUtf8(scriptName));
    return checkIn(world);
}

std::vector<std::string> checkScriptLines(const std::vector<std::string>& lines, const fs::path& dataRoot) {
    EngineWorld world(dataRoot);
    // The unnamed stream creates an empty file and closes it at once, so the file exists before
    // the writer is given it.
    std::ofstream{platform::toUtf8(scriptName)};
    zolt::io::ByteFileWriter writer{zolt::io::ZFile(ZString(scriptName))};
    writer.setStringKey(lineKey());
    for (const std::string& line : lines) {
        writer.writeString(ZString(platform::fromUtf8(line)));
    }
    // Closed before the check opens the same file for reading.
    writer.close();
    return checkIn(world);
}

} // namespace vesk::content::test
