// Reads one HTTP/1.x request from the bytes of its connection as they come, a piece at a time, and tells as
// soon as it is whole or has to be refused. What it holds stays bounded whatever the caller sends: the head,
// the body, all that the request brings with chunk lines and trailers, and the unfinished line that it waits
// to see end.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "server/http/HttpRequest.h"

namespace server {

class RequestReader {
public:
  struct Limits {
    std::size_t largestHead;  ///< The request line and the headers.
    std::size_t largestBody;  ///< The body, its chunks joined.
    /// Everything the request brings, head, body and the chunk lines and trailers around it.
    std::size_t largestRequest;
  };
  enum class State { Partial, Whole, Refused };

  explicit RequestReader(const Limits& limits);
  RequestReader(const RequestReader&) = delete;
  RequestReader& operator=(const RequestReader&) = delete;
  ~RequestReader();

  /// Reads the next bytes that have come; once it is whole or refused, it reads no more.
  State take(std::string_view bytes);
  State state() const { return state_; }
  /// Whether the head is in, asks to be told to go on before it sends its body, and the body is still
  /// awaited.
  bool asksToGoOn() const;
  /// Once it is whole or refused: the request, or the status that refuses it.
  ReadRequest result();

private:
  struct Parser;

  State refuse(int status);
  State checkHead();
  State finish();
  /// While the head comes: whether it is out of form in a way that the parser would not tell.
  bool isHeadOutOfForm();

  Limits limits_;
  std::unique_ptr<Parser> parser_;
  /// What the parser could not take yet: a line that has not ended.
  std::string unread_;
  std::size_t checkedOfHead_ = 0;  ///< Of `unread_`, while the head comes.
  std::size_t parsed_ = 0;         ///< The bytes that the parser has taken.
  bool isHeadChecked_ = false;
  State state_ = State::Partial;
  int refusal_ = 0;
};

}  // namespace server
