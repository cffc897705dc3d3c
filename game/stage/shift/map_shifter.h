// vesk::action::stage::shift::MapShifter and its four directions: slide the old map out and the new one
// in by one screen over 20 frames.
#pragma once

#include "game/stage/shift/shifter.h"

namespace vesk::action::stage::shift {

struct ScreenSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class MapShifter : public Shifter {
public:
    static constexpr std::int32_t FRAMES = 20;

    // Sets the scene's phase word to play with a map shift.
    void start(SceneLink* link) override;
    // Scrolls both maps by one step; true once the change has run its frames.
    bool update() override;
    // The old map, then the new one over it.
    void draw(zolt::dxt::DirectGraphics& graphics) override;
    virtual std::int32_t stepX() const = 0;
    virtual std::int32_t stepY() const = 0;
    // Puts the scene's camera where the target map is first seen; an axis whose lock is set stays.
    virtual void presetCamera() = 0;

    std::int32_t getStep() const { return step; }
    std::int32_t getFrameCounter() const { return frameCounter; }

protected:
    MapShifter(Map* from, Map* to, std::int32_t step) : Shifter(from, to), step(step) {}
    // Each value clamped to the camera's stage less the screen, and to 0.
    void placeCamera(std::int32_t x, std::int32_t y);
    std::int32_t farX() const;
    std::int32_t farY() const;

    std::int32_t frameCounter = 0;
    std::int32_t step;
    std::int32_t frames = FRAMES;
};

class RightMapShifter final : public MapShifter {
public:
    RightMapShifter(const ScreenSize& screen, Map* from, Map* to)
        : MapShifter(from, to, screen.width / FRAMES) {}
    std::int32_t stepX() const override { return step; }
    std::int32_t stepY() const override { return 0; }
    void presetCamera() override { placeCamera(0, 0); }
};

class LeftMapShifter final : public MapShifter {
public:
    LeftMapShifter(const ScreenSize& screen, Map* from, Map* to)
        : MapShifter(from, to, -screen.width / FRAMES) {}
    std::int32_t stepX() const override { return step; }
    std::int32_t stepY() const override { return 0; }
    void presetCamera() override { placeCamera(farX(), 0); }
};

class DownMapShifter final : public MapShifter {
public:
    DownMapShifter(const ScreenSize& screen, Map* from, Map* to)
        : MapShifter(from, to, screen.height / FRAMES) {}
    std::int32_t stepX() const override { return 0; }
    std::int32_t stepY() const override { return step; }
    void presetCamera() override { placeCamera(0, farY()); }
};

class UpMapShifter final : public MapShifter {
public:
    UpMapShifter(const ScreenSize& screen, Map* from, Map* to)
        : MapShifter(from, to, -screen.height / FRAMES) {}
    std::int32_t stepX() const override { return 0; }
    std::int32_t stepY() const override { return step; }
    void presetCamera() override { placeCamera(0, farY()); }
};

} // namespace vesk::action::stage::shift
