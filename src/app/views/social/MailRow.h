// One item of the mailbox's list: a mail's header, which a tap unfolds into its message and its rewards.
#pragma once

#include <cstdint>

#include "engine/layout/Layout.h"
#include "engine/widgets/Panel.h"
#include "protocol/Mail.h"

namespace app {

class MyApp;

class MailRow final : public engine::Panel {
public:
  /// A new row is closed.
  MailRow(engine::Stage& stage, MyApp& app, const protocol::MailRecord& mail);

  std::int64_t id() const { return mID; }
  void updateMail(const protocol::MailRecord& mail);

private:
  void toggle();
  void showState(protocol::MailState state);
  void showFold();
  void showGoods(const protocol::MailRecord& mail);

  MyApp& app_;
  engine::Layout mItem;
  std::int64_t mID;
  bool mOpen = false;
};

}  // namespace app
