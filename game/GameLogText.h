// The game's log and console texts that its code and its tests both name,
// kept in one table beside the framework's (VORNLogText.h). String literals,
// so they join other literals and formats.
#pragma once

// Settings and score files.
#define LOG_LoadSettings "Load Settings"
#define LOG_LoadScores "Load Scores"
#define LOG_ChecksumError "Checksum Error"
#define LOG_RestoredUser "Restored User"
#define LOG_ResetUser "Reset User"
#define LOG_ClearingScoreboard "Clearing Scoreboard"
#define LOG_UserId "User ID '"  // then the identity and "'"

// Online scores.
#define LOG_SendingHighscores "Sending Highscores"

// Key redefinition: the input code a capture took, on standard output.
#define LOG_ButtonCaught "Button Caught "
