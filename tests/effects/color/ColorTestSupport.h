// The colour-adjustment tests use the fixtures shared by every effects folder.
#pragma once

#include "tests/effects/EffectTestSupport.h"

namespace colortest = effecttest;
