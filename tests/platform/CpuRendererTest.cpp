// Which renderers draw on the CPU, from what they tell of their device: those are left for our
// own rasteriser.
#include <gtest/gtest.h>

#include "platform/sdl/CpuRenderer.h"

TEST(CpuRenderer, TheRenderersThatDrawOnTheCpuAreKnownByTheirDevice) {
  struct TCase {
    plat::TRendererIdentity Id;
    bool Cpu;
  };
  const TCase cases[] = {
      // OpenGL through Mesa on the CPU (Linux, and Wine's OpenGL under Xvfb).
      {{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}, true},
      {{"opengles2", "llvmpipe (LLVM 15.0.6, 256 bits)"}, true},
      {{"opengl", "softpipe"}, true},
      {{"opengl", "Mesa X11 Software Rasterizer"}, true},
      {{"opengl", "GDI Generic"}, true},  // Windows's own OpenGL 1.1
      {{"opengles2", "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (LLVM 10.0.0)))"}, true},
      // Direct3D on WARP, by its ids whatever its name, by its name, or flagged by DXGI.
      {{"direct3d11", "Microsoft Basic Render Driver", 0x1414, 0x8c}, true},
      {{"direct3d", "", 0x1414, 0x8c}, true},
      {{"direct3d", "Microsoft Basic Display Adapter", 0x15ad, 0x0405}, true},  // no driver
      {{"direct3d", "Microsoft Hyper-V Video", 0x1414, 0x5353}, true},          // display only
      {{"direct3d12", "Some adapter", 0x1234, 0x5678, true}, true},
      {{"software", ""}, true},
      // Wine's Direct3D over llvmpipe, should it name the GL renderer.
      {{"direct3d", "llvmpipe (LLVM 15.0.6, 256 bits)", 0, 0}, true},
      // Graphics processors, however named.
      {{"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, false},
      {{"opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)"}, false},
      {{"opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2"}, false},
      {{"opengl", "virgl"}, false},
      {{"direct3d", "NVIDIA GeForce RTX 3060", 0x10de, 0x2503}, false},
      {{"direct3d11", "Intel(R) UHD Graphics 630", 0x8086, 0x3e92}, false},
      {{"direct3d", "VMware SVGA 3D", 0x15ad, 0x0405}, false},
      {{"direct3d", "", 0, 0}, false},  // nothing known: the renderer is kept
      {{"opengl", ""}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Id.Renderer + " / " + c.Id.Device);
    EXPECT_EQ(plat::RunsOnTheCpu(c.Id), c.Cpu);
  }
}
