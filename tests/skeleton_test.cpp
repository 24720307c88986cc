#include <gtest/gtest.h>

#include "TestSupport.h"

// The base directory is derived from the program path.
TEST(BaseDirectory, Placeholder) { SUCCEED(); }
