#include "level/CandyShuffleParent.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"

void CandyShuffleParent::Deserialize(const engine::Props& p) {
  ImgShuffle = p.GetObject("ImgShuffle");
  xipai1 = p.GetTemplate("xipai1");
  xipai2 = p.GetTemplate("xipai2");
}

void CandyShuffleParent::UpdateImgPos(engine::Vector3 /*pos*/) {
  engine::GameObject* node = ImgShuffle ? ImgShuffle.get() : gameObject();
  node->transform()->SetLocalPosition({0, -1, 0});
}

void CandyShuffleParent::ShowImgShuffle() {
  candy_in = false;
  candy_out = false;
  // Without its pictures the banner is open and shaking at once: the reshuffle goes on.
  candy_in = true;
  candy_out = true;
}
