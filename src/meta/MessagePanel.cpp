/*
 * Fills the inbox panel by handing its labels, row template and grid to the shared inbox helpers.
 * iNowCount carries the number of rows between loading and taking, so both must work on this same
 * field.
 */
#include "meta/MessagePanel.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "meta/InboxList.h"
#include "meta/MetaPages.h"
#include "meta/SocialService.h"

namespace {
constexpr const char* kGrid = "bg/messages_img_1/Messagegrid";
}  // namespace

std::string MessagePanel::CountText(int iCount) {
  return inbox::CountText(iCount);
}

void MessagePanel::InitUI() {
  panel = this;
  UpdateMesCount(0);
  // Runs after the zero count because both write MessageText; the plain text set here is what an
  // empty inbox keeps showing.
  InitLanguageFont();
  LoadFacebookMessage();
}

void MessagePanel::UpdateMesCount(int iCount) {
  inbox::ShowCount(detail.MessageText_Text.get(), iCount);
}

void MessagePanel::InitLanguageFont() {
  inbox::SetTexts(detail.Setting_Connect_Text.get(), detail.MessageText_Text.get(),
                  detail.ConnectRemark_Text.get(), "MessagePanel");
}

void MessagePanel::LoadFacebookMessage() {
  // Leaving early keeps that plain text, since UpdateMesCount would replace it.
  if (SocialService::messages.empty()) return;
  inbox::Load(transform()->Find("MsgTemplate/LMsg"), transform()->Find(kGrid), iNowCount);
  UpdateMesCount(iNowCount);
}

void MessagePanel::OnFacebookLogin_Button() {
  meta_pages::ServiceAbsent();
}

void MessagePanel::UpdatePosition() {
  inbox::Take(transform()->Find(kGrid), detail.MessageText_Text.get(), iNowCount);
}
