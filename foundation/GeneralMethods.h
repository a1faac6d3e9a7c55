// Shared routines of the game: rounding, the random source, frame-step timers, motion, small
// game values, drawing a picture by name, playing a sound or voice by name, and the two
// bitmap fonts' measuring and word wrap.
//
// Shared services: the drawing and sound routines reach the main window's image list, sound
// player and current voice player through pointers that the main window hands over once it
// has created them:
//
//   SetSharedServices(OmegaImageList1.get(), SFXPlayer.get(),
//                     [this] { return VoicePlayer.get(); });
//
// and clears at destruction with ClearSharedServices(). Until then (and for a name that is
// not loaded) drawing draws nothing, sizes are 0 and sounds are silent.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/GeneralDataClass.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;
class TSFXPlayer;
class TVoicePlayer;
namespace plat {
class IClock;
}

// ---------------------------------------------------------------------------------------
// Rounding and random numbers
// ---------------------------------------------------------------------------------------

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// NaN gives 0; values beyond the Int32 range saturate. Inline: effects call it a few times
// for every particle of every frame.
inline int32_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  // Adding and taking away 1.5 * 2^52 leaves no fraction bits: the addition rounds to the
  // nearest whole number, halves to the even one (for |value| < 2^51, which this range is).
  const double shifted = value + 6755399441055744.0;
  return static_cast<int32_t>(shifted - 6755399441055744.0);
}

// The shared pseudo-random source (a 32-bit linear congruential generator).
void SetRandomSeed(uint32_t seed);
uint32_t GetRandomSeed();
// Re-seeds from the clock the main window hands over; without one the seed stays (tests seed
// with SetRandomSeed instead).
void Randomize();
// The clock Randomize reads (not owned); null takes it away.
void SetRandomClock(const plat::IClock* clock);
const plat::IClock* RandomClock();
// 0..n-1 with equal chances; 0 when n <= 0.
int32_t R(int32_t n);
inline int32_t Random(int32_t n) {
  return R(n);
}
// 0 <= result < 1.
double RandomFloat();

// ---------------------------------------------------------------------------------------
// Timers and stepping
// ---------------------------------------------------------------------------------------

struct TDoublePoint {
  double X = 0;
  double Y = 0;
};

// T += FrameInterval; at or above Limit: T := Limit and true.
bool IncTimer(int32_t& T, int32_t Limit);
// V += Step, at most Max.
void IncCapped(int32_t& V, int32_t Step, int32_t Max);
// Moves V toward Target by Step without passing it; true when V = Target afterwards.
bool ApproachInt(int32_t& V, int32_t Step, int32_t Target);
bool ApproachSingle(float& V, float Step, float Target);
bool ApproachDouble(double& V, double Step, double Target);
// Dir 0: Angle - Step (+360 below 0); Dir 1: Angle + Step (-360 above 360); else nothing.
void RotateAngle(uint8_t Dir, double& Angle, double Step);

// ---------------------------------------------------------------------------------------
// Motion
// ---------------------------------------------------------------------------------------

void MoveTowardsPoint(double& X, double& Y, double StepX, double StepY, double TargetX,
                      double TargetY);
// Per-frame steps (both >= 0) that bring both axes to To at once, the longer axis moving
// MaxStep pixels per frame. MaxStep <= 0 gives (0, 0).
void StepsTowards(TPoint From, TPoint To, int32_t MaxStep, TDoublePoint& Step);
// StepsTowards on the two points rounded to integers.
void StepsTowardsD(TDoublePoint From, TDoublePoint To, int32_t MaxStep, TDoublePoint& Step);
void MakeDoublePoint(TDoublePoint& P, double X, double Y);
inline TDoublePoint MakeDoublePoint(double X, double Y) {
  return TDoublePoint{X, Y};
}
bool SameDoublePoint(const TDoublePoint& A, const TDoublePoint& B);
// All four borders belong to the rectangle.
bool PointInRect(int32_t X, int32_t Y, const TRect& R);

// ---------------------------------------------------------------------------------------
// Random values
// ---------------------------------------------------------------------------------------

// One of Min, Min + Step, ... up to the last not above Max (Max raised to Min first).
// Step <= 0 gives Min.
int32_t RandomStepValue(int32_t Min, int32_t Max, int32_t Step);
// Value raised by 0, 10, 20, 30 or 40 percent (rounded), equally likely.
int32_t AddRandomPercent(int32_t Value);

// ---------------------------------------------------------------------------------------
// Game values
// ---------------------------------------------------------------------------------------

TMedalKind MedalForTime(int32_t Time, int32_t SilverReq, int32_t GoldReq);
TElementsCount MakeElementsCount(int32_t Fruit, int32_t Flower, int32_t Potion, int32_t GoldTile,
                                 int32_t Spider);
// True when every count of A is at least the same count of B (A can pay B).
bool ElementsCountCovers(const TElementsCount& A, const TElementsCount& B);
bool ElementsCountIsZero(const TElementsCount& A);
// Frame of the bonus-element icon: ordinal + 1; 0 for anything else.
int32_t BonusElementFrame(TElementKind Kind);
// Frame of a shop slot's icon for upgrade kind 1..10; 0 for anything else.
int32_t SlotInfoImageIndex(int32_t UpgradeKind);
// Element code 0, 101 or 103..106, or a fruit bomb.
bool IsSpecialObjectCell(int32_t ElementCode, bool IsFruitBomb);
template <class TTile>
bool IsSpecialObjectCell(const TTile& Tile) {
  return IsSpecialObjectCell(static_cast<int32_t>(Tile.ElementCode), Tile.IsFruitBomb != 0);
}
// Milliseconds a balloon of conversation 1..22 stays (Kind 1: its table; else 7000).
int32_t BalloonDisplayTime(uint8_t Conversation, int32_t Kind);

// ---------------------------------------------------------------------------------------
// Player names in file names
// ---------------------------------------------------------------------------------------

// True when the (Windows-1252) character may be typed into a player name: blank, 0-9, A-Z and
// the accented capitals Œ Ÿ À Â Ä Æ Ç È É Ê Ë Î Ï Ô Ö Ù Û Ü ß.
bool IsNameEntryChar(uint8_t ch);
// True when the name may become part of a file name: 1..16 characters, every one a name-entry
// character, not all blanks.
bool IsValidPlayerFileName(const std::string& name);
// saveFolder + name + ".sav" (name converted to UTF-8); empty when the name is not valid.
std::string SaveFileName(const std::string& saveFolder, const std::string& name);

// Upper-cases the letters a to z only.
std::string UpperCaseAscii(std::string text);
// Blanks (and control characters) removed at both ends.
std::string TrimBlanks(const std::string& text);

// ---------------------------------------------------------------------------------------
// Shared services, drawing by name, sound by name
// ---------------------------------------------------------------------------------------

struct TSharedServices {
  TOmegaImageList* ImageList = nullptr;
  TSFXPlayer* SFXPlayer = nullptr;
  std::function<TVoicePlayer*()> VoicePlayer;  // the current voice player (may change)
};
void SetSharedServices(TOmegaImageList* imageList, TSFXPlayer* sfxPlayer,
                       std::function<TVoicePlayer*()> currentVoicePlayer);
void ClearSharedServices();
const TSharedServices& SharedServices();
TOmegaImageList* SharedImageList();

// Frame Pattern of the named picture (-999 nothing, -1 whole picture, past the end the last).
void DrawImage(const std::string& Name, int32_t X, int32_t Y, float Angle, float CenterX,
               float CenterY, float ScaleX, float ScaleY, int32_t Red, int32_t Green, int32_t Blue,
               int32_t Alpha, int32_t Pattern);
void DrawImageEx(const std::string& Name, int32_t X, int32_t Y, float Angle, float CenterX,
                 float CenterY, float ScaleX, float ScaleY, int32_t Red, int32_t Green,
                 int32_t Blue, int32_t Alpha, int32_t Pattern, int32_t Blend);
// The same on a given image list (components holding their own OmgImgList); a null list
// falls back to the shared one.
void DrawImageWith(TOmegaImageList* ImageList, const std::string& Name, int32_t X, int32_t Y,
                   float Angle, float CenterX, float CenterY, float ScaleX, float ScaleY,
                   int32_t Red, int32_t Green, int32_t Blue, int32_t Alpha, int32_t Pattern,
                   int32_t Blend);
// Packed colour (alpha in the top byte, then red, green, blue), mirror flags, blend mode 0.
void DrawImageAlt(const std::string& Name, int32_t X, int32_t Y, float Angle, float CenterX,
                  float CenterY, float ScaleX, float ScaleY, uint32_t Color, bool FlipVertical,
                  bool FlipHorizontal, int32_t Pattern);
// Frame 0 of "Web" at (X - 1, Y - 2); the scaled one at 1.13 about its top-left corner.
void DrawWeb(TOmegaImageList* ImageList, int32_t X, int32_t Y);
void DrawWebScaled(TOmegaImageList* ImageList, int32_t X, int32_t Y);
// Tile size of the named picture; 0 when it is not loaded.
int32_t GetImageWidth(const std::string& Name);
int32_t GetImageHeight(const std::string& Name);
void GetImageSize(int32_t& Width, int32_t& Height, const std::string& Name);

// The shared sound player's / current voice player's Play; silent without one.
void PlaySound(const std::string& Name);
void PlayVoice(const std::string& Name);

// ---------------------------------------------------------------------------------------
// Bitmap fonts
// ---------------------------------------------------------------------------------------

// Upper-cases a-z and the accented small letters that have a capital in the fonts.
uint8_t UpCaseLatin1(uint8_t Ch);
// Glyph cell of the character in the font (cell 0 for characters without a glyph).
int32_t GlyphIndex(TGameFontKind FontKind, uint8_t Ch);
// Advance width at scale 1 before spacing (20 for characters outside the table).
int32_t GlyphTableWidth(TGameFontKind FontKind, uint8_t Ch);
// Round((Spacing + table width) * Scale).
int32_t GlyphWidth(TGameFontKind FontKind, uint8_t Ch, int32_t Spacing, float Scale);
int32_t TextWidth(TGameFontKind FontKind, const std::string& Text, int32_t Spacing, float Scale);
inline int32_t GlyphExtraSpacing() {
  return 0;
}
// Line LineIndex (from 1) of the text wrapped to MaxWidth; empty when there is none.
std::string WrapTextLine(TGameFontKind FontKind, const std::string& Text, int32_t Spacing,
                         float Scale, int32_t MaxWidth, int32_t LineIndex);
// The wrapped text, lines separated by "|", at most 255 characters.
std::string WrapText(TGameFontKind FontKind, const std::string& Text, int32_t Spacing, float Scale,
                     int32_t MaxWidth);
