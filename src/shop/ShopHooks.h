#pragma once
// Grants that act on panels of other parts of the shop and of the meta features. Each is a
// plain function that, until its panel is built, logs one line and grants nothing; the panel's
// owner fills it in. `PayManager` calls them; nothing else does.

#include <string>

namespace shop_hooks {

// "loseBuyStep" video: the open out-of-moves offer gives its five moves
// (LoseBuyStepPanel::VideoBuyFree). Not the map.
void VideoGrantLoseBuyStep();
// "lottery" video: the open lottery panel's spin is paid and starts
// (LotteryPanel::ActivateTheLuckyDraw). The map.
void VideoGrantLottery();
// "BoxFree" video: the open treasure box grants its drawn reward (TreasureBoxPanel::Award).
// Not the map.
void VideoGrantBoxFree();
// After gold was bought on the map: the open lottery panel closes through its own close.
void CloseLotteryPanel();
// The native sign-in result: the open games-service page shows it (LoginPanel::UpUI).
void SignInResult(const std::string& text);

}  // namespace shop_hooks
