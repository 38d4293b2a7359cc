// Location numbers written with a run-time error into TRELIS.ERR: the nearest numbered step
// before the failing one. The one table for every layer, beside RuntimeError; a drop-file
// reader logs with its format's number.
#pragma once

#include <cstdint>

enum ErrorLocation {
    kLocNone = 0,
    kLocDoorConfig = 10,  // opening and reading the door configuration file
    kLocCallinfo = 20,
    kLocDoorSys = 30,
    kLocDorinfo = 40,
    kLocGtuser = 45,
    kLocPcboardSys = 50,
    kLocUsersSys = 55,
    kLocPcboardDat = 57,
    kLocUsersFile = 58,
    kLocDoor32Sys = 60,
    kLocTribbs = 73,
    kLocUserinfo = 75,
    kLocSfdoors = 120,
    kLocChain = 130,
    kLocDropFileWrite = 140,  // rewriting the drop file
    kLocSerialOpen = 150,     // opening the caller's line
    kLocErrorLog = 160,
    kLocTextFile = 170,    // showTextFile
    kLocGameConfig = 200,  // the game's 27 lines
    kLocDictionaryIndex = 210,
    kLocDictionary = 220,
    kLocInstructions = 230,
    kLocSavedGameWrite = 240,
    kLocSavedGameRead = 250,
    kLocPlayerFile = 300,
    kLocPlayerFileNew = 310,
    kLocStandings = 320,
    kLocBulletins = 330,
    kLocHallOfFame = 340,
    kLocMaintenance = 350,
    kLocLeagueSettings = 400,  // the league file
    kLocLeagueState = 410,     // LEAGUE.HUB, LEAGUE.SEQ, LEAGUE.TBL
    kLocLeagueOutbound = 420,  // packets and flow files for the mailer
    kLocLeagueInbound = 430,   // packets the mailer received
    kLocLeagueBulletins = 440,
    kLocLeagueLog = 450,
    kLocSetup = 500,  // lexidie setup writing a door folder
};
