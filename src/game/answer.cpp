#include "game/answer.h"

#include "door/door.h"
#include "door/input.h"
#include "game/game.h"
#include "game/visit_exits.h"
#include "platform/text.h"

std::string readAnswer(Game& game, int maxLength) {
    Door& door = game.door;
    getInput(door, maxLength, game.config.inputTimeoutSeconds, {.foreground = Colour::White}, 1, "",
             {.foreground = Colour::Black}, {}, 1);
    if (door.state.inputTimedOut) saveAndLeave(game);
    std::string answer = upperCase(door.state.inputBuffer);
    game.turn.answer = answer;
    return answer;
}
