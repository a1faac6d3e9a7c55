// Round-play hooks of TFormMain: component creation, scene draw and input dispatch.
#if __has_include("shell/UMain.h")
#include "shell/UMain.h"

#include "metagame/BuySlotsClass.h"
#include "round/ObjectiveInfoClass.h"
#include "round/ResultMedalClass.h"
#include "round/ResultStatsClass.h"
#include "round/TubeTimerClass.h"
#include "tools/MannaEnergyClass.h"

void TRoundDelete::operator()(TGameComment* p) const { delete p; }
void TRoundDelete::operator()(TTubeTimer* p) const { delete p; }
void TRoundDelete::operator()(TObjectiveInfo* p) const { delete p; }
void TRoundDelete::operator()(TResultMedal* p) const { delete p; }
void TRoundDelete::operator()(TResultStats* p) const { delete p; }
void TRoundDelete::operator()(TMannaEnergy* p) const { delete p; }
void TRoundDelete::operator()(TBuySlots* p) const { delete p; }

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
