// kova::adv::anz::ScriptAnalyzer: reads a whole adventure script into the scene's statement queue and
// loads the music, sound effects, faces and standing pictures that its statements name.
#pragma once

#include "adventure/script/analyzer.h"
#include "foundation/file_reader.h"
#include "foundation/zfile.h"

#include <memory>

namespace kova::adv::anz {

// A script is one statement a line: a "txt" file in the Japanese multibyte encoding, or a "dat" byte
// file of lines whose text is XORed with the low byte of the "dat" key. Lines are lower-cased (A to Z)
// as they are read; empty lines are dropped.
class ScriptAnalyzer : public Analyzer {
public:
    ScriptAnalyzer() = default;

    // Takes the script's path anew, testing whether it exists now.
    void setScriptFile(const char16_t* path);
    void setStatementQueue(StatementQueue* queue) { statementQueue = queue; }

    // Appends the script's lines to the queue and fills the caches. A missing script raises
    // FileNotFoundException, an extension other than "txt" and "dat" IOException, a missing resource
    // FileNotFoundException; the lines queued before a failure stay queued.
    void analyze() override;

private:
    std::unique_ptr<zolt::io::FileReader> openReader(const zolt::ZString& lowerName) const;
    void preScan(const zolt::ZString& statement);
    void loadSound(SoundCache& cache, const zolt::ZString& name, bool music) const;
    // existenceText: the failure text for a missing file, or null to leave the test to the loader.
    void loadTexture(TextureCache& cache, const zolt::ZString& name, const char16_t* existenceText) const;

    zolt::io::ZFile scriptFile;
    StatementQueue* statementQueue = nullptr;
};

} // namespace kova::adv::anz
