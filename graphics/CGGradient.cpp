/*
 * Makes a system gradient and hands the newly created reference to its wrapper, whose false flag
 * means it takes no extra retain.
 */
#include "graphics/CGGradient.h"

#include "platform/framework/Exceptions.h"

CGGradientPtr CGGradient::Create(const CFArrayPtr& colors, const CGColorSpacePtr& space,
                                 const CGFloat* locations) {
  if (!colors)
    throw NilObjectException();
  CGColorSpacePtr s = space ? space : CGColorSpace::GenericRGB();
  return std::make_shared<CGGradient>(
      CGGradientCreateWithColors(s->space(), static_cast<CFArrayRef>(colors->Handle()), locations),
      false);
}
