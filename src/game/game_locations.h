// The game's numbered steps (platform/error_locations.h), with what the sysop's notice
// calls them.
#pragma once

#include "platform/error_locations.h"

enum GameLocation {
    kLocGameConfig = 200,  // the game's 27 lines
    kLocDictionaryIndex = 210,
    kLocDictionary = 220,
    kLocInstructions = 230,
    kLocSavedGameWrite = 240,
    kLocSavedGameRead = 250,
};

inline constexpr ErrorPlace kGameErrorPlaces[] = {
    {kLocGameConfig, "the game's settings in", true},
    {kLocDictionaryIndex, "the dictionary index LEXIDIE.DIX"},
    {kLocDictionary, "the dictionary LEXIDIE.DIC"},
    {kLocInstructions, "the instructions LEXIDIE.INS"},
    {kLocSavedGameWrite, "writing the caller's saved game"},
    {kLocSavedGameRead, "reading the caller's saved game"},
};
