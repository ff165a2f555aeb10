// The player's mails. They are read in place, and their rewards are collected from there.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/Mail.h"

namespace app {

class MailRow;

class MailBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.MailBox";
  static constexpr std::string_view kClosed = "MailBoxClose";

  using View::View;

private:
  void onCreate() override;
  void onEnter() override;
  void initNet();
  void updateMailBox();

  void onMailList(const std::vector<protocol::MailRecord>& mails);
  void onMailChanged(const protocol::MailRecord& mail);
  void onRewardsTaken(const protocol::ReceiveMail::Reply& reply);

  std::vector<engine::Handle<MailRow>> rows_;
};

}  // namespace app
