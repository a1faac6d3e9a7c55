// The system's classification that decides on reduced effects, and its spelling for tests.
#include <gtest/gtest.h>

#include "platform/SystemServices.h"

TEST(OsVersion, NtSixTwoAndLaterWorkstationsNeedReducedEffects) {
  struct Case {
    const char* text;
    bool reduced;
  };
  // The edges matter here: 6.2 and 6.3 count on workstations only, while from 6.4 on servers count
  // too. "linux" and "9x" must parse, yet give false.
  for (const Case c : {Case{"5.1", false}, Case{"6.0", false}, Case{"6.1", false},
                       Case{"6.2", true}, Case{"6.3", true}, Case{"6.2 server", false},
                       Case{"6.3 server", false}, Case{"6.4 server", true}, Case{"10.0", true},
                       Case{"10.0 server", true}, Case{"linux", false}, Case{"9x", false}}) {
    SCOPED_TRACE(c.text);
    plat::TOsVersion os;
    ASSERT_TRUE(plat::ParseOsVersion(c.text, os));
    EXPECT_EQ(plat::NeedsReducedEffects(os), c.reduced);
  }
  // Only NT counts, whatever the numbers say.
  plat::TOsVersion nine;
  // Nt is left at its default, so 10 on a workstation still gives false.
  nine.Major = 10;
  nine.Workstation = true;
  EXPECT_FALSE(plat::NeedsReducedEffects(nine));
}

TEST(OsVersion, ParsingRefusesWhatIsNotAVersion) {
  for (const char* text : {"", "10", "10.", ".0", "a.b", "10.0 desktop", "10.0 server x",
                           "linux server", "1234567890.0", "-6.2"}) {
    SCOPED_TRACE(text);
    plat::TOsVersion os;
    // 42 is a marker: a refused text must leave the caller's value untouched.
    os.Major = 42;
    EXPECT_FALSE(plat::ParseOsVersion(text, os));
    EXPECT_EQ(os.Major, 42);
  }
}

TEST(OsVersion, ATestDriverCanSetTheRunningSystem) {
  plat::TOsVersion os;
  ASSERT_TRUE(plat::ParseOsVersion("6.3", os));
  plat::SetOsVersionForTests(&os);
  EXPECT_TRUE(plat::NeedsReducedEffects(plat::RunningOsVersion()));
  ASSERT_TRUE(plat::ParseOsVersion("6.3 server", os));
  // Set again after the second parse, so the test holds whether the pointer or a copy is kept.
  plat::SetOsVersionForTests(&os);
  EXPECT_FALSE(plat::NeedsReducedEffects(plat::RunningOsVersion()));
  // Null ends the override, so the real system is reported again and later tests do not inherit
  // this one; Nt then follows the platform of the build.
  plat::SetOsVersionForTests(nullptr);
#ifdef _WIN32
  EXPECT_TRUE(plat::RunningOsVersion().Nt);
#else
  EXPECT_FALSE(plat::RunningOsVersion().Nt);
#endif
}
