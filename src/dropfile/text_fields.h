// Small rules the text formats share: Y flags and the port line.
#pragma once

#include <cstdint>
#include <string>

#include "dropfile/caller_data.h"

// On when the text is exactly "Y".
bool flagY(const std::string& text);
// comPort from comPortText; no valid port (0 or above 15) is the local marker ("LOCAL").
void applyPortText(CallerData& caller);
