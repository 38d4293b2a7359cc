// The saved game: the whole card, the dice and the turn's progress in a 99-line text file
// named after the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "platform/file_operations.h"

struct Game;

std::string savedGameName(const Game& game);
// The name for the caller `playerKey` under record `record`.
std::string savedGameName(const std::string& playerKey, int record);
// A name of the saved games: eight letters, a dot, then a record's or a carried-over game's
// digits and capitals.
bool isSavedGameName(std::string_view name);
// The 99 lines, each ended by CR LF.
std::string savedGameText(const GameState& state);
// The state a saved-game text gives when laid on `base`, or nullopt when the text is short,
// not of the format, or holds impossible values.
std::optional<GameState> parseSavedGame(std::string_view text, const GameState& base,
                                        const DiceTables& tables);
// Writes the set under way; a saved game this node resumed is replaced by it. When another
// node has closed the month since the set's admission, it goes under the carried-over name
// instead, where the owner's next visit finds it.
void saveGame(Game& game);
// A saved game of the caller waits under record `record` or carried over from the month
// before (another node may be playing it). Asked by the admission, under the month lock.
bool savedGameWaiting(const std::string& playerKey, int record);
// Takes the caller's saved game for this node alone; true when there is one to resume. A
// saved game another node has taken counts as none. One the monthly maintenance carried
// over is moved to the caller's new record number first (or taken where it is, when the
// month closed after the admission).
bool claimSavedGame(Game& game);
// Reads the claimed file into the state. The file stays on disk, so a crash before the next
// save loses nothing: a node's claim ends with its process. A file that is short or holds
// impossible values is moved aside (its name with ".BAD" added, or ".BAD2", ".BAD3" ... when
// that is taken) and reported as error 62; one the disk fails to read stays where it is for
// the next visit, and the read's error is reported.
void restoreGame(Game& game);
// The resumed set is over (finished, or left without saving): its file is removed.
void discardSavedGame(Game& game);
// The monthly maintenance renumbers the records: the saved game of `playerKey` under its old
// record number moves to a name without the number, where claimSavedGame finds it. One
// another node is playing is left where it is.
void carrySavedGameOver(FileOperations& disk, const std::string& playerKey, int record);
