// The caller's end of a line in memory (a Peer line): everything the door sends is kept in
// `sent` and shown to onSend; onIdle is the caller's turn while the door waits with nothing to
// read, which the simulated clock gives it. The caller types with lineQueueInput and hangs up
// by setting the line's carrierGone.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/line.h"

class ScriptedCaller final : public LinePeer {
  public:
    std::string sent;  // everything sent, in order
    std::function<void(Line&, std::string_view)> onSend;
    std::function<void(Line&)> onIdle;

    void receive(Line& line, std::string_view bytes) override {
        sent.append(bytes);
        if (onSend) onSend(line, bytes);
    }
    void idle(Line& line) {
        if (onIdle) onIdle(line);
    }
};
