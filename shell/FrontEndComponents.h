// The front end's components, for its own files (its header only names them).
#pragma once

#include "foundation/GameButtonClass.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/HighScoresClass.h"
#include "foundation/PanelMoverClass.h"
#include "foundation/ValueUpDownClass.h"
#include "round/GameCommentClass.h"
#include "shell/CompletedStampsClass.h"
#include "shell/CreditLinesClass.h"
#include "shell/GameCheckBoxClass.h"
#include "shell/GameConfirmWindowClass.h"
#include "shell/HelpPagesClass.h"
#include "shell/MapIslandsClass.h"
#include "shell/NameInputClass.h"
#include "shell/NameListClass.h"
#include "shell/VolumeBarClass.h"
