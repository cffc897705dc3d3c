// kova::adv::AdventureScene: the scene that plays one adventure script, running its statements in
// batches on the background, characters, talk area, sentence display and transition layer.
#pragma once

#include "adventure/script/script_analyzer.h"
#include "adventure/script/statement_analyzer.h"
#include "graphics/scene/scene.h"

#include <memory>

namespace kova::adv {

namespace cmp {
class ADVBackground;
class ADVCharaDisplay;
class ADVTalkArea;
class SentenceDisplay;
} // namespace cmp

namespace effect {
class EffectLayer;
}

class ScreenRecord;
struct ScreenParts;

// A batch of statements runs when every component has finished what the last batch started; it ends
// at a statement that waits. Button 1 advances, button 2 completes text, button 3 skips the rest of
// the script.
class AdventureScene : public zolt::dxt::Scene {
public:
    AdventureScene(zolt::dxt::SceneManager* manager, const char16_t* scriptPath);
    ~AdventureScene() override;

    void init() override;
    void bindInput(zolt::dxt::event::InputInterface*) override {}
    // Reads the script and builds the components. A missing or unsupported script, a missing resource
    // or a picture that cannot be loaded is reported in an error box, and create fails. A create
    // without init (after a device reset) loads the resources again but keeps the queue as it is,
    // and shows again what the screen showed when it was released.
    bool create(platform::window::WindowHandle* window, platform::gfx::Device* device) override;
    void update(zolt::dxt::event::InputInterface* input) override;
    void draw(zolt::dxt::DirectGraphics* graphics) override;
    // Frees the components and the pictures; what the screen showed is kept until the next init, for
    // a create without init to show again.
    void release() override;

    bool isEnded() const { return ended; }
    int queuedStatements() const { return statementQueue.size(); }
    cmp::ADVBackground* getBackground() const { return background.get(); }
    cmp::ADVTalkArea* getTalkArea() const { return talkArea.get(); }
    cmp::SentenceDisplay* getSentenceDisplay() const { return sentenceDisplay.get(); }
    effect::EffectLayer* getEffectLayer() const { return effectLayer.get(); }
    cmp::ADVCharaDisplay* getCharaDisplay() const { return charaDisplay.get(); }

private:
    // Reads the script into the queue and loads its resources; false (after the error box) when the
    // script or a resource cannot be read.
    bool readScript(platform::gfx::Device* device, anz::StatementQueue& queue);
    // Shows the screen kept at release on the components built anew; false as readScript.
    bool restoreScreen(platform::gfx::Device& device);
    ScreenParts parts();
    void buildComponents(platform::gfx::Device& device);
    void wireInterpreter(platform::gfx::Device* device);
    void freeComponents();
    // Runs lines until one asks to wait or the queue is empty.
    void runBatch();
    // True when the batch is to stop after the line.
    bool analyzeStatement(const zolt::ZString& line);
    void updateComponents(int mask, bool advance);
    bool allDone() const;
    void clearDone();

    bool ended = false;
    bool layerDone = false;
    bool backgroundDone = false;
    bool talkAreaDone = false;
    bool sentenceDone = false;
    bool charasDone = false;
    zolt::ZString scriptPath;
    anz::ScriptAnalyzer scriptReader;
    anz::StatementAnalyzer interpreter;
    std::unique_ptr<cmp::ADVBackground> background;
    std::unique_ptr<cmp::ADVTalkArea> talkArea;
    std::unique_ptr<cmp::SentenceDisplay> sentenceDisplay;
    std::unique_ptr<effect::EffectLayer> effectLayer;
    std::unique_ptr<cmp::ADVCharaDisplay> charaDisplay;
    anz::StatementQueue statementQueue;
    anz::TextureCache faceCache;
    anz::TextureCache charaCache;
    anz::SoundCache seCache;
    anz::SoundCache bgmCache;
    // What the screen showed at the last release of this visit; none after init.
    std::unique_ptr<ScreenRecord> shownScreen;
};

} // namespace kova::adv
