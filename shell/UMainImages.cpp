// Picture loading: the central loader, whole folders, the splash and bulk loads with the
// loading bar, pictures loaded on first use, and the picture groups of the scenes.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "foundation/ErrorLog.h"
#include "platform/FrameProfile.h"
#include "platform/PictureDecodePool.h"
#include "shell/ExpectedPictures.h"
#include "shell/UMainIncludes.h"

namespace {

// The picture group a folder kind records its names in; -1 for none.
int GroupOfKind(TPictureFolder kind) {
  switch (kind) {
    case pfUpgradeScene:
      return lgUpgradeScene;
    case pfStory:
      return lgStory;
    case pfEnding:
      return lgEnding;
    case pfCreatures:
      return lgCreatures;
    case pfMenu:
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

// The workers' decoder: the form's own (tests) or the files', then the video's making of the
// picture into its own form, so that adding it on the main thread costs next to nothing.
plat::TPictureDecodePool::TDecode WorkerDecoder(const plat::TPictureDecodePool::TDecode& decode,
                                                plat::IVideo& video) {
  plat::TPictureMaker make = video.PictureMaker();
  if (!make) return decode;
  return [decode, make = std::move(make)](const std::string& path, bool jpeg, plat::TImageData& out,
                                          std::string& error) {
    const bool ok =
        decode ? decode(path, jpeg, out, error) : plat::LoadPictureFile(path, jpeg, out, error);
    if (ok) make(out);
    return ok;
  };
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

std::string TFormMain::ImageFolderOf(TPictureFolder kind) {
  switch (kind) {
    case pfLogos:
      return FolderPaths.LogoImagesPath;
    case pfSplash:
      return FolderPaths.SplashImagesPath;
    case pfUpgradeScene:
      return FolderPaths.UpgradeSceneImagesPath;
    case pfStory:
      return StoryImagesFolder();
    case pfEnding:
      return EndingImagesFolder();
    case pfCreatures:
      return CreatureImagesFolder(ToolsPart ? ToolsPart->View().SelectedBossKind : 0);
    case pfMenu:
      return FolderPaths.MenuImagesPath;
    case pfBoard:
      return FolderPaths.BoardImagesPath;
    default:
      return FolderPaths.ImagesPath;
  }
}

// The loader's steps after the decoding: the item, its tile size, its group, the count of
// failures and, for the bulk folder, the bar's step. picture is nullptr when reading failed.
void TFormMain::AddDecodedPicture(TFormMain& form, TPictureFolder kind, const std::string& fileName,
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
  if (kind == pfBulk && form.LoadingBar) form.LoadingBar->ImageLoaded();
}

namespace {

// A load waits this long at most for a picture decoded ahead (the fade held the scene until
// they were ready, or gave up waiting), and this long in all for those it decodes itself.
constexpr uint64_t kAheadWaitMicros = 1000000;
constexpr uint64_t kLoadWaitMicros = 10000000;

}  // namespace

void TFormMain::LoadImageFile(TPictureFolder kind, const std::string& fileName, bool isJpeg,
                              bool lateLoad) {
  const plat::TFramePartTimer part(plat::TFramePart::Pictures);
  std::string folder = lateLoad ? FolderPaths.LateLoadImagesPath : ImageFolderOf(kind);
  plat::TImageData picture;
  std::string error;
  bool read = false;
  if (!folder.empty() && fileName.size() > 4) {
    const std::string path = folder + fileName;
    plat::TPictureDecodePool::TResult ahead;
    if (SceneDecodeQueue && SceneDecodeQueue->Holds(path)) {
      read = SceneDecodeQueue->TakePath(path, ahead, kAheadWaitMicros) && ahead.Ok;
      picture = std::move(ahead.Picture);
    } else {
      read = PictureDecoder ? PictureDecoder(path, isJpeg, picture, error)
                            : plat::LoadPictureFile(path, isJpeg, picture, error);
    }
  }
  AddDecodedPicture(*this, kind, fileName, read ? &picture : nullptr);
}

void TFormMain::LoadImageFiles(TPictureFolder kind, const std::vector<std::string>& fileNames) {
  const plat::TFramePartTimer part(plat::TFramePart::Pictures);
  // Each file from the pictures decoded ahead for this scene, or else decoded now side by side
  // on the pool; added in the order given, as LoadImageFile would.
  const std::string folder = ImageFolderOf(kind);
  std::vector<plat::TPictureDecodePool::TJob> rest;
  std::vector<char> ahead(fileNames.size(), 0);
  for (size_t i = 0; i < fileNames.size(); ++i) {
    const std::string& f = fileNames[i];
    if (folder.empty() || f.size() <= 4) continue;
    ahead[i] = SceneDecodeQueue && SceneDecodeQueue->Holds(folder + f);
    if (!ahead[i]) rest.push_back({folder + f, HasExtension(f, ".jpg")});
  }
  if (rest.size() == 1 && fileNames.size() == 1) {
    LoadImageFile(kind, fileNames[0], rest[0].Jpeg, false);
    return;
  }
  std::unique_ptr<plat::TPictureDecodePool> now;
  if (!rest.empty())
    now = std::make_unique<plat::TPictureDecodePool>(
        std::move(rest), 0, plat::TPictureDecodePool::kWholeGroup,
        WorkerDecoder(PictureDecoder, Platform.Video()));
  const plat::TStopwatch load;
  bool stuck = false;  // a picture the workers cannot hand over in time, and the rest
  for (size_t i = 0; i < fileNames.size(); ++i) {
    const std::string& f = fileNames[i];
    if (folder.empty() || f.size() <= 4) {
      AddDecodedPicture(*this, kind, f, nullptr);
      continue;
    }
    plat::TPictureDecodePool::TResult r;
    bool got = false;
    if (ahead[i]) {
      got = SceneDecodeQueue->TakePath(folder + f, r, kAheadWaitMicros);
    } else if (!stuck) {
      const uint64_t spent = load.ElapsedMicros();
      got = spent < kLoadWaitMicros && now->TakeNext(r, kLoadWaitMicros - spent);
      stuck = !got;
    }
    AddDecodedPicture(*this, kind, f, got && r.Ok ? &r.Picture : nullptr);
  }
}

namespace {

void AddFolderJobs(std::vector<plat::TPictureDecodePool::TJob>& jobs, const std::string& folder,
                   bool jpegs) {
  if (folder.empty()) return;
  if (jpegs)
    for (const std::string& f : plat::ListFiles(folder, ".jpg"))
      if (f.size() > 4) jobs.push_back({folder + f, true});
  for (const std::string& f : plat::ListFiles(folder, ".png"))
    if (f.size() > 4) jobs.push_back({folder + f, HasExtension(f, ".jpg")});
}

}  // namespace

void TFormMain::StartSceneDecode(TGameSceneValues scene) {
  const plat::TFramePartTimer part(plat::TFramePart::Decode);
  // What the scene loads as it is entered and as it is first drawn, in the order asked for.
  SceneDecodeQueue.reset();
  if (!LoadedImageList || !OmegaImageList1) return;
  std::vector<plat::TPictureDecodePool::TJob> jobs;
  auto late = [&](const std::string& name) {
    if (!OmegaImageList1->Find(name) && !MissingLateImages.count(name) &&
        !FolderPaths.LateLoadImagesPath.empty())
      jobs.push_back({FolderPaths.LateLoadImagesPath + name + ".jpg", true});
  };
  // The meta-game's pictures, as it names them; the upgrade-scene group is freed before the
  // book loads again when the map was entered since the menu.
  auto metaGame = [&] {
    if (!MetaGamePart) return;
    const bool groupFreed = FrontEndPart && FrontEndPart->View().MapEnteredFlag &&
                            (Scene() == gsMenu || Scene() == gsConfirmWindow);
    for (const std::string& f : MetaGamePart->ScenePicturesAhead(scene, groupFreed)) {
      if (HasExtension(f, ".jpg"))
        late(f.substr(0, f.size() - 4));
      else
        jobs.push_back({FolderPaths.UpgradeSceneImagesPath + f, false});
    }
  };
  switch (scene) {
    case gsSplash:
      AddFolderJobs(jobs, ImageFolderOf(pfSplash), true);
      break;
    case gsMenu:
      if (LoadedImageList->Count(lgMenu) == 0) AddFolderJobs(jobs, ImageFolderOf(pfMenu), false);
      metaGame();
      break;
    case gsStickerBook:
      metaGame();
      break;
    case gsOpeningStory:
      if (LoadedImageList->Count(lgStory) == 0) AddFolderJobs(jobs, ImageFolderOf(pfStory), true);
      break;
    case gsEndingStory:
      if (LoadedImageList->Count(lgEnding) == 0) AddFolderJobs(jobs, ImageFolderOf(pfEnding), true);
      break;
    case gsMap:
      late("MapBG");
      break;
    case gsObjectiveInfo:
    case gsMainGame:
      if (RoundPart) late("GameBG" + std::to_string(RoundPart->View().GameBGIndex));
      break;
    default:
      break;
  }
  if (!jobs.empty())
    SceneDecodeQueue = std::make_shared<plat::TPictureDecodePool>(
        std::move(jobs), 0, plat::TPictureDecodePool::kWholeGroup,
        WorkerDecoder(PictureDecoder, Platform.Video()));
}

bool TFormMain::SceneDecodeReady(TGameSceneValues) {
  if (!SceneDecodeQueue) return true;
  if (BulkLoadPicturesPerFrame > 0) {
    SceneDecodeQueue->AllReady(kLoadWaitMicros);
    return true;
  }
  return SceneDecodeQueue->AllReady() || SceneDecodeQueue->AgeMicros() >= SceneHoldMicros;
}

void TFormMain::LoadJpegFolder(TPictureFolder kind) {
  std::string folder = ImageFolderOf(kind);
  if (folder.empty()) return;
  LoadImageFiles(kind, plat::ListFiles(folder, ".jpg"));
}

void TFormMain::LoadPngFolder(TPictureFolder kind) {
  std::string folder = ImageFolderOf(kind);
  if (folder.empty()) return;
  LoadImageFiles(kind, plat::ListFiles(folder, ".png"));
}

int TFormMain::CountImagesToLoad() {
  return static_cast<int>(plat::ListFiles(FolderPaths.ImagesPath, ".jpg").size() +
                          plat::ListFiles(FolderPaths.ImagesPath, ".png").size());
}

// The video's making of pictures into its own form, known once its renderer is made: the
// logos' workers decode before that and wait for it here.
struct TPictureMakerSlot {
  std::mutex Mutex;
  std::condition_variable Known;
  bool Set = false;
  plat::TPictureMaker Make;

  void Give(plat::TPictureMaker make) {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      Make = std::move(make);
      Set = true;
    }
    Known.notify_all();
  }
  // Empty when there is none, or none came in time (the picture is then made when added).
  plat::TPictureMaker Wait(uint64_t micros) {
    std::unique_lock<std::mutex> lock(Mutex);
    Known.wait_for(lock, std::chrono::microseconds(micros), [this] { return Set; });
    return Set ? Make : plat::TPictureMaker{};
  }
};

namespace {

constexpr uint64_t kMakerWaitMicros = 2000000;

bool LogoDrawnBy(const std::string& file, int current) {
  return HasExtension(file, ".jpg") &&
         TCompanyLogos::DrawsPicture(std::string_view(file).substr(0, file.size() - 4), current);
}

}  // namespace

void TFormMain::StartLogoDecode() {
  LogoPictureMaker = std::make_shared<TPictureMakerSlot>();
  const std::string& folder = FolderPaths.LogoImagesPath;
  if (folder.empty()) return;
  LogoFilesLeft = plat::ListFiles(folder, ".jpg");
  std::vector<plat::TPictureDecodePool::TJob> jobs;
  for (const std::string& f : LogoFilesLeft)
    if (f.size() > 4) jobs.push_back({folder + f, true});
  if (jobs.empty()) return;
  auto decode = [decode = PictureDecoder, slot = LogoPictureMaker](
                    const std::string& path, bool jpeg, plat::TImageData& out, std::string& error) {
    const bool ok =
        decode ? decode(path, jpeg, out, error) : plat::LoadPictureFile(path, jpeg, out, error);
    if (ok)
      if (const plat::TPictureMaker make = slot->Wait(kMakerWaitMicros)) make(out);
    return ok;
  };
  LogoDecodeQueue = std::make_shared<plat::TPictureDecodePool>(
      std::move(jobs), 0, plat::TPictureDecodePool::kWholeGroup, std::move(decode));
}

void TFormMain::LoadLogoImages() {
  if (!LogoPictureMaker) {
    StartLogoDecode();
    GiveLogoPictureMaker();
  }
  TakeLogoImages(false);
}

void TFormMain::GiveLogoPictureMaker() {
  if (LogoPictureMaker) LogoPictureMaker->Give(Platform.Video().PictureMaker());
}

void TFormMain::TakeLogoImages(bool all) {
  const std::string& folder = FolderPaths.LogoImagesPath;
  const int current = CompanyLogos ? CompanyLogos->Current() : 1;
  std::vector<std::string> left;
  for (const std::string& f : LogoFilesLeft) {
    const bool needed = all || LogoDrawnBy(f, current);
    plat::TPictureDecodePool::TResult r;
    bool got = false;
    if (f.size() > 4 && LogoDecodeQueue) {
      got = LogoDecodeQueue->TakePath(folder + f, r, needed ? kLoadWaitMicros : 0);
    } else if (!needed) {
      left.push_back(f);
      continue;
    }
    if (got || needed)
      AddDecodedPicture(*this, pfLogos, f, got && r.Ok ? &r.Picture : nullptr);
    else
      left.push_back(f);
  }
  LogoFilesLeft = std::move(left);
  if (LogoFilesLeft.empty()) LogoDecodeQueue.reset();
}

void TFormMain::LoadSplashImages() {
  LoadJpegFolder(pfSplash);
  LoadPngFolder(pfSplash);
  if (LoadingBar) LoadingBar->UpdateFillSize();
}

namespace {

// Each frame of the bulk load hands on what the workers have decoded for this long at most,
// so that a frame is still drawn every frame period and the bar is seen to move. The first
// frames take less, so that no frame is much longer than the one before it.
constexpr uint64_t kBulkHandOverMicros = 20000;
constexpr uint64_t kBulkRampMicros = 8000;
constexpr size_t kBulkWindow = 4096;

std::string BulkFileName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

void TFormMain::LoadLateImages() {
  const plat::TFramePartTimer part(plat::TFramePart::Decode);
  if (LateImagesLoaded) return;
  LateImagesLoaded = true;
  // JPEGs first, then PNGs, each in listing order: decoded on workers, added in this order.
  std::vector<plat::TPictureDecodePool::TJob> jobs;
  const std::string& folder = FolderPaths.ImagesPath;
  for (const std::string& f : plat::ListFiles(folder, ".jpg"))
    if (HasExtension(f, ".jpg") && f.size() > 4) jobs.push_back({folder + f, true});
  for (const std::string& f : plat::ListFiles(folder, ".png"))
    if (HasExtension(f, ".png") && f.size() > 4) jobs.push_back({folder + f, false});
  // The workers run at decoding speed, bounded by the bytes waiting to be taken, not by a
  // few pictures: the frames take what is ready between their drawing. Counted frames need
  // no speed: a few pictures ahead.
  const size_t window = BulkLoadPicturesPerFrame > 0 ? 0 : kBulkWindow;
  BulkLoadQueue = std::make_shared<plat::TPictureDecodePool>(
      std::move(jobs), 0, window, WorkerDecoder(PictureDecoder, Platform.Video()));
  BulkLoadRunning = true;
  BulkLoadSteps = 0;
  StepLateImageLoad();
}

void TFormMain::StepLateImageLoad() {
  const plat::TFramePartTimer part(plat::TFramePart::Pictures);
  if (!BulkLoadRunning || !BulkLoadQueue) return;
  const plat::TStopwatch frame;
  plat::TPictureDecodePool::TResult r;
  const bool counted = BulkLoadPicturesPerFrame > 0;
  const uint64_t budget =
      std::min(kBulkHandOverMicros, kBulkRampMicros * static_cast<uint64_t>(++BulkLoadSteps));
  for (int taken = 0; !BulkLoadQueue->Done(); ++taken) {
    const uint64_t spent = frame.ElapsedMicros();
    if (counted ? taken >= BulkLoadPicturesPerFrame : spent >= budget) break;
    const std::string& path = BulkLoadQueue->JobPath(BulkLoadQueue->Taken());
    const std::string file = BulkFileName(path);
    const uint64_t wait = counted ? 60000000 : budget - spent;
    if (!BulkLoadQueue->TakeNext(r, wait)) break;
    AddDecodedPicture(*this, pfBulk, file, r.Ok ? &r.Picture : nullptr);
    r = {};
  }
  if (BulkLoadQueue->Done()) {
    BulkLoadRunning = false;
    BulkLoadQueue.reset();
    UpdateImageSizes();
    TellFailedImages();
  }
}

namespace {

// The pictures of the pack that the folders do not hold as files (the listings skip what is
// missing and anything but a regular file), each named once in the error log; a whole folder
// missing is one line. Only looked at, never opened: a pipe in a file's place cannot stall.
// The names from the program folder on (a folder with its "/"), and the number of pictures.
size_t TellMissingPictures(const TFolderPaths& paths, bool reducedEffects,
                           std::vector<std::string>& missing) {
  size_t count = 0;
  auto shown = [&](const std::string& path) {
    return path.rfind(paths.GamePath, 0) == 0 ? path.substr(paths.GamePath.size()) : path;
  };
  for (const TExpectedPictureFolder& folder : ExpectedPictureFolders(paths, reducedEffects)) {
    if (folder.Folder.empty()) continue;
    if (!plat::DirectoryExists(folder.Folder)) {
      AppendErrorLog(paths.SavePath, "Picture folder missing: " + folder.Folder);
      missing.push_back(shown(folder.Folder));
      count += folder.Files.size();
      continue;
    }
    for (const std::string& file : folder.Files) {
      const std::string path = folder.Folder + file;
      if (plat::FileExists(path)) continue;
      AppendErrorLog(paths.SavePath, (plat::PathExists(path) ? "Picture is not a regular file: "
                                                             : "Picture file missing: ") +
                                         path);
      missing.push_back(shown(path));
      ++count;
    }
  }
  return count;
}

// "2 pictures could not be read: A.png, B.png." with at most 12 names.
std::string PictureList(size_t count, const char* what, const std::vector<std::string>& names) {
  std::string text = std::to_string(count) + (count == 1 ? " picture " : " pictures ") + what + ":";
  for (size_t i = 0; i < names.size() && i < 12; ++i) text += (i ? ", " : " ") + names[i];
  if (names.size() > 12) text += " and " + std::to_string(names.size() - 12) + " more";
  return text + ".";
}

}  // namespace

void TFormMain::TellFailedImages() {
  std::vector<std::string> missing;
  const size_t missingCount = TellMissingPictures(FolderPaths, ReducedEffects, missing);
  const size_t failedCount = FailedImageNames.size();
  if (failedCount == 0 && missingCount == 0) return;
  std::string text;
  if (failedCount > 0) text = PictureList(failedCount, "could not be read", FailedImageNames);
  if (missingCount > 0) {
    if (!text.empty()) text += '\n';
    text += PictureList(missingCount, missingCount == 1 ? "is missing" : "are missing", missing);
  }
  text += "\nThe game goes on without ";
  text += failedCount + missingCount == 1 ? "it." : "them.";
  FailedImageNames.clear();
  Platform.System().MessageBox(text, "Jadewander", plat::TMessageIcon::Warning);
}

void TFormMain::UpdateImageSizes() {
  GlobalGameText->UpdateLetterSize();
  FrontEndPart->UpdateImageSizes();
  RoundPart->UpdateImageSizes();
  ToolsPart->UpdateImageSizes();
  MetaGamePart->UpdateImageSizes();
  EffectsPart->UpdateImageSizes();
}

void TFormMain::EnsureLateImageLoaded(const std::string& name, bool isJpeg) {
  if (OmegaImageList1->Find(name) || MissingLateImages.count(name)) return;
  LoadImageFile(pfBulk, name + (isJpeg ? ".jpg" : ".png"), isJpeg, true);
  if (!OmegaImageList1->Find(name)) MissingLateImages.insert(name);
}

void TFormMain::DrawLateImage(const std::string& name, int x, int y, bool isJpeg) {
  EnsureLateImageLoaded(name, isJpeg);
  DrawImage(name, x, y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
}

void TFormMain::LoadMenuImages() {
  if (LoadedImageList->Count(lgMenu) > 0) return;
  LoadPngFolder(pfMenu);
  FrontEndPart->SizePlayButtonFromPicture();
}

void TFormMain::LoadStoryImages() {
  if (LoadedImageList->Count(lgStory) > 0) return;
  LoadJpegFolder(pfStory);
  LoadPngFolder(pfStory);
}

void TFormMain::LoadEndingImages() {
  if (LoadedImageList->Count(lgEnding) > 0) return;
  LoadJpegFolder(pfEnding);
  LoadPngFolder(pfEnding);
}

void TFormMain::LoadCreatureImages() {
  if (LoadedImageList->Count(lgCreatures) > 0) return;
  LoadPngFolder(pfCreatures);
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
  for (const std::string& name : TMetaGame::PagePictureNames()) OmegaImageList1->Remove(name);
}

void TFormMain::OnHelpPagesLoadAnImage(const std::string& fileName) {
  LoadImageFile(pfBulk, fileName, true, true);
}
