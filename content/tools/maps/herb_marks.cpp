/*
 * Compares the marks in a map's grid with the table of herb cells in both directions. The grid is
 * walked first for marks the table lacks, then the table for cells the grid lacks. The first
 * mismatch throws, so a normal return means that both agree for this map.
 */
#include "content/tools/maps/herb_marks.h"

#include "game/stage/herb_stage_layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vesk::content::maps {

namespace {

using action::stage::HERB_CELLS;

std::string cellName(const MapSource& source, int col, int row) {
    return "map " + std::to_string(source.id) + ", column " + std::to_string(col) + ", row " +
           std::to_string(row);
}

// The bounds are tested before at(), which throws outside the grid. A table cell beyond the edges
// therefore counts as unmarked.
bool marked(const MapSource& source, int col, int row) {
    return col >= 0 && row >= 0 && col < source.cols() && row < source.rows() &&
           source.at(col, row) == glyph::herb;
}

} // namespace

void checkHerbMarks(const MapSource& source) {
    for (int row = 0; row < source.rows(); ++row) {
        for (int col = 0; col < source.cols(); ++col) {
            const bool placed = std::any_of(HERB_CELLS.begin(), HERB_CELLS.end(), [&](const auto& cell) {
                return cell.mapId == source.id && cell.col == col && cell.row == row;
            });
            if (marked(source, col, row) && !placed) {
                throw std::runtime_error(cellName(source, col, row) +
                                         ": a herb mark where the herb stage's table places no herb "
                                         "(game/stage/herb_stage_layout.h)");
            }
        }
    }
    // The first pass lets an unmarked table cell through and never visits one outside the grid;
    // this pass reports both.
    for (const auto& cell : HERB_CELLS) {
        if (cell.mapId == source.id && !marked(source, cell.col, cell.row)) {
            throw std::runtime_error(cellName(source, cell.col, cell.row) +
                                     ": the herb stage's table places a herb here, but the source has "
                                     "no herb mark (game/stage/herb_stage_layout.h)");
        }
    }
}

} // namespace vesk::content::maps
