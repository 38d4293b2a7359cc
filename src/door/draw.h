// Drawing operations on both screens, built on displayText.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

struct Door;

using SavedScreen = std::array<uint16_t, 2000>;  // low byte character, high byte attribute

void BOXIT(Door& door, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t style,
           int16_t borderForeground, int16_t borderBackground, int16_t fillForeground,
           int16_t fillBackground, int16_t fillChar, int16_t shadow, std::string_view title,
           int16_t titleForeground, int16_t titleBackground);
void CLREOL(Door& door, int16_t row, int16_t column, int16_t background);
void CLRMOL(Door& door, int16_t row, int16_t column, int16_t count, int16_t background);
void SCRSAVE(Door& door, SavedScreen& buffer, int16_t page, int16_t direct);
// The cells of any screen in the saved-screen layout.
void saveScreenCells(const Screen& screen, SavedScreen& buffer);
void redrawScreen(Door& door, const SavedScreen& buffer);
// Large 8 x 8 letters on the console only.
void showBanner(Door& door, std::string_view text, std::string_view fill, int16_t row,
                int16_t column, uint8_t attribute);
uint8_t makeAttribute(int16_t foreground, int16_t background);
struct SplitAttribute {
    int16_t foreground;  // 0-31, blink folded in as +16
    int16_t background;  // 0-7
};
SplitAttribute splitAttribute(uint8_t attribute);
struct CellPosition {
    int16_t row;
    int16_t column;
};
CellPosition localBackspace(Door& door);
// About n seconds (18 ticks of 18.2 Hz each); keys stay queued.
void delaySeconds(Door& door, int16_t n);
