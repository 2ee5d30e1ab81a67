#include "foundation_bridge/CFArray.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "foundation_bridge/CFString.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace {

TEST(CFArray, CollectionsBecomeArraysInOrder) {
  auto nested = Collection::Create();
  nested->Add("in");
  auto items = Collection::Create();
  items->Add(true);
  items->Add("x");
  items->Add(3.5);
  items->Add(nested);
  CFArray a(items, nullptr);
  ASSERT_EQ(a.Count(), 4);
  EXPECT_EQ(a.GetValue(0), kCFBooleanTrue);
  EXPECT_EQ(CFGetTypeID(a.GetValue(1)), CFStringGetTypeID());
  EXPECT_EQ(CFGetTypeID(a.GetValue(2)), CFNumberGetTypeID());
  EXPECT_EQ(CFGetTypeID(a.GetValue(3)), CFArrayGetTypeID());
  EXPECT_EQ(a.GetValue(4), nullptr);
  CollectionRef back = a.CollectionValue();
  EXPECT_EQ(back->Item(2).StringValue(), "x");
  EXPECT_EQ(back->Item(4).As<Collection>()->Item(1).StringValue(), "in");
  CFArray empty(CollectionRef(), nullptr);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.CollectionValue()->Count(), 0);
}

TEST(CFArray, ItemsWithoutASystemFormStopTheConstruction) {
  auto items = Collection::Create();
  items->Add("ok");
  items->Add(Variant());
  EXPECT_THROW(CFArray(items, nullptr), NilObjectException);
  CFArray a(CollectionRef(), nullptr);
  EXPECT_THROW(a.AddValue(nullptr), NilObjectException);
  EXPECT_EQ(a.Count(), 0);
}

TEST(CFArray, AddValueRetainsAndConvertKeepsTheCallersCount) {
  auto s = std::make_shared<CFString>("kept");
  CFArrayPtr a = CFArray::CreateMutable(0, nullptr);
  a->AddValue(s);
  EXPECT_EQ(CFGetRetainCount(s->Handle()), 2);
  CollectionRef c = CFArray::ConvertToCollection(a->Handle(), true);
  EXPECT_EQ(c->Item(1).StringValue(), "kept");
  EXPECT_EQ(CFGetRetainCount(a->Handle()), 1);
  EXPECT_EQ(CFArray::ConvertToCollection(nullptr, true), nullptr);
  EXPECT_EQ(CFArray::Create(nullptr, true), nullptr);
}

} // namespace
