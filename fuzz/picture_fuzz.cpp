// Picture loading as the game does it, on any bytes: the file read and decode (as PNG and as
// JPEG), the add to the image list, the cut by every sprite-sheet entry and a draw of the
// first, the last and out-of-range frames. A decoded picture matches the in-memory decoders
// and its size caps; every quad stays inside its texture.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/SpriteTileCountClass.h"
#include "platform/ImageDecode.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"

namespace {

// One scratch file per process, made and unlinked at once and reached through its
// descriptor, so that nothing is left behind however the process ends.
int ScratchFd() {
  static const int fd = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/jw-picture-fuzz-XXXXXX";
    const int made = mkstemp(pattern.data());
    if (made < 0) std::abort();
    unlink(pattern.c_str());
    return made;
  }();
  return fd;
}

const std::string& Scratch() {
  static const std::string path = "/proc/self/fd/" + std::to_string(ScratchFd());
  return path;
}

bool WriteScratch(const uint8_t* data, size_t size) {
  const int fd = ScratchFd();
  if (ftruncate(fd, 0) != 0) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool InRange(float v) {
  return std::isfinite(v) && v >= 0.0f && v <= 1.0f;
}

void CheckQuads(const plat::TNullPlatform& platform) {
  for (const plat::TQuad& q : platform.PendingQuads())
    for (const plat::TQuadVertex& v : q.Corners) {
      if (!InRange(v.U) || !InRange(v.V)) std::abort();
      if (!std::isfinite(v.X) || !std::isfinite(v.Y)) std::abort();
    }
}

void LoadAndDraw(const std::string& path, bool isJpeg, const uint8_t* data, size_t size) {
  plat::TImageData picture;
  std::string error;
  const bool loaded = plat::LoadPictureFile(path, isJpeg, picture, error);
  // Reading the file gives what decoding the same bytes gives.
  plat::TImageData direct;
  std::string directError;
  const bool decoded = isJpeg ? plat::DecodeJpeg(data, size, direct, directError)
                              : plat::DecodePng(data, size, direct, directError);
  if (loaded != decoded) std::abort();
  if (!loaded) {
    if (error.empty()) std::abort();
    return;
  }
  if (picture.Width != direct.Width || picture.Height != direct.Height ||
      picture.Pixels != direct.Pixels)
    std::abort();
  if (picture.Width < 1 || picture.Height < 1 || picture.Width > plat::kMaxPictureSide ||
      picture.Height > plat::kMaxPictureSide ||
      int64_t(picture.Width) * picture.Height > plat::kMaxPicturePixels ||
      picture.Pixels.size() != size_t(picture.Width) * picture.Height * 4)
    std::abort();

  plat::TNullPlatform platform;
  TOmegaImageList list(&platform.Video());
  TSpriteTileCount table;
  for (size_t i = 0; i < table.Count(); ++i) {
    const TSpriteTileEntry& entry = table.Entry(i);
    TOmegaImageItem* item = list.Add(entry.Name, picture);
    if (!item || list.Find(entry.Name) == nullptr) std::abort();
    TSpriteTileCount::TileSizeFor(table.Lookup(entry.Name), item->Width, item->Height,
                                  item->TileWidth, item->TileHeight);
    const int frames = item->FrameCount();
    if (frames < 1) std::abort();
    platform.Video().BeginScene();
    list.BeginBatch();
    for (int pattern : {-1, 0, frames - 1, frames, 1 << 20})
      list.DrawColor(item, 10, 20, 33.0f, 0.5f, 0.5f, 1.5f, 0.75f, 255, 255, 255, 200, pattern, 0);
    list.DrawRect(item, {-5, -5, item->Width + 5, item->Height + 5}, 0, 0);
    list.EndBatch();
    CheckQuads(platform);
    platform.Video().EndScene();
    if (!list.Remove(entry.Name)) std::abort();
  }
  if (list.Count() != 0 || platform.LiveTextures() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteScratch(data, size)) std::abort();
  LoadAndDraw(Scratch(), false, data, size);
  LoadAndDraw(Scratch(), true, data, size);
  return 0;
}
