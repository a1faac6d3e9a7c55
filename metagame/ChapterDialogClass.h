// The chapter conversations: the sage and a client talk in speech balloons over the darkened
// book. The 22 conversations are parsed once from the text store; each balloon pops up, its
// text appears letter by letter, it stays for a timed span or until clicked, and the
// conversation fades out after its last balloon.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/GeneralDataClass.h"
#include "foundation/NarrationTextClass.h"
#include "foundation/SpritePopperClass.h"
#include "metagame/ThalvoranDialogClass.h"

class TOmegaImageList;
class TTextStrings;

enum TCharacterSide : uint8_t { csBravik, csClient };

struct TConversationLine {
  std::string Text;  // word-wrapped, "|" between lines
  TCharacterSide Speaker = csBravik;
  uint8_t ClientIdx = 0;
};

// The conversation after buying island 1..5, slot 1..4: 2..21, the slot's sticker type.
// Conversation 1 welcomes the player on the first visit, 22 comes before the ending.
int32_t ConversationAfterPurchase(int32_t island, int32_t slot);
// What completing an island's four upgrades adds to the owned counts (zero for another
// island number).
TElementsCount ChapterBonus(int32_t island);
// A balloon voice's volume: 0 with sound off, else the sound volume times 1.0 for the sage
// and 0.85 for the client, rounded, at most 100.
int32_t ChatVoiceVolume(bool soundOn, int32_t soundVolume, TCharacterSide speaker);
// The music volume while a conversation or a story speaks.
int32_t LoweredMusicVolume(int32_t musicVolume);

class TChapterDialog {
 public:
  static constexpr int kConversations = 22;
  static constexpr int kLines = 20;
  static constexpr int kMaxBalloonLines = 10;

  explicit TChapterDialog(TOmegaImageList* images, TTextStrings* texts = nullptr);

  int32_t BalloonAlphaStep = 25;
  int32_t MaxBalloonAlpha = 230;
  int32_t MaxBalloonTextWidth = 345;
  int32_t FirstDelayTime = 600;
  int32_t LinesGap = 24;
  int32_t ExtraIntervalPerBalloon = 700;
  // AConvsIdx is the balloon's line number within its conversation.
  std::function<void(int32_t AConvsIdx, TCharacterSide ASpeaker, uint8_t AClientIdx)>
      OnStartOfBalloon;
  TNotifyEvent OnEndOfBalloon;
  TNotifyEvent OnEndOfConversations;

  // The balloon poppers and texts and the puppet (reducedEffects: the texts fade faster).
  void CreateParts(bool reducedEffects);
  // Parses "CharacterChats.txt" of the text store into the 22 conversations.
  void LoadConversations();
  void Reset();
  void StartConversation(int32_t convIdx);
  void Draw();
  // A left press advances: the first reveals every letter, a later one ends the balloon.
  void Click(int button);
  void FinishConversation();
  bool IsActive() const { return active_ && fade_ > 0; }

  // State for the owner and tests.
  bool Active() const { return active_; }
  bool Finishing() const { return finishing_; }
  int32_t Conversation() const { return conv_; }
  int32_t CurrentLine() const { return line_; }
  int32_t LastLine() const { return lastLine_; }
  uint8_t ClientIdx() const { return clientIdx_; }
  double Fade() const { return fade_; }
  int32_t BalloonDuration() const { return balloonDuration_; }
  int32_t BalloonTimer() const { return balloonTimer_; }
  bool BalloonsRunning() const { return balloonsRunning_; }
  int32_t BalloonAlpha(int side) const { return balloonAlpha_[side & 1]; }
  int32_t TextLines() const { return textLines_; }
  const TConversationLine& Line(int conv, int line) const;  // 1-based
  const TNarrationText& Text(int side) const { return *texts_[side & 1]; }
  const TThalvoranDialog& Puppet() const { return puppet_; }

  static constexpr TPoint kPuppetPos{182, 201};
  static constexpr TPoint kBalloonPos[2] = {{455, 109}, {612, 84}};

 private:
  TOmegaImageList* OmgImgList;
  bool ShowBalloon();
  void DrawBalloon(int side);

  std::array<std::array<TConversationLine, kLines>, kConversations> store_;
  std::array<int32_t, kConversations> lastLines_{};
  bool active_ = false;
  bool finishing_ = false;
  int32_t conv_ = 1;
  uint8_t clientIdx_ = 1;
  int32_t line_ = 1;
  int32_t lastLine_ = 1;
  double fade_ = 0;
  double targetFade_ = 1.0;
  bool firstDelay_ = false;
  int32_t firstDelayTimer_ = 0;
  bool balloonsRunning_ = false;
  int32_t balloonTimer_ = 0;
  int32_t balloonDuration_ = 1000;
  int32_t balloonAlpha_[2] = {0, 0};
  int32_t balloonTarget_[2] = {0, 0};
  int currentSide_ = 0;
  int32_t textLines_ = 1;
  TSpritePopper poppers_[2];
  std::unique_ptr<TNarrationText> texts_[2];
  TThalvoranDialog puppet_;
  TTextStrings* TextStringsComp = nullptr;
};
