// The routines of every scene: its owner's draw, mouse, keys and its enter and leave actions.
// Each part of the main window registers the scenes it owns; the window calls the current
// scene's routines and nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "foundation/GeneralDataClass.h"

constexpr int kSceneCount = int(gsEndingStory) + 1;

struct TSceneRoutines {
  const char* Owner = nullptr;  // the part that registered the scene
  std::function<void()> Draw;
  std::function<void(int x, int y, int button)> MouseDown;
  std::function<void(int x, int y)> MouseMove;
  std::function<void(int x, int y, int button)> MouseUp;
  // A key the window does not take itself; a character typed in the scene.
  std::function<void(int key)> KeyDown;
  std::function<void(uint8_t& key)> KeyPress;
  // The scene becomes current (with the scene before it); a faded change away from it
  // starts; it stops being current (with the scene after it).
  std::function<void(TGameSceneValues oldScene)> Enter;
  std::function<void(TGameSceneValues newScene)> StartLeaving;
  std::function<void(TGameSceneValues newScene)> Leave;
};

class TSceneTable {
 public:
  // The routines of a scene; a second registration of the same scene is refused (false).
  bool Register(TGameSceneValues scene, const char* owner, TSceneRoutines routines);
  // The scene's routines; a scene value outside the table has none.
  const TSceneRoutines& Of(TGameSceneValues scene) const;

  void Draw(TGameSceneValues scene) const;
  void MouseDown(TGameSceneValues scene, int x, int y, int button) const;
  void MouseMove(TGameSceneValues scene, int x, int y) const;
  void MouseUp(TGameSceneValues scene, int x, int y, int button) const;
  void KeyDown(TGameSceneValues scene, int key) const;
  void KeyPress(TGameSceneValues scene, uint8_t& key) const;
  void Enter(TGameSceneValues scene, TGameSceneValues oldScene) const;
  void StartLeaving(TGameSceneValues scene, TGameSceneValues newScene) const;
  void Leave(TGameSceneValues scene, TGameSceneValues newScene) const;

 private:
  std::array<TSceneRoutines, kSceneCount> routines_{};
  TSceneRoutines none_{};
};
