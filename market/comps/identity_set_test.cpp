/*
 * Checks that an identity is accepted once and refused from then on, also after the tables have
 * been rebuilt.
 */
#include "market/comps/identity_set.h"

#include <gtest/gtest.h>

#include <string>

namespace zeb::comps {
namespace {

// Enough identities to grow every part several times.
TEST(IdentitySetTest, EachIdentityIsNewOnceAcrossGrowth) {
  IdentitySet set;
  // About 781 identities fall on each of the 64 parts, more than the 409 that 512 slots may hold.
  for (int i = 0; i < 50000; ++i) ASSERT_TRUE(set.Insert(std::to_string(i) + "|N|ELM ST|36000|250000"));
  for (int i = 0; i < 50000; i += 7) EXPECT_FALSE(set.Insert(std::to_string(i) + "|N|ELM ST|36000|250000"));
  EXPECT_TRUE(set.Insert(""));
  EXPECT_FALSE(set.Insert(""));
  EXPECT_TRUE(set.Insert("50000|N|ELM ST|36000|250000"));
}

}  // namespace
}  // namespace zeb::comps
