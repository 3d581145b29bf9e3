/*
 * Maps board cells to local positions and joins the halves of a line scan into one list.
 */
#include "board/Ulti.h"

#include "foundation/DataManager.h"

engine::Vector3 Ulti::GetPositionByRowCol(int row, int col) {
  return {float(col) * DataManager::CandySzie, float(row) * DataManager::CandySzie, 0};
}

std::vector<CandyObj*> Ulti::ListPlus(const std::vector<CandyObj*>& l1,
                                      const std::vector<CandyObj*>& l2, CandyObj* bonus) {
  std::vector<CandyObj*> out;
  out.reserve(l1.size() + l2.size() + 1);
  // {b, a}, bonus m and {c} give a, b, m, c.
  out.assign(l1.rbegin(), l1.rend());
  if (bonus) out.push_back(bonus);
  out.insert(out.end(), l2.begin(), l2.end());
  return out;
}
