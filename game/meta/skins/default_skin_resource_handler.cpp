/*
 * Publishes the default skin store under two engine services and withdraws it when its object is
 * destroyed.
 */
#include "meta/skins/default_skin_resource_handler.h"

#include "engine/scene/engine.h"

ENGINE_DEFINE_TYPE(DefaultSkinResourceHandler, engine::Component)

void DefaultSkinResourceHandler::Awake() { RegisterServices(); }

void DefaultSkinResourceHandler::Initialize() {
  SkinsResourcesHandler::Initialize();
  // Repeats what Awake does, so the services are also set if Initialize runs first; a second call
  // just stores the same pointers.
  RegisterServices();
}

void DefaultSkinResourceHandler::RegisterServices() {
  engine::Engine& running = engine::Engine::Current();
  running.SetService<IDefaultSkinStore>(this);
  running.SetService<ISkinStoreService>(this);
}

void DefaultSkinResourceHandler::OnDestroy() {
  engine::Engine* running = engine::Engine::TryCurrent();
  if (!running) return;
  // Clears an entry only if it still points here, so another store registered since then keeps its
  // place.
  if (running->GetService<IDefaultSkinStore>() == this) running->SetService<IDefaultSkinStore>(nullptr);
  if (running->GetService<ISkinStoreService>() == this) running->SetService<ISkinStoreService>(nullptr);
}

void DefaultSkinResourceHandler::DummyCall() {
  DefaultSkinResourceHandler& store = Instance();
  // A call on another object is handed to the singleton, where this test fails and the base check
  // runs.
  if (&store != this) {
    store.DummyCall();
    return;
  }
  SkinsResourcesHandler::DummyCall();
}
