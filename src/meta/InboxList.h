#pragma once
// The inbox's list and count, shared by the stack panel MessagePanel and the pop-up MessageUI:
// the count label ("n / " and the "MessageText" text, n drawn within 0 to 999), the rows made
// from the stand-in social service's messages (each beyond the sixth makes the list 140 units
// taller) and the count after a row was taken (never below 0; the list 140 units shorter while
// six or more stay).

#include <string>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace inbox {

constexpr int kMaxShownCount = 999;
constexpr float kRowHeight = 140;
constexpr int kRowsWithoutGrowing = 6;

std::string CountText(int count);
void ShowCount(engine::Text* label, int count);
// The labels' language texts: the connect caption, the count label's plain text, the remark.
void SetTexts(engine::Text* connect, engine::Text* count, engine::Text* remark, const char* panel);
// One row per message of the service under `grid`, copied from `rowTemplate`; `count` rises.
void Load(engine::Transform* rowTemplate, engine::Transform* grid, int& count);
// One row was taken: `count` goes down (not below 0) and the label and list follow.
void Take(engine::Transform* grid, engine::Text* label, int& count);

}  // namespace inbox
