// Paged display of plain text files; ANSI screens sent whole.
#pragma once

#include <cstdint>
#include <string_view>

struct Door;

void showTextFile(Door& door, std::string_view fileName, int16_t pauseAtEnd);
