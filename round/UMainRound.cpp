// Round-play hooks of TFormMain: component creation, scene draw and input dispatch.
#if __has_include("shell/UMain.h")
#include "shell/UMain.h"

// The components are not created yet: nothing to delete.
void TRoundDelete::operator()(TGameComment*) const {}
void TRoundDelete::operator()(TTubeTimer*) const {}
void TRoundDelete::operator()(TObjectiveInfo*) const {}
void TRoundDelete::operator()(TResultMedal*) const {}
void TRoundDelete::operator()(TResultStats*) const {}
void TRoundDelete::operator()(TMannaEnergy*) const {}
void TRoundDelete::operator()(TBuySlots*) const {}

void TFormMain::CreateRoundComponents() {}
void TFormMain::UpdateRoundImageSizes() {}
bool TFormMain::RoundDrawScene(TGameSceneValues) { return false; }
bool TFormMain::RoundMouseDown(TGameSceneValues, int, int, int) { return false; }
bool TFormMain::RoundMouseMove(TGameSceneValues, int, int) { return false; }
bool TFormMain::RoundMouseUp(TGameSceneValues, int, int, int) { return false; }
bool TFormMain::RoundKeyDown(TGameSceneValues, int) { return false; }
void TFormMain::RoundSceneLeave(TGameSceneValues, TGameSceneValues) {}
void TFormMain::RoundSceneEnter(TGameSceneValues, TGameSceneValues) {}
void TFormMain::StartLevelFromMap() {}
#endif
