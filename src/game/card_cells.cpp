/*
 * Builds the cell text from the score alone, without game state.
 */
#include "game/card_cells.h"

#include "display/display.h"
#include "game/print.h"

std::string filledCell(int score) {
    return markupSpan(Colour::White, formatNumber(score, 3));
}
