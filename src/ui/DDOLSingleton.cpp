/*
 * Looks the host up by name on each call, so no pointer to it is kept here.
 */
#include "ui/DDOLSingleton.h"

engine::GameObject* DDOLHostObject() {
  if (engine::GameObject* found = engine::GameObject::Find(kDDOLGameObjectName)) return found;
  engine::GameObject* host = engine::GameObject::Create(kDDOLGameObjectName);
  engine::Scenes::DontDestroyOnLoad(host);
  return host;
}
