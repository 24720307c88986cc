#include "VORNCore.h"

int jRand_Seed, jRand_Count, jRand_Bit, jRand_Plus, jRand_Out;
int jRand_tSeed;
const unsigned char jRand_Txt[256] = {0};

// Placeholder bodies: this area is not built yet.
void VORNCore::SeedRnd(int /*s*/) {}
void VORNCore::SeedRnd() {}
float VORNCore::Rnd(float /*lo*/, float /*hi*/) { return 0; }
float VORNCore::Rnd(float /*hi*/) { return 0; }
int VORNCore::Rand(float /*lo*/, float /*hi*/) { return 0; }
int VORNCore::Rand(float /*hi*/) { return 0; }
float VORNCore::tRnd(float /*lo*/, float /*hi*/) { return 0; }
float VORNCore::tRnd(float /*hi*/) { return 0; }
int VORNCore::tRand(float /*lo*/, float /*hi*/) { return 0; }
int VORNCore::tRand(float /*hi*/) { return 0; }
