/*
 * Loads the pictures the book asks for, as one batch when OnLoadFiles is set, otherwise one by
 * one.
 */
#include "metagame/UpgradeScenePicturesClass.h"

#include "platform/Files.h"

void TUpgradeScenePictures::Load() {
  if (Folder.empty() || (!OnLoadFile && !OnLoadFiles)) return;
  std::vector<std::string> files;
  for (const std::string& file : plat::ListFiles(Folder, ".png")) {
    const std::string name = file.substr(0, file.size() - 4);
    if (book_.IsObjectImageNeeded(name)) files.push_back(file);
  }
  if (OnLoadFiles) {
    OnLoadFiles(files);
    return;
  }
  for (const std::string& file : files) OnLoadFile(file);
}

void TUpgradeScenePictures::Reload(bool restore) {
  if (OnFreeGroup) OnFreeGroup();
  // The restore has to come before Load, because the book's page and shown stickers decide which
  // files are needed.
  if (restore && RestorePending) {
    if (OnRestoreBook) OnRestoreBook(book_);
    RestorePending = false;
  }
  Load();
}

void TUpgradeScenePictures::EnsureLoaded(const std::string& name) {
  if (name.empty() || !OnLoadFile) return;
  // Without OnGroupHolds, each call loads the file again.
  if (OnGroupHolds && OnGroupHolds(name)) return;
  OnLoadFile(name + ".png");
}
