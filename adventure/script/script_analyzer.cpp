/*
 * Turns a script file into queued statements and, in the same pass, loads the sounds and pictures
 * they name, so that they can later be found in the caches by name. The script path has to be set
 * before analyze(), which picks a reader by the file's extension and handles one line at a time
 * until the end of the file. A line goes to the queue first and is then scanned for a resource.
 * Background images are not loaded here; they are opened when their statement runs.
 */
#include "adventure/script/script_analyzer.h"

#include "foundation/byte_file_reader.h"
#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "foundation/string_tokenizer.h"
#include "foundation/text_file_reader.h"
#include "graphics/draw/texture.h"
#include "sound/sound_manager.h"

namespace kova::adv::anz {
namespace {

using zolt::ZString;
using zolt::excp::FileNotFoundException;

// The reader's pre-scan also treats parentheses as delimiters.
constexpr const char16_t* preScanDelimiters = u": ,()";

ZString joined(const char16_t* text, const ZString& value) {
    ZString result(text);
    result += value;
    return result;
}

// The next line lower-cased; a missing line is empty. A byte file whose last line is empty ends with
// that line's count, which its reader reports as the end of the file: that is an empty line too.
ZString readLowerCaseLine(zolt::io::FileReader& reader) {
    // A null line and an end-of-file exception both become an empty string, which analyze() skips;
    // its loop then ends through isEOF().
    try {
        const char16_t* line = reader.readLine();
        return line ? ZString(line).toLowerCase() : ZString();
    } catch (const zolt::excp::EOFException&) {
        return ZString();
    }
}

ZString fileNameOf(const zolt::io::ZFile& file) {
    const char16_t* name = file.getName();
    return name ? ZString(name) : ZString();
}

} // namespace

void ScriptAnalyzer::setScriptFile(const char16_t* path) {
    scriptFile = zolt::io::ZFile(path);
}

void ScriptAnalyzer::analyze() {
    const ZString name = fileNameOf(scriptFile);
    // Tested before the extension, so a missing file raises FileNotFoundException even when its
    // extension is unsupported.
    if (!scriptFile.exists()) {
        throw FileNotFoundException(joined(u"ファイルが存在しません。：", name).c_str());
    }
    // The lower-cased name serves the extension test, so "A.TXT" is accepted. The file itself is
    // opened through scriptFile, with its path as given.
    const std::unique_ptr<zolt::io::FileReader> reader = openReader(name.toLowerCase());
    while (!reader->isEOF()) {
        const ZString statement = readLowerCaseLine(*reader);
        if (statement.empty()) {
            continue;
        }
        // Without a queue the script is still scanned and its resources are loaded.
        if (statementQueue) {
            statementQueue->push(statement);
        }
        preScan(statement);
    }
    // When a line raises, this call is skipped and the unique_ptr destroys the reader.
    reader->close();
}

std::unique_ptr<zolt::io::FileReader> ScriptAnalyzer::openReader(const ZString& lowerName) const {
    if (lowerName.hasExtension("txt")) {
        return std::make_unique<zolt::io::TextFileReader>(scriptFile);
    }
    if (lowerName.hasExtension("dat")) {
        auto reader = std::make_unique<zolt::io::ByteFileReader>(scriptFile);
        reader->setIntKey(0);
        // Both keys are set before the reader is returned, because lines are decoded as they are
        // read. The mask keeps the low eight bits: 0x1234 would give 0x34.
        reader->setStringKey(
            static_cast<std::uint8_t>(zolt::security::PasswordStore::getPassword("dat") & 0xFF));
        return reader;
    }
    throw zolt::excp::IOException(joined(u"ファイルが対応していません。：", lowerName).c_str());
}

void ScriptAnalyzer::preScan(const ZString& statement) {
    zolt::util::StringTokenizer tokens(statement, preScanDelimiters);
    const ZString command = tokens.nextToken();
    if (command == u"bgm" || command == u"se") {
        const ZString name = tokens.nextToken();
        if (name != u"stop") {
            // The caches are dereferenced without a test, so they must be set before a script that
            // names resources is analyzed. "stop" is an order to the player and not a file, hence
            // the check above.
            loadSound(command == u"bgm" ? *bgmCache : *seCache, name, command == u"bgm");
        }
    } else if (command == u"face" || command == u"charaset") {
        const ZString name = tokens.nextToken();
        if (name != u"null") {
            const bool face = command == u"face";
            loadTexture(face ? *faceCache : *charaCache, name,
                        face ? u"フェイスファイルが存在しません。：" : u"立ち絵ファイルが存在しません。：");
        }
    } else if (command == u"charachange") {
        // The first argument is the picture's index; the name comes second.
        tokens.nextToken();
        const ZString name = tokens.nextToken();
        if (name != u"null") {
            loadTexture(*charaCache, name, nullptr);
        }
    } else if (command == u"back") {
        // The name is read and dropped: nothing is loaded, but a "back" without an argument
        // already raises while the script is being read.
        tokens.nextToken();
    }
}

void ScriptAnalyzer::loadSound(SoundCache& cache, const ZString& name, bool music) const {
    if (cache.contains(name)) {
        return;
    }
    zolt::sound::ISound* sound = nullptr;
    // Without a sound manager the pointer stays null, and the sound is reported as a missing file.
    if (soundManager) {
        sound = music ? soundManager->getBGM(name) : soundManager->getSE(name);
    }
    if (!sound) {
        throw FileNotFoundException(
            joined(music ? u"BGMファイルが存在しません。：" : u"SEファイルが存在しません。：", name).c_str());
    }
    cache.insert(name, sound);
}

void ScriptAnalyzer::loadTexture(TextureCache& cache, const ZString& name,
                                 const char16_t* existenceText) const {
    if (cache.contains(name)) {
        return;
    }
    if (existenceText && !zolt::io::ZFile(name).exists()) {
        throw FileNotFoundException(joined(existenceText, name).c_str());
    }
    // The device is needed just for a picture that is not cached yet, so a repeated name gets by
    // without one.
    if (!device) {
        throw zolt::excp::NullPointerException();
    }
    // The unique_ptr owns the texture until load() has succeeded, so a failed load frees it and
    // caches nothing.
    auto texture = std::make_unique<zolt::dxt::material::Texture>();
    texture->load(name.c_str(), *device);
    cache.insert(name, texture.release());
}

} // namespace kova::adv::anz
