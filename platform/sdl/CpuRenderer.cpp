/*
 * Finds out which driver and device an SDL renderer uses and judges from that whether the drawing
 * falls to the CPU. IdentifyRenderer takes SDL's name for the renderer and hands one
 * TRendererIdentity to the query that fits the name. A query that fails leaves the fields at their
 * defaults, so RunsOnTheCpu answers false unless the name alone is "software". WineHostOpenGl
 * stands apart and asks a context of its own. Nothing is kept between calls.
 */
#include "platform/sdl/CpuRenderer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/sdl/SdlInternal.h"

#ifdef _WIN32
// The C++ form of COM methods that return a structure (the adapter's LUID) is only right with
// explicit returns under GCC.
#define WIDL_EXPLICIT_AGGREGATE_RETURNS
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
#include <d3d9.h>
#include <d3d11.h>
#include <d3d12.h>
#include <dxgi.h>
// clang-format on
#endif

namespace plat {

namespace {

// Ignores case on both sides. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which plain char can hold for non-ASCII bytes.
bool Contains(const std::string& text, const char* part) {
  auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  std::string t(text), p(part);
  std::transform(t.begin(), t.end(), t.begin(), lower);
  std::transform(p.begin(), p.end(), p.begin(), lower);
  return t.find(p) != std::string::npos;
}

constexpr uint32_t kMicrosoft = 0x1414;
constexpr uint32_t kBasicRender = 0x008c;  // WARP, the "Microsoft Basic Render Driver"

#ifdef _WIN32
// The length -1 converts up to and including the terminator. An adapter description holds 128
// UTF-16 units of at most 3 UTF-8 bytes each, 384 in all, so it fits; longer text would fail and
// give an empty string.
std::string Narrow(const wchar_t* wide) {
  char out[512] = {};
  if (::WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, sizeof out - 1, nullptr, nullptr) <= 0)
    return {};
  return out;
}

void FromDxgi(const DXGI_ADAPTER_DESC1& d, TRendererIdentity& id) {
  id.Device = Narrow(d.Description);
  id.VendorId = d.VendorId;
  id.DeviceId = d.DeviceId;
  id.SoftwareAdapter = (d.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0;
}

// Accepts null, so the queries below can release everything at their end however far they got.
template <class T>
void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// SDL hands out the device with a reference added, which must be given back here; the same holds
// for the two queries below.
void IdentifyD3D9(SDL_Renderer* renderer, TRendererIdentity& id) {
  IDirect3DDevice9* device = SDL_RenderGetD3D9Device(renderer);
  if (!device) return;
  IDirect3D9* d3d = nullptr;
  D3DDEVICE_CREATION_PARAMETERS params{};
  D3DADAPTER_IDENTIFIER9 adapter{};
  if (SUCCEEDED(device->GetDirect3D(&d3d)) && d3d &&
      SUCCEEDED(device->GetCreationParameters(&params)) &&
      SUCCEEDED(d3d->GetAdapterIdentifier(params.AdapterOrdinal, 0, &adapter))) {
    // The length is bounded by the array, in case the description fills it without a terminator.
    id.Device.assign(adapter.Description, strnlen(adapter.Description, sizeof adapter.Description));
    id.VendorId = adapter.VendorId;
    id.DeviceId = adapter.DeviceId;
    // A reference or software device type draws on the CPU whatever the adapter.
    id.SoftwareAdapter = params.DeviceType != D3DDEVTYPE_HAL;
  }
  Release(d3d);
  Release(device);
}

void IdentifyD3D11(SDL_Renderer* renderer, TRendererIdentity& id) {
  ID3D11Device* device = SDL_RenderGetD3D11Device(renderer);
  if (!device) return;
  IDXGIDevice* dxgi = nullptr;
  IDXGIAdapter* adapter = nullptr;
  IDXGIAdapter1* adapter1 = nullptr;
  DXGI_ADAPTER_DESC1 desc{};
  // Each step needs the pointer the one before it obtained, so the chain stops at the first
  // failure and the later pointers stay null.
  if (SUCCEEDED(device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi))) &&
      SUCCEEDED(dxgi->GetAdapter(&adapter)) &&
      SUCCEEDED(
          adapter->QueryInterface(__uuidof(IDXGIAdapter1), reinterpret_cast<void**>(&adapter1))) &&
      SUCCEEDED(adapter1->GetDesc1(&desc)))
    FromDxgi(desc, id);
  Release(adapter1);
  Release(adapter);
  Release(dxgi);
  Release(device);
}

// The device knows only its adapter's LUID: the adapter is looked up by it.
void IdentifyD3D12(SDL_Renderer* renderer, TRendererIdentity& id) {
  ID3D12Device* device = SDL_RenderGetD3D12Device(renderer);
  if (!device) return;
  // The LUID is a plain value, so the device can be released before the search.
  const LUID luid = device->GetAdapterLuid();
  Release(device);
  HMODULE dll = ::LoadLibraryW(L"dxgi.dll");
  if (!dll) return;
  using TCreate = HRESULT(WINAPI*)(REFIID, void**);
  auto create = reinterpret_cast<TCreate>(
      reinterpret_cast<void*>(::GetProcAddress(dll, "CreateDXGIFactory1")));
  IDXGIFactory1* factory = nullptr;
  if (create && SUCCEEDED(create(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(&factory)))) {
    IDXGIAdapter1* adapter = nullptr;
    for (UINT i = 0; factory->EnumAdapters1(i, &adapter) == S_OK; ++i) {
      DXGI_ADAPTER_DESC1 desc{};
      // Both halves of the LUID must match. The result is kept in a variable because the adapter
      // has to be released before the loop is left.
      const bool found = SUCCEEDED(adapter->GetDesc1(&desc)) &&
                         desc.AdapterLuid.LowPart == luid.LowPart &&
                         desc.AdapterLuid.HighPart == luid.HighPart;
      if (found) FromDxgi(desc, id);
      Release(adapter);
      if (found) break;
    }
  }
  // The factory's code lives in the DLL, so it must be released before the library is freed.
  Release(factory);
  ::FreeLibrary(dll);
}
#endif

// Needs a current OpenGL context on this thread; a missing function or a null answer becomes an
// empty string.
std::string GlRendererString() {
  using TGetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool RunsOnTheCpu(const TRendererIdentity& r) {
  if (r.Renderer == "software" || r.SoftwareAdapter) return true;
  // Vendor and device must both match: 0x1414 with another device id goes on to the name markers.
  if (r.VendorId == kMicrosoft && r.DeviceId == kBasicRender) return true;
  for (const char* marker :
       {"llvmpipe", "softpipe", "Software Rasterizer", "GDI Generic", "Basic Render Driver",
        "Basic Display Adapter", "Hyper-V Video", "SwiftShader"})
    if (Contains(r.Device, marker)) return true;
  return false;
}

TRendererIdentity IdentifyRenderer(SDL_Renderer* renderer) {
  TRendererIdentity id;
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return id;
  id.Renderer = info.name;
  // A prefix test, so "opengles2" is covered too. The Direct3D names are compared whole, since
  // "direct3d" is also the start of "direct3d11".
  if (id.Renderer.rfind("opengl", 0) == 0) id.Device = GlRendererString();
#ifdef _WIN32
  if (id.Renderer == "direct3d") IdentifyD3D9(renderer, id);
  if (id.Renderer == "direct3d11") IdentifyD3D11(renderer, id);
  if (id.Renderer == "direct3d12") IdentifyD3D12(renderer, id);
#endif
  return id;
}

std::string WineHostOpenGl() {
#ifdef _WIN32
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  // Wine's ntdll exports this function and Windows' own does not, so real Windows leaves here
  // before a window is made.
  if (!ntdll || !::GetProcAddress(ntdll, "wine_get_version")) return {};
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string name;
  // Creating the context also makes it current, which GlRendererString relies on. It is unbound
  // before deletion, so no context is current on this thread afterwards.
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    name = GlRendererString();
    SDL_GL_MakeCurrent(probe, nullptr);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
#else
  return {};
#endif
}

}  // namespace plat
