// Category rules, recording, the upper bonus and the 100-point bonus.
#pragma once

struct Game;

// What a placement leaves the turn loop to do.
enum class PlacementOutcome {
    NextTurn,      // recorded: the next turn's opening throw
    BackToDice,    // refused or abandoned: the same turn's dice prompt
    CardComplete,  // recorded, and every category of every game is filled
};

// Places the turn's word score in its category and game.
PlacementOutcome placeScore(Game& game);
