/*
 * Wires bot, session and runner to one headless game; the runner is built last because it is
 * handed the others.
 */
#include "bot_run.h"

#include "core/game_state_fields.h"

BotRun::BotRun(HeadlessGame& game, int levels)
    : _bot(game.Engine(), game.Input()),
      _session(levels, game.Engine().GetWorld(), game.Interface()),
      _runner(game.Engine(), game.Input(), _session, AddGameStateFields, _out, _errors) {
  _runner.SetInterface(&game.Interface());
  _runner.SetLevelBot(&_bot);
}
