// Picture loading: the central loader, whole folders, the splash and bulk loads with the
// loading bar, pictures loaded on first use, and the picture groups of the scenes.
#include "platform/PictureDecodePool.h"
#include "shell/UMainIncludes.h"

namespace {

// The picture group a folder kind records its names in; -1 for none.
int GroupOfKind(int kind) {
  switch (kind) {
    case 3:
      return lgUpgradeScene;
    case 4:
      return lgStory;
    case 5:
      return lgEnding;
    case 6:
      return lgCreatures;
    case 7:
      return lgMenu;
    default:
      return -1;
  }
}

bool HasExtension(const std::string& name, const char* ext) {
  size_t n = std::char_traits<char>::length(ext);
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = name[name.size() - n + i], b = ext[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

std::string TFormMain::StoryImagesFolder() {
  return ReducedEffects ? FolderPaths.StoryW10ImagesPath : FolderPaths.StoryImagesPath;
}

std::string TFormMain::EndingImagesFolder() {
  return ReducedEffects ? FolderPaths.EndingW10ImagesPath : FolderPaths.EndingImagesPath;
}

std::string TFormMain::CreatureImagesFolder(int bossKind) {
  if (bossKind < 0 || bossKind >= kCreatureFolderCount) return std::string();
  return FolderPaths.CreatureImagesPath[bossKind];
}

std::string TFormMain::ImageFolderOf(int kind) {
  switch (kind) {
    case 0:
      return FolderPaths.LogoImagesPath;
    case 1:
      return FolderPaths.SplashImagesPath;
    case 3:
      return FolderPaths.UpgradeSceneImagesPath;
    case 4:
      return StoryImagesFolder();
    case 5:
      return EndingImagesFolder();
    case 6:
      return CreatureImagesFolder(Tools ? Tools->View().SelectedBossKind : 0);
    case 7:
      return FolderPaths.MenuImagesPath;
    case 8:
      return FolderPaths.BoardImagesPath;
    default:
      return FolderPaths.ImagesPath;
  }
}

// The loader's steps after the decoding: the item, its tile size, its group, the count of
// failures and, for the bulk folder, the bar's step. picture is nullptr when reading failed.
static void AddDecodedPicture(TFormMain& form, int kind, const std::string& fileName,
                              const plat::TImageData* picture) {
  bool loaded = false;
  if (picture) {
    const std::string name = fileName.substr(0, fileName.size() - 4);
    if (TOmegaImageItem* item = form.OmegaImageList1->Add(name, *picture)) {
      TColsRows cr = form.SpriteTileCount ? form.SpriteTileCount->Lookup(name) : TColsRows{};
      TSpriteTileCount::TileSizeFor(cr, item->Width, item->Height, item->TileWidth,
                                    item->TileHeight);
      int group = GroupOfKind(kind);
      if (group >= 0 && form.LoadedImageList) form.LoadedImageList->Add(group, name);
      loaded = true;
    }
  }
  // A picture that cannot be read or decoded is skipped and counted; the bar still moves.
  if (!loaded) {
    ++form.FailedImageCount;
    if (form.BulkLoadRunning || !form.LateImagesLoaded) form.FailedImageNames.push_back(fileName);
  }
  if (kind == 2 && form.LoadingBar) form.LoadingBar->ImageLoaded();
}

void TFormMain::LoadImageFile(int kind, const std::string& fileName, bool isJpeg, bool lateLoad) {
  std::string folder = lateLoad ? FolderPaths.LateLoadImagesPath : ImageFolderOf(kind);
  plat::TImageData picture;
  std::string error;
  const bool read = !folder.empty() && fileName.size() > 4 &&
                    plat::LoadPictureFile(folder + fileName, isJpeg, picture, error);
  AddDecodedPicture(*this, kind, fileName, read ? &picture : nullptr);
}

void TFormMain::LoadImageFiles(int kind, const std::vector<std::string>& fileNames) {
  // Decoded side by side on the pool, added in the order given, as LoadImageFile would.
  const std::string folder = ImageFolderOf(kind);
  std::vector<plat::TPictureDecodePool::TJob> jobs;
  std::vector<std::string> names;
  for (const std::string& f : fileNames) {
    if (folder.empty() || f.size() <= 4) {
      AddDecodedPicture(*this, kind, f, nullptr);
      continue;
    }
    jobs.push_back({folder + f, HasExtension(f, ".jpg")});
    names.push_back(f);
  }
  if (jobs.empty()) return;
  // Decoded already, or being decoded, since the fade to this scene began: when its next
  // pictures are these very files.
  std::shared_ptr<plat::TPictureDecodePool> pool = std::move(SceneDecodeQueue);
  bool ahead = pool && pool->Count() - pool->Taken() >= jobs.size();
  for (size_t i = 0; ahead && i < jobs.size(); ++i)
    ahead = pool->JobPath(pool->Taken() + i) == jobs[i].Path;
  if (!ahead) {
    pool.reset();
    if (jobs.size() == 1) {
      LoadImageFile(kind, names[0], jobs[0].Jpeg, false);
      return;
    }
    pool = std::make_shared<plat::TPictureDecodePool>(std::move(jobs));
  }
  plat::TPictureDecodePool::TResult r;
  bool stuck = false;  // a picture the workers cannot hand over within a minute, and the rest
  for (const std::string& f : names) {
    stuck = stuck || !pool->TakeNext(r, 60000000);
    AddDecodedPicture(*this, kind, f, !stuck && r.Ok ? &r.Picture : nullptr);
    r = {};
  }
  if (ahead && !stuck && !pool->Done()) SceneDecodeQueue = std::move(pool);  // the next load's
}

void TFormMain::StartSceneDecode(TGameSceneValues scene) {
  // The groups a scene loads as it is entered, in the order its load asks for them.
  int kind = -1, group = -1;
  bool jpegs = false;
  switch (scene) {
    case gsMenu:
      kind = 7, group = lgMenu;
      break;
    case gsOpeningStory:
      kind = 4, group = lgStory, jpegs = true;
      break;
    case gsEndingStory:
      kind = 5, group = lgEnding, jpegs = true;
      break;
    default:
      return;
  }
  if (!LoadedImageList || LoadedImageList->Count(group) > 0) return;
  const std::string folder = ImageFolderOf(kind);
  if (folder.empty()) return;
  std::vector<plat::TPictureDecodePool::TJob> jobs;
  if (jpegs)
    for (const std::string& f : plat::ListFiles(folder, ".jpg"))
      if (f.size() > 4) jobs.push_back({folder + f, true});
  for (const std::string& f : plat::ListFiles(folder, ".png"))
    if (f.size() > 4) jobs.push_back({folder + f, HasExtension(f, ".jpg")});
  if (jobs.size() > 1)
    SceneDecodeQueue = std::make_shared<plat::TPictureDecodePool>(std::move(jobs));
}

void TFormMain::LoadJpegFolder(int kind) {
  std::string folder = ImageFolderOf(kind);
  if (folder.empty()) return;
  LoadImageFiles(kind, plat::ListFiles(folder, ".jpg"));
}

void TFormMain::LoadPngFolder(int kind) {
  std::string folder = ImageFolderOf(kind);
  if (folder.empty()) return;
  LoadImageFiles(kind, plat::ListFiles(folder, ".png"));
}

int TFormMain::CountImagesToLoad() {
  return static_cast<int>(plat::ListFiles(FolderPaths.ImagesPath, ".jpg").size() +
                          plat::ListFiles(FolderPaths.ImagesPath, ".png").size());
}

void TFormMain::LoadLogoImages() {
  LoadJpegFolder(0);
}

void TFormMain::LoadSplashImages() {
  LoadJpegFolder(1);
  LoadPngFolder(1);
  if (LoadingBar) LoadingBar->UpdateFillSize();
}

namespace {

// Each frame of the bulk load hands on what the workers have decoded for this long at most,
// so that a frame is still drawn every frame period and the bar is seen to move.
constexpr uint64_t kBulkHandOverMicros = 20000;

std::string BulkFileName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

void TFormMain::LoadLateImages() {
  if (LateImagesLoaded) return;
  LateImagesLoaded = true;
  // JPEGs first, then PNGs, each in listing order: decoded on workers, added in this order.
  std::vector<plat::TPictureDecodePool::TJob> jobs;
  const std::string& folder = FolderPaths.ImagesPath;
  for (const std::string& f : plat::ListFiles(folder, ".jpg"))
    if (HasExtension(f, ".jpg") && f.size() > 4) jobs.push_back({folder + f, true});
  for (const std::string& f : plat::ListFiles(folder, ".png"))
    if (HasExtension(f, ".png") && f.size() > 4) jobs.push_back({folder + f, false});
  BulkLoadQueue = std::make_shared<plat::TPictureDecodePool>(std::move(jobs));
  BulkLoadRunning = true;
  StepLateImageLoad();
}

void TFormMain::StepLateImageLoad() {
  if (!BulkLoadRunning || !BulkLoadQueue) return;
  const plat::TStopwatch frame;
  plat::TPictureDecodePool::TResult r;
  const bool counted = BulkLoadPicturesPerFrame > 0;
  for (int taken = 0; !BulkLoadQueue->Done(); ++taken) {
    const uint64_t spent = frame.ElapsedMicros();
    if (counted ? taken >= BulkLoadPicturesPerFrame : spent >= kBulkHandOverMicros) break;
    const std::string& path = BulkLoadQueue->JobPath(BulkLoadQueue->Taken());
    const std::string file = BulkFileName(path);
    const uint64_t wait = counted ? 60000000 : kBulkHandOverMicros - spent;
    if (!BulkLoadQueue->TakeNext(r, wait)) break;
    AddDecodedPicture(*this, 2, file, r.Ok ? &r.Picture : nullptr);
    r = {};
  }
  if (BulkLoadQueue->Done()) {
    BulkLoadRunning = false;
    BulkLoadQueue.reset();
    UpdateImageSizes();
    TellFailedImages();
  }
}

void TFormMain::TellFailedImages() {
  if (FailedImageNames.empty()) return;
  const size_t n = FailedImageNames.size();
  std::string text =
      std::to_string(n) + (n == 1 ? " picture" : " pictures") + " could not be read:";
  for (size_t i = 0; i < n && i < 12; ++i) text += (i ? ", " : " ") + FailedImageNames[i];
  if (n > 12) text += " and " + std::to_string(n - 12) + " more";
  text += ".\nThe game goes on without " + std::string(n == 1 ? "it." : "them.");
  FailedImageNames.clear();
  Platform.System().MessageBox(text, "Jadewander", plat::TMessageIcon::Warning);
}

void TFormMain::UpdateImageSizes() {
  GlobalGameText->UpdateLetterSize();
  FrontEnd->UpdateImageSizes();
  Round->UpdateImageSizes();
  Tools->UpdateImageSizes();
  MetaGame->UpdateImageSizes();
  Effects->UpdateImageSizes();
}

void TFormMain::EnsureLateImageLoaded(const std::string& name, bool isJpeg) {
  if (OmegaImageList1->Find(name) || MissingLateImages.count(name)) return;
  LoadImageFile(2, name + (isJpeg ? ".jpg" : ".png"), isJpeg, true);
  if (!OmegaImageList1->Find(name)) MissingLateImages.insert(name);
}

void TFormMain::DrawLateImage(const std::string& name, int x, int y, bool isJpeg) {
  EnsureLateImageLoaded(name, isJpeg);
  DrawImage(name, x, y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
}

void TFormMain::LoadMenuImages() {
  if (LoadedImageList->Count(lgMenu) > 0) return;
  LoadPngFolder(7);
  FrontEnd->SizePlayButtonFromPicture();
}

void TFormMain::LoadStoryImages() {
  if (LoadedImageList->Count(lgStory) > 0) return;
  LoadJpegFolder(4);
  LoadPngFolder(4);
}

void TFormMain::LoadEndingImages() {
  if (LoadedImageList->Count(lgEnding) > 0) return;
  LoadJpegFolder(5);
  LoadPngFolder(5);
}

void TFormMain::LoadCreatureImages() {
  if (LoadedImageList->Count(lgCreatures) > 0) return;
  LoadPngFolder(6);
}

namespace {

void FreeGroup(TOmegaImageList& list, TLoadedImageList& groups, int group) {
  for (const std::string& name : groups.Names(group)) list.Remove(name);
  groups.Clear(group);
}

}  // namespace

void TFormMain::FreeMenuImages() {
  FreeGroup(*OmegaImageList1, *LoadedImageList, lgMenu);
}
void TFormMain::FreeStoryImages() {
  FreeGroup(*OmegaImageList1, *LoadedImageList, lgStory);
}
void TFormMain::FreeEndingImages() {
  FreeGroup(*OmegaImageList1, *LoadedImageList, lgEnding);
}
void TFormMain::FreeCreatureImages() {
  FreeGroup(*OmegaImageList1, *LoadedImageList, lgCreatures);
}
void TFormMain::FreeUpgradeSceneImages() {
  FreeGroup(*OmegaImageList1, *LoadedImageList, lgUpgradeScene);
}

void TFormMain::FreeLogoImages() {
  for (int i = 1; i <= 3; ++i) OmegaImageList1->Remove("CompanyLogo" + std::to_string(i));
}

void TFormMain::FreeSplashImages() {
  for (const char* n :
       {"LoadingBarBG", "LoadingBarFill", "LoadingBarGlass", "LoadingBarText", "SplashBG"})
    OmegaImageList1->Remove(n);
}

void TFormMain::FreeMapBackground() {
  OmegaImageList1->Remove("MapBG");
}

void TFormMain::FreeChapterBGImages() {
  for (int i = 1; i <= 5; ++i) OmegaImageList1->Remove("ciBG" + std::to_string(i));
}

void TFormMain::OnHelpPagesLoadAnImage(TObject*, const std::string& fileName) {
  LoadImageFile(2, fileName, true, true);
}
