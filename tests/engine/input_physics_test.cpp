// Point queries over 2D colliders: shapes under rotation and scale, which collider is on top,
// layer masks, and what does not count (inactive, disabled, destroyed).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Each test starts in a freshly reset world and with an empty log. The helpers turn query results
// into plain strings, so one comparison checks both which colliders were found and in what order,
// topmost first.
class Physics2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override { World::Reset(); }

  // The position is local, so under a parent it is relative to that parent. The size goes to the
  // collider and not to the transform: the default 1 x 1 box reaches 0.5 to each side of its
  // object when nothing is scaled.
  static GameObject* Box(const std::string& name, Vector3 position, Vector2 size = {1, 1},
                         Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
  }
  // A miss becomes "-", a name no object here bears, so hits and misses compare the same way.
  static std::string HitName(Vector2 p, int mask = Physics2D::kAllLayers) {
    Collider2D* c = Physics2D::OverlapPoint(p, mask);
    return c ? c->gameObject()->name() : "-";
  }
  // Names are joined by single spaces in the order the query returned them. No hit at all gives an
  // empty string, not the "-" of HitName.
  static std::string AllNames(Vector2 p, int mask = Physics2D::kAllLayers) {
    std::string out;
    for (Collider2D* c : Physics2D::OverlapPointAll(p, mask))
      out += (out.empty() ? "" : " ") + c->gameObject()->name();
    return out;
  }
};

TEST_F(Physics2DTest, BoxFollowsPositionRotationScaleAndOffset) {
  struct Case {
    const char* name;
    Vector3 position;
    float rotation;
    Vector3 scale;
    Vector2 size, offset;
    std::vector<Vector2> inside, outside;
  };
  // Half the size counts each way from the centre: the plain 2 x 1 box spans -1..1 by -0.5..0.5,
  // and its corner (1, 0.5) still counts as inside. Turned by 45 degrees, the 2 x 2 box reaches
  // about 1.41 along the axes, so 1.3 hits and 1.5 misses. The flipped box covers local x 0..1
  // through its offset, which a scale of -2 turns into world -2..0.
  const std::vector<Case> cases = {
      {"plain",
       {0, 0, 0},
       0,
       {1, 1, 1},
       {2, 1},
       {0, 0},
       {{0.9f, 0.4f}, {-0.9f, -0.4f}, {1, 0.5f}},
       {{1.1f, 0}, {0, 0.6f}}},
      {"moved",
       {10, -5, 0},
       0,
       {1, 1, 1},
       {2, 1},
       {0, 0},
       {{10.9f, -5.4f}},
       {{0.5f, 0}, {11.1f, -5}}},
      {"rotated a quarter turn",
       {0, 0, 0},
       90,
       {1, 1, 1},
       {2, 1},
       {0, 0},
       {{0.4f, 0.9f}, {-0.4f, -0.9f}},
       {{0.9f, 0.4f}, {0.6f, 0}}},
      {"rotated 45 degrees",
       {0, 0, 0},
       45,
       {1, 1, 1},
       {2, 2},
       {0, 0},
       {{1.3f, 0}, {0, -1.3f}},
       {{0.9f, 0.9f}, {1.5f, 0}}},
      {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {1, 1}, {0, 0}, {{0.9f, 1.4f}}, {{1.1f, 0}, {0, 1.6f}}},
      {"flipped by negative scale",
       {0, 0, 0},
       0,
       {-2, 1, 1},
       {1, 1},
       {0.5f, 0},
       {{-1.9f, 0}, {-0.1f, 0}},
       {{0.5f, 0}, {-2.1f, 0}}},
      {"offset turns with the object",
       {0, 0, 0},
       90,
       {1, 1, 1},
       {1, 1},
       {2, 0},
       {{0, 2}, {0.4f, 2.4f}},
       {{2, 0}, {0, 0}}},
      {"zero scale has no area", {0, 0, 0}, 0, {0, 1, 1}, {1, 1}, {0, 0}, {}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh world the boxes of earlier cases would still be there and could answer for
    // points that must miss.
    World::Reset();
    GameObject* go = GameObject::Create("box");
    go->transform()->SetLocalPosition(c.position);
    go->transform()->SetLocalRotationZ(c.rotation);
    go->transform()->SetLocalScale(c.scale);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(c.size);
    // The offset is in the object's own space, so scale and rotation act on it too: with a quarter
    // turn, (2, 0) ends up at world (0, 2).
    box->SetOffset(c.offset);
    for (Vector2 p : c.inside)
      EXPECT_EQ(Physics2D::OverlapPoint(p), box) << "(" << p.x << ", " << p.y << ")";
    for (Vector2 p : c.outside)
      EXPECT_EQ(Physics2D::OverlapPoint(p), nullptr) << "(" << p.x << ", " << p.y << ")";
  }
}

// A box asked about again after a change to its own transform, to any parent's or to where it
// hangs answers for where it is now, never for where it was when last asked.
TEST_F(Physics2DTest, ABoxAskedAgainFollowsEveryChangeToItselfAndItsParents) {
  GameObject* grand = GameObject::Create("grand");
  GameObject* parent = GameObject::Create("parent", grand->transform());
  GameObject* elsewhere = GameObject::Create("elsewhere");
  elsewhere->transform()->SetLocalPosition({-20, 7, 0});
  // The box hangs two levels down, so its world place depends on three transforms, and a change to
  // either ancestor must reach it without the box itself being touched.
  GameObject* go = Box("box", {1, 0, 0}, {1, 1}, parent->transform());
  auto* box = go->GetComponent<BoxCollider2D>();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  Transform* g = grand->transform();
  Transform* up = parent->transform();
  Transform* own = go->transform();
  // The changes add up, each one starting from what the one before left, so their order matters.
  // The centre starts at (1, 0), goes to (5, 3) with the grandparent, to (4, 4) when the parent
  // turns and to (4, 6) when the grandparent grows. By the last entry the box hangs at the root,
  // so moving the old grandparent must leave it where it is.
  const Change changes[] = {
      {"the grandparent moves",
       [&] {
         g->SetLocalPosition({4, 3, 0});
       }},
      {"the parent turns", [&] { up->SetLocalRotationZ(90); }},
      {"the grandparent grows",
       [&] {
         g->SetLocalScale({3, 3, 1});
       }},
      {"the box moves",
       [&] {
         own->SetLocalPosition({-1, 2, 0});
       }},
      {"the box's offset",
       [&] {
         box->SetOffset({1.5f, 0});
       }},
      {"the parent hangs elsewhere", [&] { up->SetParent(elsewhere->transform(), false); }},
      {"the box hangs at the root", [&] { own->SetParent(nullptr, false); }},
      {"the box squashed flat",
       [&] {
         own->SetLocalScale({0, 1, 1});
       }},
      {"the box back to size",
       [&] {
         own->SetLocalScale({2, 2, 1});
       }},
      {"an unrelated object moves",
       [&] {
         g->SetLocalPosition({9, 9, 0});
       }},
  };

  // The expected spot is worked out anew from the transforms on each call, so it doesn't depend on
  // what the collider answered earlier.
  auto centre = [&] {
    return go->transform()->TransformPoint({box->offset().x, box->offset().y, 0});
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Vector3 before = centre();
    // Asking before the change matters: a collider that kept its world shape from this query would
    // then give the old answer after the change. A box with zero width has no area, so even its
    // centre misses.
    EXPECT_EQ(HitName({before.x, before.y}), go->transform()->lossyScale().x == 0 ? "-" : "box");
    c.apply();
    Vector3 now = centre();
    const bool flat = go->transform()->lossyScale().x == 0;
    EXPECT_EQ(HitName({now.x, now.y}), flat ? "-" : "box");
    // The old centre must miss only after a move clearly longer than the box. At the largest
    // scale, 3, the box is 3 x 3 and its corners lie about 2.12 from the centre. After a shorter
    // move the old centre may still be covered.
    if (Vector2::Distance({before.x, before.y}, {now.x, now.y}) > 3) {
      EXPECT_EQ(HitName({before.x, before.y}), "-");
    }
  }
}

TEST_F(Physics2DTest, BoxUnderARotatedScaledParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({5, 0, 0});
  parent->transform()->SetLocalRotationZ(90);
  parent->transform()->SetLocalScale({2, 2, 1});
  // Local (1, 0) of the parent is world (5, 2); the 1 x 1 box becomes 2 x 2 there.
  GameObject* child = Box("child", {1, 0, 0}, {1, 1}, parent->transform());
  EXPECT_EQ(HitName({5, 2}), "child");
  // The doubled box covers 4..6 by 1..3, so this point is just inside its corner and (6.1, 2) just
  // past its side.
  EXPECT_EQ(HitName({5.9f, 2.9f}), "child");
  EXPECT_EQ(HitName({6.1f, 2}), "-");
  // This is where the child would be if the parent's position counted but not its turn and scale.
  EXPECT_EQ(HitName({6, 0}), "-");
  // At local zero the child sits on the parent's own position and covers 4..6 by -1..1, so the
  // former centre (5, 2) must now miss.
  child->transform()->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(HitName({5, 0}), "child");
  EXPECT_EQ(HitName({5, 2}), "-");
}

TEST_F(Physics2DTest, CircleRadiusScalesByTheLargerAxis) {
  GameObject* go = GameObject::Create("ball");
  go->transform()->SetLocalPosition({3, 0, 0});
  auto* circle = go->AddComponent<CircleCollider2D>();  // radius 0.5
  EXPECT_EQ(HitName({3.45f, 0}), "ball");
  EXPECT_EQ(HitName({3, -0.5f}), "ball");   // on the edge
  // 0.36 on both axes is about 0.51 from the centre, just over the radius of 0.5.
  EXPECT_EQ(HitName({3.36f, 0.36f}), "-");  // outside the circle, inside its bounding square
  EXPECT_EQ(HitName({3.6f, 0}), "-");

  go->transform()->SetLocalScale({1, 3, 1});  // radius 1.5 every way
  EXPECT_EQ(circle->worldRadius(), 1.5f);
  EXPECT_EQ(HitName({3, 1.4f}), "ball");
  // The x scale is still 1, yet this point, 1.4 away along x, hits: a circle stays a circle and
  // doesn't become an ellipse.
  EXPECT_EQ(HitName({4.4f, 0}), "ball");
  EXPECT_EQ(HitName({3, 1.6f}), "-");

  // The sign doesn't count for the size: the larger factor is 2, so the radius becomes 1. The
  // centre does flip, to 3 + 1 * -2 = 1.
  go->transform()->SetLocalScale({-2, 1, 1});
  circle->SetOffset({1, 0});  // the offset follows the flip: centre at (1, 0)
  EXPECT_EQ(circle->worldCenter(), Vector2(1, 0));
  EXPECT_EQ(HitName({0.1f, 0}), "ball");
  // The centre would be here if the offset ignored the negative scale.
  EXPECT_EQ(HitName({5, 0}), "-");
}

TEST_F(Physics2DTest, SortingKeyOfTheSpriteRendererDecidesFirst) {
  GameObject* high = Box("high", {0, 0, 5});  // far away, but drawn on top by its order
  high->AddComponent<SpriteRenderer>()->SetSortingOrder(3);
  GameObject* low = Box("low", {0, 0, -5});
  low->AddComponent<SpriteRenderer>()->SetSortingOrder(1);
  Box("bare", {0, 0, -9});  // no renderer: order 0
  // The z values run the other way, with "bare" nearest at -9 and "high" farthest at 5, so this
  // order can come only from the sorting orders 3, 1 and 0.
  EXPECT_EQ(AllNames({0, 0}), "high low bare");

  // The sorting layer outranks the order.
  GameObject* layered = Box("layered", {0, 0, 0});
  auto* sr = layered->AddComponent<SpriteRenderer>();
  sr->SetSortingLayer(1);
  sr->SetSortingOrder(-100);
  EXPECT_EQ(HitName({0, 0}), "layered");
  // A negative order sinks below an object without a renderer.
  sr->SetSortingLayer(0);
  EXPECT_EQ(AllNames({0, 0}), "high low bare layered");
}

TEST_F(Physics2DTest, WithoutRenderersTheNearerZWinsThenTheLaterInHierarchy) {
  Box("near", {0, 0, -1});
  Box("far", {0, 0, 2});
  Box("middle", {0, 0, 0});
  // The smaller z is nearer, and the creation order differs from the z order, so it can't give
  // this result by chance.
  EXPECT_EQ(AllNames({0, 0}), "near middle far");

  World::Reset();
  GameObject* a = Box("a", {0, 0, 0});
  Box("b", {0, 0, 0});
  GameObject* child = Box("a-child", {0, 0, 0}, {1, 1}, a->transform());
  // With equal z the walk through the hierarchy is a, a-child, b, and the later one is on top. A
  // child therefore lies above its parent but below the parent's next sibling.
  EXPECT_EQ(AllNames({0, 0}), "b a-child a");
  // Hierarchy, not creation order: moving "a" last puts its subtree on top.
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(AllNames({0, 0}), "a-child a b");
  // The world z adds up through the parent.
  a->transform()->SetLocalPosition({0, 0, 1});
  child->transform()->SetLocalPosition({0, 0, -2});
  // The child's world z is 1 - 2 = -1, b is at 0 and a at 1, so b now comes between a child and
  // its parent.
  EXPECT_EQ(AllNames({0, 0}), "a-child b a");
}

TEST_F(Physics2DTest, PersistentObjectsComeAfterTheScene) {
  GameObject* kept = Box("kept", {0, 0, 0});
  Scenes::DontDestroyOnLoad(kept);
  Box("scene", {0, 0, 0});
  // "kept" was made first and would lie below "scene" by creation order. Being persistent puts it
  // later in the hierarchy, and so on top.
  EXPECT_EQ(AllNames({0, 0}), "kept scene");
}

TEST_F(Physics2DTest, LayerMaskFilters) {
  const int ui = LayerMask::NameToLayer("UI");
  // The masks below also set bit 3 as a layer without objects, so the number of the UI layer is
  // pinned down first.
  ASSERT_EQ(ui, 5);
  Box("world", {0, 0, -1});
  GameObject* button = Box("button", {0, 0, 0});
  button->SetLayer(ui);
  // At z -1 "world" is in front of the button. Masks that leave it out must find the button behind
  // it, not report a miss.
  EXPECT_EQ(HitName({0, 0}), "world");
  EXPECT_EQ(HitName({0, 0}, 1 << ui), "button");
  EXPECT_EQ(HitName({0, 0}, 1 << LayerMask::kDefault), "world");
  EXPECT_EQ(HitName({0, 0}, (1 << ui) | (1 << 3)), "button");
  EXPECT_EQ(HitName({0, 0}, 0), "-");
  EXPECT_EQ(AllNames({0, 0}, ~(1 << ui)), "world");

  button->SetLayer(40);  // beyond the mask's bits: only "every layer" finds it
  EXPECT_EQ(AllNames({0, 0}), "world button");
  // Every bit but the default layer's is set, and still the button on layer 40 isn't found.
  // "world" is on the layer that was left out, so nothing remains.
  EXPECT_EQ(AllNames({0, 0}, ~(1 << LayerMask::kDefault)), "");
}

TEST_F(Physics2DTest, InactiveDisabledAndDestroyedCollidersAreIgnored) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = Box("child", {0, 0, 0}, {1, 1}, parent->transform());
  GameObject* other = Box("other", {0, 0, 0});
  ASSERT_EQ(AllNames({0, 0}), "other child");

  // The child's own active flag isn't touched: an inactive parent is enough to take its collider
  // out of the queries.
  parent->SetActive(false);
  EXPECT_EQ(AllNames({0, 0}), "other");
  parent->SetActive(true);
  EXPECT_EQ(AllNames({0, 0}), "other child");

  // This switches off the collider alone, while its object stays active.
  child->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(AllNames({0, 0}), "other");
  child->GetComponent<BoxCollider2D>()->SetEnabled(true);

  // No frame is stepped before the next query, so the destroyed object must be gone from the
  // results at once.
  DestroyImmediate(other);
  EXPECT_EQ(AllNames({0, 0}), "child");
  // The object "child" lives on without its collider, so the query must depend on the component
  // and not on the object.
  DestroyImmediate(child->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Physics2DTest, SeveralCollidersOnOneObjectKeepTheirOrder) {
  GameObject* go = GameObject::Create("pair");
  auto* box = go->AddComponent<BoxCollider2D>();
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->SetRadius(2);
  // Both share one object, so renderer, z and hierarchy tie and the order in which they were added
  // decides, the first one on top.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{box, circle}));
  // This point is within the circle's radius of 2 but outside the box, so each collider is tested
  // on its own.
  EXPECT_EQ(Physics2D::OverlapPointAll({1.5f, 0}), (std::vector<Collider2D*>{circle}));
  EXPECT_FALSE(box->isTrigger());
  box->SetIsTrigger(true);  // triggers are found too
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

}  // namespace
