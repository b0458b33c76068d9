// For the views while they move to the two headers below: include
// "shared/Layout.h" and "shared/Screen.h" (and the engine headers you use).
#pragma once

#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/Screen.h"
