// The generated pack holds every file the game reads, under the exact names, folders, file
// types and tile layouts the game expects, including every name the game's code uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "PackHelpers.h"
#include "foundation/SpriteTileCountClass.h"
#include "platform/ImageDecode.h"
#include "shell/ExpectedPictures.h"

using namespace packtest;

namespace {

struct Picture {
  std::string Rel;  // path in the pack
  int W = 0, H = 0;
};

// Every picture of the pack by name (a name may sit in several folders, e.g. the stories).
const std::multimap<std::string, Picture>& Pictures() {
  static std::multimap<std::string, Picture> pics = [] {
    std::multimap<std::string, Picture> m;
    for (const std::string& rel : PackFiles()) {
      if (rel.rfind("Images/", 0) != 0) continue;
      std::string ext = rel.size() > 4 ? rel.substr(rel.size() - 4) : "";
      if (ext != ".png" && ext != ".jpg") continue;
      plat::TImageData img;
      std::string error;
      Picture p{rel, 0, 0};
      if (plat::LoadPictureFile(InPack(rel), ext == ".jpg", img, error)) {
        p.W = img.Width;
        p.H = img.Height;
      }
      std::string name = std::filesystem::path(rel).filename().string();
      m.emplace(name.substr(0, name.size() - 4), p);
    }
    return m;
  }();
  return pics;
}

const Picture* Find(const std::string& name) {
  auto it = Pictures().find(name);
  return it == Pictures().end() ? nullptr : &it->second;
}

void TileOf(const std::string& name, int& tw, int& th) {
  const Picture* p = Find(name);
  ASSERT_NE(p, nullptr) << name;
  TColsRows cr = TSpriteTileCount().Lookup(name);
  tw = p->W / cr.Cols;
  th = p->H / cr.Rows;
}

}  // namespace

TEST(PackFiles, HoldsEveryFileOfTheChecklist) {
  std::ifstream list(SourceDir() + "/tests/data/pack_files.txt");
  ASSERT_TRUE(list) << "missing the checklist";
  std::string line;
  int listed = 0;
  std::vector<std::string> missing;
  while (std::getline(list, line)) {
    std::string path = line.substr(0, line.find('#'));
    while (!path.empty() && (path.back() == ' ' || path.back() == '\r')) path.pop_back();
    if (path.empty()) continue;
    ++listed;
    // Voices are spoken at build time only where the speech engine is installed.
    if (path.rfind("Voices/", 0) == 0 && !std::filesystem::is_directory(InPack("Voices"))) continue;
    if (path.back() == '/') {
      if (!std::filesystem::is_directory(InPack(path))) missing.push_back(path);
    } else if (!Exists(path)) {
      missing.push_back(path);
    }
  }
  EXPECT_GT(listed, 500);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST(PackFiles, TheLoaderExpectsThePicturesOfTheChecklist) {
  // The game's own list, with and without reduced effects, is the checklist's pictures but the
  // optional ones: what the loader names when one is missing.
  std::set<std::string> listed, expected;
  std::ifstream list(SourceDir() + "/tests/data/pack_files.txt");
  std::string line;
  while (std::getline(list, line)) {
    const std::string path = line.substr(0, line.find_first_of(" #"));
    if (path.rfind("Images/", 0) == 0 && path.back() != '/' &&
        line.find("optional") == std::string::npos)
      listed.insert(path);
  }
  ASSERT_GT(listed.size(), 300u);
  const TFolderPaths paths = MakeFolderPaths("/pack/", "/data");
  for (bool reduced : {false, true})
    for (const TExpectedPictureFolder& folder : ExpectedPictureFolders(paths, reduced))
      for (const std::string& file : folder.Files)
        expected.insert(folder.Folder.substr(paths.GamePath.size()) + file);
  EXPECT_EQ(expected, listed);
}

TEST(PackFiles, FilesAreNamedAsTheLoadersScanForThem) {
  for (const std::string& rel : PackFiles()) {
    std::string ext = std::filesystem::path(rel).extension().string();
    if (rel.rfind("Images/", 0) == 0) {
      EXPECT_TRUE(ext == ".png" || ext == ".jpg") << rel;
      // Folders that load one file type only.
      if (rel.rfind("Images/Logo/", 0) == 0 || rel.rfind("Images/LateLoad/", 0) == 0) {
        EXPECT_EQ(ext, ".jpg") << rel;
      }
      for (const char* pngOnly :
           {"Images/Menu/", "Images/UpgradeScene/", "Images/Board/", "Images/Creatures/"})
        if (rel.rfind(pngOnly, 0) == 0) {
          EXPECT_EQ(ext, ".png") << rel;
        }
    } else if (rel.rfind("Sounds/", 0) == 0 || rel.rfind("Music/", 0) == 0 ||
               rel.rfind("Voices/", 0) == 0) {
      EXPECT_EQ(ext, ".ogg") << rel;
      EXPECT_LE(std::filesystem::path(rel).stem().string().size(), 40u) << rel;
    }
  }
  // Asked for every frame after the story ends: these must play nothing.
  EXPECT_FALSE(Exists("Voices/Story/StoryOpening4.ogg"));
  EXPECT_FALSE(Exists("Voices/Ending/StoryEnding3.ogg"));
}

TEST(PackFiles, EveryPictureDecodesAndNoNameIsLoadedTwice) {
  std::map<std::string, int> together;  // names of the folders that are loaded side by side
  for (const auto& [name, p] : Pictures()) {
    EXPECT_GT(p.W, 0) << p.Rel << " does not decode";
    std::string dir = std::filesystem::path(p.Rel).parent_path().string();
    if (dir == "Images" || dir == "Images/Menu" || dir == "Images/UpgradeScene" ||
        dir == "Images/Splash" || dir == "Images/Logo" || dir == "Images/LateLoad")
      ++together[name];
  }
  for (const auto& [name, n] : together) {
    EXPECT_EQ(n, 1) << name << " is in " << n << " loaded folders";
  }
  // Sheets of the table, and those drawn by frame beyond it, are whole multiples of their
  // tiles (the creature pictures lie in their own folder: the boss pictures' test looks at them).
  std::vector<TSpriteTileEntry> sheets(kSpriteTileTable, kSpriteTileTable + kSpriteTileTableSize);
  for (const char* own : {"ElementHighlight", "CollectorBlur"}) {
    const TColsRows cr = TSpriteTileCount().Lookup(own);
    sheets.push_back({own, cr.Cols, cr.Rows});
  }
  for (const TSpriteTileEntry& e : sheets) {
    const Picture* p = Find(e.Name);
    ASSERT_NE(p, nullptr) << e.Name << " of the sprite table is not in the pack";
    EXPECT_EQ(p->W % e.Columns, 0) << e.Name;
    EXPECT_EQ(p->H % e.Rows, 0) << e.Name;
  }
}

TEST(PackFiles, PicturesHaveTheSizesTheGameAssumes) {
  struct Exact {
    const char* Name;
    int W, H;  // tile size
  };
  const Exact exact[] = {
      {"GeneralShine", 110, 110},
      {"DiamondShine", 259, 259},
      {"TutorialBlackRect", 403, 316},
      {"CheckBoxSound", 150, 31},
      {"CheckBoxMusic", 150, 31},
      {"CheckBoxFullscreen", 150, 31},
      {"CheckBoxTutorial", 150, 31},
      {"TransDark", 862, 860},
      {"TransSpin", 456, 452},
      {"BoardBorder", 74, 76},
      {"Elements", 52, 52},
      {"TileShine", 52, 52},
      {"StoryBGMask", 683, 96},
      {"LightningEffect", 832, 128},
      {"ChapterDialogBalloon", 400, 24},
  };
  for (const Exact& e : exact) {
    int tw = 0, th = 0;
    TileOf(e.Name, tw, th);
    EXPECT_EQ(tw, e.W) << e.Name;
    EXPECT_EQ(th, e.H) << e.Name;
  }
  for (const char* full : {"CompanyLogo1", "CompanyLogo2", "SplashBG", "GameBG1", "GameBG5",
                           "MapBG", "ciBG1", "ciBG5", "Help1", "Zeppelin"}) {
    const Picture* p = Find(full);
    ASSERT_NE(p, nullptr) << full;
    EXPECT_EQ(p->W, 1366) << full;
    EXPECT_EQ(p->H, 768) << full;
  }
  // Drawn at twice their size from the corner: at least half the screen.
  for (const char* half : {"WhiteRect", "BlackRect", "MovieEffectMask", "BookGlobalShadow"}) {
    const Picture* p = Find(half);
    ASSERT_NE(p, nullptr) << half;
    EXPECT_GE(p->W, 683) << half;
    EXPECT_GE(p->H, 384) << half;
  }
  // Full-page stickers at their scale must cover the page.
  for (auto [name, scale] : std::vector<std::pair<const char*, int>>{{"Upg3-3", 2},
                                                                     {"Upg3-4a", 1},
                                                                     {"Upg3-4b", 5},
                                                                     {"Upg4-1", 5},
                                                                     {"Upg5-1", 1},
                                                                     {"Upg5-2a", 1},
                                                                     {"Upg5-4", 5}}) {
    const Picture* p = Find(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_GE(p->W * scale, 1372) << name;
    EXPECT_GE(p->H * scale, 774) << name;
  }
  // Pairs that the game sizes from one of them.
  int a, b, c, d;
  TileOf("WindowOKButton", a, b);
  TileOf("WindowYesButton", c, d);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(c, d));
  TileOf("WindowCancelButton", a, b);
  TileOf("WindowNoButton", c, d);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(c, d));
  TileOf("PinkButterfly", a, b);
  TileOf("BlueButterfly", c, d);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(c, d));
  // Font cells hold the widest advances (30 and 44 pixels).
  TileOf("GlobalFontWhite", a, b);
  EXPECT_GE(a, 30);
  TileOf("CommentFont", a, b);
  EXPECT_GE(a, 44);
  // Windows slide out of sight from their hiding places.
  const Picture* w = Find("ConfirmWindow");
  ASSERT_NE(w, nullptr);
  EXPECT_LE(w->H, 190);
  for (auto [name, maxW] : std::vector<std::pair<const char*, int>>{{"NameListWindow", 470},
                                                                    {"AddNameWindow", 470},
                                                                    {"OptionsWindow", 450},
                                                                    {"LeftPanel", 130}}) {
    const Picture* p = Find(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_LE(p->W, maxW) << name;
  }
}

// Names the game's code draws or plays, read from the sources at test time.
TEST(PackFiles, EveryNameTheCodeUsesIsInThePack) {
  const std::regex drawCall(
      R"re(\b(Draw(?!\w*Text)\w*|Make(?:Button|Window)\w*|Find(?:Image)?|Remove|Get\w*Image\w*|EnsureLateImageLoaded)\s*\(([^"();]*,\s*)?"([A-Za-z][A-Za-z0-9_\-]*)"\s*([,)+]))re");
  const std::regex imgField(
      R"re(\b\w*(Img|Image|ImageName|ImgName|Picture)\s*=\s*"([A-Za-z0-9_\-]+)"\s*([;+]))re");
  const std::regex soundCall(R"re(\b(PlaySound|PlaySfx)\s*\(\s*"([A-Za-z0-9_\-]+)"\s*([)+]))re");
  std::set<std::string> pictures, picturePrefixes, sounds, soundPrefixes;
  int files = 0;
  for (const char* dir :
       {"foundation", "board", "shell", "round", "tools", "metagame", "effects"}) {
    std::string root = SourceDir() + "/" + dir;
    if (!std::filesystem::is_directory(root)) continue;
    for (auto& e : std::filesystem::directory_iterator(root)) {
      std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".inc") continue;
      ++files;
      for (const std::string& src : LinesOf(ReadAll(e.path().string()))) {
        if (src.find('"') == std::string::npos) continue;
        for (std::sregex_iterator it(src.begin(), src.end(), drawCall), end; it != end; ++it)
          ((*it)[4] == "+" ? picturePrefixes : pictures).insert((*it)[3]);
        for (std::sregex_iterator it(src.begin(), src.end(), imgField), end; it != end; ++it)
          ((*it)[3] == "+" ? picturePrefixes : pictures).insert((*it)[2]);
        for (std::sregex_iterator it(src.begin(), src.end(), soundCall), end; it != end; ++it)
          ((*it)[3] == "+" ? soundPrefixes : sounds).insert((*it)[2]);
      }
    }
  }
  ASSERT_GT(files, 0);
  for (const std::string& n : pictures) {
    EXPECT_NE(Find(n), nullptr) << "picture \"" << n << "\" is not in the pack";
  }
  for (const std::string& n : picturePrefixes) {
    auto it = Pictures().lower_bound(n);
    EXPECT_TRUE(it != Pictures().end() && it->first.rfind(n, 0) == 0)
        << "no picture starts with \"" << n << "\"";
  }
  for (const std::string& n : sounds) {
    EXPECT_TRUE(Exists("Sounds/" + n + ".ogg")) << "sound \"" << n << "\" is missing";
  }
  for (const std::string& n : soundPrefixes) {
    bool any = false;
    for (auto& e : std::filesystem::directory_iterator(InPack("Sounds")))
      any = any || e.path().filename().string().rfind(n, 0) == 0;
    EXPECT_TRUE(any) << "no sound starts with \"" << n << "\"";
  }
  std::cout << "checked " << pictures.size() << " pictures, " << picturePrefixes.size()
            << " picture series, " << sounds.size() << " sounds from " << files
            << " source files\n";
}

TEST(PackFiles, StartUpFilesArePresent) {
  // Read before the first frame: texts, settings, prices, music, sounds, logos, splash.
  for (const char* rel :
       {"Texts/GameTexts.txt", "Texts/_settings.txt", "SlotPrices.dat",
        "Images/Logo/CompanyLogo1.jpg", "Images/Logo/CompanyLogo2.jpg", "Images/Logo/WhiteRect.jpg",
        "Images/Splash/SplashBG.jpg", "Images/Splash/LoadingBarBG.png",
        "Images/Splash/LoadingBarFill.png", "Images/Splash/LoadingBarGlass.png",
        "Images/Splash/LoadingBarText.png", "Voices/Tutorial/Tutorial1.ogg",
        "Images/GlobalFontWhite.png", "Images/CommentFont.png"})
    EXPECT_TRUE(Exists(rel)) << rel;
  // All eight tracks in their fixed order, or the later slots would shift.
  for (const char* t : {"Splash", "MainGame1", "MainGame2", "MainGame3", "Upgrade1", "Upgrade2",
                        "Upgrade3", "LevelClear"})
    EXPECT_TRUE(Exists(std::string("Music/") + t + ".ogg")) << t;
  // The sound table holds 92 streams; the six multi-instance names take five each.
  int slots = 0;
  const std::set<std::string> multi = {"ElementBounce1", "ElementBounce2", "ElementBounce3",
                                       "LockerBreak",    "ScoreCount",     "LockerBounce"};
  for (auto& e : std::filesystem::directory_iterator(InPack("Sounds")))
    slots += multi.count(e.path().stem().string()) ? 5 : 1;
  EXPECT_LE(slots, 92);
  EXPECT_EQ(slots, 84);
  // One voice set at a time holds at most 20 clips.
  for (auto& e : std::filesystem::recursive_directory_iterator(InPack("Voices")))
    if (e.is_directory()) {
      int clips = 0;
      for (auto& f : std::filesystem::directory_iterator(e.path())) clips += f.is_regular_file();
      EXPECT_LE(clips, 20) << e.path();
    }
}
