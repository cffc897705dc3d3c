/*
 * Checks the layout computed for the lit half of menu plates against the pictures actually drawn.
 * Label widths are measured through a cairo context on a throwaway surface, litPlateRow decides
 * from them whether a diamond fits, and a sampled pixel shows whether the diamond was painted
 * there.
 */
#include "content/tools/pictures/menu_plate.h"

#include "content/tools/pictures/pictures.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace vesk::content::pictures;

// A plate picture, its label and where the label's line is centred in each half.
struct PlateCase {
    const char* picture;
    const char* label;
    double fontSize;
    int centreY;
};

constexpr PlateCase PLATES[] = {
    {"menu_start", "ゲームスタート", 28, 32}, {"menu_config", "コンフィグ", 28, 32},
    {"menu_end", "ゲーム終了", 28, 32},       {"config_screen", "画面モード", 24, 22},
    {"config_bgm", "ＢＧＭ音量", 24, 22},     {"config_key", "キー設定", 24, 22},
    {"config_return", "戻る", 24, 22},        {"key2", "ジャンプ", 24, 22},
};

std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    // The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// The diamond is gold; the lit label is filled in dark brown.
bool isGold(std::uint32_t argb) {
    // Blue and alpha are ignored; an unpainted, transparent pixel reads as 0 and fails.
    return (argb >> 16 & 0xFF) > 150 && (argb >> 8 & 0xFF) > 100;
}

TEST(MenuPlates, TheLitCursorDiamondIsDrawnOnlyClearOfTheLabel) {
    const Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    const Context cr(cairo_create(scratch.get()));
    for (const PlateCase& plate : PLATES) {
        const Picture& picture = findPicture(plate.picture);
        const PlateRow row = litPlateRow(cr.get(), picture.width, plate.label, plate.fontSize);
        // Plates without a diamond have nothing to compare; the next test ensures that short
        // labels keep theirs.
        if (!row.marker) {
            continue;
        }
        EXPECT_LE(row.markerCentreX + row.markerSize, row.labelLeft) << plate.picture;
        const Surface drawn = renderPicture(picture);
        // The lit half is the lower one, so its label line lies half the picture further down.
        const int litCentreY = picture.height / 2 + plate.centreY;
        EXPECT_TRUE(isGold(pixelAt(drawn.get(), static_cast<int>(row.markerCentreX), litCentreY)))
            << plate.picture << ": the diamond shows at its place";
    }
}

TEST(MenuPlates, ALabelTooWideForTheDiamondGoesWithoutItAndShortOnesKeepIt) {
    const Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    const Context cr(cairo_create(scratch.get()));
    // Width and font size match the next call, so only the label's length decides.
    EXPECT_FALSE(litPlateRow(cr.get(), 256, "ゲームスタート", 28).marker);
    EXPECT_TRUE(litPlateRow(cr.get(), 256, "コンフィグ", 28).marker);
    EXPECT_TRUE(litPlateRow(cr.get(), 256, "戻る", 24).marker);
    EXPECT_FALSE(litPlateRow(cr.get(), 128, "全画面", 16).marker) << "small plates have none";
}

} // namespace
