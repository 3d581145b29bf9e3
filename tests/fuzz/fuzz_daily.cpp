// The stored values of the daily features, as a damaged or edited store may hold them: the
// lottery's segment order, its list of won segments and its pending prize, and the list of
// activated timed events. Each parses without fault into values in range.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "meta/GameActivity.h"
#include "meta/LotteryDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string_view in = fuzz::Text(data, size);

  std::vector<int> order = lottery::ParseOrder(in);
  if (!order.empty()) {
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 8; ++i) fuzz::Expect(order[size_t(i)] == i + 1, "an order not 1 to 8");
  }
  std::vector<int> won = lottery::ParseWon(in);
  for (int k : won) fuzz::Expect(k >= 0 && k <= 7, "a won segment outside 0..7");
  // A draw over the parsed list always ends on a segment.
  const int k = lottery::Draw({1, 1, 1, 1, 1, 1, 1, 1}, won, lottery::DefaultRange, 8);
  fuzz::Expect(k >= 0 && k <= 7, "a draw outside 0..7");

  int id = 0, count = 0;
  if (lottery::ParsePrize(in, id, count))
    fuzz::Expect(in.find(',') != std::string_view::npos, "a prize without its comma");

  for (int event : GameActivity::ParseActivateList(in))
    fuzz::Expect(in.find(std::to_string(event)) != std::string_view::npos, "an invented event id");
  fuzz::DropLog();
  return 0;
}
