#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
void VORNCore::LoadSFX(int /*slot*/) {}
void VORNCore::LoadSFX(int /*slot*/, std::string /*name*/) {}
void VORNCore::PlaySFX(int /*slot*/) {}
void VORNCore::PlaySFX(int /*slot*/, float /*pitch*/) {}
void VORNCore::PlaySFX(int /*slot*/, float /*pitch*/, float /*vol*/) {}
void VORNCore::PlaySFX(int /*slot*/, float /*pitch*/, float /*vol*/, float /*pan*/) {}
void VORNCore::PlaySFX(int /*slot*/, float /*pitch*/, float /*vol*/, float /*pan*/, int /*loop*/) {}
