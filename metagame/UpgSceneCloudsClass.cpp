/*
 * Draws one cloud picture twice, each angle sinking by 0.0014 per draw from 6.6 to -6.6, then
 * starting over.
 */
#include "metagame/UpgSceneCloudsClass.h"

#include "foundation/GeneralMethods.h"

void TUpgSceneClouds::Draw() {
  for (double& a : angles_) {
    a -= 0.0014;
    if (a <= -6.6) a = 6.6;
  }
  for (double a : angles_)
    DrawImageWith(OmgImgList, "UpgSceneClouds", 99, -20, static_cast<float>(a), 0.5f, 106, 1, 1,
                  255, 255, 255, 215, 0, 0);
}
