// The player list over any bytes, through the game's own path: the bytes are "Players.dat" of
// the window's save folder, read by the list as the start-up reads it and checked against the
// save files. A file that gives no list is set aside beside itself with a word to the player
// and an empty list starts; a readable one keeps only names that can serve as file names.
// The 156-byte save record's own contract is checked on the side.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/GeneralMethods.h"
#include "fuzz/FuzzForm.h"
#include "shell/NameListClass.h"
#include "shell/PlayerSaveRecord.h"

namespace {

void CheckSaveRecordContract(const uint8_t* data, size_t size) {
  TPlayerSaveRecord rec;
  if (!DecodeSaveRecord(data, size, rec)) return;
  if (rec.NextIsland < 1 || rec.NextIsland > 5 || rec.NextLevel < 1) __builtin_trap();
  if (rec.SoundVolume < 0 || rec.SoundVolume > 100) __builtin_trap();
  if (rec.MusicVolume < 0 || rec.MusicVolume > 100) __builtin_trap();
  for (float c : rec.OwnedElements.Count)
    if (!std::isfinite(c) || c < 0) __builtin_trap();
  std::vector<uint8_t> again = EncodeSaveRecord(rec);
  TPlayerSaveRecord copy;
  if (again.size() != TPlayerSaveRecord::kSize ||
      !DecodeSaveRecord(again.data(), again.size(), copy) || !(copy == rec))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckSaveRecordContract(data, size);

  TFuzzForm& game = TFuzzForm::Get();
  TFormMain& form = game.Form();
  const TNameList& list = form.FrontEnd().NameListForTest();
  const std::string file = list.FileName;
  const std::string aside = file + ".unreadable";
  std::remove(aside.c_str());
  if (!WriteBytes(file, data, size)) TFuzzForm::Fail("cannot write the player list", file);
  form.FrontEnd().ReadPlayerList();

  TNameList expected{nullptr};  // no file name: nothing is written
  const bool readable = size == 0 || expected.Decode(data, size);
  if (readable) {
    if (!list.Problem.empty()) TFuzzForm::Fail("a readable list told", list.Problem);
    if (plat::PathExists(aside)) TFuzzForm::Fail("a readable list was set aside");
  } else {
    if (list.Problem.empty() || !plat::FileExists(aside) || list.WriteBlocked)
      TFuzzForm::Fail("a list that gives no names was not set aside and told");
    std::vector<uint8_t> kept;
    if (!plat::ReadFile(aside, kept) || kept != std::vector<uint8_t>(data, data + size))
      TFuzzForm::Fail("the list set aside is not the file that was there");
    if (!list.IsEmpty()) TFuzzForm::Fail("a damaged list gave names");
  }
  for (int i = 1; i <= TNameList::kPlaces; ++i) {
    const std::string& n = list.Name(i);
    if (!n.empty() && !IsValidPlayerFileName(n)) TFuzzForm::Fail("a name that is no file name");
  }
  if (!list.CurrentName().empty() && !IsValidPlayerFileName(list.CurrentName()))
    TFuzzForm::Fail("a current name that is no file name");
  form.FrontEnd().SelectPlayerForTest(static_cast<int>(size % 11) - 2);
  // Deleted as the confirm window's yes deletes it: the list is written.
  form.FrontEnd().ShowConfirm(ckDeletePlayer, pbYes, nbNo);
  form.FrontEnd().OnConfirmPositiveClick();
  std::vector<uint8_t> written;
  TNameList back{nullptr};
  if (!plat::ReadFile(file, written) || written != list.Encode() ||
      !back.Decode(written.data(), written.size()))
    TFuzzForm::Fail("the list written does not read back");
  return 0;
}
