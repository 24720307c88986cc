#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
void VORNCore::PlayMusic(std::string /*name*/) {}
void VORNCore::PlayMusic(std::string /*name*/, int /*loop*/) {}
void VORNCore::StopMusic() {}
void VORNCore::MusicHandler() {}
void VORNCore::MusicPitch(float /*p*/) {}
void VORNCore::MusicVolume(float /*v*/) {}
void VORNCore::MusicPan(float /*p*/) {}
