// The orders of the update server and the login server. None of them carries a token.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Order.h"

namespace protocol {

enum class VersionState : int { Unknown = -1, Current = 0, AssetUpdate = 1, NewPackage = 2 };

struct CheckVersion {
  static constexpr std::string_view kName = "checkVersion";

  struct Request {
    std::string version;

    void fields(auto& field) { field("version", version); }
  };

  struct Reply : ServerReply {
    VersionState state = VersionState::Unknown;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("state", state);
    }
  };
};

struct DeviceRequest {
  std::string imei;

  void fields(auto& field) { field("imei", imei); }
};

/// The account that belongs to a device.
struct DeviceReply : ServerReply {
  std::string account;
  std::string imei;
  std::string password;

  void fields(auto& field) {
    ServerReply::fields(field);
    field("account", account);
    field("imei", imei);
    field("password", password);
  }
};

struct Check {
  static constexpr std::string_view kName = "check";
  using Request = DeviceRequest;
  using Reply = DeviceReply;
};

struct Tourist {
  static constexpr std::string_view kName = "tourist";
  using Request = DeviceRequest;
  using Reply = DeviceReply;
};

/// A game account, the social account that goes with it (empty for a guest) and the device in use.
struct AccountRequest {
  std::optional<std::string> account;  ///< Absent, like the password, while the client knows of none.
  std::optional<std::string> password;
  std::string uid;
  std::string imei;

  void fields(auto& field) {
    field("account", account);
    field("password", password);
    field("uid", uid);
    field("imei", imei);
  }
};

struct NamedAccountRequest : AccountRequest {
  std::string name;  ///< The player's name on the social network.

  void fields(auto& field) {
    AccountRequest::fields(field);
    field("name", name);
  }
};

struct AccountReply : ServerReply {
  std::string account;
  std::string password;
  std::string uid;

  void fields(auto& field) {
    ServerReply::fields(field);
    field("account", account);
    field("password", password);
    field("uid", uid);
  }
};

struct ServerAddress {
  std::string url;

  void fields(auto& field) { field("url", url); }
};

enum class LoginState : int { Unknown = -1, SignedIn = 0, LinkedElsewhere = 1 };

struct LoginReply : AccountReply {
  LoginState state = LoginState::Unknown;
  std::vector<ServerAddress> serve;  ///< The first is the lobby server.

  void fields(auto& field) {
    AccountReply::fields(field);
    field("state", state);
    field("serve", serve);
  }
};

struct Login {
  static constexpr std::string_view kName = "login";
  using Request = NamedAccountRequest;
  using Reply = LoginReply;
};

/// Confirms a sign-in with a social account that is linked to another game account.
struct LoginEx {
  static constexpr std::string_view kName = "loginex";

  struct Request : AccountRequest {
    int state = 0;

    void fields(auto& field) {
      AccountRequest::fields(field);
      field("state", state);
    }
  };

  using Reply = LoginReply;
};

struct Register {
  static constexpr std::string_view kName = "register";
  using Request = AccountRequest;
  using Reply = ServerReply;
};

enum class BindState : int { Unknown = -1, Linked = 0, LinkedElsewhere = 2 };

/// Links a social account to the game account in use. When it is linked elsewhere, the reply names that
/// other account.
struct Bing {
  static constexpr std::string_view kName = "bing";
  using Request = NamedAccountRequest;

  struct Reply : AccountReply {
    BindState state = BindState::Unknown;

    void fields(auto& field) {
      AccountReply::fields(field);
      field("state", state);
    }
  };
};

/// Moves the device over to the account that "bing" named.
struct Cover {
  static constexpr std::string_view kName = "cover";
  using Request = AccountRequest;
  using Reply = ServerReply;
};

}  // namespace protocol
