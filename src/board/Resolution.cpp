#include "board/Resolution.h"

#include "engine/render/Camera.h"
#include "foundation/DataManager.h"
#include "foundation/GameTypes.h"
#include "level/LevelManager.h"

void Resolution::Awake() {
  resolution = this;
  m_tranform = transform();
}

float Resolution::FitCameraSize(float aspect, float size, float width) {
  if (2 * size * aspect < width) size = width / (aspect * 2);
  if (aspect > 0.6093f) size = 6;
  return size;
}

engine::Vector3 Resolution::ContainerPosition(int width, int height, bool editor) {
  const float x = float(9 - width) * 0.38f;
  const float y = editor ? 1.0f : -float(height) * 0.38f - 0.5f;
  return {x, y, 0};
}

void Resolution::setScale() {
  const int width = engine::Camera::screenWidth(), height = engine::Camera::screenHeight();
  const float aspect = height > 0 ? float(width) / float(height) : 0;
  if (engine::Camera* camera = engine::Camera::main(); camera && aspect > 0)
    camera->SetOrthographicSize(FitCameraSize(aspect, camera->orthographicSize(), devWidth));
  if (!m_tranform) return;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  const bool editor = DataManager::Instance().ChangeSceneType == EnumSceneType::LevelEditor;
  m_tranform->SetPosition(ContainerPosition(size.width, size.height, editor));
}
