#pragma once
// Driver commands of the shop's purchase road and the rewarded videos:
//   buy PRODUCT-ID       starts a purchase as a shop tile would (PayManager::Pay):
//                        {"product": "...", "requested": true, "granted": false, "pending": 1,
//                         "gold": 120}. "requested": the store was asked; "granted": the
//                        product was granted at once (the developer shortcut).
//   purchases status | fail-next | complete | replay
//                        {"pending": 0, ...}; complete makes the stand-in store finish the
//                        pending purchases now and steps the frames of their grant
//                        ("completed": n); replay sends the store's last answer again and steps
//                        its frames ("replayed": true/false). Both add "gold".
//   ads ready on|off | fail-next | status | complete | fail
//                        {"ready", "showing", "interstitials", "banner"}; complete and fail
//                        end the running rewarded video now, completed or failed, and step
//                        the frames of its grant ("finished": true when one was running).

void RegisterShopDriverCommands();
