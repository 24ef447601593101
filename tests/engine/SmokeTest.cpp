/*
 * Proves that the engine header compiles, links and creates a node.
 */
#include <gtest/gtest.h>
#include "Engine.h"
TEST(Smoke, Builds) { EXPECT_TRUE(ox::Node::create() != nullptr); }
