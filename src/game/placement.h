// The placement step of the turn loop: the category's rule decides, the words it names are
// looked up with the card's "Checking Dictionary" message, and what was decided is drawn
// with its pause.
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
