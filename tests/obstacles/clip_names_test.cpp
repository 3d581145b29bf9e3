// Every clip and skin that the obstacle code plays on its skeletons exists in the skeleton it
// plays it on: a missing name would leave a candy machine, a cannon, a colour wheel, a jelly or a
// flea frozen in its last pose. And every effect template the top and piece templates name
// loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/res/Resources.h"

namespace {

struct Uses {
  const char* skeleton;
  std::vector<std::string> clips;
  std::vector<std::string> skins;
};

TEST(ObstacleClipNames, EveryPlayedClipAndSkinExists) {
  const std::vector<std::string> charges = {"level1",        "level2", "level3", "level1_static",
                                            "level2_static", "ready",  "fire",   "level0_static"};
  const Uses uses[] = {
      {"Anim/Board/CandyMachine", {"add", "static"}, {}},
      {"Anim/Board/CandGuns", charges, {}},
      {"Anim/Board/EjectorGuns", charges, {}},
      {"Anim/Board/Wheel",
       {"color1", "color2", "color3", "color4", "color5", "color6", "color7", "color8", "remove"},
       {}},
      {"Anim/Board/Jelly", {"add", "skill", "static"}, {"jelly1", "jelly2"}},
      {"Anim/Board/JellyMachine", {"static"}, {}},
      {"Anim/Board/CakeExit", {"static"}, {}},
      {"Anim/Board/Flea", {"static", "split", "remove"}, {}},
  };
  for (const Uses& u : uses) {
    SCOPED_TRACE(u.skeleton);
    std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonData::Load(u.skeleton);
    ASSERT_TRUE(data) << "the skeleton does not load";
    for (const std::string& clip : u.clips) EXPECT_TRUE(data->FindAnimation(clip)) << clip;
    for (const std::string& skin : u.skins) EXPECT_TRUE(data->FindSkin(skin)) << skin;
  }
}

TEST(ObstacleClipNames, TheChainBreaksAndTheJellyBlobLoad) {
  for (const char* path : {"Prefabs/Effects/ChainCoverBreak1", "Prefabs/Effects/ChainCoverBreak2",
                           "Prefabs/Effects/ChainCoverBreak3", "Prefabs/Effects/JellyMove"})
    EXPECT_TRUE(engine::Resources::TryLoadTemplate(path)) << path;
}

}  // namespace
