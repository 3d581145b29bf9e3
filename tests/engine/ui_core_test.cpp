// UI core: rectangles and anchors, canvases (overlay, camera, nesting, sorting), canvas groups,
// images (simple, sliced, filled, radial), masks, layout groups, size fitters, templates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIRoles.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Channels are plain ints in 0..255, not bytes, so Near can subtract two of them and get a
// negative difference before it takes the absolute value.
struct Rgb {
  int r, g, b;
};

// Black is what a pixel reads where nothing was drawn. The other three avoid 0 and 255 and differ
// from black, and from one another, by far more than Near's default tolerance of 8, so a small
// rounding or blending error cannot turn one expected colour into another.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{230, 20, 20};
constexpr Rgb kGreen{20, 200, 20};
constexpr Rgb kBlue{20, 20, 230};

// Packs red into the lowest byte and alpha into the highest, the order Near unpacks: kRed becomes
// 0xFF1414E6. Each channel is widened to uint32_t before the shift, because 255 << 24 does not fit
// a signed int. Nothing masks the channels, so a value above 255 would spill into the next one.
uint32_t Word(Rgb c, int a = 255) {
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(a) << 24;
}
// Goes through bytes so that a tint has the same 0..255 levels as the pixels it is later compared
// with. Values outside that range would wrap in the narrowing casts.
Color ColorOf(Rgb c) {
  return Color::FromBytes(uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
}

::testing::AssertionResult Near(uint32_t word, Rgb want, int tolerance = 8) {
  // Takes the channels out in the order Word put them in. The alpha byte is dropped, so a match
  // says nothing about the opacity of the frame.
  int r = word & 255, g = (word >> 8) & 255, b = (word >> 16) & 255;
  // The tolerance is inclusive and holds for each channel alone: with 8, a red of 222 still
  // matches kRed and 221 does not.
  if (std::abs(r - want.r) <= tolerance && std::abs(g - want.g) <= tolerance &&
      std::abs(b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  // Returning an AssertionResult rather than a bool lets EXPECT_TRUE print both colours, so a
  // failing pixel can be understood without a debugger.
  return ::testing::AssertionFailure()
         << "pixel is (" << r << ", " << g << ", " << b << "), expected about (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

::testing::AssertionResult NearV(Vector2 got, Vector2 want, float tolerance = 1e-3f) {
  // Compares axis by axis, not by distance. A NaN fails both comparisons and so lands in the
  // failure branch. Callers also pass three-dimensional positions, whose z is dropped on the way
  // in; tests that care about z check it separately.
  if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ") != (" << want.x << ", " << want.y << ")";
}

// Signed area of a mesh's triangles (local units).
float MeshArea(const UIMesh& mesh) {
  // Each triangle adds its absolute area, so winding does not matter and opposite windings do not
  // cancel. Overlapping triangles count twice, which is how the tests notice parts that overlap
  // when they should only touch.
  float area = 0;
  // Every three vertices form one triangle; there is no index list. Writing the test as i + 3 <=
  // size avoids an unsigned underflow on an empty mesh, which gives 0, and leaves out an
  // incomplete last triangle.
  for (size_t i = 0; i + 3 <= mesh.vertices.size(); i += 3) {
    Vector2 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
            c = mesh.vertices[i + 2].position;
    // Half the cross product of two edges: (0,0), (10,0), (0,10) gives |10 * 10 - 0 * 0| / 2 = 50.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

// Area-weighted centre of a mesh.
Vector2 MeshCentroid(const UIMesh& mesh) {
  // Sums the triangle centres weighted by area and divides by the total, so a shape cut into many
  // small triangles gives the same centre as one cut into two.
  float area = 0;
  Vector2 sum;
  for (size_t i = 0; i + 3 <= mesh.vertices.size(); i += 3) {
    Vector2 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
            c = mesh.vertices[i + 2].position;
    float t = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    // The centre of a triangle is the mean of its corners, (a + b + c) / 3; the factor t / 3
    // applies that mean and the area weight together.
    sum += (a + b + c) * (t / 3);
    area += t;
  }
  // A mesh without area, such as a fill of 0, would divide by zero, so it reports the origin.
  // Callers that must tell this from a truly centred shape check the area first.
  return area > 0 ? sum / area : Vector2{};
}

// The pixels are fully opaque, so what is drawn with this texture replaces the colour behind it.
// The count is multiplied as size_t to stay clear of int overflow.
std::shared_ptr<Texture> Solid(int w, int h, Rgb c) {
  return Texture::FromPixels(w, h, std::vector<uint32_t>(size_t(w) * h, Word(c)));
}

class UiCore : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Log::Clear();
    RegisterUIComponents();
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test tries to draw or read
    // pixels without graphics.
    ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 540, 960));
  }
  void TearDown() override {
    // The world goes first, so its components are torn down while graphics are still running.
    World::Reset();
    Graphics::Shutdown();
    // The screen size outlives the world, and the scale factor test changes it. Putting it back
    // keeps one test's size from reaching the next.
    Camera::SetScreenSize(540, 960);
  }

  // The object gets its RectTransform on creation, and a null parent makes the canvas a root. The
  // order passed in has no effect on a nested canvas until that canvas overrides sorting, as the
  // nested tests show.
  Canvas* MakeCanvas(const std::string& name, int order = 0, Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    Canvas* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    return c;
  }
  // The cast is unchecked, so it is valid only for objects whose transform really is a
  // RectTransform, such as those from MakeCanvas, MakeImage and MakeRect. Where the transform's
  // type is itself in question, the tests use dynamic_cast instead.
  static RectTransform* Rt(Component* c) { return static_cast<RectTransform*>(c->transform()); }
  static RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

  // With no sprite the image is a solid rectangle in its tint, which makes its pixels predictable.
  // Anchors and pivot stay at their defaults, so a pos of (0, 0) puts its centre at the centre of
  // the parent.
  Image* MakeImage(Transform* parent, const std::string& name, Rgb color, Vector2 size,
                   Vector2 pos = {}) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* img = go->AddComponent<Image>();
    img->SetColor(ColorOf(color));
    Rt(go)->SetSizeDelta(size);
    Rt(go)->SetAnchoredPosition(pos);
    return img;
  }
  // A rectangle without a graphic: it takes part in layout, masking and grouping but adds nothing
  // to the draw list, so tests can count draws exactly.
  GameObject* MakeRect(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    Rt(go)->SetSizeDelta(size);
    return go;
  }

  // Drawing also lays out the canvases, so positions and sizes read after this call are current.
  // The read back fills w and h, which At and Count depend on; call this before either of them.
  std::vector<uint32_t> Frame() {
    Graphics::DrawFrame();
    return Graphics::ReadPixels(&w, &h);
  }
  // The pixel under a screen point (y up).
  uint32_t At(const std::vector<uint32_t>& px, float sx, float sy) const {
    // Rows are stored from the top down while screen points count up from the bottom, hence h -
    // sy: with h at 960, sy = 446 is row 514. Using floor rather than a plain cast keeps -0.5 from
    // being rounded to column 0 and taken as on screen.
    int col = int(std::floor(sx)), row = int(std::floor(float(h) - sy));
    // A point off the screen reads as 0, which Near accepts as kBlack, so a check for black means
    // something only for a point that is on the screen.
    if (col < 0 || row < 0 || col >= w || row >= h) return 0;
    return px[size_t(row) * w + col];
  }
  // Pixels in a screen rectangle close to `c`.
  int Count(const std::vector<uint32_t>& px, Rect area, Rgb c) const {
    // Samples pixel centres, the + 0.5, so no sample falls on the border of two pixels. The area's
    // bounds are cut to whole numbers and its upper edges are left out: 100 x 100 gives 10000
    // samples.
    int n = 0;
    for (int y = int(area.y); y < int(area.yMax()); ++y)
      for (int x = int(area.x); x < int(area.xMax()); ++x)
        if (Near(At(px, x + 0.5f, y + 0.5f), c)) ++n;
    return n;
  }

  // Both are 0 until Frame has run, and At then treats each point as off the screen.
  int w = 0, h = 0;
};

// ---- RectTransform -----------------------------------------------------------------------------

// Every component answers the roles of its own type, however often it is asked and whichever
// type was asked before; what an object offers follows its components being switched off,
// on, added and destroyed.
namespace {
// Adds nothing of its own, yet is expected to answer as an Image does: roles come from what a
// class derives from, not from its exact type.
class OwnImage : public Image {};
// A component with no UI base or interface, for the case where the right answer is no roles at
// all.
class PlainPart : public Component {};
}  // namespace

TEST_F(UiCore, EachComponentAnswersItsOwnTypesRolesAndObjectsFollowTheirComponents) {
  using R = UIRoles;
  // The roles are the full set of bits, compared for equality, so an extra role fails the test
  // just as a missing one does.
  struct Case {
    const char* type;
    std::function<Component*(GameObject*)> add;
    uint32_t roles;
  };
  const std::vector<Case> cases = {
      {"PlainPart", [](GameObject* g) { return g->AddComponent<PlainPart>(); }, 0},
      {"OwnImage", [](GameObject* g) { return g->AddComponent<OwnImage>(); },
       R::kGraphic | R::kLayoutElement},
      {"Image", [](GameObject* g) { return g->AddComponent<Image>(); },
       R::kGraphic | R::kLayoutElement},
      {"Canvas", [](GameObject* g) { return g->AddComponent<Canvas>(); }, R::kCanvas},
      {"CanvasGroup", [](GameObject* g) { return g->AddComponent<CanvasGroup>(); },
       R::kCanvasGroup},
      {"Mask", [](GameObject* g) { return g->AddComponent<Mask>(); }, R::kMask},
      {"RectMask2D", [](GameObject* g) { return g->AddComponent<RectMask2D>(); }, R::kRectMask2D},
      {"LayoutElement", [](GameObject* g) { return g->AddComponent<LayoutElement>(); },
       R::kLayoutElement | R::kLayoutIgnorer},
      {"HorizontalLayoutGroup",
       [](GameObject* g) { return g->AddComponent<HorizontalLayoutGroup>(); },
       R::kLayoutElement | R::kLayoutController},
      {"ContentSizeFitter", [](GameObject* g) { return g->AddComponent<ContentSizeFitter>(); },
       R::kLayoutController | R::kLayoutSelfController},
  };
  // The second round walks the list backwards: with ten cases, k = 0 picks index 9. OwnImage is
  // thus asked before Image in one round and after it in the other, so an answer remembered for a
  // type must not depend on who asked first.
  for (int round = 0; round < 2; ++round) {
    // Each type on its own object, twice, asked three times each, in a different order per round.
    for (size_t k = 0; k < cases.size(); ++k) {
      const Case& c = cases[round == 0 ? k : cases.size() - 1 - k];
      SCOPED_TRACE(c.type);
      // The second copy asks about a type whose answer has already been worked out, on an object
      // that has never been asked.
      for (int copy = 0; copy < 2; ++copy) {
        GameObject* go = GameObject::CreateWith<RectTransform>(c.type);
        Component* part = c.add(go);
        for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(UIRoles::Of(part), c.roles);
        // The transform has no roles, so what the object reports below comes from the added
        // component alone.
        EXPECT_EQ(UIRoles::Of(go->transform()), 0u);
        EXPECT_EQ(UIRoles::OnEnabled(go), c.roles);
        // Switching a component off changes what its object offers but not what the component is:
        // OnEnabled drops to 0 while Of keeps its answer. Code that needs the current state must
        // ask the object.
        part->SetEnabled(false);
        EXPECT_EQ(UIRoles::OnEnabled(go), 0u);
        EXPECT_EQ(UIRoles::Of(part), c.roles) << "the type's roles, enabled or not";
        part->SetEnabled(true);
        EXPECT_EQ(UIRoles::OnEnabled(go), c.roles);
      }
    }
  }
  // Several on one object: the first enabled one with a role, and the union of the enabled.
  GameObject* go = GameObject::CreateWith<RectTransform>("many");
  // The order of these three additions matters, because FirstEnabled is expected to return the
  // earliest match on the object.
  auto* group = go->AddComponent<CanvasGroup>();
  auto* image = go->AddComponent<Image>();
  auto* fitter = go->AddComponent<ContentSizeFitter>();
  EXPECT_EQ(UIRoles::OnEnabled(go), R::kCanvasGroup | R::kGraphic | R::kLayoutElement |
                                        R::kLayoutController | R::kLayoutSelfController);
  EXPECT_EQ(UIRoles::FirstEnabled(go, R::kLayoutController), fitter);
  // The mask matches a component that has either bit. Both the group and the image qualify, and
  // the group wins because it was added first.
  EXPECT_EQ(UIRoles::FirstEnabled(go, R::kGraphic | R::kCanvasGroup), group);
  group->SetEnabled(false);
  EXPECT_EQ(UIRoles::FirstEnabled(go, R::kGraphic | R::kCanvasGroup), image);
  // Destroyed at once rather than at the end of a frame, since the next line already expects the
  // image to be gone. The fitter is left, and it has neither of the two roles asked for.
  DestroyImmediate(image);
  EXPECT_EQ(UIRoles::FirstEnabled(go, R::kGraphic | R::kCanvasGroup), nullptr);
  EXPECT_EQ(UIRoles::OnEnabled(go), R::kLayoutController | R::kLayoutSelfController);
  // A null component is a valid question with the answer 0, so callers need no check of their own.
  EXPECT_EQ(UIRoles::Of(nullptr), 0u);
}

TEST_F(UiCore, RectFollowsAnchorsPivotAndSizeDelta) {
  // wantLocal is measured from the parent's pivot, here its centre, while anchored is measured
  // from the anchors. In the fourth row the anchors span the parent, so the size is (400 - 20, 200
  // - 40) = (380, 160). In the fifth the anchors lie on the bottom edge, so y is -100 + 10 = -90
  // and the width is the parent's 400.
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 wantLocal, wantSize;
  };
  // Parent: 400 x 200 with its pivot at the centre, so its rect runs from (-200, -100).
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}, {10, 20}, {50, 60}},
      {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 60}, {-195, -95}, {50, 60}},
      {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 60}, {200, 100}, {50, 60}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {380, 160}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {0, -90}, {400, 30}},
      {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {-200, 100}, {400, 200}},
  };
  GameObject* parent = MakeRect(nullptr, "Parent", {400, 200});
  for (const Case& c : cases) {
    // Each case gets a new child, destroyed at the end of the round, so no setting carries over
    // and the result does not depend on the order of the cases.
    GameObject* go = MakeRect(parent->transform(), "Child", {0, 0});
    RectTransform* rt = Rt(go);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_TRUE(NearV(rt->localPosition(), c.wantLocal));
    EXPECT_TRUE(NearV(rt->size(), c.wantSize));
    // A rectangle is given in its own space with the pivot as origin, so its lower left corner is
    // minus pivot times size: pivot (1, 1) and size (50, 60) give (-50, -60).
    Rect r = rt->rect();
    EXPECT_TRUE(NearV({r.x, r.y}, {-c.pivot.x * c.wantSize.x, -c.pivot.y * c.wantSize.y}));
    DestroyImmediate(go);
  }
}

TEST_F(UiCore, StretchedChildFollowsParentResizeAndCornerChildMoves) {
  GameObject* parent = MakeRect(nullptr, "Parent", {400, 200});
  GameObject* fill = MakeRect(parent->transform(), "Fill", {0, 0});
  // The arguments are left, bottom, right, top; four different values make sure that a swapped
  // pair would show.
  Rt(fill)->Stretch(10, 20, 30, 40);
  GameObject* corner = MakeRect(parent->transform(), "Corner", {50, 50});
  Rt(corner)->SetAnchors({1, 1}, {1, 1});
  Rt(corner)->SetPivot({1, 1});
  Rt(corner)->SetAnchoredPosition({-5, -5});
  // Stretched without insets inside another stretched rectangle, so a resize has to pass through
  // two levels to reach it.
  GameObject* grandchild = MakeRect(fill->transform(), "Inner", {0, 0});
  Rt(grandchild)->Stretch();

  // Takes the parent's size and checks all three descendants. The parent sits at the world origin,
  // so world corners are also parent coordinates: at 400 x 200 the fill runs from (-190, -80) to
  // (170, 60), which is 360 x 140.
  auto check = [&](float pw, float ph) {
    // Fill: insets 10 left, 20 bottom, 30 right, 40 top.
    EXPECT_TRUE(NearV(Rt(fill)->size(), {pw - 40, ph - 60}));
    // Corner 0 is the lower left one and corner 2 the upper right one.
    Vector3 wc[4];
    Rt(fill)->GetWorldCorners(wc);
    EXPECT_TRUE(NearV(wc[0], {-pw / 2 + 10, -ph / 2 + 20}));
    EXPECT_TRUE(NearV(wc[2], {pw / 2 - 30, ph / 2 - 40}));
    EXPECT_TRUE(NearV(Rt(grandchild)->size(), {pw - 40, ph - 60}));
    // Corner: its top-right corner 5 units in from the parent's.
    EXPECT_TRUE(NearV(Rt(corner)->localPosition(), {pw / 2 - 5, ph / 2 - 5}));
  };
  check(400, 200);
  // Nothing touches the children after this: they must follow from the change to the parent alone,
  // with no canvas and no frame to lay them out.
  Rt(parent)->SetSizeDelta({600, 300});
  check(600, 300);
  // Axis 1 is the height; the width of 600 from the step before must stay.
  Rt(parent)->SetSizeWithCurrentAnchors(1, 500);
  check(600, 500);
}

TEST_F(UiCore, LocalPositionMovesAnchoredPositionAndReparentingKeepsTheRightThing) {
  GameObject* a = MakeRect(nullptr, "A", {400, 200});
  GameObject* b = MakeRect(nullptr, "B", {100, 100});
  Rt(b)->SetLocalPosition({1000, 0, 0});
  GameObject* child = MakeRect(a->transform(), "Child", {20, 20});
  RectTransform* rt = Rt(child);
  // The anchor is A's lower left corner, (-200, -100) from its centre, so an anchored (30, 40) is
  // a local (-170, -60).
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({30, 40});
  EXPECT_TRUE(NearV(rt->localPosition(), {-170, -60}));

  // Runs the same sum the other way: (-150, -50) minus the anchor's (-200, -100) gives (50, 50).
  // The z has no part in anchoring and is simply kept.
  rt->SetLocalPosition({-150, -50, 3});
  EXPECT_TRUE(NearV(rt->anchoredPosition(), {50, 50}));
  EXPECT_EQ(rt->localPosition().z, 3);

  // Rotation and scale leave the anchored position alone.
  rt->SetLocalScale({2, 2, 1});
  rt->SetLocalRotationZ(30);
  EXPECT_TRUE(NearV(rt->anchoredPosition(), {50, 50}));

  // Keeping local layout: the anchored position stays and the local position follows the
  // new parent's rectangle.
  rt->SetParent(b->transform(), false);
  EXPECT_TRUE(NearV(rt->anchoredPosition(), {50, 50}));
  EXPECT_TRUE(NearV(rt->localPosition(), {0, 0}));  // (-50, -50) + (50, 50)

  // Keeping world position: the anchored position is measured anew.
  Vector3 world = rt->position();
  // The child is at world (1000, 0), the centre of B, because its local position there was (0, 0).
  // Measured from A's lower left anchor at (-200, -100) this makes an anchored position of (1200,
  // 100).
  rt->SetParent(a->transform(), true);
  EXPECT_TRUE(NearV(rt->position(), world, 1e-2f));
  EXPECT_TRUE(NearV(rt->anchoredPosition(), Vector2(world) - Vector2{-200, -100}, 1e-2f));
}

TEST_F(UiCore, AddingARectTransformOrACanvasOrImageToAPlainObjectGivesItARect) {
  GameObject* go = GameObject::Create("Plain");
  go->transform()->SetLocalPosition({5, 6, 0});
  go->AddComponent<Image>();
  // Asks for the transform after the image was added, because the object must by now have one of
  // another class; a pointer taken earlier might not be the current one. The cast is a dynamic one
  // since the type is the thing under test.
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  ASSERT_NE(rt, nullptr);
  // There is no parent rectangle to anchor to, so the anchored position equals the local position
  // set beforehand: the change of transform must not lose it.
  EXPECT_TRUE(NearV(rt->anchoredPosition(), {5, 6}));
  GameObject* c = GameObject::Create("PlainCanvas");
  c->AddComponent<Canvas>();
  EXPECT_NE(dynamic_cast<RectTransform*>(c->transform()), nullptr);
}

// ---- canvas scaling and placement --------------------------------------------------------------

TEST_F(UiCore, ScaleFactorBlendsWidthAndHeightLogarithmically) {
  // The wanted values follow (w / 720) ^ (1 - match) * (h / 1280) ^ match. For 1280 x 720 at 0.5
  // that is the square root of 1.7778 * 0.5625, which is 1; a plain average of the two ratios
  // would give about 1.17.
  struct Case {
    int w, h;
    float match, want;
  };
  const Case cases[] = {
      {720, 1280, 0.5f, 1},          {540, 960, 0.5f, 0.75f},
      {1080, 1920, 0.5f, 1.5f},      {1280, 720, 0.5f, 1},  // 16/9 wide and 9/16 tall cancel out
      {1280, 720, 0, 1280.0f / 720}, {1280, 720, 1, 720.0f / 1280},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    // The scale is derived from the screen, so the size is set before the factor is read. One
    // canvas serves all cases, which also shows that it does not hold on to an earlier scale.
    Camera::SetScreenSize(c.w, c.h);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.want, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    // Applies the new screen size to the canvas without drawing a frame.
    canvas->UpdateRootLayout();
    // The size is in reference units and the position in pixels: on 540 x 960 at 0.75 the canvas
    // is 720 x 1280 units, centred on pixel (270, 480).
    EXPECT_TRUE(NearV(Rt(canvas)->size(), {c.w / c.want, c.h / c.want}, 1e-2f));
    EXPECT_TRUE(NearV(Rt(canvas)->position(), {c.w / 2.0f, c.h / 2.0f}));
  }
}

TEST_F(UiCore, OverlayCanvasMapsReferenceUnitsToScreenPixels) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* img = MakeImage(canvas->transform(), "Square", kRed, {100, 100});
  GameObject* cornerGo = MakeRect(canvas->transform(), "Corner", {10, 10});
  // Anchor and pivot both at the lower left corner, with no offset, must land exactly on the
  // screen's origin.
  Rt(cornerGo)->SetAnchors({0, 0}, {0, 0});
  Rt(cornerGo)->SetPivot({0, 0});
  auto px = Frame();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.75f);
  // World space of an overlay canvas is the screen in pixels.
  EXPECT_TRUE(NearV(img->transform()->position(), {270, 480}));
  EXPECT_TRUE(NearV(cornerGo->transform()->position(), {0, 0}));
  // 100 reference units are 75 pixels: 232.5 .. 307.5 around the centre.
  EXPECT_TRUE(Near(At(px, 270, 480), kRed));
  // The square covers 232.5 .. 307.5 across and 442.5 .. 517.5 up. These points lie just inside
  // two opposite corners, and the black ones below lie just outside each side.
  EXPECT_TRUE(Near(At(px, 234, 446), kRed));
  EXPECT_TRUE(Near(At(px, 306, 516), kRed));
  EXPECT_TRUE(Near(At(px, 230, 480), kBlack));
  EXPECT_TRUE(Near(At(px, 310, 480), kBlack));
  EXPECT_TRUE(Near(At(px, 270, 441), kBlack));
  EXPECT_TRUE(Near(At(px, 270, 519), kBlack));
  // The edges fall in the middle of pixels, so an extra row and column may or may not count as
  // red: 76 * 76 - 75 * 75 = 151, which is the tolerance.
  EXPECT_NEAR(Count(px, {220, 430, 100, 100}, kRed), 75 * 75, 2 * 75 + 1);

  // Conversions through the canvas agree with where it drew.
  Vector2 local;
  // Screen pixels are divided by the scale and measured from the image's pivot: (307 - 270) / 0.75
  // is about 49.3, just inside the half width of 50.
  ASSERT_TRUE(canvas->ScreenToLocal(img->rectTransform(), {307, 517}, &local));
  EXPECT_TRUE(NearV(local, {(307 - 270) / 0.75f, (517 - 480) / 0.75f}, 1e-2f));
  EXPECT_TRUE(img->Raycast({300, 510}, nullptr));
  // The right edge is at pixel 307.5, so 310 misses the image although it would lie within an
  // unscaled half width of 50.
  EXPECT_FALSE(img->Raycast({310, 480}, nullptr));
}

TEST_F(UiCore, EveryGraphicDrawsExactlyOnceAndInactiveOrDisabledOnesDoNot) {
  Canvas* canvas = MakeCanvas("Canvas");
  MakeImage(canvas->transform(), "A", kRed, {50, 50});
  Canvas* nested = MakeCanvas("Nested", 0, canvas->transform());
  MakeImage(nested->transform(), "B", kRed, {50, 50});
  // Overriding makes this canvas draw its graphics itself, so its parent must leave them out, or C
  // would be drawn twice. The nested canvas above does not override and is drawn by its parent.
  Canvas* over = MakeCanvas("Override", 3, canvas->transform());
  over->SetOverrideSorting(true);
  MakeImage(over->transform(), "C", kRed, {50, 50});
  Image* off = MakeImage(canvas->transform(), "Off", kRed, {50, 50});
  off->SetEnabled(false);
  Image* hidden = MakeImage(canvas->transform(), "Hidden", kRed, {50, 50});
  MakeImage(hidden->transform(), "UnderHidden", kRed, {50, 50});
  // Deactivating the object also hides the image below it, whereas switching off the component, as
  // with "Off", concerns that image alone.
  hidden->gameObject()->SetActive(false);
  Frame();
  // A, B and C, one command each: neither dropped nor drawn again by a second canvas.
  EXPECT_EQ(Graphics::lastDrawList().size(), 3u);

  std::vector<Graphic*> list;
  canvas->CollectGraphics(list);
  // The size is asserted before the list is indexed. The order in the list is the order of
  // drawing, so A comes before B from the nested canvas.
  ASSERT_EQ(list.size(), 2u);  // A and B; C belongs to the override canvas
  EXPECT_EQ(list[0]->name(), "A");
  EXPECT_EQ(list[1]->name(), "B");
  EXPECT_EQ(nested->drawingCanvas(), canvas);
  EXPECT_EQ(over->drawingCanvas(), over);
}

TEST_F(UiCore, SortingOrderOfOverlayCanvasesDecidesWhichIsOnTop) {
  // The canvas with the higher order is created first, so the order of creation would give the
  // opposite result from the sorting order.
  Canvas* first = MakeCanvas("First", 5);
  MakeImage(first->transform(), "Red", kRed, {100, 100});
  Canvas* second = MakeCanvas("Second", 0);
  MakeImage(second->transform(), "Blue", kBlue, {100, 100});
  EXPECT_TRUE(Near(At(Frame(), 270, 480), kRed));
  second->SetSortingOrder(6);
  EXPECT_TRUE(Near(At(Frame(), 270, 480), kBlue));

  // Overlay canvases draw over the world, whatever the sprite's order.
  GameObject* camGo = GameObject::Create("Cam");
  auto* cam = camGo->AddComponent<Camera>();
  // 4.8 is half the visible height: 960 pixels over 9.6 units are 100 pixels a unit.
  cam->SetOrthographicSize(4.8f);
  cam->SetBackgroundColor(Color::black());
  auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sr->SetSprite(Sprite::FromTexture(Solid(200, 200, kGreen)));
  // Even an order of 1000 is below an overlay canvas, because the order is compared among world
  // drawables first.
  sr->SetSortingOrder(1000);
  auto px = Frame();
  EXPECT_TRUE(Near(At(px, 270, 480), kBlue));
  // The sprite reaches 100 pixels to each side of the centre and the blue square only 37.5, so
  // this point shows that the sprite was drawn and merely covered.
  EXPECT_TRUE(Near(At(px, 270 + 90, 480), kGreen));
}

TEST_F(UiCore, NestedOverrideCanvasDrawsUnderItsOwnOrder) {
  Canvas* root = MakeCanvas("Root", 0);
  Canvas* nested = MakeCanvas("Nested", 10, root->transform());
  MakeImage(nested->transform(), "Blue", kBlue, {100, 100});
  MakeImage(root->transform(), "Red", kRed, {100, 100});  // later sibling: on top without override
  Canvas* other = MakeCanvas("Other", 5);
  MakeImage(other->transform(), "Green", kGreen, {60, 60}, {0, 100});

  // Without the override the nested canvas counts as a normal child, its order of 10 is ignored,
  // and the later sibling covers it.
  EXPECT_TRUE(Near(At(Frame(), 270, 480), kRed));
  nested->SetOverrideSorting(true);
  EXPECT_TRUE(Near(At(Frame(), 270, 480), kBlue));
  // Between other root canvases too: order 10 over 5, order 1 under it.
  MakeImage(nested->transform(), "BlueHigh", kBlue, {60, 60}, {0, 100});
  // 100 units up are 75 pixels. Blue and green are the same size at this spot and come from
  // different root canvases, so the colour seen depends on order 10 against 5.
  EXPECT_TRUE(Near(At(Frame(), 270, 480 + 75), kBlue));
  nested->SetSortingOrder(1);
  EXPECT_TRUE(Near(At(Frame(), 270, 480 + 75), kGreen));
  // The nested canvas lays out inside its root's rectangle.
  EXPECT_TRUE(NearV(nested->transform()->position(), {270, 480}));
}

TEST_F(UiCore, CameraCanvasContentLinesUpWithASpriteAtTheSameWorldPoint) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  // The camera is off the origin on both axes, so that a canvas placed at the world origin, or a
  // conversion that forgets the camera, gives a wrong position.
  camGo->transform()->SetLocalPosition({1, 2, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(4.8f);  // 100 pixels a unit
  cam->SetBackgroundColor(Color::black());
  auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sr->transform()->SetLocalPosition({2, 3, 0});
  sr->SetSprite(Sprite::FromTexture(Solid(40, 40, kGreen)));

  Canvas* canvas = MakeCanvas("Canvas", 1);
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  // 0.75 pixels a reference unit, 0.01 units a pixel: (2, 3) is (1, 1) units from the camera,
  // so 100 pixels, 133.3 reference units away.
  Image* img = MakeImage(canvas->transform(), "Marker", kRed, {20, 20}, {400.0f / 3, 400.0f / 3});
  auto px = Frame();
  EXPECT_TRUE(NearV(canvas->transform()->position(), {1, 2}));
  // The camera is at z -10, so the canvas lies 100 units in front of it.
  EXPECT_NEAR(canvas->transform()->position().z, 90, 1e-4f);
  EXPECT_TRUE(NearV(img->transform()->position(), {2, 3}, 1e-3f));
  // One unit right and up of the camera is 100 pixels from the screen's centre: (270 + 100, 480 +
  // 100).
  Vector3 screen = cam->WorldToScreenPoint({2, 3, 0});
  EXPECT_TRUE(NearV(screen, {370, 580}));
  EXPECT_TRUE(Near(At(px, screen.x, screen.y), kRed));         // canvas order 1 over sprite 0
  // The marker reaches 7.5 pixels from its centre and the sprite 20, so 12 pixels to the side
  // shows the sprite around the marker.
  EXPECT_TRUE(Near(At(px, screen.x + 12, screen.y), kGreen));  // sprite 40 px, marker 15 px
  EXPECT_TRUE(Near(At(px, screen.x + 6, screen.y + 6), kRed));
  EXPECT_TRUE(img->Raycast({screen.x, screen.y}, canvas->eventCamera()));
  // The canvas finds its own camera, so a caller that passes none still gets the right answer.
  EXPECT_TRUE(img->Raycast({screen.x, screen.y}, nullptr));
  EXPECT_TRUE(NearV(canvas->WorldToScreen({2, 3}), screen));
  EXPECT_TRUE(NearV(canvas->ScreenToWorld(screen), {2, 3}, 1e-4f));
  // Other drawables under the canvas get the same placement and order.
  Affine2D toScreen;
  SortKey key;
  // Asserted because the placement and the key are used right below. The call returns false for an
  // object outside any canvas, as the sprite shows further down.
  ASSERT_TRUE(Canvas::DrawPlacementFor(img->gameObject(), &toScreen, &key));
  EXPECT_TRUE(NearV(toScreen.Apply({2, 3}), screen));
  EXPECT_EQ(key.band, 0);
  EXPECT_EQ(key.order, 1);
  EXPECT_FALSE(Canvas::DrawPlacementFor(sr->gameObject(), &toScreen, &key));

  // Sorted with sprites: a sprite of a higher order draws over the canvas.
  sr->SetSortingOrder(2);
  EXPECT_TRUE(Near(At(Frame(), screen.x, screen.y), kGreen));
  sr->SetSortingOrder(0);

  // Without a camera of its own the canvas uses the main camera; without any camera it is an
  // overlay canvas.
  canvas->SetWorldCamera(nullptr);
  EXPECT_TRUE(Near(At(Frame(), screen.x, screen.y), kRed));
  EXPECT_EQ(canvas->eventCamera(), cam);
  // With the only camera inactive, the canvas falls back during the next frame, and its world
  // space becomes screen pixels. The marker's offset of 133.3 units at 0.75 is then 100 pixels.
  camGo->SetActive(false);
  Frame();
  EXPECT_EQ(canvas->effectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->eventCamera(), nullptr);
  EXPECT_TRUE(NearV(canvas->transform()->position(), {270, 480}));
  EXPECT_TRUE(NearV(img->transform()->position(), {270 + 100, 480 + 100}, 1e-3f));

  // A camera that shows nothing (size 0) draws nothing of the canvas, and breaks nothing.
  camGo->SetActive(true);
  cam->SetOrthographicSize(0);
  // The sprite is hidden so that an empty draw list speaks for the canvas alone. A size of 0 would
  // lead to a division by zero in the units per pixel if it were not caught.
  sr->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(Graphics::lastDrawList().size(), 0u);
  EXPECT_FALSE(img->Raycast({270, 480}, nullptr));
}

// ---- canvas groups -----------------------------------------------------------------------------

TEST_F(UiCore, CanvasGroupsMultiplyAlphaDownTheTree) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeRect(canvas->transform(), "Panel", {300, 300});
  auto* outer = panel->AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  Image* img = MakeImage(panel->transform(), "White", {255, 255, 255}, {100, 100});
  // The image's own alpha multiplies with the group's: 0.8 * 0.5 = 0.4.
  img->SetAlpha(0.8f);
  GameObject* inner = MakeRect(panel->transform(), "Inner", {10, 10});
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  innerGroup->SetInteractable(false);
  // Placed 200 units to the side so that it does not cover the centre pixel read below. Its alpha
  // is 0.5 * 0.5 = 0.25 through two groups.
  MakeImage(inner->transform(), "Deep", {255, 255, 255}, {10, 10}, {200, 0});

  auto px = Frame();
  const auto& cmds = Graphics::lastDrawList().commands();
  ASSERT_EQ(cmds.size(), 2u);
  // Group alpha ends up in the vertex colours, so it can be checked exactly here, free of the
  // rounding of pixels: 0.4 * 255 = 102.
  EXPECT_NEAR(cmds[0].vertices[0].color.a, 0.4f, 1e-5f);
  EXPECT_NEAR(cmds[1].vertices[0].color.a, 0.25f, 1e-5f);
  EXPECT_TRUE(Near(At(px, 270, 480), {102, 102, 102}));  // 40 % white over black

  // Starts at the image and gathers the groups above it. Alpha is multiplied, while one group that
  // is not interactable is enough to make the result not interactable.
  CanvasGroup::Effective e = CanvasGroup::For(inner->transform()->GetChild(0)->gameObject());
  EXPECT_NEAR(e.alpha, 0.25f, 1e-6f);
  EXPECT_FALSE(e.interactable);
  EXPECT_TRUE(e.blocksRaycasts);

  // From here the inner group stands alone: its 0.5 is no longer halved by the panel, and the
  // panel's raycast setting no longer reaches it.
  innerGroup->SetIgnoreParentGroups(true);
  outer->SetBlocksRaycasts(false);
  e = CanvasGroup::For(inner);
  EXPECT_NEAR(e.alpha, 0.5f, 1e-6f);
  EXPECT_TRUE(e.blocksRaycasts);  // the parent group is ignored
  Frame();
  EXPECT_NEAR(Graphics::lastDrawList().commands()[1].vertices[0].color.a, 0.5f, 1e-5f);

  outer->SetEnabled(false);
  // The result covers groups only, so the image's own 0.8 is not in it; a disabled group counts as
  // if it were not there.
  EXPECT_NEAR(CanvasGroup::For(img->gameObject()).alpha, 1, 1e-6f);
  outer->SetEnabled(true);
  outer->SetAlpha(0);
  Frame();
  // The image that remains is the deep one, whose group ignores its parents and so is not affected
  // by the panel's alpha of 0.
  EXPECT_EQ(Graphics::lastDrawList().size(), 1u);  // invisible: the panel's image is skipped
}

// ---- images --------------------------------------------------------------------------------

TEST_F(UiCore, NoSpriteIsASolidRectangleAndSetNativeSizeUsesSpritePixels) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* img = MakeImage(canvas->transform(), "Img", kRed, {40, 40});
  const UIMesh& m = img->mesh();
  EXPECT_EQ(m.texture, nullptr);
  EXPECT_NEAR(MeshArea(m), 1600, 1e-2f);

  auto tex = Solid(64, 32, kBlue);
  img->SetSprite(std::make_shared<Sprite>(tex, Rect(0, 0, 64, 32)));
  img->SetNativeSize();
  EXPECT_TRUE(NearV(img->rectTransform()->size(), {64, 32}));
  // The same texture at 200 pixels a unit is half as large: 64 * 100 / 200 = 32, and 32 becomes
  // 16.
  img->SetSprite(std::make_shared<Sprite>(tex, Rect(0, 0, 64, 32), Vector2{0.5f, 0.5f}, 200.0f));
  img->SetNativeSize();
  EXPECT_TRUE(NearV(img->rectTransform()->size(), {32, 16}));
  EXPECT_FLOAT_EQ(img->preferredWidth(), 32);

  // Preserve aspect: a 2:1 sprite in a square keeps its shape, centred by the pivot.
  img->rectTransform()->SetSizeDelta({100, 100});
  img->SetPreserveAspect(true);
  const UIMesh& fitted = img->mesh();
  // The 2:1 sprite fits a 100 x 100 square at full width and half height, so its area is 5000 and
  // not 10000.
  EXPECT_NEAR(MeshArea(fitted), 100 * 50, 1e-2f);
  EXPECT_TRUE(NearV(MeshCentroid(fitted), {0, 0}));
}

TEST_F(UiCore, MeshIsCachedUntilDirtyOrResizedAndModifiersApply) {
  // A graphic that counts how often its mesh is built, which makes caching visible. It builds from
  // the rectangle, so a change of size or pivot would leave an old mesh wrong.
  struct Counting : Graphic {
    int builds = 0;
    void PopulateMesh(UIMesh& mesh) override {
      ++builds;
      Rect r = rectTransform()->rect();
      mesh.AddQuad({r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}, {0, 0},
                   {1, 1}, color_);
    }
  };
  struct Doubler : Component, IMeshModifier {
    void ModifyMesh(UIMesh& mesh) override {
      // Works on a copy because inserting a vector's own range into itself is undefined: growing
      // may move the elements that are being read.
      std::vector<UIVertex> copy = mesh.vertices;
      for (UIVertex& v : copy) v.position += Vector2{1000, 0};
      mesh.vertices.insert(mesh.vertices.end(), copy.begin(), copy.end());
    }
  };
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* go = MakeRect(canvas->transform(), "G", {10, 10});
  auto* g = go->AddComponent<Counting>();
  g->mesh();
  g->mesh();
  EXPECT_EQ(g->builds, 1);
  g->SetColor(ColorOf(kRed));
  g->mesh();
  EXPECT_EQ(g->builds, 2);
  Rt(go)->SetSizeDelta({20, 10});
  g->mesh();
  EXPECT_EQ(g->builds, 3);
  // The size is unchanged, but the rectangle now starts at (0, 0) instead of minus half the size,
  // so the vertices differ and a rebuild is due.
  Rt(go)->SetPivot({0, 0});
  g->mesh();
  EXPECT_EQ(g->builds, 4);
  // Vertices are relative to the pivot, so a move changes the placement but not the mesh.
  Rt(go)->SetAnchoredPosition({50, 50});  // moving does not rebuild
  g->mesh();
  EXPECT_EQ(g->builds, 4);

  go->AddComponent<Doubler>();
  // The mesh is cached at this point; marking it dirty makes the next request rebuild it, with the
  // new modifier taking part.
  g->SetVerticesDirty();
  // One quad is two triangles, 6 vertices, and the modifier doubles them.
  EXPECT_EQ(g->mesh().vertices.size(), 12u);
}

TEST_F(UiCore, SlicedImageCornersKeepTheirSize) {
  // 30 x 30: a red frame 10 pixels wide around a green centre, border 10 on every side.
  std::vector<uint32_t> pixels(30 * 30);
  // The pattern is the same from each side, so the test does not depend on whether rows run up or
  // down.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      pixels[size_t(y) * 30 + x] =
          (x >= 10 && x < 20 && y >= 10 && y < 20) ? Word(kGreen) : Word(kRed);
  auto sprite = std::make_shared<Sprite>(Texture::FromPixels(30, 30, pixels), Rect(0, 0, 30, 30),
                                         Vector2{0.5f, 0.5f}, 100.0f, SpriteBorder{10, 10, 10, 10});
  Canvas* canvas = MakeCanvas("Canvas");
  // A white tint leaves the sprite's own colours as they are.
  Image* img = MakeImage(canvas->transform(), "Panel", {255, 255, 255}, {400, 200});
  img->SetSprite(sprite);
  img->SetType(Image::Type::Sliced);

  // One wide and one tall shape. A sprite merely stretched over 300 pixels would have a red edge
  // 100 pixels wide, so the green points 11 pixels from the edge tell slicing from stretching.
  for (Vector2 size : {Vector2{400, 200}, Vector2{240, 320}}) {
    img->rectTransform()->SetSizeDelta(size);
    auto px = Frame();
    // On screen the rectangle is size * 0.75 around the centre; borders are 10 units = 7.5 px.
    float left = 270 - size.x * 0.375f, bottom = 480 - size.y * 0.375f;
    float right = 270 + size.x * 0.375f, top = 480 + size.y * 0.375f;
    EXPECT_TRUE(Near(At(px, left + 3, bottom + 3), kRed));
    EXPECT_TRUE(Near(At(px, right - 3, top - 3), kRed));
    EXPECT_TRUE(Near(At(px, left + 3, 480), kRed));
    EXPECT_TRUE(Near(At(px, 270, top - 3), kRed));
    EXPECT_TRUE(Near(At(px, left + 11, 480), kGreen)) << size.x;
    EXPECT_TRUE(Near(At(px, right - 11, 480), kGreen));
    EXPECT_TRUE(Near(At(px, 270, bottom + 11), kGreen));
    EXPECT_TRUE(Near(At(px, left + 11, bottom + 11), kGreen));
  }

  // The mesh: nine parts, corners exactly 10 x 10 units; no centre when not filled.
  img->rectTransform()->SetSizeDelta({400, 200});
  // Nine quads of six vertices each.
  EXPECT_EQ(img->mesh().vertices.size(), 9u * 6);
  const UIVertex& tl = img->mesh().vertices[0];  // bottom-left part, its top-left corner
  // The lower left part starts at (-200, -100) and is 10 units high, so its upper corner is at
  // -90.
  EXPECT_TRUE(NearV(tl.position, {-200, -90}));
  img->SetFillCenter(false);
  EXPECT_EQ(img->mesh().vertices.size(), 8u * 6);
  // Too small for the borders: they shrink together.
  img->rectTransform()->SetSizeDelta({10, 10});
  img->SetFillCenter(true);
  // Two borders of 10 need 20 units but just 10 are there. Parts that overlapped would add up to
  // more than the rectangle's 100, so the exact area shows that they shrink to fit.
  EXPECT_NEAR(MeshArea(img->mesh()), 100, 1e-3f);
  // The multiplier halves the borders.
  img->rectTransform()->SetSizeDelta({400, 200});
  img->SetPixelsPerUnitMultiplier(2);
  // With the multiplier at 2 a border of 10 becomes 5, which moves this corner from -90 to -95.
  EXPECT_TRUE(NearV(img->mesh().vertices[0].position, {-200, -95}));
}

TEST_F(UiCore, LinearFillsCoverTheirFractionFromTheOrigin) {
  // The centre of the filled part follows from its ends: the vertical fill of 0.3 from the top
  // covers 20 .. 50, so its centre is at 35 and its area is 200 * 30 = 6000.
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Vector2 wantCentroid;  // for a 200 x 100 rectangle around its centre
    float wantArea;
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.5f, {-50, 0}, 10000},
      {Image::FillMethod::Horizontal, 1, 0.5f, {50, 0}, 10000},
      {Image::FillMethod::Horizontal, 0, 0.25f, {-75, 0}, 5000},
      {Image::FillMethod::Vertical, 0, 0.5f, {0, -25}, 10000},
      {Image::FillMethod::Vertical, 1, 0.3f, {0, 35}, 6000},
      {Image::FillMethod::Vertical, 1, 0, {0, 0}, 0},
      {Image::FillMethod::Horizontal, 0, 1, {0, 0}, 20000},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  Image* img = MakeImage(canvas->transform(), "Bar", kRed, {200, 100});
  img->SetType(Image::Type::Filled);
  for (const Case& c : cases) {
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    const UIMesh& m = img->mesh();
    EXPECT_NEAR(MeshArea(m), c.wantArea, 0.5f) << int(c.method) << " " << c.origin;
    // An empty fill has no centre to compare.
    if (c.wantArea > 0) {
      EXPECT_TRUE(NearV(MeshCentroid(m), c.wantCentroid, 0.01f));
    }
  }
  // On screen: half of a 150 x 75 pixel bar, from the left.
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillOrigin(0);
  img->SetFillAmount(0.5f);
  auto px = Frame();
  // The bar covers pixels 195 .. 345 and half of it ends at 270, so the middle two samples lie
  // close on either side of the cut.
  EXPECT_TRUE(Near(At(px, 270 - 70, 480), kRed));
  EXPECT_TRUE(Near(At(px, 270 - 3, 480), kRed));
  EXPECT_TRUE(Near(At(px, 270 + 3, 480), kBlack));
  EXPECT_TRUE(Near(At(px, 270 + 70, 480), kBlack));
  // Amounts stay within 0..1.
  img->SetFillAmount(2);
  EXPECT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(-1);
  EXPECT_EQ(img->fillAmount(), 0);
}

TEST_F(UiCore, RadialFillsSweepTheRightShare) {
  // The share tells how much is filled and the sign tells where, and both are needed: a sweep in
  // the wrong direction fills the same area on the opposite side.
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float wantFraction;
    Vector2 centroidSign;  // the side of the centre the filled part lies on (0: on the axis)
  };
  using M = Image::FillMethod;
  const Case cases[] = {
      // 360 from the bottom: clockwise goes through the left, counter-clockwise the right.
      {M::Radial360, 0, true, 0.25f, 0.25f, {-1, -1}},
      {M::Radial360, 0, false, 0.25f, 0.25f, {1, -1}},
      {M::Radial360, 2, true, 0.25f, 0.25f, {1, 1}},
      {M::Radial360, 1, true, 0.5f, 0.5f, {0, -1}},
      {M::Radial360, 3, false, 0.5f, 0.5f, {0, -1}},
      {M::Radial360, 0, true, 0.125f, 0.125f, {-1, -1}},
      {M::Radial360, 0, true, 0.75f, 0.75f, {-1, 1}},
      // 180 around the bottom edge's midpoint: clockwise starts on the left.
      {M::Radial180, 0, true, 0.5f, 0.5f, {-1, 0}},
      {M::Radial180, 0, false, 0.5f, 0.5f, {1, 0}},
      {M::Radial180, 2, true, 0.5f, 0.5f, {1, 0}},
      {M::Radial180, 1, true, 0.5f, 0.5f, {0, 1}},
      // 90 around a corner: clockwise starts on the vertical edge.
      {M::Radial90, 0, true, 0.5f, 0.5f, {-1, 1}},
      {M::Radial90, 0, false, 0.5f, 0.5f, {1, -1}},
      {M::Radial90, 2, true, 0.5f, 0.5f, {1, -1}},
      {M::Radial90, 3, false, 0.5f, 0.5f, {1, 1}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  Image* img = MakeImage(canvas->transform(), "Timer", kRed, {100, 100});
  img->SetType(Image::Type::Filled);
  for (const Case& c : cases) {
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    const UIMesh& m = img->mesh();
    SCOPED_TRACE(::testing::Message() << int(c.method) << " origin " << c.origin
                                      << (c.clockwise ? " cw " : " ccw ") << c.amount);
    EXPECT_NEAR(MeshArea(m) / 10000, c.wantFraction, 1e-3f);
    Vector2 centroid = MeshCentroid(m);
    for (int axis = 0; axis < 2; ++axis) {
      float v = axis == 0 ? centroid.x : centroid.y;
      float want = axis == 0 ? c.centroidSign.x : c.centroidSign.y;
      // A 0 asks for balance on that axis, within half a unit. Otherwise the product with the sign
      // must exceed 1, so the centre lies clearly on the wanted side and not there by rounding.
      if (want == 0)
        EXPECT_NEAR(v, 0, 0.5f);
      else
        EXPECT_GT(v * want, 1);
    }
    // Every vertex stays inside the rectangle.
    for (const UIVertex& v : m.vertices) {
      // Half the side of 50 plus a little for rounding. A sweep that used a circle around the
      // square without cutting it at the edges would fail here.
      EXPECT_LE(std::fabs(v.position.x), 50.001f);
      EXPECT_LE(std::fabs(v.position.y), 50.001f);
    }
  }
  // Between the even angles the share still grows steadily.
  img->SetFillMethod(M::Radial360);
  img->SetFillOrigin(0);
  img->SetFillClockwise(true);
  float last = 0;
  for (int i = 1; i <= 20; ++i) {
    img->SetFillAmount(i / 20.0f);
    float a = MeshArea(img->mesh()) / 10000;
    EXPECT_GT(a, last);
    // Equal angles do not cut equal areas from a square: 18 degrees from the middle of an edge
    // cover about 4.1 % rather than 5 %, hence the wide tolerance. The check above still demands
    // growth at each step.
    EXPECT_NEAR(a, i / 20.0f, 0.06f);
    last = a;
  }
  // On screen: a quarter of the 75 x 75 pixel square, in its bottom-left quadrant.
  img->SetFillAmount(0.25f);
  auto px = Frame();
  int red = Count(px, {230, 440, 80, 80}, kRed);
  // 75 * 75 / 4 is 1406 in whole numbers, give or take 225 for the pixels along the edges.
  EXPECT_NEAR(red, 75 * 75 / 4, 75 * 75 / 25);
  EXPECT_TRUE(Near(At(px, 255, 465), kRed));
  EXPECT_TRUE(Near(At(px, 285, 495), kBlack));
  EXPECT_TRUE(Near(At(px, 285, 465), kBlack));
}

TEST_F(UiCore, RawImageDrawsItsUvRegion) {
  // Left half red, right half blue.
  std::vector<uint32_t> pixels(4 * 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) pixels[size_t(y) * 4 + x] = x < 2 ? Word(kRed) : Word(kBlue);
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* go = MakeRect(canvas->transform(), "Raw", {100, 100});
  auto* raw = go->AddComponent<RawImage>();
  raw->SetTexture(Texture::FromPixels(4, 2, pixels));
  EXPECT_TRUE(Near(At(Frame(), 250, 480), kRed));
  // The region is x, y, width, height in parts of the texture, so this is the right half. It fills
  // the whole rectangle, which is why both sides are now blue.
  raw->SetUVRect({0.5f, 0, 0.5f, 1});
  auto px = Frame();
  EXPECT_TRUE(Near(At(px, 250, 480), kBlue));
  EXPECT_TRUE(Near(At(px, 290, 480), kBlue));
  // The native size follows the region and not the whole texture: half of 4 pixels by all of 2
  // gives (2, 2).
  raw->SetNativeSize();
  EXPECT_TRUE(NearV(Rt(go)->size(), {2, 2}));
}

// ---- masks --------------------------------------------------------------------------------

TEST_F(UiCore, RectMask2DClipsDrawingAndPointerQueries) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* viewport = MakeRect(canvas->transform(), "Viewport", {200, 200});
  viewport->AddComponent<RectMask2D>();
  Image* content = MakeImage(viewport->transform(), "Content", kRed, {600, 100});
  GameObject* inner = MakeRect(viewport->transform(), "Inner", {100, 400});
  inner->AddComponent<RectMask2D>();
  Image* deep = MakeImage(inner->transform(), "Deep", kBlue, {400, 400}, {0, 0});

  auto px = Frame();
  // The viewport is 150 pixels wide around x 270; the inner mask 75 x 300 pixels, cut to the
  // viewport's 150 pixels of height.
  EXPECT_TRUE(Near(At(px, 270 - 60, 480), kRed));
  EXPECT_TRUE(Near(At(px, 270 - 80, 480), kBlack));
  EXPECT_TRUE(Near(At(px, 270 + 80, 480), kBlack));
  EXPECT_TRUE(Near(At(px, 270, 480), kBlue));
  EXPECT_TRUE(Near(At(px, 270, 480 + 70), kBlue));
  EXPECT_TRUE(Near(At(px, 270, 480 + 80), kBlack));
  // The content is just 75 pixels high and ends below this point, and the blue image is cut off by
  // the inner mask, so neither may show here.
  EXPECT_TRUE(Near(At(px, 270 + 40, 480 + 60), kBlack));  // outside the inner mask: nothing

  std::optional<Rect> clip = UIClip::ClipFor(deep->gameObject());
  ASSERT_TRUE(clip.has_value());
  // The clip is the overlap of both masks in pixels: the width comes from the inner one, 100 *
  // 0.75, and the height from the viewport, 200 * 0.75.
  EXPECT_NEAR(clip->width, 75, 1e-3f);
  EXPECT_NEAR(clip->height, 150, 1e-3f);
  // A mask clips what is below it, not its own object, and the viewport has no mask above it.
  EXPECT_FALSE(UIClip::ClipFor(viewport).has_value());

  // Pointer queries agree with what is drawn.
  EXPECT_TRUE(content->Raycast({270 - 60, 480}, nullptr));
  EXPECT_FALSE(content->Raycast({270 - 100, 480}, nullptr));  // inside the image, outside the mask
  EXPECT_TRUE(IsClippedOut(content->gameObject(), {270 - 100, 480}));
  EXPECT_FALSE(IsClippedOut(content->gameObject(), {270 - 60, 480}));
  EXPECT_FALSE(deep->Raycast({270 + 40, 480}, nullptr));
  EXPECT_TRUE(deep->Raycast({270 + 30, 480}, nullptr));

  // Content moved out of the viewport entirely is not drawn at all.
  content->rectTransform()->SetAnchoredPosition({0, 1000});
  // Deactivated so that the blue image, which is still inside the viewport, does not add to the
  // count.
  inner->SetActive(false);
  Frame();
  EXPECT_EQ(Graphics::lastDrawList().size(), 0u);
}

TEST_F(UiCore, MaskClipsChildrenAndMayHideItsOwnGraphic) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* frame = MakeImage(canvas->transform(), "Frame", kGreen, {100, 100});
  auto* mask = frame->gameObject()->AddComponent<Mask>();
  MakeImage(frame->transform(), "Big", kRed, {50, 400});
  auto px = Frame();
  // The child is 37.5 pixels wide and 300 high, the mask 75 pixels square. So the three samples
  // see the child inside the mask, the mask's own graphic beside the child, and the child cut off
  // above.
  EXPECT_TRUE(Near(At(px, 270, 480 + 30), kRed));
  EXPECT_TRUE(Near(At(px, 270 + 30, 480), kGreen));
  EXPECT_TRUE(Near(At(px, 270, 480 + 45), kBlack));
  EXPECT_EQ(mask->graphic(), frame);

  mask->SetShowMaskGraphic(false);
  px = Frame();
  EXPECT_TRUE(Near(At(px, 270 + 30, 480), kBlack));
  EXPECT_TRUE(Near(At(px, 270, 480 + 30), kRed));
  EXPECT_TRUE(Near(At(px, 270, 480 + 45), kBlack));
  // The hidden graphic still takes pointer events.
  EXPECT_TRUE(frame->Raycast({270 + 30, 480}, nullptr));
  std::vector<Graphic*> list;
  canvas->CollectGraphics(list);
  // The hidden graphic is still in the list although it is not painted.
  EXPECT_EQ(list.size(), 2u);
}

// ---- layout ---------------------------------------------------------------------------------

class UiCoreLayout : public UiCore {
 protected:
  // A 500 x 300 rectangle (pivot centre) under a canvas, so its rect spans -250 .. 250.
  GameObject* Box(const std::string& name = "Box") {
    // The first box creates the canvas and later ones share it, so a test calls this before
    // Layout, which uses the canvas unchecked.
    if (!canvas) canvas = MakeCanvas("Canvas");
    return MakeRect(canvas->transform(), name, {500, 300});
  }
  // The left-top corner of a child relative to its parent's left-top corner (y downwards).
  static Vector2 Offset(GameObject* child) {
    // Finds the child's edges in the parent's space and flips y. For a 100 x 50 child at local
    // (-195, 114), the left edge -245 is 5 from -250 and the top edge 139 is 11 below 150, giving
    // (5, 11). Scale and rotation of the child are not taken into account.
    RectTransform* rt = Rt(child);
    Rect parent = rt->parentRect();
    Rect r = rt->rect();
    Vector2 local = rt->localPosition();
    return {local.x + r.x - parent.x, parent.yMax() - (local.y + r.yMax())};
  }
  // Lays out without drawing. Changes to groups or children are checked after this call, not right
  // after the setter.
  void Layout() { canvas->UpdateRootLayout(); }
  Canvas* canvas = nullptr;
};

TEST_F(UiCoreLayout, HorizontalAndVerticalGroupsPlaceChildrenWithSpacing) {
  GameObject* box = Box();
  auto* row = box->AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom, as the preferred sizes below show: 5 and 7 go into the
  // width, 11 and 13 into the height.
  row->SetPadding({5, 7, 11, 13});
  row->SetSpacing(10);
  // Expansion would share out the spare space and move the children apart, so it is off while the
  // plain spacing is checked.
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  std::vector<GameObject*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(MakeRect(box->transform(), "K", {100, 50}));
  kids[2]->SetActive(false);  // skipped
  Layout();
  EXPECT_TRUE(NearV(Offset(kids[0]), {5, 11}));
  EXPECT_TRUE(NearV(Offset(kids[1]), {115, 11}));
  // The inactive child takes neither a place nor a gap, so the fourth child is third in line: 5 +
  // 2 * (100 + 10) = 225.
  EXPECT_TRUE(NearV(Offset(kids[3]), {225, 11}));
  EXPECT_TRUE(NearV(Rt(kids[3])->size(), {100, 50}));
  EXPECT_FLOAT_EQ(row->preferredWidth(), 5 + 300 + 20 + 7);
  EXPECT_FLOAT_EQ(row->preferredHeight(), 11 + 50 + 13);

  // Centred: the run of 320 sits in the middle of the 488 inner width.
  row->SetChildAlignment(TextAnchor::MiddleCenter);
  Layout();
  EXPECT_TRUE(NearV(Offset(kids[0]), {5 + (500 - 332) / 2.0f, 11 + (300 - 74) / 2.0f}));

  // Controlled and expanded: the children share the width and fill the height.
  row->SetChildAlignment(TextAnchor::UpperLeft);
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(true);
  row->SetChildForceExpandWidth(true);
  row->SetChildForceExpandHeight(true);
  Layout();
  // The width less the padding of 12 and two gaps of 10 leaves 468 for three children, 156 each.
  float each = (500 - 12 - 20) / 3.0f;
  EXPECT_TRUE(NearV(Rt(kids[0])->size(), {each, 300 - 24}));
  EXPECT_TRUE(NearV(Offset(kids[1]), {5 + each + 10, 11}));

  // A layout element's preferred width counts; the rest of the space goes to flexible kids.
  row->SetChildForceExpandWidth(false);
  auto* le = kids[0]->AddComponent<LayoutElement>();
  le->SetPreferredWidth(60);
  auto* le3 = kids[3]->AddComponent<LayoutElement>();
  le3->SetFlexibleWidth(1);
  Layout();
  EXPECT_NEAR(Rt(kids[0])->size().x, 60, 1e-3f);
  // The group still controls widths, and this child has no preferred or flexible width, so it gets
  // 0. It keeps its place and its gaps, which is why 20 is still taken off for the last child.
  EXPECT_NEAR(Rt(kids[1])->size().x, 0, 1e-3f);
  EXPECT_NEAR(Rt(kids[3])->size().x, 500 - 12 - 20 - 60, 1e-3f);

  // A column, top to bottom.
  DestroyImmediate(row);
  auto* column = box->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(4);
  column->SetChildForceExpandHeight(false);
  column->SetChildForceExpandWidth(false);
  // The controlled layout above overwrote the sizes of the children, and the column does not
  // control them, so they are set anew.
  for (GameObject* k : kids) Rt(k)->SetSizeDelta({100, 50});
  Layout();
  EXPECT_TRUE(NearV(Offset(kids[0]), {0, 0}));
  EXPECT_TRUE(NearV(Offset(kids[1]), {0, 54}));
  EXPECT_TRUE(NearV(Offset(kids[3]), {0, 108}));
  // Pivots do not matter: the rectangle is what is placed.
  Rt(kids[1])->SetPivot({0, 0});
  Layout();
  EXPECT_TRUE(NearV(Offset(kids[1]), {0, 54}));
}

TEST_F(UiCoreLayout, GridFollowsItsConstraintStartCornerAndAxis) {
  GameObject* box = Box();
  auto* grid = box->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 5});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  std::vector<GameObject*> kids;
  // The children start at 7 x 7 to show that the grid sets their size to the cell's.
  for (int i = 0; i < 5; ++i) kids.push_back(MakeRect(box->transform(), "Cell", {7, 7}));
  Layout();
  // Child i is in column i % 2 and row i / 2, with steps of 110 and 55: the fifth one is alone in
  // the third row.
  const Vector2 want[5] = {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(NearV(Offset(kids[size_t(i)]), want[i])) << i;
    EXPECT_TRUE(NearV(Rt(kids[size_t(i)])->size(), {100, 50}));
  }
  EXPECT_FLOAT_EQ(grid->preferredWidth(), 210);
  EXPECT_FLOAT_EQ(grid->preferredHeight(), 160);

  grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  Layout();
  // The order now runs from the right, so the lone last child is in the right column too, while
  // the block as a whole stays where it was.
  EXPECT_TRUE(NearV(Offset(kids[0]), {110, 0}));
  EXPECT_TRUE(NearV(Offset(kids[4]), {110, 110}));

  grid->SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
  // The count of 2 set earlier now means rows. Filling runs down a column first, so the third
  // child starts the second column and the fifth the third.
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetStartAxis(GridLayoutGroup::Axis::Vertical);
  Layout();
  EXPECT_TRUE(NearV(Offset(kids[1]), {0, 55}));
  EXPECT_TRUE(NearV(Offset(kids[2]), {110, 0}));
  EXPECT_TRUE(NearV(Offset(kids[4]), {220, 0}));

  // Flexible: as many columns as fit (4 of 110 in 500), the block centred.
  grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
  grid->SetStartAxis(GridLayoutGroup::Axis::Horizontal);
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  Layout();
  // Four columns need 4 * 100 + 3 * 10 = 430 and five would need 540, more than 500. The remaining
  // 70 is split in two, and the second row starts at the same 35.
  float start = (500 - 430) / 2.0f;
  EXPECT_TRUE(NearV(Offset(kids[0]), {start, 0}));
  EXPECT_TRUE(NearV(Offset(kids[3]), {start + 330, 0}));
  EXPECT_TRUE(NearV(Offset(kids[4]), {start, 55}));
}

TEST_F(UiCoreLayout, ContentSizeFitterTakesTheGroupsPreferredSize) {
  GameObject* content = Box("Content");
  // Anchored along the top edge, so the width comes from the canvas's 720 units and the fitter has
  // just the height to set.
  Rt(content)->SetAnchors({0, 1}, {1, 1});
  Rt(content)->SetPivot({0.5f, 1});
  Rt(content)->SetSizeDelta({0, 10});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->SetPadding({0, 0, 10, 10});
  column->SetSpacing(5);
  // The children keep their own heights, and those are what the group adds up for its preferred
  // height.
  column->SetChildControlHeight(false);
  column->SetChildForceExpandHeight(false);
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<GameObject*> kids;
  for (float hgt : {40.0f, 60.0f, 80.0f})
    kids.push_back(MakeRect(content->transform(), "Row", {50, hgt}));
  Layout();
  EXPECT_NEAR(Rt(content)->size().y, 10 + 40 + 5 + 60 + 5 + 80 + 10, 1e-3f);
  EXPECT_NEAR(Rt(content)->size().x, 720, 1e-3f);  // the horizontal axis is left alone
  // The top padding, two rows and two gaps come to 120: the fitted height must not disturb where
  // the rows start.
  EXPECT_TRUE(NearV(Offset(kids[2]), {0, 10 + 40 + 5 + 60 + 5}));
  // Growing the content grows the fitted size on the next layout.
  kids.push_back(MakeRect(content->transform(), "Row", {50, 20}));
  Layout();
  EXPECT_NEAR(Rt(content)->size().y, 210 + 5 + 20, 1e-3f);

  // A fitter on an element: its preferred size, or its minimum.
  GameObject* label = Box("Label");
  auto* le = label->AddComponent<LayoutElement>();
  le->SetMinWidth(30);
  le->SetPreferredWidth(120);
  auto* f2 = label->AddComponent<ContentSizeFitter>();
  f2->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  Layout();
  EXPECT_NEAR(Rt(label)->size().x, 120, 1e-3f);
  f2->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);
  // Rebuilds just this rectangle, at once and without going through the canvas.
  LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(label));
  EXPECT_NEAR(Rt(label)->size().x, 30, 1e-3f);
}

TEST_F(UiCoreLayout, NestedGroupsSizeFromTheInsideOut) {
  GameObject* outer = Box("Outer");
  auto* column = outer->AddComponent<VerticalLayoutGroup>();
  // The column writes the sizes of its children, so the 1 x 1 given to the row and the tail below
  // is replaced by what they prefer.
  column->SetChildControlHeight(true);
  column->SetChildControlWidth(true);
  column->SetChildForceExpandHeight(false);
  column->SetChildForceExpandWidth(false);
  auto* fit = outer->AddComponent<ContentSizeFitter>();
  fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  GameObject* rowGo = MakeRect(outer->transform(), "Row", {1, 1});
  auto* row = rowGo->AddComponent<HorizontalLayoutGroup>();
  row->SetSpacing(10);
  row->SetChildForceExpandWidth(false);
  for (int i = 0; i < 3; ++i) MakeRect(rowGo->transform(), "Item", {40, 30});
  GameObject* tail = MakeRect(outer->transform(), "Tail", {1, 1});
  auto* le = tail->AddComponent<LayoutElement>();
  le->SetPreferredHeight(25);
  le->SetPreferredWidth(50);
  Layout();
  // The row wants 3 * 40 + 2 * 10 = 140 by 30. The column takes the widest child and adds the
  // heights, 30 + 25 = 55. Had the outer one been measured before the inner one, it would have
  // seen an old size.
  EXPECT_TRUE(NearV(Rt(rowGo)->size(), {140, 30}));
  EXPECT_TRUE(NearV(Rt(outer)->size(), {140, 55}));
  EXPECT_TRUE(NearV(Offset(tail), {0, 30}));
}

// ---- templates ------------------------------------------------------------------------------

TEST_F(UiCore, TemplatesBuildAndSaveUiComponents) {
  auto t = Template::Parse(R"({
    "name": "Hud", "layer": "UI",
    "transform": {"type": "RectTransform"},
    "components": [{"type": "Canvas", "sortingOrder": 4, "renderMode": "ScreenSpaceOverlay"},
                   {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
    "children": [
      {"name": "Bar", "transform": {"type": "RectTransform", "anchorMin": [0, 1],
        "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 40],
        "anchoredPosition": [0, -10]},
       "components": [{"type": "Image", "color": "#FF000080", "imageType": "Filled",
                       "fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.25,
                       "raycastTarget": false},
                      {"type": "RectMask2D"}],
       "children": [{"name": "Row", "transform": {"type": "RectTransform"},
                     "components": [{"type": "HorizontalLayoutGroup", "spacing": 3,
                                     "padding": [1, 2, 3, 4], "childAlignment": "LowerRight"},
                                    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"},
                                    {"type": "Mask", "showMaskGraphic": false}]},
                    {"name": "Grid", "transform": {"type": "RectTransform", "position": [5, 6, 0]},
                     "components": [{"type": "GridLayoutGroup", "cellSize": [20, 30],
                                     "constraint": "FixedColumnCount", "constraintCount": 3,
                                     "startCorner": "LowerLeft"},
                                    {"type": "LayoutElement", "ignoreLayout": true,
                                     "preferredWidth": 9}]}]}]})",
                           "Prefabs/Test/Hud");
  GameObject* root = Instantiate(t);
  ASSERT_NE(root, nullptr);
  // An empty log shows that no key or value of the template was complained about, so a wrong value
  // below cannot be put down to a rejected name.
  EXPECT_TRUE(Log::TakeLines().empty());
  auto* canvas = root->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 4);
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha(), 0.5f);
  EXPECT_FALSE(root->GetComponent<CanvasGroup>()->blocksRaycasts());

  GameObject* bar = root->transform()->Find("Bar")->gameObject();
  auto* img = bar->GetComponent<Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->type(), Image::Type::Filled);
  EXPECT_EQ(img->fillMethod(), Image::FillMethod::Horizontal);
  EXPECT_EQ(img->fillOrigin(), 1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
  EXPECT_FALSE(img->raycastTarget());
  // The last two digits of the colour, 80, are the alpha in hexadecimal: 128 of 255.
  EXPECT_NEAR(img->color().a, 128 / 255.0f, 1e-6f);
  EXPECT_NE(bar->GetComponent<RectMask2D>(), nullptr);
  // Sizes of stretched children depend on the canvas's own size, so it is laid out before they are
  // read.
  canvas->UpdateRootLayout();
  // The canvas is 720 x 1280 units: the width is 720 - 20 = 700, and the top edge at 640 less 10
  // puts the pivot at 630.
  EXPECT_TRUE(NearV(Rt(bar)->size(), {700, 40}));
  EXPECT_TRUE(NearV(Rt(bar)->localPosition(), {0, 630}));

  GameObject* rowGo = bar->transform()->Find("Row")->gameObject();
  auto* row = rowGo->GetComponent<HorizontalLayoutGroup>();
  EXPECT_FLOAT_EQ(row->spacing(), 3);
  EXPECT_EQ(row->padding(), (RectOffset{1, 2, 3, 4}));
  EXPECT_EQ(row->childAlignment(), TextAnchor::LowerRight);
  EXPECT_EQ(rowGo->GetComponent<ContentSizeFitter>()->horizontalFit(),
            ContentSizeFitter::FitMode::PreferredSize);
  EXPECT_FALSE(rowGo->GetComponent<Mask>()->showMaskGraphic());
  GameObject* gridGo = bar->transform()->Find("Grid")->gameObject();
  auto* grid = gridGo->GetComponent<GridLayoutGroup>();
  EXPECT_TRUE(NearV(grid->cellSize(), {20, 30}));
  EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(grid->constraintCount(), 3);
  EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::LowerLeft);
  EXPECT_TRUE(gridGo->GetComponent<LayoutElement>()->ignoreLayout());
  // A position without an anchored position is measured against the anchors (the bar's
  // rectangle hangs below its top pivot, so its centre is 20 units down).
  EXPECT_TRUE(NearV(Rt(gridGo)->localPosition(), {5, 6}));
  // The bar's rectangle runs from -40 to 0, so its centre, where the anchors are, is at -20, and 6
  // - (-20) = 26.
  EXPECT_TRUE(NearV(Rt(gridGo)->anchoredPosition(), {5, 26}));

  // Saved and built again: the same values.
  auto saved = Template::FromObject(root);
  // The first object is still in the world, so the copy is looked up from its own root and not by
  // a search of the world.
  GameObject* copy = Instantiate(saved);
  EXPECT_TRUE(Log::TakeLines().empty());
  GameObject* bar2 = copy->transform()->Find("Bar")->gameObject();
  EXPECT_TRUE(NearV(Rt(bar2)->anchorMin(), {0, 1}));
  // Compares the stored anchors and offsets rather than the final size, so the copy needs no
  // layout first.
  EXPECT_TRUE(NearV(Rt(bar2)->sizeDelta(), {-20, 40}));
  EXPECT_TRUE(NearV(Rt(bar2)->anchoredPosition(), {0, -10}));
  EXPECT_EQ(bar2->GetComponent<Image>()->fillOrigin(), 1);
  EXPECT_EQ(copy->transform()
                ->Find("Bar/Grid")
                ->gameObject()
                ->GetComponent<GridLayoutGroup>()
                ->startCorner(),
            GridLayoutGroup::Corner::LowerLeft);
}

TEST_F(UiCore, EveryUiComponentTypeIsRegisteredUnderItsOwnName) {
  // Every component class of the UI that a template may name (Selectable is only a base).
  const char* names[] = {"RectTransform",
                         "Canvas",
                         "CanvasGroup",
                         "Image",
                         "RawImage",
                         "Mask",
                         "RectMask2D",
                         "HorizontalLayoutGroup",
                         "VerticalLayoutGroup",
                         "GridLayoutGroup",
                         "ContentSizeFitter",
                         "LayoutElement",
                         "Text",
                         "Outline",
                         "Shadow",
                         "Button",
                         "Toggle",
                         "ToggleGroup",
                         "Scrollbar",
                         "Slider",
                         "ScrollRect",
                         "InputField",
                         "Dropdown",
                         "GraphicTint"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const ComponentType* type = ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr);
    // Each type gets a fresh object that already has a RectTransform, so creating that very type
    // on it must also return a component.
    GameObject* go = GameObject::CreateWith<RectTransform>(std::string("Probe") + name);
    Component* c = type->create(*go);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->typeName(), name);
    // Looks up the other way, from a component to its type, and must give the same entry and not
    // just an equal one.
    EXPECT_EQ(ComponentRegistry::FindFor(*c), type);
    EXPECT_EQ(type->isTransform, std::string(name) == "RectTransform");
    DestroyImmediate(go);
  }
}

TEST_F(UiCore, BadEnumNamesInTemplatesAreReportedAndIgnored) {
  auto t = Template::Parse(R"({"name": "X", "transform": {"type": "RectTransform"},
      "components": [{"type": "ContentSizeFitter", "horizontalFit": "Huge", "verticalFit": 3}]})",
                           "Prefabs/Test/Bad");
  GameObject* go = Instantiate(t);
  auto lines = Log::TakeLines();
  // One message for each bad value: an unknown name, and a number where a name belongs. The count
  // is asserted because the lines are indexed next.
  ASSERT_EQ(lines.size(), 2u);
  // The message must name the template, the key and the accepted names, enough to find and correct
  // the entry without looking at the code.
  EXPECT_NE(lines[0].find("Prefabs/Test/Bad"), std::string::npos);
  EXPECT_NE(lines[0].find("horizontalFit"), std::string::npos);
  EXPECT_NE(lines[0].find("PreferredSize"), std::string::npos);
  EXPECT_NE(lines[1].find("verticalFit"), std::string::npos);
  // A rejected value leaves the field at its default, and the component is still created.
  EXPECT_EQ(go->GetComponent<ContentSizeFitter>()->horizontalFit(),
            ContentSizeFitter::FitMode::Unconstrained);
}

}  // namespace
