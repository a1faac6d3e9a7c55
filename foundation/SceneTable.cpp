/*
 * Keeps one set of callbacks per scene and forwards each window event to the set of the scene
 * passed in. Parts fill it through Register; all later calls look up through Of, so an
 * unregistered scene or an unset callback simply does nothing.
 */
#include "foundation/SceneTable.h"

#include <utility>

bool TSceneTable::Register(TGameSceneValues scene, const char* owner, TSceneRoutines routines) {
  // Owner doubles as the mark of a taken slot, so a registration needs a non-null owner to hold
  // its scene.
  if (int(scene) >= kSceneCount || routines_[scene].Owner) return false;
  routines.Owner = owner;
  routines_[scene] = std::move(routines);
  return true;
}

const TSceneRoutines& TSceneTable::Of(TGameSceneValues scene) const {
  return int(scene) < kSceneCount ? routines_[scene] : none_;
}

void TSceneTable::Draw(TGameSceneValues scene) const {
  // Calling an empty std::function would throw, hence the test; binding by reference avoids
  // copying the callback on each event.
  if (const auto& f = Of(scene).Draw) f();
}

void TSceneTable::MouseDown(TGameSceneValues scene, int x, int y, int button) const {
  if (const auto& f = Of(scene).MouseDown) f(x, y, button);
}

void TSceneTable::MouseMove(TGameSceneValues scene, int x, int y) const {
  if (const auto& f = Of(scene).MouseMove) f(x, y);
}

void TSceneTable::MouseUp(TGameSceneValues scene, int x, int y, int button) const {
  if (const auto& f = Of(scene).MouseUp) f(x, y, button);
}

void TSceneTable::KeyDown(TGameSceneValues scene, int key) const {
  if (const auto& f = Of(scene).KeyDown) f(key);
}

void TSceneTable::KeyPress(TGameSceneValues scene, uint8_t& key) const {
  // The key is passed on by reference, so the scene's handler can change it for the caller.
  if (const auto& f = Of(scene).KeyPress) f(key);
}

void TSceneTable::Enter(TGameSceneValues scene, TGameSceneValues oldScene) const {
  if (const auto& f = Of(scene).Enter) f(oldScene);
}

void TSceneTable::StartLeaving(TGameSceneValues scene, TGameSceneValues newScene) const {
  if (const auto& f = Of(scene).StartLeaving) f(newScene);
}

void TSceneTable::Leave(TGameSceneValues scene, TGameSceneValues newScene) const {
  if (const auto& f = Of(scene).Leave) f(newScene);
}
