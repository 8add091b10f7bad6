#pragma once
// Every action of the engine, for one include.

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
