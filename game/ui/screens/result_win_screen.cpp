#include "ui/screens/result_win_screen.h"

#include "engine/assets/field_visitor.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "ui/text_format.h"

ENGINE_DEFINE_TYPE(ResultWinScreen, ScreenBase)

namespace {

int CurrentKillsCount() {
  const LevelsManager* levels = LevelsManager::ExistingInstance();
  const LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  return level ? level->KillsCount() : 0;
}

}  // namespace

void ResultWinScreen::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("_killCountText", _killCountText);
  v.Field("_countTextFormat", _countTextFormat);
}

void ResultWinScreen::Show() {
  ScreenBase::Show();
  if (engine::Text* count = _killCountText.Get()) {
    count->SetText(FormatText(_countTextFormat, {std::to_string(CurrentKillsCount())}));
  }
}
