// Where each draw of a frame may change the screen. Normal and additive blending leave the
// screen as it is under a clear texel, so such a draw reaches only the pixels its texels not
// clear map to, and of the tiles of its box only those where they fall. What a draw at the
// same corners reached last frame is taken as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/SoftDraws.h"
#include "platform/sdl/SoftPicture.h"

namespace plat::soft {

class TDrawReach {
 public:
  // Without shortcuts a draw reaches its whole box.
  explicit TDrawReach(bool shortcuts) : shortcuts_(shortcuts) {}

  // A new frame: what the last one found stays to be looked up.
  void BeginFrame();
  // The draw's pixels (X0 to Y1, Boxed and Box), its tiles (Tx0 to Ty1), which of those it
  // reaches (Sparse, Reach) and its Where.
  void Find(TCommand& cmd);
  // After the frame's last draw.
  void EndFrame();
  bool Reaches(const TCommand& cmd, int tx, int ty) const { return cmd.Reaches(tx, ty, reached_); }

 private:
  // The texels a draw's corners span.
  struct TTexelRange {
    double U0, U1, V0, V1;
  };
  // A sparse draw of a frame: its Where and tiles, and where its tiles reached begin.
  struct TSparse {
    uint64_t Where;
    size_t Reach;
    int Tx0, Ty0, Tx1, Ty1;
  };

  // The pixels its corners cover, cut to where its texels not clear fall.
  void FindPixels(TCommand& cmd);
  // The box of the texels it may fetch that are not clear (empty: it changes nothing).
  TTexelBox TexelBoxOf(const TCommand& cmd, const TTexelRange& range);
  // That box in texel space with a texel to spare (Box), and whether its rows are cut to it
  // (Boxed).
  static void SetTexelBox(TCommand& cmd, const TTexelBox& box, const TTexelRange& range);
  // Its pixels cut to where the texel box lies on the screen, for a parallelogram mapped
  // onto a parallelogram (one map for both triangles).
  static void CutToTexelBox(TCommand& cmd);
  // Sparse and Reach: the tiles of its box that its texels not clear may reach.
  void FindTiles(TCommand& cmd);
  // The last frame's sparse draw of the same picture at the same corners, if any; its tiles
  // are taken as they are.
  const TSparse* LastFrames(const TCommand& cmd) const;
  void TakeLastFrames(TCommand& cmd, const TSparse& last);
  static bool TileMayBeReached(const TCommand& cmd, const TMap* const maps[2], bool oneMap, int tx,
                               int ty);

  bool shortcuts_;
  TPartBoxes boxes_;
  // The tiles each sparse draw reaches, this frame's and the last's (see TCommand::Reaches),
  // and the sparse draws (the last frame's in order of Where).
  std::vector<uint8_t> reached_, lastReached_;
  std::vector<TSparse> sparse_, lastSparse_;
};

}  // namespace plat::soft
