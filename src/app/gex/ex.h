// Small things that every screen uses: the texts of amounts and times, count-ups, and looking through lists.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "protocol/Record.h"

namespace engine {
class Label;
}

namespace app::ex {

using protocol::Amount;

/// "1.5K", "12.35B". The decimals are chosen before rounding, so 999,999 reads "1000.0K".
std::string getMoneyStr(Amount amount);
/// "1,234,567". A negative amount gets no separators.
std::string getMoneyStr1(Amount amount, std::string_view separator = ",");
/// "1K" for 1,999: whole groups of digits are cut off.
std::string getMoneyStr2(Amount amount);
/// "01:01:01" and "61:01". A part of a second counts as a whole one, and a time that has run out as none.
std::string getTimeStr(double seconds);
std::string getTimeStr1(double seconds);

/// Counts a label from one amount to another in even steps. The label keeps its text until the first step.
engine::Action getLabelNumAc(engine::Label& label, Amount from, Amount to, int steps, double seconds);
/// The same with a pulse at every step, which leaves the label at scale 0.8; equal amounts have no pulse.
engine::Action getLabelNumAcScale(engine::Label& label, Amount from, Amount to, int steps, double seconds);

/// A point of `node`'s parent, by default the node's own place, in the coordinates of `target`.
engine::Vec2 convertTo(const engine::Node& node, const engine::Node& target,
                       std::optional<engine::Vec2> point = {});

inline constexpr bool LogEnable = false;
void print(std::string_view first, std::string_view second = {});

/// The first element whose `field` equals the key, or null.
template <class List, class Field>
auto* mapInfo(List& list, const auto& key, Field field) {
  const auto found = std::ranges::find(list, key, field);
  return found == list.end() ? nullptr : &*found;
}

template <class List>
auto* mapInfo(List& list, const auto& id) {
  return mapInfo(list, id, &List::value_type::id);
}

bool hasMapData(const auto& list, const auto& value) {
  return std::ranges::find(list, value) != list.end();
}

std::optional<int> mapContain(const auto& list, const auto& value) {
  return hasMapData(list, value) ? std::optional(1) : std::nullopt;
}

void mapPush(auto& list, auto value) {
  list.push_back(std::move(value));
}

/// Removes the first equal element only.
void mapRemove(auto& list, const auto& value) {
  if (const auto found = std::ranges::find(list, value); found != list.end()) list.erase(found);
}

bool mapIsNull(const auto& table) {
  return table.empty();
}

/// The key, if the table has an entry under it.
template <class Key>
std::optional<Key> mapIsNullTabel(const auto& table, const Key& key) {
  return table.contains(key) ? std::optional(key) : std::nullopt;
}

template <class Table>
auto mapData(const Table& table, const auto& key, typename Table::mapped_type fallback) {
  const auto found = table.find(key);
  return found == table.end() ? fallback : found->second;
}

}  // namespace app::ex
