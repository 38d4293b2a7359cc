// Small text operations used across the door: letter case, trimming blanks, padding.
#pragma once

#include <string>
#include <string_view>

std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
// Blanks (spaces) removed at the start, at the end, or at both.
std::string trimLeadingSpaces(std::string_view text);
std::string trimTrailingSpaces(std::string_view text);
std::string trimSpaces(std::string_view text);
bool endsWith(std::string_view text, std::string_view end);
// Control characters (0-31 and 127) as blanks: a name read from a file cannot carry an escape
// sequence to a terminal.
std::string blankControls(std::string_view text);
// Left-padded with blanks to `width`; a longer text is returned whole.
std::string padLeft(const std::string& text, size_t width);
// Cut or blank-padded on the right to exactly `width`, as fixed-width fields are written.
std::string padRight(std::string_view text, size_t width);
// A number as the door has always printed one: a blank (or the minus sign) in front.
std::string numberText(double value);
// 0-99 as two digits ("07").
std::string twoDigits(int value);
