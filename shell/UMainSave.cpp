// The save folder, the player's save file and the gathering of the record from the
// components.
#include <stdexcept>

#include "foundation/HighScoresClass.h"
#include "shell/StorySaveFields.h"
#include "shell/UMainIncludes.h"

void TFormMain::GetAppDataFolder(std::string& folder) {
  folder.clear();
  if (!AppDataFolderOverride.empty()) {
    folder = AppDataFolderOverride;
    return;
  }
  std::string docs = Platform.System().DocumentsFolder();
  if (!docs.empty()) folder = docs;
  std::string appData = Platform.System().AppDataFolder();
  if (!appData.empty()) folder = appData;
  if (folder.empty()) throw std::runtime_error("Error: could not access game save folder.");
}

void TFormMain::CreateSaveFolders() {
  plat::ISystem& sys = Platform.System();
  if (!plat::DirectoryExists(FolderPaths.AppDataPath) &&
      !plat::CreateDirectory(FolderPaths.AppDataPath))
    sys.MessageBox("Error: could not create game save folder. (#1)", "Jadewander",
                   plat::TMessageIcon::Error);
  if (!plat::DirectoryExists(FolderPaths.SavePath) && !plat::CreateDirectory(FolderPaths.SavePath))
    sys.MessageBox("Error: could not create game save folder. (#2)", "Jadewander",
                   plat::TMessageIcon::Error);
}

bool TFormMain::IsPlayersFileAccessible(const std::string& folder) {
  // Only a file that cannot be opened sends the game elsewhere; one that opens but gives no
  // list (any size, a folder in its place) is set aside by the list itself.
  std::vector<uint8_t> bytes;
  return plat::ReadFileHead(folder + "Players.dat", bytes, 1) != plat::TReadStatus::Unreadable;
}

void TFormMain::ChooseSaveFolder() {
  if (IsPlayersFileAccessible(FolderPaths.SavePath)) return;
  for (int n = 1; n <= 9999; ++n) {
    std::string candidate = FolderPaths.SavePath + std::to_string(n) + "/";
    if (!plat::DirectoryExists(candidate)) {
      plat::CreateDirectory(candidate);
      FolderPaths.SavePath = candidate;
      return;
    }
    if (IsPlayersFileAccessible(candidate)) {
      FolderPaths.SavePath = candidate;
      return;
    }
  }
}

void TFormMain::RemoveStaleSaveTemps() {
  for (const std::string& name : plat::ListFiles(FolderPaths.SavePath, "")) {
    std::string target;
    if (!plat::AtomicWriteTarget(name, target)) continue;
    const bool ours = target == "Players.dat" || target == THighScores::kFileName ||
                      (target.size() > 4 && target.compare(target.size() - 4, 4, ".sav") == 0);
    if (ours) plat::DeleteFile(FolderPaths.SavePath + name);
  }
}

void TFormMain::CollectSaveRecord(TPlayerSaveRecord& rec, bool includeStickers) {
  if (includeStickers) {
    const TStickerShownFlags shown = MetaGamePart->StickerShownFlags();
    for (int i = 0; i < kStickerCount; ++i) rec.StickerShown[i] = shown[size_t(i)];
  }
  TBuySlots& slots = *BuySlots;
  rec.Score = RoundPart->Score();
  bool bought[5][4];
  slots.GetBoughtFlags(bought);
  for (int i = 0; i < 5; ++i)
    for (int s = 0; s < 4; ++s) rec.SlotBought[i * 4 + s] = bought[i][s];
  rec.NextIsland = slots.NextUncompletedIslandIdx;
  rec.NextLevel = slots.NextUncompletedLevelIdx;
  rec.OwnedElements = slots.OwnedElements();
  FrontEndPart->CollectMapFlags(rec);
  CollectStoryAndTutorialFields(rec, MetaGamePart->OpeningStoryTold(), *RoundPart);
  if (rec.NextIsland < 1) rec.NextIsland = 1;
  if (rec.NextLevel < 1) rec.NextLevel = 1;
}

void TFormMain::ApplySaveRecord() {
  TBuySlots& slots = *BuySlots;
  RoundPart->RestoreScore(SaveRecord.Score);
  bool bought[5][4];
  for (int i = 0; i < 5; ++i)
    for (int s = 0; s < 4; ++s) bought[i][s] = SaveRecord.SlotBought[i * 4 + s];
  slots.SetBoughtFlags(bought);
  slots.IslandIdx = SaveRecord.NextIsland;
  slots.LevelIdx = SaveRecord.NextLevel;
  slots.NextUncompletedIslandIdx = SaveRecord.NextIsland;
  slots.NextUncompletedLevelIdx = SaveRecord.NextLevel;
  slots.SetOwnedElements(SaveRecord.OwnedElements);
  FrontEndPart->ApplyMapFlags(SaveRecord);
  bool told = false;
  ApplyStoryAndTutorialFields(SaveRecord, told, *RoundPart);
  MetaGamePart->SetOpeningStoryTold(told);
}

void TFormMain::SetDefaultSettings(TPlayerSaveRecord& rec) {
  rec.SoundOn = true;
  rec.MusicOn = true;
  rec.SoundVolume = 70;
  rec.MusicVolume = 50;
  rec.FullScreen = true;
  rec.TutorialEnabled = true;
}

void TFormMain::ApplySoundSettings() {
  int sound = SaveRecord.SoundOn ? SaveRecord.SoundVolume : 0;
  SFXPlayer->SetVolume(sound);
  VoicePlayer->SetVolume(sound);
  MusicBox->SetVolume(SaveRecord.MusicOn ? SaveRecord.MusicVolume : 0);
  RoundPart->SetTutorialEnabled(SaveRecord.TutorialEnabled);
}

void TFormMain::LoadPlayerSave() {
  const std::string name = FrontEndPart->SelectedPlayerName();
  const std::string file = SaveFileName(FolderPaths.SavePath, name);
  SaveRecord = DefaultSaveRecord;
  SaveFileState = TSaveFileState();
  // Opened for reading only: a read-only save still loads.
  if (!file.empty() && ReadSaveFile(file, SaveRecord) == TSaveFileRead::Unreadable) {
    // Never saved over: set aside, or else left alone and not written this time.
    const std::string kept = SetSaveFileAside(file);
    SaveFileState.WriteBlocked = kept.empty();
    Platform.System().MessageBox(
        "The save file of " + name + " could not be read: " + file + "\n" +
            (kept.empty() ? "It stays as it is, and progress will not be saved for now."
                          : "It was kept as " + kept + ", and " + name + " starts anew."),
        "Jadewander", plat::TMessageIcon::Warning);
  }
  ApplySaveRecord();
  // The book is restored from this save when its pictures are next reloaded.
  MetaGamePart->PlayerChanged();
  SaveRecord.FullScreen = OmegaScreen1->FullScreen;
  ApplySoundSettings();
  SaveLoaded = true;
  LoadedPlayerName = file.empty() ? std::string() : name;
}

bool TFormMain::SavePlayerGame(bool includeStickers) {
  CollectSaveRecord(SaveRecord, includeStickers);
  SaveRecord.FullScreen = OmegaScreen1->FullScreen;
  // Always the player whose save was loaded, whatever the list shows now.
  const std::string file = SaveFileName(FolderPaths.SavePath, LoadedPlayerName);
  if (file.empty() || SaveFileState.WriteBlocked) return false;
  if (plat::WriteFileAtomic(file, EncodeSaveRecord(SaveRecord))) return true;
  // The old save stays as it was; play goes on, and the player hears of it once.
  if (!SaveFileState.FailureTold) {
    SaveFileState.FailureTold = true;
    Platform.System().MessageBox("Progress cannot be saved: could not write " + file +
                                     "\nYou can play on, but progress will not be kept.",
                                 "Jadewander", plat::TMessageIcon::Warning);
  }
  return false;
}

void TFormMain::SubmitHighScore() {
  // The score belongs to the player whose save is loaded, whatever the list shows.
  const std::string name = SaveLoaded ? LoadedPlayerName : FrontEndPart->SelectedPlayerName();
  if (name.empty()) return;
  FrontEndPart->SubmitHighScore(name, RoundPart->Score());
}
