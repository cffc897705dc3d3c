// The action stage's pictures: the cell grids and frame counts the game divides them into, and
// characters whose soles rest on the line their foot rectangles expect.
#include "content/tools/pictures/pictures.h"

#include <gtest/gtest.h>

namespace {

using namespace vesk::content::pictures;

struct Grid {
    const char* name;
    int cellWidth;
    int cellHeight;
    int frames;
};

// Cell sizes and frame counts as the game loads them; whole pictures have one cell of their size.
constexpr Grid grids[] = {
    {"kaya_wait", 128, 128, 16},     {"kaya_walk", 128, 128, 3},      {"kaya_dash", 128, 128, 4},
    {"kaya_jump_up", 128, 128, 2},   {"kaya_jump_down", 128, 128, 2}, {"kaya_damage", 128, 128, 1},
    {"kaya_dead", 128, 128, 2},      {"kaya_squat1", 128, 128, 1},    {"kaya_dash_atk", 128, 128, 5},
    {"kaya_liberate", 128, 128, 16}, {"kaya_atkN1", 128, 128, 4},     {"kaya_atkN2", 128, 128, 4},
    {"kaya_atkN3", 128, 128, 4},     {"kaya_jump_atk1", 128, 128, 3}, {"kaya_jump_atk2", 128, 128, 3},
    {"kaya_skill1", 128, 128, 8},    {"rsgk", 128, 128, 3},           {"slime1", 64, 64, 4},
    {"slime1_damage", 64, 64, 1},    {"slime1_atk", 64, 64, 2},       {"bee", 32, 32, 2},
    {"bee_damage", 32, 32, 1},       {"bee_atk", 32, 32, 12},         {"snake", 64, 64, 3},
    {"snake_walk", 64, 64, 4},       {"snake_damage", 64, 64, 1},     {"snake_atk", 64, 64, 13},
    {"mukade", 128, 128, 8},         {"mukade_damage", 128, 128, 1},  {"mukade_atk", 128, 128, 16},
    {"gauge_flower", 128, 128, 5},   {"combo_num", 32, 32, 10},       {"chip_forest", 32, 32, 32},
};

TEST(StagePictures, SheetsHoldTheCellsTheGameDividesThemInto) {
    for (const Grid& grid : grids) {
        const Picture& picture = findPicture(grid.name);
        EXPECT_EQ(picture.width % grid.cellWidth, 0) << grid.name;
        EXPECT_EQ(picture.height % grid.cellHeight, 0) << grid.name;
        EXPECT_GE((picture.width / grid.cellWidth) * (picture.height / grid.cellHeight), grid.frames)
            << grid.name;
        EXPECT_FALSE(picture.opaque) << grid.name << ": sprites keep their transparency";
    }
    // Every cell of the flower sheet is a frame: exactly five flowers, one per 200 points of 1000.
    EXPECT_EQ(findPicture("gauge_flower").width / 128 * (findPicture("gauge_flower").height / 128), 5);
    EXPECT_TRUE(findPicture("skill_background").opaque);
    EXPECT_EQ(findPicture("skill_background").width, 800);
    EXPECT_EQ(findPicture("skill_background").height, 600);
}

// The lowest row of a cell holding a solid pixel (the soft ground shadow stays below half alpha).
int lowestSolidRow(cairo_surface_t* surface, int left, int top, int width, int height) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = top + height - 1; y >= top; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = left; x < left + width; ++x) {
            if ((row[x] >> 24) > 128) {
                return y - top;
            }
        }
    }
    return -1;
}

TEST(StagePictures, CharactersStandOnTheirSoleLine) {
    // Sole line: the cell's centre plus the foot rectangle's y offset (and its bottom of 0).
    const struct {
        const char* name;
        int cell;
        int frames;
        int sole;
    } standing[] = {
        {"kaya_wait", 128, 16, 64 + 50}, {"kaya_walk", 128, 3, 64 + 50},   {"kaya_atkN1", 128, 4, 64 + 50},
        {"kaya_atkN3", 128, 4, 64 + 50}, {"kaya_squat1", 128, 1, 64 + 50}, {"slime1", 64, 4, 32 + 15},
        {"snake", 64, 3, 32 + 27},       {"snake_walk", 64, 4, 32 + 27},   {"mukade", 128, 8, 64 + 61},
    };
    constexpr int tolerance = 3;
    for (const auto& s : standing) {
        const Surface surface = renderPicture(findPicture(s.name));
        cairo_surface_flush(surface.get());
        const int columns = cairo_image_surface_get_width(surface.get()) / s.cell;
        for (int frame = 0; frame < s.frames; ++frame) {
            const int lowest = lowestSolidRow(surface.get(), (frame % columns) * s.cell,
                                              (frame / columns) * s.cell, s.cell, s.cell);
            EXPECT_NEAR(lowest, s.sole, tolerance) << s.name << " frame " << frame;
        }
    }
}

// The map chips, the bee's and centipede's slashes, the tackle and the spirits are loaded with their
// top-left pixel as the transparent colour: that pixel is transparent black, which keys nothing, so
// their own alpha channel decides. The first chip, drawn for no cell, is empty.
TEST(StagePictures, PicturesLoadedWithAColourKeyHaveATransparentCorner) {
    for (const char* name : {"chip_forest", "slash_small", "slash_cross", "tackle", "evil", "evil_2"}) {
        const Surface surface = renderPicture(findPicture(name));
        cairo_surface_flush(surface.get());
        const auto* first =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
        EXPECT_EQ(first[0], 0u) << name;
    }
    const Surface sheet = renderPicture(findPicture("chip_forest"));
    cairo_surface_flush(sheet.get());
    EXPECT_EQ(lowestSolidRow(sheet.get(), 0, 0, 32, 32), -1);
}

} // namespace
