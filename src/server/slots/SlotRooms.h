// The slot rooms as one feature of the server.
#pragma once

#include "server/slots/FreePlay.h"
#include "server/slots/Tournament.h"

namespace server::slots {

class SlotRooms : public Feature {
public:
  explicit SlotRooms(Hall& hall) : floor_(hall), freePlay_(floor_), tournament_(floor_) {}

private:
  Floor floor_;
  FreePlay freePlay_;
  Tournament tournament_;
};

}  // namespace server::slots
