// Offering the console. The socket is named for the node; refusals of other users are told to
// the sysop as every door notice is.
#include "door/console_offer.h"

#include "door/door.h"
#include "door/sysop_notice.h"
#include "platform/console.h"
#include "platform/console_server.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

// Time for the attached sysop to take the door's last screen.
constexpr int kLastScreenMs = 1000;

const char* activity(const Door& door) {
    if (door.state.chatActive) return "in chat";
    if (door.state.gameSetUnderWay) return "in a game set";
    return "at a prompt";
}

}  // namespace

std::string consoleListing(const Door& door) {
    const CallerData& caller = door.caller;
    return std::to_string(caller.node) + "\t" + consoleListingField(caller.userName) + "\t" +
           std::to_string(caller.minutesRemaining) + "\t" + activity(door);
}

void offerConsole(Door& door) {
    if (!door.offersConsole || door.caller.localMode) return;
    ConsoleServer& server = door.console.server;
    server.describe = [&door] { return consoleListing(door); };
    server.log = [&door](const std::string& text) { tellSysop(door, text); };
    std::string why;
    const std::string folder = consoleFolder(environmentValue(door, "XDG_RUNTIME_DIR"));
    if (!consoleServerOffer(server, folder, door.caller.node, why))
        tellSysop(door, "no console for node " + std::to_string(door.caller.node) + ": " + why);
}

void withdrawConsole(Door& door) {
    consoleFlush(door.console);
    consoleServerWithdraw(door.console.server, kLastScreenMs);
}
