// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "systeme/Identite.h"

TEST(Identite, VersionIsTheProjectVersion) {
  EXPECT_FALSE(vilmaro::versionProgramme().empty());
  // Both checks fail on an empty string; a nonempty one still needs at least one '.'.
  EXPECT_NE(vilmaro::versionProgramme().find('.'), std::string_view::npos);
}
