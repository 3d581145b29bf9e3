// The engine's own component types, by the names templates use.
#include "engine/anim/RegisterAnim.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/ui/RegisterUIComponents.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::engineRegistered_ = true;
  // Position, rotation and scale of every transform are read and written by Instantiate
  // itself; a transform type only adds its own fields.
  ComponentRegistry::RegisterTransform<Transform>("Transform");

  // The read sets plain fields from its JSON and the sprite it names, so a template node is
  // read once and the result copied into every later renderer built from it.
  struct KeptSprite {
    std::shared_ptr<Sprite> sprite;
    Color color;
    bool flipX, flipY;
    int sortingOrder, sortingLayer;
  };
  ComponentRegistry::RegisterKept<SpriteRenderer, KeptSprite>(
      "SpriteRenderer",
      [](SpriteRenderer& r, const Props& p) {
        if (p.Has("sprite")) r.SetSprite(p.GetSprite("sprite"));
        r.SetColor(p.GetColor("color", r.color()));
        r.SetFlipX(p.GetBool("flipX", r.flipX()));
        r.SetFlipY(p.GetBool("flipY", r.flipY()));
        r.SetSortingOrder(p.GetInt("sortingOrder", r.sortingOrder()));
        r.SetSortingLayer(p.GetInt("sortingLayer", r.sortingLayer()));
      },
      [](const SpriteRenderer& r, PropsWriter& w) {
        w.SetSprite("sprite", r.sprite());
        w.SetColor("color", r.color());
        w.SetBool("flipX", r.flipX());
        w.SetBool("flipY", r.flipY());
        w.SetInt("sortingOrder", r.sortingOrder());
        w.SetInt("sortingLayer", r.sortingLayer());
      },
      [](const SpriteRenderer& r) {
        return KeptSprite{r.sprite(), r.color(),        r.flipX(),
                          r.flipY(),  r.sortingOrder(), r.sortingLayer()};
      },
      [](SpriteRenderer& r, const KeptSprite& k) {
        r.SetSprite(k.sprite);
        r.SetColor(k.color);
        r.SetFlipX(k.flipX);
        r.SetFlipY(k.flipY);
        r.SetSortingOrder(k.sortingOrder);
        r.SetSortingLayer(k.sortingLayer);
      });

  ComponentRegistry::Register<Camera>(
      "Camera",
      [](Camera& c, const Props& p) {
        c.SetOrthographicSize(p.GetFloat("orthographicSize", c.orthographicSize()));
        c.SetBackgroundColor(p.GetColor("backgroundColor", c.backgroundColor()));
        c.SetDepth(p.GetInt("depth", c.depth()));
        c.SetBlurRadius(p.GetFloat("blurRadius", c.blurRadius()));
      },
      [](const Camera& c, PropsWriter& w) {
        w.SetFloat("orthographicSize", c.orthographicSize());
        w.SetColor("backgroundColor", c.backgroundColor());
        w.SetInt("depth", c.depth());
        w.SetFloat("blurRadius", c.blurRadius());
      });

  ComponentRegistry::Register<BoxCollider2D>(
      "BoxCollider2D",
      [](BoxCollider2D& c, const Props& p) {
        c.SetSize(p.GetVec2("size", c.size()));
        c.SetOffset(p.GetVec2("offset", c.offset()));
        c.SetIsTrigger(p.GetBool("isTrigger", c.isTrigger()));
      },
      [](const BoxCollider2D& c, PropsWriter& w) {
        w.SetVec2("size", c.size());
        w.SetVec2("offset", c.offset());
        w.SetBool("isTrigger", c.isTrigger());
      });
  ComponentRegistry::Register<CircleCollider2D>(
      "CircleCollider2D",
      [](CircleCollider2D& c, const Props& p) {
        c.SetRadius(p.GetFloat("radius", c.radius()));
        c.SetOffset(p.GetVec2("offset", c.offset()));
        c.SetIsTrigger(p.GetBool("isTrigger", c.isTrigger()));
      },
      [](const CircleCollider2D& c, PropsWriter& w) {
        w.SetFloat("radius", c.radius());
        w.SetVec2("offset", c.offset());
        w.SetBool("isTrigger", c.isTrigger());
      });

  // The UI toolkit and the animation components.
  RegisterUIComponents();
  RegisterAnimComponents();
}

}  // namespace engine
