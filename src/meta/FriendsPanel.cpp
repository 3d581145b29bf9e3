#include "meta/FriendsPanel.h"

#include "meta/MetaPages.h"

void FriendsPanel::InitUI() {
  panel = this;
}

void FriendsPanel::OnConnect_Button() {
  meta_pages::ServiceAbsent();
}
