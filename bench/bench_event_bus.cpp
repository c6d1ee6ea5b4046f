// One send to ten receivers, the shape of a busy touch key. Target: 200 ns or less.
#include <any>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events/event_keys.h"
#include "core/events/events_manager.h"

namespace {

class CountingReceiver : public IEventHandler {
 public:
  void OnEvent(const std::string&, const std::vector<std::any>&) override { benchmark::DoNotOptimize(++calls); }
  int calls = 0;
};

void BM_EventBusSendToTenReceivers(benchmark::State& state) {
  EventsManager bus;
  std::vector<CountingReceiver> receivers(10);
  for (CountingReceiver& r : receivers) bus.Subscribe(EventKeys::GameDefaultPointerDown, &r, false);
  const std::vector<std::any> noPars;
  for (auto _ : state) bus.Send(EventKeys::GameDefaultPointerDown, noPars);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventBusSendToTenReceivers);

}  // namespace
