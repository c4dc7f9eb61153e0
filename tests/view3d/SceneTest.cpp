#include <gtest/gtest.h>

#include "view3d/OGLPicture.h"

TEST(Scene, Placeholder) { SUCCEED(); }
