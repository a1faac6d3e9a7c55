// The generator is deterministic: a second run writes exactly the bytes of the pack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PackHelpers.h"
#include "tests/common/TempDir.h"

#ifdef JW_DATAGEN
TEST(DataGenerator, ASecondRunWritesTheSameBytes) {
  TTempDir out;
  // Without the speech engine: the voices are the only files it leaves out.
  std::string cmd = std::string("'") + JW_DATAGEN + "' --source '" + packtest::SourceDir() +
                    "/data' --out '" + out.Path() + "' --speech '' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  int compared = 0;
  for (const std::string& rel : packtest::PackFiles()) {
    if (rel.rfind("Voices/", 0) == 0 || rel.find('/') == std::string::npos) {
      if (rel != "SlotPrices.dat") continue;  // the program and logs sit beside the pack
    }
    std::string again = out.Path() + "/" + rel;
    ASSERT_TRUE(std::filesystem::exists(again)) << rel;
    EXPECT_EQ(packtest::ReadAll(again), packtest::ReadAll(packtest::InPack(rel)))
        << rel << " differs";
    ++compared;
  }
  EXPECT_GT(compared, 450);
  EXPECT_FALSE(std::filesystem::exists(out.Path() + "/Voices"));
}
#endif
