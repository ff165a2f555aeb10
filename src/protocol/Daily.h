// The orders of the sign-in calendar, the daily tasks and the rewarded video.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "protocol/Bodies.h"

namespace protocol {

struct SignInDay {
  Amount goods = 0;
  int isSign = 0;  ///< 0 until the day has been signed.

  void fields(auto& field) {
    field("goods", goods);
    field("isSign", isSign);
  }
};

struct SignInInfo {
  std::vector<SignInDay> dayInfoList;
  Amount daily = 0;
  Amount steak = 0;  ///< The streak bonus.
  Amount vip = 0;
  Amount total = 0;
  int isSign = 0;  ///< 1 once today's reward has been collected.

  void fields(auto& field) {
    field("dayInfoList", dayInfoList);
    field("daily", daily);
    field("steak", steak);
    field("vip", vip);
    field("total", total);
    field("isSign", isSign);
  }
};

/// Asks for the calendar.
struct GetSignInfo {
  static constexpr std::string_view kName = "getSignInfo";
  using Request = SignedRequest;
  using Reply = InfoReply<SignInInfo>;
};

/// Collects today's reward.
struct SignInfo {
  static constexpr std::string_view kName = "SignInfo";
  using Request = SignedRequest;
  using Reply = UserReply;
};

/// Of a task and of the chest. Any other number counts as collected.
enum class TaskState : int { InProgress = 0, Ready = 1, Collected = 2 };

struct TaskRecord {
  int id = 0;
  std::string taskName;
  std::vector<ItemAmount> items;
  Amount current = 0;
  Amount upper = 0;
  TaskState state = TaskState::InProgress;

  void fields(auto& field) {
    field("id", id);
    field("taskName", taskName);
    field("items", items);
    field("current", current);
    field("upper", upper);
    field("state", state);
  }
};

struct TasksReply : UserReply {
  Milliseconds tasktime = 0;  ///< Until the tasks renew.
  std::vector<TaskRecord> info;
  TaskState state = TaskState::InProgress;  ///< The chest's.
  std::vector<ItemAmount> items;            ///< The chest's chips, then its VIP experience.
  int current = 0;                          ///< How many segments of the chest's bar are filled.

  void fields(auto& field) {
    UserReply::fields(field);
    field("tasktime", tasktime);
    field("info", info);
    field("state", state);
    field("items", items);
    field("current", current);
  }
};

/// Asks for the day's tasks.
struct TaskInfo {
  static constexpr std::string_view kName = "TaskInfo";
  using Request = SignedRequest;
  using Reply = TasksReply;
};

/// Collects a task's reward, or the chest.
struct GetTaskInfo {
  static constexpr std::string_view kName = "getTaskInfo";
  static constexpr int kChest = -1;
  using Request = IdRequest;
  using Reply = TasksReply;
};

/// Collects the reward of a watched video.
struct Watching {
  static constexpr std::string_view kName = "Watching";
  using Request = SignedRequest;
  using Reply = UserReply;
};

}  // namespace protocol
