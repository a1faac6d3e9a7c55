// Whether a renderer draws on the CPU: such a renderer draws our frames at many times the CPU
// of our own rasteriser, which then draws them instead.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// What a renderer tells of the device it draws with.
struct TRendererIdentity {
  std::string Renderer;   // SDL's name: "opengl", "opengles2", "direct3d", "direct3d11", ...
  std::string Device;     // OpenGL's renderer string, or the Direct3D adapter's description
  uint32_t VendorId = 0;  // the Direct3D adapter's PCI ids (0 when not known)
  uint32_t DeviceId = 0;
  bool SoftwareAdapter = false;  // DXGI calls the adapter a software one
};

// SDL's software renderer; Mesa's llvmpipe, softpipe and "Software Rasterizer" (so also Wine's
// Direct3D over them); Microsoft's WARP, the "Microsoft Basic Render Driver" (vendor 0x1414,
// device 0x8c), the "Basic Display Adapter" of a machine without a driver and the display-only
// "Hyper-V Video" (Direct3D goes to WARP behind them), and its OpenGL 1.1 "GDI Generic";
// SwiftShader.
bool RunsOnTheCpu(const TRendererIdentity& r);

}  // namespace plat
