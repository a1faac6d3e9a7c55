/*
 * Writes a four-byte stub .ogg per name into the temporary folder, loads them through a real
 * player, and reads the start counts back from the platform's streams.
 */
#include "tests/common/SoundLog.h"

#include "foundation/GeneralMethods.h"
#include "platform/Files.h"

TSoundLog::TSoundLog(plat::TNullPlatform& platform, TOmegaImageList* images,
                     std::initializer_list<const char*> names)
    : platform_(platform) {
  plat::CreateDirectory(dir_.File("Sounds"));
  for (const char* name : names)
    plat::WriteFileAtomic(dir_.File(std::string("Sounds/") + name + ".ogg"), "OggS", 4);
  sfx_ = std::make_unique<TSFXPlayer>(&platform_.Audio());
  sfx_->Path = dir_.File("Sounds/");
  // LoadAll comes after the files are written and Path is set.
  sfx_->LoadAll();
  SetSharedServices(images, sfx_.get(), nullptr);
}

TSoundLog::~TSoundLog() {
  // A destructor body runs before members are destroyed, so sfx_ still exists here.
  ClearSharedServices();
}

int TSoundLog::Plays(const std::string& name) const {
  int n = 0;
  // Adds up every slot with this name; an unknown name gives 0.
  for (int slot = 0; slot < sfx_->Count(); ++slot)
    if (sfx_->Name(slot) == name) n += platform_.Streams().at(sfx_->Stream(slot)).Plays;
  return n;
}
