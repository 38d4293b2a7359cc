/*
 * Merges a new score into its own copy of the record, then writes and returns that copy.
 */
#include "records/best_score.h"

PlayerRecord storeBestScore(PlayerFile& players, int32_t number, PlayerRecord record,
                            double hiScore) {
    if (hiScore > record.bestScore) record.bestScore = hiScore;
    if (record.bestScore < 0) record.bestScore = 0;
    writePlayerRecord(players, number, record);
    return record;
}
