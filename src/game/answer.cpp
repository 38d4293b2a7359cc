/*
 * Turns one line of door input into an upper-cased answer or an ending. An ending reported by the
 * input is passed on first; a time-out becomes the one leaveToResume gives.
 */
#include "game/answer.h"

#include "door/door.h"
#include "door/input.h"
#include "game/game.h"
#include "game/visit_exits.h"
#include "platform/text.h"

Answer readAnswer(Game& game, int maxLength) {
    const InputResult input = getInput(game.door, {.maxLength = maxLength,
                                                   .timeout = game.config.inputTimeoutSeconds,
                                                   .echoColours = {.foreground = Colour::White},
                                                   .promptColours = {.foreground = Colour::Black}});
    if (input.ending) return {.ending = input.ending};
    if (input.timedOut) return {.ending = leaveToResume(game)};
    std::string answer = upperCase(input.answer);
    // Reached only with a real answer, so an ending or time-out leaves the turn's previous answer
    // standing.
    game.turn.answer = answer;
    return {.text = answer};
}
