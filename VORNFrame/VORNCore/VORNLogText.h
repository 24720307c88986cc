// The framework's log and console texts that its code and its tests both
// name, kept in one table so that a test looks for the very bytes the code
// writes. They are string literals, so they join other literals and formats.
#pragma once

// Start-up and shut-down lines of the console.
#define LOG_BannerRule "-=-=-=-=-=-=-=-=-"
#define LOG_Banner "VORNFrame - v0.95"
#define LOG_Runtime "Runtime : "  // then minutes:seconds
#define LOG_Farewell "Farewell happy gamer"

// Window.
#define LOG_OpenedWindow "Opened Window"

// Audio.
#define LOG_AudioDeviceError "Audio Device Error"
#define LOG_AudioEngaged "OpenAL Audio Engaged!"
#define LOG_AudioClosing "Closing OpenAL Audio"
#define LOG_FreeingBuffer "Freeing Buffer "  // then the slot
#define LOG_PostError "Post Error"           // then a space and the error code
#define LOG_LoadSFX "Load SFX   : "          // then the slot
#define LOG_LoadWave "Load Wave "            // then the name, " to " and the slot

// Music.
#define LOG_OpenWaveError "Error Opening Wave"  // music adds " - " and the path
#define LOG_OpenOggError "Error Opening Ogg"
#define LOG_DecodeOggError "Error Decoding Ogg"  // then " - " and the path
#define LOG_ReadWaveError "Error Reading Wave"   // then " - " and the path

// Files: written straight to standard output, not through the log.
#define LOG_WriteFileError "Error Writing File"
#define LOG_ReadFileError "Error Reading File"
#define LOG_SaveFolder "Save folder: "  // then the folder

// Images, fonts and pixel buffers.
#define LOG_LoadImage "Load Image : "  // then the name and a space
#define LOG_LoadFont "Load Font  : "
#define LOG_LoadFontNew "Load Font (New) : "
#define LOG_LoadedSheet "    Loaded Spritesheet of "
#define LOG_ImageError "OMGERRORZ"
#define LOG_ImageOutOfBounds "Image number out of bounds"
#define LOG_MissingImage "Missing Image "  // then the slot
#define LOG_PreviousBufferMissing "Previous Buffer Missing"
#define LOG_SavingImage "Saving Image - "
#define LOG_ImageSaveFailed "The image save didn't work.  All the images are unsaved!! "

// Input.
#define LOG_ControllerId "Controller ID '"  // then the name and "'"

// HTTP.
#define LOG_NoConnection "No Connection "
