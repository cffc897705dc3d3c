// The left and right edges of every map of the herb stage, played with the game's own objects: the
// player runs, dashes, jumps and is knocked back at each edge at every height, and either leaves
// through an exit into the next map or stays inside the map; enemies knocked back at an edge stay
// inside it.
#include "game/objects/enemy.h"
#include "game/objects/object_manager.h"
#include "game/objects/player.h"
#include "game/stage/stage_data.h"
#include "graphics/input/input_word.h"
#include "tests/game/action/herb_stage_fixture.h"

#include <gtest/gtest.h>

#include <string>

#ifdef VESK_DATA_ROOT

namespace vesk::action {
namespace {

using zolt::dxt::event::INPUT_LEFT;
using zolt::dxt::event::INPUT_RIGHT;

// A glide is the dash attack: the attack pressed while dashing on a floor (in the air, a jump attack).
enum class Move { run, dash, glide, knockedBack };

constexpr int HEIGHT_STEP = 8;
constexpr int FRAMES_AT_EDGE = 40;
// How far inside the edge her body starts: a run has room to speed up, a knock-back starts at it.
constexpr int RUN_DISTANCE = 26;
constexpr int KNOCK_DISTANCE = 2;
constexpr int GLIDE_LEAD = 6;
// The strongest knock-back of the game's blows, and its lift.
constexpr int KNOCK_X = 10;
constexpr int KNOCK_Y = -5;

bool hasEdgeExit(const stage::Map& map, int col) {
    for (int row = 0; row < map.getRows(); ++row) {
        if (map.moveEventCell(col, row) > 0) {
            return true;
        }
    }
    return false;
}

// Whether the body, down to the sole, overlaps a solid cell of the map.
bool inGround(const stage::Map& map, const obj::CharaObject& chara) {
    const obj::WorldRect body = chara.bodyRectInWorld();
    const int sole = chara.footRectInWorld().bottomEdge();
    const int w = map.getCellWidth();
    const int h = map.getCellHeight();
    for (int col = body.leftEdge() / w; col <= body.rightEdge() / w; ++col) {
        for (int row = body.topEdge() / h; row <= sole / h; ++row) {
            if (map.footingCell(col, row) == stage::BLOCK_SOLID) {
                return true;
            }
        }
    }
    return false;
}

std::string caseName(int id, bool right, int y, Move move, bool jumping) {
    static const char* const moves[] = {"runs", "dashes", "glides", "is knocked back"};
    return "map " + std::to_string(id) + (right ? ", right" : ", left") + " edge, from y " +
           std::to_string(y) + ", she " + moves[static_cast<int>(move)] + (jumping ? " jumping" : "");
}

class HerbStageEdgeTest : public test::HerbStageInPlay {
protected:
    stage::StageData& stage() const { return *scene.getStage(); }

    // The map of the id entered as after a change of maps, without its enemies.
    void enter(int id) {
        showMap(id);
        objects().dormantEnemies.deleteAll();
        objects().activeEnemies.deleteAll();
    }

    // A change of maps played to its end, and the map of the id entered again.
    void returnTo(int id) {
        for (int step = 0; step < 200 && (stage().getShifter() || scene.getPhase() != PHASE_PLAY); ++step) {
            frame(scene);
        }
        ASSERT_EQ(scene.getPhase(), PHASE_PLAY);
        enter(id);
    }

    // The player at (x, y) as if she stood there, facing the way given, with nothing held since.
    void placeStanding(int x, int y, bool facingRight) {
        for (int step = 0; step <= obj::DOUBLE_TAP_FRAMES; ++step) {
            frame(scene);
        }
        obj::Player& player = *objects().getPlayer();
        scene.getObjects()->placePlayer(x, y);
        player.vx = 0.0f;
        player.vy = 0.0f;
        player.flags = obj::MS_STAND;
        player.facing = facingRight ? 1 : 0;
        player.life = player.maxLife;
    }

    // The keys of one frame of the move toward the edge; a dash is a double tap held, a glide waits for
    // her to land first and attacks on the dash's second frame.
    int keys(Move move, int direction, bool jumping, int step) const {
        const int jump = jumping ? settings->jumpKey : 0;
        const int tap = step - (move == Move::glide ? GLIDE_LEAD : 0);
        if (move == Move::knockedBack || tap < 0) {
            return jump;
        }
        // A press counts as a tap once held for two frames; the dash starts on the press after it.
        const bool tapGap = move != Move::run && tap == 2;
        const int attack = move == Move::glide && tap == 4 ? settings->attackKey : 0;
        return (tapGap ? 0 : direction) | jump | attack;
    }

    // Plays the move toward the edge; fails when the player leaves the map without a change of maps.
    // True when an exit took her.
    bool playAtEdge(bool right, int y, Move move, bool jumping) {
        const int width = currentMap().getPixelWidth();
        const obj::HitRect& body = objects().getPlayer()->bodyRect;
        const int inside = move == Move::knockedBack ? KNOCK_DISTANCE : RUN_DISTANCE;
        placeStanding(right ? width - body.right - inside : inside - body.left, y,
                      move == Move::knockedBack ? !right : right);
        if (inGround(currentMap(), *objects().getPlayer())) {
            return false;
        }
        if (move == Move::knockedBack) {
            objects().getPlayer()->damage(0, KNOCK_X, jumping ? KNOCK_Y : 0, -1);
        }
        const int direction = right ? INPUT_RIGHT : INPUT_LEFT;
        for (int step = 0; step < FRAMES_AT_EDGE; ++step) {
            frame(scene, keys(move, direction, jumping, step));
            if (stage().getShifter()) {
                return true;
            }
            const obj::Player& player = *objects().getPlayer();
            if (player.x < 0 || player.x > width || player.life <= 0) {
                ADD_FAILURE() << "out at x " << player.x << ", y " << player.y << ", life " << player.life
                              << " after " << step + 1 << " frames";
                return false;
            }
        }
        return false;
    }
};

TEST_F(HerbStageEdgeTest, ThePlayerLeavesAMapOnlyThroughAnExit) {
    for (std::size_t index = 0; index < stage().mapCount(); ++index) {
        const int id = stage().mapAt(index)->getId();
        enter(id);
        for (bool right : {false, true}) {
            int exits = 0;
            for (int y = 0; y < currentMap().getPixelHeight(); y += HEIGHT_STEP) {
                for (Move move : {Move::run, Move::dash, Move::glide, Move::knockedBack}) {
                    for (bool jumping : {false, true}) {
                        SCOPED_TRACE(caseName(id, right, y, move, jumping));
                        if (playAtEdge(right, y, move, jumping)) {
                            ++exits;
                            returnTo(id);
                        }
                        if (HasFailure()) {
                            return;
                        }
                    }
                }
            }
            EXPECT_EQ(exits > 0, hasEdgeExit(currentMap(), right ? currentMap().getCols() - 1 : 0))
                << "map " << id << (right ? " right" : " left") << ": exits taken " << exits;
        }
    }
}

TEST_F(HerbStageEdgeTest, EnemiesKnockedBackAtAnEdgeStayInsideTheMap) {
    for (std::size_t index = 0; index < stage().mapCount(); ++index) {
        const int id = stage().mapAt(index)->getId();
        enter(id);
        const int width = currentMap().getPixelWidth();
        for (bool right : {false, true}) {
            for (int y = 0; y < currentMap().getPixelHeight(); y += HEIGHT_STEP) {
                for (std::int32_t code = obj::ENEMY_SLIME1; code <= obj::ENEMY_CENTIPEDE; ++code) {
                    SCOPED_TRACE("map " + std::to_string(id) + (right ? ", right" : ", left") + " edge, y " +
                                 std::to_string(y) + ", enemy " + std::to_string(code));
                    objects().dormantEnemies.deleteAll();
                    objects().activeEnemies.deleteAll();
                    scene.getObjects()->placePlayer(right ? width - 200 : 200, y);
                    scene.getObjects()->spawnEnemy(code, right ? width - 40 : 40, y);
                    frame(scene);
                    ASSERT_EQ(objects().activeEnemies.size(), 1) << "the enemy is woken";
                    obj::Enemy& enemy = *objects().activeEnemies[0];
                    if (inGround(currentMap(), enemy)) {
                        continue;
                    }
                    // Its body against the edge, knocked back toward it.
                    enemy.x = right ? width - enemy.bodyRect.xOffset - enemy.bodyRect.right
                                    : -enemy.bodyRect.xOffset - enemy.bodyRect.left;
                    enemy.facing = right ? 0 : 1;
                    enemy.damage(0, KNOCK_X, KNOCK_Y, -1);
                    for (int step = 0; step < FRAMES_AT_EDGE; ++step) {
                        frame(scene);
                        ASSERT_EQ(objects().activeEnemies.size(), 1) << "after " << step + 1 << " frames";
                        ASSERT_GE(enemy.bodyRectInWorld().leftEdge(), 0) << "after " << step + 1 << " frames";
                        ASSERT_LE(enemy.bodyRectInWorld().rightEdge(), width)
                            << "after " << step + 1 << " frames";
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace vesk::action

#endif
