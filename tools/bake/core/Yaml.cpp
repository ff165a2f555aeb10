#include "bake/core/Yaml.h"

#include <algorithm>
#include <set>

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include "bake/core/Formula.h"

namespace bake {
namespace {

// Stands before and after the number of a formula while YAML is being read: a private-use character.
constexpr std::string_view kMask = "\uE000";

class Reader {
public:
  explicit Reader(const std::string& fileName) : file_(internFileName(fileName)) {}

  Value read(const std::string& text) {
    try {
      return convert(YAML::Load(masked(text)), {file_, 1});
    } catch (const YAML::Exception& error) {
      throw Error({file_, error.mark.line + 1}, error.msg);
    }
  }

private:
  // Hides the formulas, whose braces, commas and colons YAML would take for its own.
  std::string masked(std::string_view text) {
    std::string result;
    for (size_t start = text.find("${"); start != text.npos; start = text.find("${")) {
      const size_t end = endOfFormula(text.substr(0, text.find('\n', start)), start);
      if (end == text.npos) {
        result += text.substr(0, start + 2);
        text.remove_prefix(start + 2);
        continue;
      }
      result += fmt::format("{}{}{}{}", text.substr(0, start), kMask, formulas_.size(), kMask);
      formulas_.push_back(text.substr(start, end + 1 - start));
      text.remove_prefix(end + 1);
    }
    return result.append(text);
  }

  std::string unmasked(std::string text) const {
    for (size_t start = text.find(kMask); start != text.npos; start = text.find(kMask, start)) {
      const size_t end = text.find(kMask, start + 1) + kMask.size();
      text.replace(start, end - start, formulas_.at(std::stoul(text.substr(start + kMask.size()))));
    }
    return text;
  }

  Value convert(const YAML::Node& node, Where near) const {
    const Where where{file_, node.Mark().line + 1};
    if (node.IsMap()) return convertMap(node, where);
    if (node.IsSequence()) {
      Value::List items;
      for (const YAML::Node& item : node) items.push_back(convert(item, where));
      return Value(std::move(items), where);
    }
    if (!node.IsScalar()) return Value::null(near);
    const bool quoted = node.Tag() == "!";
    return quoted ? Value(unmasked(node.Scalar()), where) : Value::parse(unmasked(node.Scalar()), where);
  }

  Value convertMap(const YAML::Node& node, Where where) const {
    Value::Map own;
    Value merged;
    std::set<std::string> seen;
    for (const auto& member : node) {
      const Value key = convert(member.first, where);
      const Value value = convert(member.second, key.where());
      if (key.text() == "<<") {
        for (const Value& base : value.isList() ? value.items() : Value::List{value})
          merged = base.overlaidBy(merged);
        continue;
      }
      // Keys with formulas are told apart by what they come to.
      const bool isFixed = key.text().find("${") == std::string::npos;
      if (isFixed && !seen.insert(key.text()).second)
        key.fail(fmt::format("'{}' is written twice", key.text()));
      own.push_back({key, value});
    }
    const Value map(std::move(own), where);
    return merged ? merged.overlaidBy(map) : map;
  }

  std::string_view file_;
  std::vector<std::string_view> formulas_;
};

}  // namespace

Value parseYaml(const std::string& text, const std::string& fileName) {
  return Reader(fileName).read(text);
}

}  // namespace bake
