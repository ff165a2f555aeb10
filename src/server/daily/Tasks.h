// The daily tasks, which advance by what the player really does, and the chest that finishing them opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "protocol/Daily.h"
#include "server/frame/Hall.h"
#include "server/frame/Time.h"
#include "server/store/RecordStore.h"

namespace server {

class Tasks : public Feature {
public:
  explicit Tasks(Hall& hall);

private:
  static constexpr int kNoGame = 0;

  struct Task {
    // Ties the task to its entry in the stored sheets and is what a client sends to collect it. It
    // must differ from GetTaskInfo::kChest, which collect takes for the chest.
    int id = 0;
    std::string name;
    // The deed that advances the task, spelled as in listen: "rounds", "winnings", "invitations",
    // "videos" or "purchases". A task with another word here never advances.
    std::string counts;
    int game = kNoGame;
    // In units of the deed: chips for "winnings", single rounds for "rounds". With 0 the reward
    // would be ready before the player did anything.
    Amount goal = 1;
    Amount chips = 0;

    void fields(auto& field) {
      field("id", id);
      field("name", name);
      field("counts", counts);
      field("game", game);
      field("goal", goal);
      field("chips", chips);
    }
  };

  struct Chest {
    // How many task rewards must be collected first. More than the table has tasks would keep the
    // chest shut.
    int tasks = 0;
    Amount chips = 0;
    Amount vipExp = 0;

    void fields(auto& field) {
      field("tasks", tasks);
      field("chips", chips);
      field("vipExp", vipExp);
    }
  };

  struct Terms {
    std::vector<Task> tasks;
    Chest chest;

    void fields(auto& field) {
      field("tasks", tasks);
      field("chest", chest);
    }
  };

  struct Progress {
    int id = 0;
    Amount count = 0;
    bool collected = false;

    void fields(auto& field) {
      field("id", id);
      field("count", count);
      field("collected", collected);
    }
  };

  /// One player's day.
  struct Sheet {
    // The counts and marks below hold for this day alone.
    Day day = 0;
    // Only tasks that were touched have an entry; a missing one means no progress.
    std::vector<Progress> tasks;
    bool chestCollected = false;

    Progress& progressOf(const Task& task);
    int collectedTasks() const;

    void fields(auto& field) {
      field("day", day);
      field("tasks", tasks);
      field("chestCollected", chestCollected);
    }
  };

  void listen();
  void advance(Player& player, std::string_view deed, Amount count, int game = kNoGame);

  // Leaves the reply's `user` unset; collect fills it in after paying.
  protocol::TasksReply describe(const Player& player) const;
  bool hasRewardWaiting(const Player& player) const;

  protocol::TasksReply collect(Player& player, const protocol::IdRequest& request);
  // Both helpers change the caller's sheet and leave the saving to it.
  void collectTask(Player& player, Sheet& sheet, std::int64_t id) const;
  void collectChest(Player& player, Sheet& sheet) const;

  Sheet todaysSheet(const Player& player) const;
  static protocol::TaskState stateOf(bool earned, bool collected);

  Hall& hall_;
  Terms terms_;
  RecordStore<Sheet> sheets_;
};

}  // namespace server
