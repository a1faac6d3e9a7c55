// The generator is deterministic: a second run writes exactly the bytes of the pack. It starts
// its longest jobs (the music, played through the soundfont) first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "PackHelpers.h"
#include "tests/common/TempDir.h"

#ifdef JW_DATAGEN
namespace {

// One run of the generator for the suite, with the jobs it started, in their order.
class DataGenerator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out = new TTempDir;
    // Without the speech engine: the voices are the only files it leaves out.
    const std::string times = out->File("times.txt");
    std::string cmd = std::string("'") + JW_DATAGEN + "' --source '" + packtest::SourceDir() +
                      "/data' --out '" + out->File("pack") + "' --speech '' --times '" + times +
                      "' > /dev/null";
    status = std::system(cmd.c_str());
    std::istringstream lines(packtest::ReadAll(times));
    double start = 0, seconds = 0;
    std::string name;
    while (lines >> start >> seconds >> name) started.push_back(name);
  }
  static void TearDownTestSuite() {
    delete out;
    out = nullptr;
    started.clear();
  }
  static TTempDir* out;
  static int status;
  static std::vector<std::string> started;
};
TTempDir* DataGenerator::out = nullptr;
int DataGenerator::status = -1;
std::vector<std::string> DataGenerator::started;

TEST_F(DataGenerator, ASecondRunWritesTheSameBytes) {
  ASSERT_EQ(status, 0);
  int compared = 0;
  for (const std::string& rel : packtest::PackFiles()) {
    if (rel.rfind("Voices/", 0) == 0 || rel.find('/') == std::string::npos) {
      if (rel != "SlotPrices.dat") continue;  // the program and logs sit beside the pack
    }
    std::string again = out->File("pack/" + rel);
    ASSERT_TRUE(std::filesystem::exists(again)) << rel;
    EXPECT_EQ(packtest::ReadAll(again), packtest::ReadAll(packtest::InPack(rel)))
        << rel << " differs";
    ++compared;
  }
  EXPECT_GT(compared, 450);
  EXPECT_FALSE(std::filesystem::exists(out->File("pack/Voices")));
}

// The eight tracks take seconds each where a picture takes a fraction of one: listed last they
// would end alone after everything else.
TEST_F(DataGenerator, TheMusicTracksStartFirst) {
  ASSERT_EQ(status, 0);
  ASSERT_GT(started.size(), 400u);
  for (size_t i = 0; i < started.size(); ++i)
    EXPECT_EQ(started[i].rfind("Music/", 0) == 0, i < 8) << i << " " << started[i];
}

}  // namespace
#endif
