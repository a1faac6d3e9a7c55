// Drawing a picture by name through the shared image list.
#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"

namespace {
// Holds the pointers as handed in. Nothing here deletes them, so the image list must stay alive
// until it is replaced or cleared.
TSharedServices gServices;
}

void SetSharedServices(TOmegaImageList* imageList, TSFXPlayer* sfxPlayer,
                       std::function<TVoicePlayer*()> currentVoicePlayer) {
  // The voice player is passed as a function, so the current one can be looked up at each use
  // instead of being fixed here.
  gServices.ImageList = imageList;
  gServices.SFXPlayer = sfxPlayer;
  gServices.VoicePlayer = std::move(currentVoicePlayer);
}

void ClearSharedServices() {
  // Afterwards drawing through the shared list does nothing and the size queries give 0, until
  // services are set again.
  gServices = TSharedServices();
}

const TSharedServices& SharedServices() {
  return gServices;
}

TOmegaImageList* SharedImageList() {
  return gServices.ImageList;
}

namespace {
TOmegaImageItem* FindShared(const std::string& name) {
  // Returning null here lets callers handle a missing list and an unknown name with one check.
  if (!gServices.ImageList) return nullptr;
  return gServices.ImageList->Find(name);
}
}  // namespace

void DrawImage(const std::string& Name, int32_t X, int32_t Y, float Angle, float CenterX,
               float CenterY, float ScaleX, float ScaleY, int32_t Red, int32_t Green, int32_t Blue,
               int32_t Alpha, int32_t Pattern) {
  DrawImageEx(Name, X, Y, Angle, CenterX, CenterY, ScaleX, ScaleY, Red, Green, Blue, Alpha, Pattern,
              0);
}

void DrawImageEx(const std::string& Name, int32_t X, int32_t Y, float Angle, float CenterX,
                 float CenterY, float ScaleX, float ScaleY, int32_t Red, int32_t Green,
                 int32_t Blue, int32_t Alpha, int32_t Pattern, int32_t Blend) {
  DrawImageWith(gServices.ImageList, Name, X, Y, Angle, CenterX, CenterY, ScaleX, ScaleY, Red,
                Green, Blue, Alpha, Pattern, Blend);
}

void DrawImageWith(TOmegaImageList* ImageList, const std::string& Name, int32_t X, int32_t Y,
                   float Angle, float CenterX, float CenterY, float ScaleX, float ScaleY,
                   int32_t Red, int32_t Green, int32_t Blue, int32_t Alpha, int32_t Pattern,
                   int32_t Blend) {
  // A pattern of -999 means draw nothing.
  if (Pattern == -999) return;
  // A caller's own list takes precedence; null falls back to the shared one.
  TOmegaImageList* list = ImageList ? ImageList : gServices.ImageList;
  if (!list) return;
  TOmegaImageItem* item = list->Find(Name);
  if (!item) return;
  // The mask keeps the low byte and does not clamp: 256 becomes 0 and -1 becomes 255.
  list->DrawColor(item, X, Y, Angle, CenterX, CenterY, ScaleX, ScaleY, Red & 0xFF, Green & 0xFF,
                  Blue & 0xFF, Alpha & 0xFF, Pattern, Blend);
}

void DrawImageAlt(const std::string& Name, int32_t X, int32_t Y, float Angle, float CenterX,
                  float CenterY, float ScaleX, float ScaleY, uint32_t Color, bool FlipVertical,
                  bool FlipHorizontal, int32_t Pattern) {
  if (Pattern == -999) return;
  TOmegaImageItem* item = FindShared(Name);
  if (!item) return;
  // A found item implies that the shared list is set, so it needs no second check.
  gServices.ImageList->DrawAlt(item, X, Y, Angle, CenterX, CenterY, ScaleX, ScaleY, Color,
                               FlipVertical, FlipHorizontal, Pattern, 0);
}

void DrawWeb(TOmegaImageList* ImageList, int32_t X, int32_t Y) {
  // Unlike DrawImageWith, a null list is not replaced by the shared one.
  if (!ImageList) return;
  TOmegaImageItem* item = ImageList->Find("Web");
  if (!item) return;
  // The picture is drawn one pixel left of and two above the given position; DrawWebScaled uses
  // the same offset.
  ImageList->Draw(item, X - 1, Y - 2, 0);
}

void DrawWebScaled(TOmegaImageList* ImageList, int32_t X, int32_t Y) {
  if (!ImageList) return;
  TOmegaImageItem* item = ImageList->Find("Web");
  if (!item) return;
  ImageList->DrawColor(item, X - 1, Y - 2, 0, 0, 0, 1.13f, 1.13f, 255, 255, 255, 255, 0, 0);
}

int32_t GetImageWidth(const std::string& Name) {
  TOmegaImageItem* item = FindShared(Name);
  // 0 stands for a missing picture, so check before dividing by it.
  return item ? item->TileWidth : 0;
}

int32_t GetImageHeight(const std::string& Name) {
  TOmegaImageItem* item = FindShared(Name);
  return item ? item->TileHeight : 0;
}

void GetImageSize(int32_t& Width, int32_t& Height, const std::string& Name) {
  TOmegaImageItem* item = FindShared(Name);
  // Both outputs are written even when nothing is found, so no old value survives.
  Width = item ? item->TileWidth : 0;
  Height = item ? item->TileHeight : 0;
}
