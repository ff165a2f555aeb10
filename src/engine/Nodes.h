// Every kind of node, and the action shorthand: what the source file of a view includes.
#pragma once

#include "engine/actions/cca.h"
#include "engine/widgets/BitmapLabel.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CutOut.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/PageView.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ParticleEmitter.h"
#include "engine/widgets/TextField.h"
#include "engine/widgets/TextLabel.h"
