/*
 * Sets the three labels of the connect screen and passes its connect button to
 * meta_pages::ServiceAbsent, without attempting a connection itself.
 */
#include "meta/FriendsPanel.h"

#include "engine/ui/Text.h"
#include "meta/MetaPages.h"

void FriendsPanel::InitUI() {
  panel = this;
  meta_pages::SetText(detail.playwithfirends_Text.get(), "Friends_Title", "FriendsPanel");
  meta_pages::SetText(detail.FriendsRemark_Text.get(), "ConnectRemark", "FriendsPanel");
  meta_pages::SetText(detail.ConnectText_Text.get(), "Setting_Connect", "FriendsPanel");
}

void FriendsPanel::OnConnect_Button() {
  meta_pages::ServiceAbsent();
}
