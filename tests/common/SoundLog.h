// Sounds played by name, counted: a sound player over the null back end with one silent
// file per name, installed as the shared player for the test's lifetime.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/SFXPlayerClass.h"
#include "platform/null/NullPlatform.h"
#include "tests/common/TempDir.h"

class TOmegaImageList;

class TSoundLog {
 public:
  // The platform must outlive the log; the image list (may be null) becomes the shared one.
  TSoundLog(plat::TNullPlatform& platform, TOmegaImageList* images,
            std::initializer_list<const char*> names);
  ~TSoundLog();
  // How many times the sound was started since the log was made.
  int Plays(const std::string& name) const;

 private:
  plat::TNullPlatform& platform_;
  TTempDir dir_;
  std::unique_ptr<TSFXPlayer> sfx_;
};
