// Small rules the text formats share: Y flags, kept lines, the port line.
#pragma once

#include <cstdint>
#include <string>

#include "dropfile/caller_data.h"

// On when the text is exactly "Y".
bool flagY(const std::string& text);
std::string yesNo(bool yes);
// A kept line as read ("" or 0 when the file did not have it).
const std::string& keptText(const CallerData& caller, int line);
int32_t keptNumber(const CallerData& caller, int line);
// comPort from comPortText; no valid port (0 or above 15) is the local marker ("LOCAL").
void applyPortText(CallerData& caller);
