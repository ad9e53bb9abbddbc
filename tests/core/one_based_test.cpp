// The fixed array indexed from 1.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "core/one_based.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvello {
namespace {

TEST(OneBasedArray, ReachesOneToLastAndThrowsOutsideRatherThanTouchAnotherElement) {
  OneBased<int, 3> items;
  items[1] = 10;
  items[3] = 30;
  EXPECT_EQ(items[1], 10);
  EXPECT_EQ(items[3], 30);
  EXPECT_EQ((OneBased<int, 3>::Upper()), 3);
  EXPECT_THROW(items[4], std::out_of_range);
  EXPECT_THROW(items[-1], std::out_of_range);
}

}  // namespace
}  // namespace tarvello
