/*
 * Hands each timer action to AnimationCore::Tick, which does the work.
 */
#include "uikit/windows/AnimationTimer.h"

#include "uikit/windows/AnimationCore.h"

void AnimationTimer::Event_Action() {
  AnimationCore::Tick();
}
