#pragma once
// A manager that keeps its data in memory: loaded once when the singleton is
// made, saved on each trip to the background (and whenever the subclass says).
#include "core/i_data_saver.h"
#include "core/scene_singleton.h"

template <class T>
class DataSaverBase : public SceneSingleton<T>, public IDataSaver {
 public:
  void Initialize() override {
    SceneSingleton<T>::Initialize();
    LoadData();
  }

  void OnApplicationPause(bool paused) override {
    if (paused) SaveData();
  }
};
