// The six player names and the current player's name, kept in "Players.dat" in the save
// folder; answers the player-select screen's mouse. Draws nothing itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
namespace layout {
struct TTable;
}

using TSaveFileExistenceQuestionEvent =
    std::function<void(const std::string& ANameStr, bool& SaveFileExists)>;

class TNameList {
 public:
  static constexpr int kPlaces = 6;
  static constexpr size_t kNameLength = 16;
  static constexpr size_t kRecordSize = 358;

  explicit TNameList(TOmegaImageList* images, int16_t* cursor = nullptr)
      : OmgImgList(images), cursor_(cursor) {}

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t VertGap = 35;
  int32_t ListWidth = 330;
  std::string FileName;
  TSaveFileExistenceQuestionEvent OnSaveFileExistenceQuestion;

  // Reads the list; an empty file is an empty list and a longer one gives its first record.
  // A file that is there but gives no list (a size between, a name longer than 16, a folder,
  // no rights) is set aside beside itself and the list starts empty; when it cannot be moved,
  // the list is never written. Either way Problem tells the player.
  void LoadFromFile();
  std::string Problem;
  bool WriteBlocked = false;
  // False when the file could not be written (the old file stays as it was).
  bool SaveToFile();
  void CreateEmptyFile();
  void AddName(const std::string& name);
  void DeleteSelected();
  void Select(int i);
  bool HasName(const std::string& name) const;
  bool IsEmpty() const;
  bool IsFull() const;
  bool InListArea(int32_t x, int32_t y) const;
  int IndexAt(int32_t x, int32_t y) const;
  void MouseDown(int32_t x, int32_t y, int button);
  void MouseMove(int32_t x, int32_t y);
  void Validate();

  const std::string& Name(int i) const { return names_[i - 1]; }  // 1..6
  const std::string& CurrentName() const { return current_; }
  int Selected() const { return selected_; }

  // The stored record; a name that could not serve as a file name is dropped.
  std::vector<uint8_t> Encode() const;
  // False (and the list cleared) for fewer bytes than a record or a name length out of range.
  bool Decode(const uint8_t* data, size_t size);
  // The stored record's fields, from which Encode and Decode work.
  static const layout::TTable& Layout();

 private:
  TOmegaImageList* OmgImgList;
  int16_t* cursor_;  // the hand is asked for here over the names (null: nowhere)
  void Clear();
  std::string names_[kPlaces];
  std::string current_;
  int selected_ = 1;
};
