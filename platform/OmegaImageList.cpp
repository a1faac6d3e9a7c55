#include "platform/OmegaImageList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/ImageDecode.h"
#include "platform/Platform.h"

int TOmegaImageItem::FrameCount() const {
  if (Width <= 0 || Height <= 0) return 0;
  const int tw = TileWidth > 0 ? TileWidth : Width;
  const int th = TileHeight > 0 ? TileHeight : Height;
  const int n = (Width / tw) * (Height / th);
  return n > 0 ? n : 1;
}

TOmegaImageList::TOmegaImageList(plat::IVideo* video) : video_(video) {}

TOmegaImageList::~TOmegaImageList() {
  Clear();
}

TOmegaImageItem* TOmegaImageList::Add(const std::string& name, const plat::TImageData& picture) {
  if (picture.Empty() ||
      (!picture.Prepared && picture.Pixels.size() < static_cast<size_t>(picture.Width) *
                                                        static_cast<size_t>(picture.Height) * 4))
    return nullptr;
  plat::TTextureId texture = 0;
  if (video_) {
    texture = video_->CreateTexture(picture);
    if (texture == 0) return nullptr;
  }
  auto item = std::make_unique<TOmegaImageItem>();
  item->Name = name;
  item->Width = picture.Width;
  item->Height = picture.Height;
  item->TileWidth = picture.Width;
  item->TileHeight = picture.Height;
  item->Texture = texture;
  item->Opaque = picture.Opaque;
  if (!picture.Opaque) {
    const size_t cells =
        static_cast<size_t>((picture.Width + plat::kCoverageCell - 1) / plat::kCoverageCell) *
        static_cast<size_t>((picture.Height + plat::kCoverageCell - 1) / plat::kCoverageCell);
    bool opaque = false;  // a picture made in code has its coverage worked out here
    item->Cells =
        picture.Cells.size() == cells ? picture.Cells : plat::CoverageCells(picture, opaque);
    item->AllCellsShow =
        std::find(item->Cells.begin(), item->Cells.end(), uint8_t{0}) == item->Cells.end();
  }
  byName_.emplace(name, item.get());  // a duplicate keeps the first
  items_.push_back(std::move(item));
  return items_.back().get();
}

bool TOmegaImageList::Remove(const std::string& name) {
  auto found = byName_.find(name);
  if (found == byName_.end()) return false;
  TOmegaImageItem* gone = found->second;
  std::fill(std::begin(recent_), std::end(recent_), nullptr);
  auto it = std::find_if(items_.begin(), items_.end(),
                         [gone](const auto& item) { return item.get() == gone; });
  if (video_ && gone->Texture) video_->DestroyTexture(gone->Texture);
  it = items_.erase(it);
  // The next item of that name, if any, is now the first.
  auto next = std::find_if(it, items_.end(), [&](const auto& item) { return item->Name == name; });
  if (next == items_.end())
    byName_.erase(found);
  else
    found->second = next->get();
  return true;
}

void TOmegaImageList::Clear() {
  if (video_)
    for (auto& item : items_)
      if (item->Texture) video_->DestroyTexture(item->Texture);
  items_.clear();
  byName_.clear();
  std::fill(std::begin(recent_), std::end(recent_), nullptr);
}

TOmegaImageItem* TOmegaImageList::Lookup(std::string_view name) const {
  // The mix: the length and the first and last eight characters.
  const size_t n = name.size();
  uint64_t head = 0, tail = 0;
  if (n >= 8) {
    std::memcpy(&head, name.data(), 8);
    std::memcpy(&tail, name.data() + n - 8, 8);
  } else {
    for (const char ch : name) head = head << 8 | static_cast<uint8_t>(ch);
  }
  const uint64_t mix =
      ((head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n) * 0xFF51AFD7ED558CCDull;
  // Two places for each name: the one its top bits lead to and the next.
  const size_t slot = (mix >> 56) % kRecentSlots, next = (slot + 1) % kRecentSlots;
  for (const size_t at : {slot, next}) {
    TOmegaImageItem* recent = recent_[at];
    if (recent && recent->Name.size() == n && std::memcmp(recent->Name.data(), name.data(), n) == 0)
      return recent;
  }
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  recent_[!recent_[slot] || recent_[next] ? slot : next] = it->second;
  return it->second;
}

TOmegaImageItem* TOmegaImageList::Find(std::string_view name) {
  return Lookup(name);
}

const TOmegaImageItem* TOmegaImageList::Find(std::string_view name) const {
  return Lookup(name);
}

int TOmegaImageList::Count() const {
  return static_cast<int>(items_.size());
}

TOmegaImageItem* TOmegaImageList::Item(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void TOmegaImageList::BeginBatch() {}
void TOmegaImageList::EndBatch() {}

namespace {

constexpr size_t kMaxPieces = 8;

int TileW(const TOmegaImageItem& item) {
  return item.TileWidth > 0 ? item.TileWidth : item.Width;
}
int TileH(const TOmegaImageItem& item) {
  return item.TileHeight > 0 ? item.TileHeight : item.Height;
}

// Picture pixels to 0..1 across the texture, never outside it (a tile larger than the
// picture, say): renderers refuse coordinates past the edges.
float TexCoord(int pixel, int size) {
  return std::clamp(static_cast<float>(pixel) / static_cast<float>(size), 0.0f, 1.0f);
}

// A sheet of more frames than this has its coordinates worked out on each draw.
constexpr int kMaxKeptFrames = 4096;

TOmegaImageItem::TFrameCoords SourceCoords(const TOmegaImageItem& item, int left, int top,
                                           int right, int bottom) {
  return {TexCoord(left, item.Width), TexCoord(right, item.Width), TexCoord(top, item.Height),
          TexCoord(bottom, item.Height)};
}

// The texture coordinates of the frame (-1 the whole picture; others clamped to the frames):
// the kept ones, or worked out into spare.
const TOmegaImageItem::TFrameCoords& FrameCoords(const TOmegaImageItem& item, int pattern,
                                                 TOmegaImageItem::TFrameCoords& spare) {
  if (pattern == -1) return spare = SourceCoords(item, 0, 0, item.Width, item.Height);
  const int tw = TileW(item), th = TileH(item);
  TOmegaImageItem::TFrameLayout& layout = item.Layout;
  if (layout.Width != item.Width || layout.Height != item.Height || layout.TileWidth != tw ||
      layout.TileHeight != th) {
    layout = {item.Width, item.Height, tw, th, std::max(item.Width / tw, 1), item.FrameCount()};
    item.Coords.clear();
  }
  const auto frameCoords = [&](int frame) {
    const int cols = layout.Cols;
    const int row = cols == 1 ? frame : frame / cols;
    const int left = (frame - row * cols) * tw;
    const int top = row * th;
    return SourceCoords(item, left, top, left + tw, top + th);
  };
  const int frame = std::clamp(pattern, 0, std::max(layout.Frames - 1, 0));
  if (item.Coords.empty() && layout.Frames <= kMaxKeptFrames) {
    item.Coords.resize(static_cast<size_t>(std::max(layout.Frames, 1)));
    for (int f = 0; f < static_cast<int>(item.Coords.size()); ++f)
      item.Coords[static_cast<size_t>(f)] = frameCoords(f);
  }
  if (frame < static_cast<int>(item.Coords.size())) return item.Coords[static_cast<size_t>(frame)];
  return spare = frameCoords(frame);
}

int ResolveBlend(int requested, int current) {
  if (requested == -1) return current;
  if (requested < 0 || requested > 13) return 0;
  return requested;
}

uint8_t Low8(int v) {
  return static_cast<uint8_t>(v & 0xFF);
}

}  // namespace

namespace {

// The four corners of a w x h rectangle at (x, y), scaled and turned about the pivot.
[[gnu::always_inline]] inline void PlaceCorners(plat::TQuad& q, float x, float y, float w, float h,
                                                float pivotX, float pivotY, float angle,
                                                float scaleX, float scaleY) {
  const float sx = scaleX == 0 ? 1.0f : scaleX;
  const float sy = scaleY == 0 ? 1.0f : scaleY;
  const double rad = static_cast<double>(angle) * std::numbers::pi / 180.0;
  // Unturned, the usual case: cos 0 and sin 0 without asking.
  const float c = angle == 0 ? 1.0f : static_cast<float>(std::cos(rad));
  const float s = angle == 0 ? 0.0f : static_cast<float>(std::sin(rad));
  const float xs[4] = {x, x + w, x + w, x};
  const float ys[4] = {y, y, y + h, y + h};
  for (int i = 0; i < 4; ++i) {
    const float dx = (xs[i] - pivotX) * sx;
    const float dy = (ys[i] - pivotY) * sy;
    q.Corners[i].X = pivotX + dx * c - dy * s;
    q.Corners[i].Y = pivotY + dx * s + dy * c;
  }
}

// The recorder's copy of a draw; apart, so that the drawing itself stays small.
[[gnu::noinline]] void RecordAlt(const std::function<void(const TRecordedDraw&)>& record,
                                 const TOmegaImageItem& item, int x, int y, int pattern,
                                 float angle, float centerX, float centerY, float scaleX,
                                 float scaleY, int red, int green, int blue, int alpha, int blend,
                                 bool flipVertical, bool flipHorizontal) {
  TRecordedDraw d;
  d.Name = item.Name;
  d.X = x;
  d.Y = y;
  d.Pattern = pattern;
  d.Angle = angle;
  d.CenterX = centerX;
  d.CenterY = centerY;
  d.ScaleX = scaleX;
  d.ScaleY = scaleY;
  d.Red = red;
  d.Green = green;
  d.Blue = blue;
  d.Alpha = alpha;
  d.Blend = blend;
  d.FlipVertical = flipVertical;
  d.FlipHorizontal = flipHorizontal;
  record(d);
}

}  // namespace

void TOmegaImageList::DrawAlt(TOmegaImageItem* item, int x, int y, float angle, float centerX,
                              float centerY, float scaleX, float scaleY, uint32_t color,
                              bool flipVertical, bool flipHorizontal, int pattern, int blend) {
  if (!item || pattern == -999 || item->Width <= 0 || item->Height <= 0) return;
  currentBlend_ = ResolveBlend(blend, currentBlend_);
  const int red = static_cast<int>((color >> 16) & 0xFF);
  const int green = static_cast<int>((color >> 8) & 0xFF);
  const int blue = static_cast<int>(color & 0xFF);
  const int alpha = static_cast<int>(color >> 24);

  if (OnRecordDraw)
    RecordAlt(OnRecordDraw, *item, x, y, pattern, angle, centerX, centerY, scaleX, scaleY, red,
              green, blue, alpha, currentBlend_, flipVertical, flipHorizontal);
  if (!video_ || item->Texture == 0) return;
  // Fully transparent in normal or additive blending leaves the screen as it is.
  if (Low8(alpha) == 0 && (currentBlend_ == 0 || currentBlend_ == 2)) return;
  TOmegaImageItem::TFrameCoords coords;

  const TOmegaImageItem::TFrameCoords& uv = FrameCoords(*item, pattern, coords);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float tileW = static_cast<float>(TileW(*item)), tileH = static_cast<float>(TileH(*item));
  const float px = fx + tileW * centerX;
  const float py = fy + tileH * centerY;

  float u0 = uv.U0, u1 = uv.U1, v0 = uv.V0, v1 = uv.V1;
  if (flipHorizontal) std::swap(u0, u1);
  if (flipVertical) std::swap(v0, v1);
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};

  plat::TQuad q;
  q.Texture = item->Texture;
  // Scale about the pivot, then turn clockwise on the screen (Y grows downwards).
  PlaceCorners(q, fx, fy, tileW, tileH, px, py, angle, scaleX, scaleY);
  for (int i = 0; i < 4; ++i) {
    q.Corners[i].U = us[i];
    q.Corners[i].V = vs[i];
  }
  q.Red = Low8(red);
  q.Green = Low8(green);
  q.Blue = Low8(blue);
  q.Alpha = Low8(alpha);
  q.Blend = currentBlend_;
  q.Opaque = item->Opaque && q.Alpha == 255 && q.Blend == 0;
  // What Submit would hand on as it is, without the call (an upright texel rectangle here),
  // and a kept frame Submit found drawn whole.
  const bool kept = !flipHorizontal && !flipVertical && &uv != &coords;
  if (q.Opaque || (q.Blend != 0 && q.Blend != 2) || item->Cells.empty() || item->AllCellsShow ||
      (kept && uv.AsIs))
    video_->DrawQuad(q);
  else if (const bool asIs = Submit(*item, q); kept)
    uv.AsIs = asIs;
}

void TOmegaImageList::DrawColor(TOmegaImageItem* item, int x, int y, float angle, float centerX,
                                float centerY, float scaleX, float scaleY, int red, int green,
                                int blue, int alpha, int pattern, int blend) {
  const uint32_t color = (static_cast<uint32_t>(Low8(alpha)) << 24) |
                         (static_cast<uint32_t>(Low8(red)) << 16) |
                         (static_cast<uint32_t>(Low8(green)) << 8) | Low8(blue);
  DrawAlt(item, x, y, angle, centerX, centerY, scaleX, scaleY, color, false, false, pattern, blend);
}

void TOmegaImageList::Draw(TOmegaImageItem* item, int x, int y, int pattern) {
  DrawAlt(item, x, y, 0, 0, 0, 1, 1, 0xFFFFFFFFu, false, false, pattern, 0);
}

void TOmegaImageList::DrawRect(TOmegaImageItem* item, const TRectI& source, int x, int y) {
  if (!item || item->Width <= 0 || item->Height <= 0) return;
  TRectI r;
  r.Left = std::clamp(source.Left, 0, item->Width);
  r.Right = std::clamp(source.Right, 0, item->Width);
  r.Top = std::clamp(source.Top, 0, item->Height);
  r.Bottom = std::clamp(source.Bottom, 0, item->Height);
  currentBlend_ = 0;
  if (OnRecordDraw) {
    TRecordedDraw d;
    d.Name = item->Name;
    d.X = x;
    d.Y = y;
    d.Blend = 0;
    d.HasSourceRect = true;
    d.SourceRect = source;
    OnRecordDraw(d);
  }
  if (!video_ || item->Texture == 0 || r.Width() <= 0 || r.Height() <= 0) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
  const float u0 = TexCoord(r.Left, item->Width), u1 = TexCoord(r.Right, item->Width);
  const float v0 = TexCoord(r.Top, item->Height), v1 = TexCoord(r.Bottom, item->Height);
  plat::TQuad q;
  q.Texture = item->Texture;
  q.Corners[0] = {fx, fy, u0, v0};
  q.Corners[1] = {fx + w, fy, u1, v0};
  q.Corners[2] = {fx + w, fy + h, u1, v1};
  q.Corners[3] = {fx, fy + h, u0, v1};
  q.Blend = 0;
  q.Opaque = item->Opaque;
  Submit(*item, q);
}

void TOmegaImageList::DrawRectEx(TOmegaImageItem* item, const TRectI& source, int x, int y,
                                 float angle, float centerX, float centerY, float scaleX,
                                 float scaleY, int red, int green, int blue, int alpha, int blend) {
  if (!item || item->Width <= 0 || item->Height <= 0) return;
  TRectI r;
  r.Left = std::clamp(source.Left, 0, item->Width);
  r.Right = std::clamp(source.Right, 0, item->Width);
  r.Top = std::clamp(source.Top, 0, item->Height);
  r.Bottom = std::clamp(source.Bottom, 0, item->Height);
  currentBlend_ = ResolveBlend(blend, currentBlend_);
  if (OnRecordDraw) {
    TRecordedDraw d;
    d.Name = item->Name;
    d.X = x;
    d.Y = y;
    d.Pattern = -1;
    d.Angle = angle;
    d.CenterX = centerX;
    d.CenterY = centerY;
    d.ScaleX = scaleX;
    d.ScaleY = scaleY;
    d.Red = Low8(red);
    d.Green = Low8(green);
    d.Blue = Low8(blue);
    d.Alpha = Low8(alpha);
    d.Blend = currentBlend_;
    d.HasSourceRect = true;
    d.SourceRect = source;
    OnRecordDraw(d);
  }
  if (!video_ || item->Texture == 0 || r.Width() <= 0 || r.Height() <= 0) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
  plat::TQuad q;
  q.Texture = item->Texture;
  PlaceCorners(q, fx, fy, w, h, fx + w * centerX, fy + h * centerY, angle, scaleX, scaleY);
  const float u0 = TexCoord(r.Left, item->Width), u1 = TexCoord(r.Right, item->Width);
  const float v0 = TexCoord(r.Top, item->Height), v1 = TexCoord(r.Bottom, item->Height);
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    q.Corners[i].U = us[i];
    q.Corners[i].V = vs[i];
  }
  q.Red = Low8(red);
  q.Green = Low8(green);
  q.Blue = Low8(blue);
  q.Alpha = Low8(alpha);
  q.Blend = currentBlend_;
  Submit(*item, q);
}

namespace {

size_t ScanHash(const uint32_t (&key)[4]) {
  const uint64_t a = uint64_t{key[0]} << 32 | key[1], b = uint64_t{key[2]} << 32 | key[3];
  uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 29;
  h *= 0xFF51AFD7ED558CCDull;
  return static_cast<size_t>(h >> 32);
}

// The kept scan of that part of the picture, or the place for it: among the few slots from
// where its key leads, the one that holds it, else the first free, else (the slots at their
// most) the first. The slots start few and double, keeping what they hold, while a full run
// of them is met.
TOmegaImageItem::TCellScan& ScanOf(const TOmegaImageItem& item, const uint32_t (&key)[4]) {
  constexpr size_t kFirstSlots = 8, kTries = 8;
  static_assert((kFirstSlots & (kFirstSlots - 1)) == 0 &&
                (TOmegaImageItem::kScanSlots & (TOmegaImageItem::kScanSlots - 1)) == 0);
  std::vector<TOmegaImageItem::TCellScan>& slots = item.Scans;
  if (slots.empty()) slots.resize(kFirstSlots);
  const size_t hash = ScanHash(key);
  for (;;) {
    const size_t mask = slots.size() - 1, first = hash & mask;  // the slots: a power of two
    TOmegaImageItem::TCellScan* free = nullptr;
    for (size_t k = 0; k < kTries; ++k) {
      TOmegaImageItem::TCellScan& s = slots[(first + k) & mask];
      if (s.Used && std::memcmp(s.Key, key, sizeof key) == 0) return s;
      if (!free && !s.Used) free = &s;
    }
    if (free) return *free;
    if (slots.size() >= TOmegaImageItem::kScanSlots) return slots[first];
    std::vector<TOmegaImageItem::TCellScan> kept(slots.size() * 2);
    for (const TOmegaImageItem::TCellScan& s : slots) {
      if (!s.Used) continue;
      const size_t at = ScanHash(s.Key) & (kept.size() - 1);
      for (size_t k = 0; k < kTries; ++k)
        if (TOmegaImageItem::TCellScan& place = kept[(at + k) & (kept.size() - 1)]; !place.Used) {
          place = s;
          break;
        }
    }
    slots.swap(kept);
  }
}

}  // namespace

// Blended normally or additively, a texel of alpha 0 leaves the screen as it is: the squares
// of the picture that hold none else are left out of the quad. The quad is cut to the box
// around the squares that show; an upright one whose box is a quarter clear or more is sent
// as the runs of squares that show, row by row (rows alike merged), unless that takes more
// than kMaxPieces draws. A turned one stays whole so that no two pieces meet on a slant.
// What this finds depends on the texture coordinates alone, and is kept by them.
bool TOmegaImageList::Submit(const TOmegaImageItem& item, const plat::TQuad& q) {
  const plat::TQuadVertex* c = q.Corners;
  const bool alphaDriven = q.Blend == 0 || q.Blend == 2;
  if (q.Opaque || !alphaDriven || item.Cells.empty() || item.AllCellsShow || c[1].V != c[0].V ||
      c[3].U != c[0].U) {
    video_->DrawQuad(q);
    return false;
  }
  uint32_t key[4];
  std::memcpy(&key[0], &c[0].U, 4);
  std::memcpy(&key[1], &c[1].U, 4);
  std::memcpy(&key[2], &c[0].V, 4);
  std::memcpy(&key[3], &c[3].V, 4);
  TOmegaImageItem::TCellScan& scan = ScanOf(item, key);
  if (!scan.Used || std::memcmp(scan.Key, key, sizeof key) != 0) Scan(item, c, key, scan);
  if (scan.Flat) {
    video_->DrawQuad(q);
    return true;
  }
  if (scan.None) return false;
  // The part of the texel rectangle a cut holds, placed as the quad places it.
  const auto piece = [&](const TOmegaImageItem::TCut& cut) {
    plat::TQuad p = q;
    const double ex = double(c[1].X) - c[0].X, ey = double(c[1].Y) - c[0].Y;
    const double fx = double(c[3].X) - c[0].X, fy = double(c[3].Y) - c[0].Y;
    const int si[4] = {0, 1, 1, 0}, ti[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
      // Corner i of the quad holds (uA or uB, vA or vB): keep that pairing in the piece.
      const double ss = cut.S[si[i]], tt = cut.T[ti[i]];
      p.Corners[i].X = static_cast<float>(c[0].X + ss * ex + tt * fx);
      p.Corners[i].Y = static_cast<float>(c[0].Y + ss * ey + tt * fy);
      p.Corners[i].U = cut.U[si[i]];
      p.Corners[i].V = cut.V[ti[i]];
    }
    video_->DrawQuad(p);
  };
  const bool upright = c[0].Y == c[1].Y && c[0].X == c[3].X;
  if (upright && scan.Pieces > 0) {
    for (int k = 0; k < scan.Pieces; ++k) piece(scan.Piece[k]);
    return false;
  }
  if (scan.BoxWhole)
    video_->DrawQuad(q);
  else
    piece(scan.Box);
  return scan.BoxWhole && scan.Pieces == 0;
}

// Finds for Submit what the texel rectangle of the quad shows.
void TOmegaImageList::Scan(const TOmegaImageItem& item, const plat::TQuadVertex* c,
                           const uint32_t (&key)[4], TOmegaImageItem::TCellScan& scan) {
  scan = {};
  std::memcpy(scan.Key, key, sizeof key);
  scan.Used = true;
  const int cell = plat::kCoverageCell;
  const int cols = (item.Width + cell - 1) / cell;
  // The texel rectangle the quad shows, and the cells it touches.
  const double w = item.Width, h = item.Height;
  const double uA = c[0].U * w, uB = c[1].U * w, vA = c[0].V * h, vB = c[3].V * h;
  const double uMin = std::min(uA, uB), uMax = std::max(uA, uB);
  const double vMin = std::min(vA, vB), vMax = std::max(vA, vB);
  if (uMax <= uMin || vMax <= vMin) {
    scan.Flat = true;
    return;
  }
  const int cx0 = static_cast<int>(std::floor(uMin / cell));
  const int cx1 = static_cast<int>(std::ceil(uMax / cell)) - 1;
  const int cy0 = static_cast<int>(std::floor(vMin / cell));
  const int cy1 = static_cast<int>(std::ceil(vMax / cell)) - 1;
  const auto shows = [&](int cx, int cy) {
    return item.Cells[static_cast<size_t>(cy) * static_cast<size_t>(cols) +
                      static_cast<size_t>(cx)] != 0;
  };
  // The cut of cells x0..x1, y0..y1, clamped to the texel rectangle; it runs from the quad's
  // first corner.
  const auto cut = [&](int x0, int x1, int y0, int y1) {
    double u0 = std::max(uMin, double(x0) * cell), u1 = std::min(uMax, double(x1 + 1) * cell);
    if (uB < uA) std::swap(u0, u1);
    double v0 = std::max(vMin, double(y0) * cell), v1 = std::min(vMax, double(y1 + 1) * cell);
    if (vB < vA) std::swap(v0, v1);
    TOmegaImageItem::TCut k;
    k.S[0] = (u0 - uA) / (uB - uA);
    k.S[1] = (u1 - uA) / (uB - uA);
    k.T[0] = (v0 - vA) / (vB - vA);
    k.T[1] = (v1 - vA) / (vB - vA);
    for (int i = 0; i < 2; ++i) {
      k.U[i] = static_cast<float>((uA + k.S[i] * (uB - uA)) / w);
      k.V[i] = static_cast<float>((vA + k.T[i] * (vB - vA)) / h);
    }
    return k;
  };
  // The box around the squares that show.
  int bx0 = cx1 + 1, bx1 = -1, by0 = cy1 + 1, by1 = -1, shown = 0;
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      if (shows(cx, cy)) {
        bx0 = std::min(bx0, cx);
        bx1 = std::max(bx1, cx);
        by0 = std::min(by0, cy);
        by1 = std::max(by1, cy);
        ++shown;
      }
  if (bx1 < 0) {
    scan.None = true;
    return;
  }
  scan.BoxWhole = bx0 == cx0 && bx1 == cx1 && by0 == cy0 && by1 == cy1;
  if (!scan.BoxWhole) scan.Box = cut(bx0, bx1, by0, by1);
  // Each piece is a draw of its own: worth it only where a good part of the box is clear.
  const int boxCells = (bx1 - bx0 + 1) * (by1 - by0 + 1);
  if (4 * (boxCells - shown) < boxCells) return;
  static_assert(kMaxPieces == std::size(TOmegaImageItem::TCellScan{}.Piece));
  int pieces[kMaxPieces][4];
  size_t count = 0;
  bool tooMany = false;
  std::vector<std::pair<int, int>>& runs = runs_;
  std::vector<std::pair<int, int>>& open = openRuns_;
  open.clear();
  int openFrom = by0;
  const auto close = [&](int lastRow) {
    for (const auto& [x0, x1] : open) {
      if (count == kMaxPieces) {
        tooMany = true;
        return;
      }
      int* piece = pieces[count++];
      piece[0] = x0;
      piece[1] = x1;
      piece[2] = openFrom;
      piece[3] = lastRow;
    }
  };
  // Runs of showing cells in each row; a row with the same runs as the one above extends it.
  for (int cy = by0; cy <= by1 && !tooMany; ++cy) {
    runs.clear();
    for (int cx = bx0; cx <= bx1; ++cx) {
      if (!shows(cx, cy)) continue;
      if (!runs.empty() && runs.back().second == cx - 1)
        runs.back().second = cx;
      else
        runs.push_back({cx, cx});
    }
    if (cy > by0 && runs == open) continue;
    if (cy > by0) close(cy - 1);
    open.swap(runs);
    openFrom = cy;
  }
  if (!tooMany) close(by1);
  if (tooMany) return;
  scan.Pieces = static_cast<int>(count);
  for (size_t k = 0; k < count; ++k)
    scan.Piece[k] = cut(pieces[k][0], pieces[k][1], pieces[k][2], pieces[k][3]);
}
