// Reads one HTTP/1.x request from the bytes of its connection as they come, a piece at a time, and tells as
// soon as it is whole or has to be refused. What it holds stays bounded whatever the caller sends: the head,
// the body, all that the request brings with chunk lines and trailers, and the unfinished line that it waits
// to see end. Each bound, and each refusal, is the same however the bytes are cut into pieces.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/HttpRequest.h"

namespace server {

class RequestReader {
public:
  struct Limits {
    std::size_t largestHead;  ///< The request line and the headers; also a chunk's line, and the trailers.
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
  /// Once the head is in: the most that the body may come to, which is its length, or the largest body
  /// where it comes in chunks.
  std::optional<std::size_t> bodyToCome() const;
  /// Once it is whole or refused: the request, or the status that refuses it.
  ReadRequest result();

private:
  /// Looks over a head, the trailers or a chunk's line as its bytes come, for a line that ends in LF alone,
  /// a CR alone or a folded line, which the parser would wait on or let pass, and for its end and its bound.
  class Lines {
  public:
    enum class Seen { More, Ended, OutOfForm, TooLarge };
    enum class Kind { OneLine, UpToAnEmptyLine };

    explicit Lines(Kind kind) : kind_(kind) {}

    /// `bytes` begin where the lines do, and hold what they held before and more.
    Seen look(std::string_view bytes, std::size_t largest);
    /// Once they have ended: their size, the last CRLF included.
    std::size_t size() const { return looked_; }
    bool isFirstEnded() const { return isFirstEnded_; }

  private:
    Kind kind_;
    std::size_t looked_ = 0;
    std::size_t lineStart_ = 0;
    bool isFirstEnded_ = false;
  };

  struct Parser;
  /// What comes next: the head, the body of a length, a chunk's line, a chunk's data, or the trailers after
  /// the last chunk's line.
  enum class Part { Head, Body, ChunkLine, ChunkData, Trailers };

  /// Reads what it can from the beginning of `bytes`: the bytes taken, or nothing while it waits for more.
  /// Moving on to another part without taking any counts as taking none.
  std::optional<std::size_t> readPart(std::string_view bytes);
  std::optional<std::size_t> readHead(std::string_view bytes);
  std::optional<std::size_t> readChunkLine(std::string_view bytes);
  /// Of `bytes`, which begin where a chunk's line does, the run of whole chunks whose lines give a size and
  /// nothing else, none of them the last, that fit the request's bound: those can be neither out of form nor
  /// over a bound of their own.
  std::size_t plainChunks(std::string_view bytes) const;
  std::optional<std::size_t> readTrailers(std::string_view bytes);
  /// Gives the parser some of a body: the bytes it took, or nothing when it took none or refused them.
  std::optional<std::size_t> parse(std::string_view bytes);
  /// Gives the parser a part that is whole: whether it took all of it, as that part.
  bool parseWhole(std::string_view part);
  /// Whether `more` bytes past those taken would still be within the request's bound.
  bool fits(std::size_t more) const { return parsed_ + more <= limits_.largestRequest; }

  State refuse(int status);
  State checkHead();
  State finish();

  Limits limits_;
  std::unique_ptr<Parser> parser_;
  Part part_ = Part::Head;
  /// What the parser could not take yet: a head, a chunk's line or trailers that have not ended.
  std::string unread_;
  std::size_t parsed_ = 0;  ///< The bytes taken, the empty lines before the request line among them.
  Lines head_{Lines::Kind::UpToAnEmptyLine};
  Lines chunkLine_{Lines::Kind::OneLine};
  Lines trailers_{Lines::Kind::UpToAnEmptyLine};
  bool isFirstChunk_ = true;
  /// Of the bytes after the last chunk's data, where the trailers begin.
  std::size_t trailersStart_ = 0;
  State state_ = State::Partial;
  int refusal_ = 0;
};

}  // namespace server
