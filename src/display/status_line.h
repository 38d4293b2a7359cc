// The sysop's two status rows (24 and 25 of the console) and the call clock.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "display/display_context.h"
#include "platform/pc_keys.h"

// A function key on the legend's second row: its label and, for a toggle, its state.
struct LegendKey {
    PcKey key;
    std::string_view label;
    std::optional<bool> toggle;  // shown as [Y] or [N]
};

// The call clock's tick: the caller's minutes kept up to the clock (keepCallTime), then the
// rows redrawn from them when the console display is on.
void statusClock(const DisplayContext& display);
// Shows the key-help legend with `functionKeys` on its second row, or takes it away and
// redraws the status rows.
void toggleHelpLine(const DisplayContext& display, std::span<const LegendKey> functionKeys);
