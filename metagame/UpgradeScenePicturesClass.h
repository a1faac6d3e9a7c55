// The upgrade-scene picture group: of the upgrade-scene folder only the pictures the book's
// current page needs are loaded; a refresh frees the group and loads again, first restoring
// the book from the save when that is still due; a sticker revealed later is loaded on demand.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "metagame/StickerBookObjectsClass.h"

class TUpgradeScenePictures {
 public:
  explicit TUpgradeScenePictures(TStickerBookObjects& book) : book_(book) {}

  std::string Folder;  // the upgrade-scene picture folder, ending in "/"
  // Loads a picture file of the folder into the upgrade-scene group.
  std::function<void(const std::string& fileName)> OnLoadFile;
  // When set, Load hands over all its files at once (to be decoded side by side).
  std::function<void(const std::vector<std::string>& fileNames)> OnLoadFiles;
  // The group holds a picture of that name (letter case ignored).
  std::function<bool(const std::string& name)> OnGroupHolds;
  // Frees every picture of the group and empties it.
  std::function<void()> OnFreeGroup;
  // Gives the book the saved shown flags and the page of the current island.
  std::function<void(TStickerBookObjects& book)> OnRestoreBook;

  // Every ".png" of the folder whose picture the book needs now.
  void Load();
  // Frees the group; with restore and a restore still due, restores the book once; loads.
  void Reload(bool restore);
  // The book's OnCheckIfObjectImageLoaded.
  void EnsureLoaded(const std::string& name);

  bool RestorePending = true;  // a player was chosen and the book not yet restored

 private:
  TStickerBookObjects& book_;
};
