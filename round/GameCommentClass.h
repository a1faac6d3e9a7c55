// A short line of big bitmap-font letters in the middle of the screen: the letters fly in
// from the screen edge, line up, wave for a while, then fade out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"

class TOmegaImageList;
class TTextStrings;

enum TShiftAdjListKind : uint8_t { slNormal, slShorter };
enum TGameCommentAlignment : uint8_t { alCenter, alDefined };
enum TGameCommentType : uint8_t {
  coNone,
  coCustomText,
  coGo,
  coTimeUp,
  coGameRoundClear,
  coBossVictory,
  coShuffling,
  coNoMoreMoves,
  coTimeRunningOut,
};

using TGameCommentFinishedEvent = std::function<void(TGameCommentType)>;

class TGameComment {
 public:
  static constexpr int MaxLetters = 40;

  explicit TGameComment(TOmegaImageList* images, TTextStrings* texts = nullptr);

  // Overrides the lines of "GameComments.txt" when set (tests).
  std::function<std::string(int)> CommentLineFor;
  bool Visible = true;
  std::string LettersImg;
  TGameFontKind FontKind = fkVovozuroComment;
  float LetterSizeRatio = 1.0f;
  TShiftAdjListKind ShiftAdjListKind = slNormal;
  int32_t WavingTime = 1500;
  int32_t SpreadingTime = 0;
  int32_t LetterWidth = 20;
  int32_t LetterHeight = 20;
  int32_t CenterAdjustX = 45;
  int32_t CenterAdjustY = -65;
  int32_t AdditionalHorzSpace = 8;
  int32_t LetterAlphaInc = 10;
  int32_t LetterAlphaDec = 20;
  bool WaveOnly = false;
  TGameCommentAlignment Alignment = alCenter;
  int32_t DefinedLeft = 0;
  int32_t DefinedTop = 0;
  TGameCommentFinishedEvent OnWavingFinished;

  void ShowText(const std::string& text);
  void ShowComment(TGameCommentType type);
  void EndWaving();
  void Stop();
  void Draw();

  // The line of "GameComments.txt" a comment type shows (0: none) and its sound.
  static int CommentLine(TGameCommentType type);
  static const char* CommentSound(TGameCommentType type);

  int Phase() const { return phase_; }
  bool IsWaving() const { return phase_ == 2; }
  TGameCommentType CommentType() const { return type_; }
  const std::string& Letters() const { return letters_; }
  TDoublePoint LetterPos(int i) const { return letter_[i].Pos; }
  TDoublePoint LetterTarget(int i) const { return letter_[i].Target; }
  int LetterAlpha(int i) const { return letter_[i].Alpha; }

 private:
  TOmegaImageList* OmgImgList;
  struct TLetter {
    int Alpha = 0;
    TDoublePoint Pos, Target, Step;
    int WavePhase = 1;
  };
  // Reports the end of a comment whose waving was cut short or that showed nothing, so a
  // round waiting for it goes on.
  void FinishPending();

  int phase_ = 0;  // 0 idle, 1 spreading, 2 waving, 3 fading
  TGameCommentType type_ = coNone;
  std::string letters_;
  TLetter letter_[MaxLetters];
  int32_t waveTimer_ = 0;
  bool finishPending_ = false;  // shown but OnWavingFinished not yet fired
  bool finishDue_ = false;      // fire OnWavingFinished on the next frame
  TTextStrings* TextStringsComp = nullptr;
};
