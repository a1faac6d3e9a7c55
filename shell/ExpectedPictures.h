// The picture files the game's data pack brings, folder by folder: what the picture loader
// expects to find (the folders are listed, so a picture that is missing is otherwise unseen).
#pragma once

#include <string>
#include <vector>

#include "foundation/FolderPaths.h"

struct TExpectedPictureFolder {
  std::string Folder;              // a picture folder of the folder paths, with its "/"
  std::vector<std::string> Files;  // file names with their extension
};

// Every folder in use: the stories from the "W10" folders and the pre-rendered boards only
// under reduced effects. The optional pictures (the third logo, "RainDrop") are not listed.
std::vector<TExpectedPictureFolder> ExpectedPictureFolders(const TFolderPaths& paths,
                                                           bool reducedEffects);
