/*
 * Keeps the book's stickers as a fixed table of records and paints the current page from them. A
 * purchase marks all records of its type as shown, and the drawing passes then fade the new
 * pictures in, blink some replaced objects out and run a glow. Restored flags and purchases set
 * the records without that show. An old object is the reverse of a sticker: it is drawn until its
 * type is shown. The same records decide which page is open and which pictures must be loaded.
 */
#include "metagame/StickerBookObjectsClass.h"

#include <algorithm>

#include "foundation/GeneralMethods.h"

namespace {

// One picture of a sticker. Several rows may share a Type and are then revealed together; Old
// marks an object that stands on the page until its type is bought.
struct TStickerDef {
  const char* Name;
  int Type;
  int X, Y;
  bool Old;
  float Scale;
};

// The order matters three times: it is the drawing order, the index of the saved flags, and the
// reason the zeppelin must stay last, since ShowBoughtStickers reaches it by the last index. Type
// 15, for one, has four rows, two of them the same picture at different places.
const TStickerDef kStickers[kStickerCount] = {
    {"Upg1-3", 4, -3, 220, false, 1},     {"Upg1-2", 3, 111, 400, false, 1},
    {"Upg1-1", 2, 496, 412, false, 1},    {"Upg1-4", 5, 60, 526, false, 1},
    {"Upg2-2", 7, 712, 201, false, 1},    {"Upg2-3", 8, -3, 256, false, 1},
    {"Upg2-4", 9, 94, 421, false, 1},     {"Upg2-1a", 6, -3, 529, false, 1},
    {"Upg2-1b", 6, 916, 619, false, 1},   {"Upg3-3", 12, -3, -3, false, 2},
    {"Upg3-1", 10, -3, 335, false, 1},    {"Upg3-2a", 11, -3, 355, false, 1},
    {"Upg3-2b", 11, 877, 355, false, 1},  {"Upg3-4a", 13, -3, -3, false, 1},
    {"Upg3-4b", 13, -3, -3, true, 5},     {"Upg4-4", 17, 4, 17, false, 2},
    {"Upg4-3b", 16, 616, 41, false, 1},   {"Upg4-3a", 16, 257, 504, false, 1},
    {"Upg4-3c", 16, 926, 332, false, 1},  {"Upg4-2a", 15, -3, 552, false, 1},
    {"Upg4-2b", 15, 850, 125, false, 1},  {"Upg4-2c", 15, 861, 455, false, 1},
    {"Upg4-2c", 15, 1173, 497, false, 1}, {"Upg4-1", 14, -3, -3, true, 5},
    {"Upg5-1", 18, -3, -3, true, 1},      {"Upg5-3a", 20, 754, 118, false, 1},
    {"Upg5-3b", 20, 243, 272, false, 1},  {"Upg5-2a", 19, -3, -3, false, 1},
    {"Upg5-2b", 19, 607, 362, false, 1},  {"Upg5-2c", 19, 1047, 156, false, 1},
    {"Upg5-4", 21, -3, -3, true, 5},      {"Zeppelin", 1, 0, 0, false, 1},
};

TValueUpDown Osc(float min, float max, float inc, float dec) {
  TValueUpDown v;
  v.Init(min, max, inc, dec);
  return v;
}

TValueUpDown Osc(float min, float max, float inc, float dec, float lo, float hi) {
  TValueUpDown v = Osc(min, max, inc, dec);
  v.SetRangeMin(lo);
  v.SetRangeMax(hi);
  return v;
}

// Seven runs that alternate between '1' and '-', 71 characters in all, beginning and ending with
// '1'.
std::string BlinkSequence() {
  std::string s;
  const int runs[] = {10, 11, 10, 10, 10, 10, 10};
  for (int i = 0; i < 7; ++i) s.append(size_t(runs[i]), i % 2 == 0 ? '1' : '-');
  return s;
}

}  // namespace

// The page index, counted from 0, on which an old object stands before it is replaced. Other types
// get -1, which matches no page.
int TStickerBookObjects::OldPageOf(int type) {
  switch (type) {
    case 13:
      return 2;
    case 14:
      return 3;
    case 18:
    case 21:
      return 4;
    default:
      return -1;
  }
}

// The type is the index. Types 0 and 1 have no sound and a type outside the table gives null, so
// the caller must check for it.
const char* TStickerBookObjects::UpgradeSound(int type) {
  static const char* kSounds[22] = {nullptr,
                                    nullptr,
                                    "Upg_Construction",
                                    "Upg_Pond",
                                    "Upg_Tree",
                                    "Upg_Cattle",
                                    "Upg_Tree",
                                    "Upg_Construction",
                                    "Upg_TreeConsruction",
                                    "Upg_Crowd",
                                    "Upg_BirdsField",
                                    "Upg_Tree",
                                    "Upg_Sky",
                                    "Upg_BambooTree",
                                    "Upg_Wind",
                                    "Upg_Tree",
                                    "Upg_Construction",
                                    "Upg_Statue",
                                    "Upg_Sky",
                                    "Upg_Tree",
                                    "Upg_Statue",
                                    "Upg_Wind"};
  return type >= 0 && type <= 21 ? kSounds[type] : nullptr;
}

int32_t TStickerBookObjects::FogAlphaAdd(int pageIdx) {
  static const int32_t kAdd[5] = {55, 65, 50, 70, 45};
  return pageIdx >= 0 && pageIdx <= 4 ? kAdd[pageIdx] : 55;
}

// Fills the records from the table with nothing bought: old objects start opaque and stickers
// transparent, ready to fade in.
TStickerBookObjects::TStickerBookObjects(TOmegaImageList* images) : OmgImgList(images) {
  for (int i = 0; i < kStickerCount; ++i) {
    const TStickerDef& d = kStickers[i];
    TStickerRecord& r = records_[size_t(i)];
    r.ImageName = d.Name;
    r.StickerType = uint8_t(d.Type);
    r.Pos = TPoint{d.X, d.Y};
    r.IsOldObject = d.Old;
    r.Scale = d.Scale;
    r.Alpha = d.Old ? 255 : 0;
    r.OldAlpha = 0;
  }
  // Pond fish, farm animals, the small panda and the pandas.
  animals_[0] = TAnimalSet{0,
                           3,
                           {{"UpgPondFish", 0, {416, 594}, -3.0f, 0.5f, 0},
                            {"UpgPondFish", 1, {410, 547}, -3.0f, 0.5f, 1},
                            {"UpgPondFish", 2, {285, 571}, -3.0f, 0.5f, 2},
                            {"UpgPondFish", 3, {323, 536}, -3.0f, 0.5f, 3}},
                           {Osc(-0.8f, 0.85f, 0.022f, 0.026f), Osc(-0.7f, 0.75f, 0.022f, 0.021f),
                            Osc(-0.55f, 0.76f, 0.019f, 0.024f), Osc(-0.6f, 0.65f, 0.02f, 0.022f)}};
  // The first number is the page index and the second the sticker type that must be complete
  // before the animals appear. The last number of a picture names its oscillator; -1 keeps it
  // still, so here the bodies rest while two heads move.
  animals_[1] =
      TAnimalSet{0,
                 5,
                 {{"UpgFarmAnimals", 0, {60, 526}, 0, 0, -1},
                  {"UpgAnimalHeads", 0, {215, 558}, -2.2f, 0.5f, 0},
                  {"UpgAnimalHeads", 1, {304, 631}, 0.333333f, 0.692308f, 1}},
                 {Osc(-7, 9.5f, 0.18f, 0.16f, -2.5f, 1.8f), Osc(-95, 75, 1.8f, 1.4f, 0, 35)}};
  animals_[2] = TAnimalSet{2,
                           11,
                           {{"UpgPanda3", 0, {713, 519}, 0.51f, 0.678571f, 0},
                            {"UpgPanda3", 1, {734, 499}, 0.4f, 0.464286f, 1}},
                           {Osc(-0.7f, 0.7f, 0.06f, 0.055f), Osc(-53, 45, 1.1f, 1.2f, -25, 0)}};
  animals_[3] = TAnimalSet{2,
                           13,
                           {{"UpgPanda1", 0, {510, 609}, 0.546296f, 0.754902f, 0},
                            {"UpgPanda2", 0, {833, 610}, 0.455224f, 0.776786f, 1},
                            {"UpgPanda2", 1, {823, 565}, 0.492537f, 0.625f, 2}},
                           {Osc(-1.2f, 1.2f, 0.085f, 0.08f), Osc(-1, 1, 0.075f, 0.07f),
                            Osc(-17, 25, 0.35f, 0.4f, -8, 12)}};
  blink_.SetSeq(BlinkSequence());
  // The blink runs once; RevealSticker resets it for the next replacement.
  blink_.Looped = false;
  glowPulse_.Init(0, 0.75f, 0.062f, 0.048f);
  shinePulse_.Init(80, 160, 3, 1);
  SelectPage(0);
}

// Islands count from 1 and pages from 0, so island 3 opens page 2. With every sticker shown the
// last page opens whatever the island, and an island out of range opens the first.
int TStickerBookObjects::PageForIsland(int islandIdx) const {
  if (AllStickersShown()) return 4;
  return islandIdx >= 1 && islandIdx <= 5 ? islandIdx - 1 : 0;
}

void TStickerBookObjects::SelectPageForIsland(int islandIdx) {
  SelectPage(PageForIsland(islandIdx));
}

// An index out of range falls back to page 0. The background's name counts from 1, so page 2
// becomes "ciBG3", and the fog is set up again with the page's own strength.
void TStickerBookObjects::SelectPage(int pageIdx) {
  pageIdx_ = pageIdx >= 0 && pageIdx <= 4 ? pageIdx : 0;
  bgName_ = "ciBG" + std::to_string(pageIdx_ + 1);
  if (OnFogSetup) OnFogSetup(250, 2, FogAlphaAdd(pageIdx_));
}

bool TStickerBookObjects::IsTypeShown(int type) const {
  for (const auto& r : records_)
    if (r.StickerType == type && r.Shown) return true;
  return false;
}

// Type 1 is left out because it is revealed only after all the others. One hidden picture of any
// other type is enough for a no.
bool TStickerBookObjects::AllStickersShown() const {
  for (const auto& r : records_)
    if (r.StickerType != 1 && !r.Shown) return false;
  return true;
}

// Shows every picture of a type and starts its fade-in from 0. Types 13 and 21 also start their
// old picture at 255, so that it can blink out over the new one. Animals of that type fade in from
// 0 as well.
void TStickerBookObjects::RevealSticker(int type) {
  for (auto& r : records_) {
    if (r.StickerType != type) continue;
    r.Shown = true;
    r.Alpha = 0;
    r.OldAlpha = (type == 13 || type == 21) ? 255 : 0;
  }
  blink_.Reset();
  for (auto& set : animals_)
    if (set.Type == type) set.Alpha = 0;
  // Asked for only after Shown is set, because IsObjectImageNeeded turns down a sticker that is
  // not shown yet.
  for (const auto& r : records_)
    if (r.StickerType == type && !r.ImageName.empty() && OnCheckIfObjectImageLoaded)
      OnCheckIfObjectImageLoaded(r.ImageName);
}

void TStickerBookObjects::RevealStickerType(int type) {
  RevealSticker(type);
  if (type != 1) StartRevealGlow(type);
}

// Only one glow runs at a time: a second reveal takes over from the first, whose closing sound is
// then not played.
void TStickerBookObjects::StartRevealGlow(int type) {
  glowType_ = type;
  glowFade_ = 1.0;
  glowPulse_.Reset();
  glowRunning_ = true;
}

void TStickerBookObjects::GetShownFlags(TStickerShownFlags& flags) const {
  for (int i = 0; i < kStickerCount; ++i) flags[size_t(i)] = records_[size_t(i)].Shown;
}

// Puts the records straight into their final look, with no fade. Alpha is 255 where the picture is
// visible, which is a shown sticker or an old object not yet replaced, and 0 in the other two
// cases.
void TStickerBookObjects::SetShownFlags(const TStickerShownFlags& flags) {
  for (int i = 0; i < kStickerCount; ++i) {
    TStickerRecord& r = records_[size_t(i)];
    r.Shown = flags[size_t(i)];
    r.Alpha = (r.Shown != r.IsOldObject) ? 255 : 0;
  }
}

// Adds the stickers of bought slots and hides none. A type already shown is skipped, so a fade in
// progress is not cut short. When all twenty slots are bought, the zeppelin is shown too.
void TStickerBookObjects::ShowBoughtStickers(const bool bought[5][4]) {
  bool all = true;
  for (int i = 1; i <= 5; ++i)
    for (int s = 1; s <= 4; ++s) {
      if (!bought[i - 1][s - 1]) {
        all = false;
        continue;
      }
      const int type = StickerTypeOf(i, s);
      if (IsTypeShown(type)) continue;
      for (auto& r : records_)
        if (r.StickerType == type) {
          r.Shown = true;
          r.Alpha = r.IsOldObject ? 0 : 255;
          r.OldAlpha = 0;
        }
    }
  if (all && !IsTypeShown(1)) records_[kStickerCount - 1].Shown = true;
}

void TStickerBookObjects::ResetStickerAlphas() {
  for (auto& r : records_) r.OldAlpha = 0;
}

bool TStickerBookObjects::IsObjectImageNeeded(const std::string& name) const {
  return IsObjectImageNeededOn(name, pageIdx_);
}

// The first record with the name decides. An old object is needed on its own page until it is
// replaced; a sticker is needed once shown, unless its island lies before the page. On page 2,
// which is island 3, "Upg2-2" is therefore not needed. A name without a record is needed.
bool TStickerBookObjects::IsObjectImageNeededOn(const std::string& name, int pageIdx) const {
  for (const auto& r : records_) {
    if (r.ImageName != name) continue;
    if (r.IsOldObject) return !r.Shown && OldPageOf(r.StickerType) == pageIdx;
    const int island = IslandOfType(r.StickerType);
    return r.Shown && !(island != 0 && island < pageIdx + 1);
  }
  return true;
}

// True when the sticker's island lies before the open page, or when one of its new pictures has
// finished fading in. The animals wait for this, so they do not stand on a half-visible sticker.
bool TStickerBookObjects::TypeComplete(int type) const {
  const int island = IslandOfType(type);
  if (island != 0 && island < PageNumber()) return true;
  for (const auto& r : records_)
    if (r.StickerType == type && !r.IsOldObject && r.Shown && r.Alpha == 255) return true;
  return false;
}

void TStickerBookObjects::Draw(const TStickerRecord& r, int32_t alpha, int32_t red, int32_t green,
                               int32_t blue, int32_t blend) {
  DrawImageWith(OmgImgList, r.ImageName, r.Pos.X, r.Pos.Y, 0, 0, 0, r.Scale, r.Scale, red, green,
                blue, alpha, 0, blend);
}

// Draws the page's objects and advances their fades, so it should run once a frame.
void TStickerBookObjects::DrawStickers() {
  for (auto& r : records_) {
    if (r.ImageName.empty()) continue;
    // Shown has opposite meanings here: an old object is skipped once shown, or when it belongs to
    // another page, and a sticker is skipped until shown.
    if (r.IsOldObject ? (r.Shown || !OnOwnPage(r)) : !r.Shown) continue;
    // Handled before the island test and with its own alpha, which stops at ZeppelinMaxAlpha.
    if (r.StickerType == 1) {
      zeppelinAlpha_ = std::min(zeppelinAlpha_ + ZeppelinAlphaStep, ZeppelinMaxAlpha);
      DrawImageWith(OmgImgList, "Zeppelin", 0, 0, 0, 0.5f, 0.5f, 1, 1, 255, 255, 255,
                    zeppelinAlpha_, 0, 0);
      continue;
    }
    const int island = IslandOfType(r.StickerType);
    // Stickers of earlier islands are not drawn on a later page, which matches the pictures
    // IsObjectImageNeededOn leaves out.
    if (island < PageNumber()) continue;
    // In steps of 3 a new sticker needs 85 frames to become opaque.
    ApproachInt(r.Alpha, 3, 255);
    Draw(r, r.Alpha, 255, 255, 255, 0);
  }
  // Runs after the stickers, so the animals lie over them and begin in the same frame in which
  // their sticker becomes opaque.
  for (auto& set : animals_) {
    if (set.Page != pageIdx_ || !TypeComplete(set.Type)) continue;
    for (auto& o : set.Oscillators) o.Step();
    ApproachInt(set.Alpha, 6, 255);
    for (const auto& p : set.Pictures) {
      const float angle = p.Osc >= 0 ? set.Oscillators[size_t(p.Osc)].Value : 0.0f;
      DrawImageWith(OmgImgList, p.Name, p.Pos.X, p.Pos.Y, angle, p.CenterX, p.CenterY, 1, 1, 255,
                    255, 255, set.Alpha, p.Frame, 0);
    }
  }
}

// Fades out the old pictures of types 13 and 21 after their replacement. The blink sequence moves
// on in every frame, even with nothing to draw.
void TStickerBookObjects::DrawReplacedObjects() {
  blink_.NextFrame();
  const bool visible = !blink_.IsBlankFrame();
  for (auto& r : records_) {
    if (!r.IsOldObject || !r.Shown || !OnOwnPage(r) || r.ImageName.empty()) continue;
    if ((r.StickerType != 13 && r.StickerType != 21) || r.OldAlpha <= 0) continue;
    // The alpha also falls in blank frames, so blinking does not lengthen the fade.
    ApproachInt(r.OldAlpha, RevPlantAlphaReduce, 0);
    if (visible) Draw(r, r.OldAlpha, 255, 255, 255, 0);
  }
}

// Draws a pulsing yellow glow over the newly revealed sticker and plays its sound as the glow
// ends.
void TStickerBookObjects::DrawRevealGlow() {
  if (!glowRunning_) return;
  glowPulse_.Step();
  // A slow fade and then a quick one: about 150 frames from 1.0 to 0.7, then some 22 more until it
  // drops under 0.05.
  glowFade_ -= glowFade_ >= 0.7 ? 0.002 : 0.03;
  bool last = false;
  if (glowFade_ < 0.05) {
    glowFade_ = 0;
    glowRunning_ = false;
    last = true;
  }
  for (const auto& r : records_) {
    if (r.StickerType != glowType_ || r.IsOldObject) continue;
    // A sticker whose fade-in has not begun counts as 200, because its alpha of 0 would make the
    // glow invisible. With fade 1.0 and pulse 0.5 that gives an alpha of 100.
    const int32_t a = r.Alpha == 0 ? 200 : r.Alpha;
    Draw(r, RoundHalfEven(glowFade_ * glowPulse_.Value * a), 255, 255, 0, 2);
  }
  // The sound waits until after the loop, so a type with several pictures plays it once.
  if (last)
    if (const char* sound = UpgradeSound(glowType_)) PlaySound(sound);
}

// The waves need page 0 with sticker type 3 shown. The shine's alpha is 0.45 of its pulse, so a
// pulse of 80 gives 36 and one of 160 gives 72. The fog comes last, over the rest.
void TStickerBookObjects::UpdateAnimations() {
  shinePulse_.Step();
  if (pageIdx_ == 0 && IsTypeShown(3) && OnDrawWaves) OnDrawWaves();
  if (OnDrawFlowerMotes) OnDrawFlowerMotes();
  DrawImageWith(OmgImgList, "BookEffectShine", 293, -5, 0, 0, 0, 2, 2, 255, 255, 255,
                RoundHalfEven(shinePulse_.Value * 0.45), 0, 2);
  if (OnDrawFog) OnDrawFog();
}
