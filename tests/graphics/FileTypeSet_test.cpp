#include <gtest/gtest.h>

#include "foundation_bridge/CFArray.h"
#include "graphics/FileTypeSet.h"
#include "platform/framework/Collection.h"

TEST(FileTypeSet, FromTypeIdentifiers) {
  auto ids = Collection::Create();
  for (const char* id : {"public.jpeg", "public.png", "org.example.nothing", "public.png"})
    ids->Add(std::string(id));
  auto array = std::make_shared<CFArray>(ids, kCFAllocatorDefault);
  FileTypeSetRef set = FileTypeSet::CreateFromUTIList(array);
  ASSERT_EQ(set->item.size(), 4u) << "nothing is skipped or merged";
  EXPECT_FALSE(set->item[0]->Extensions.empty());
  EXPECT_FALSE(set->item[0]->Name.empty());
  EXPECT_EQ(set->item[0]->MacCreator, "????");
  EXPECT_EQ(set->item[2]->Name, "");
  EXPECT_FALSE(set->item[0]->IsRegistered());
  const std::string all = set->All();
  EXPECT_EQ(all.front(), ';');
  EXPECT_EQ(all.find(";;"), std::string::npos);
  EXPECT_TRUE(set->item[0]->IsRegistered());

  auto two = std::make_shared<FileTypeSet>();
  two->item = {set->item[0], set->item[1]};
  EXPECT_EQ(two->All(), ";" + set->item[0]->Name + ";" + set->item[1]->Name);
  EXPECT_EQ(FileTypeSet::CreateFromUTIList(
                std::make_shared<CFArray>(Collection::Create(), kCFAllocatorDefault))
                ->All(),
            "");
}
