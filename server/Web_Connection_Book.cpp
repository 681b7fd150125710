/*
 * Keeps the open connections in an owning list, a count per address, and a second list pointing at
 * those whose header is awaited. A connection passes Admit, then Open, then alternates between
 * Request_Started and Request_Finished until Close. Take_Overdue removes expired waits from the
 * front of the second list.
 */
#include "server/Web_Connection_Book.h"

#include <algorithm>

namespace wh {

Web_Connection_Book::Web_Connection_Book(const Web_Server_Limits& limits) : Limits_(limits) {
  Limits_.Header_Timeout_Ms = std::max(1, Limits_.Header_Timeout_Ms);
  Limits_.Max_Connections = std::max(1, Limits_.Max_Connections);
  Limits_.Max_Connections_Per_Address = std::max(1, Limits_.Max_Connections_Per_Address);
  Limits_.Max_Requests_Per_Connection = std::max(1, Limits_.Max_Requests_Per_Connection);
}

// Reserves no place; the counts change only in Open. With a cap of 32 per address, a count of 31
// is accepted and 32 refused.
Web_Connection_Book::Admission Web_Connection_Book::Admit(std::string_view address) {
  if (All_.size() >= static_cast<std::size_t>(Limits_.Max_Connections)) {
    ++Stats_.Refused_In_All;
    return Admission::Refuse_In_All;
  }
  auto from = Per_Address_.find(std::string(address));
  if (from != Per_Address_.end() && from->second >= Limits_.Max_Connections_Per_Address) {
    ++Stats_.Refused_Per_Address;
    return Admission::Refuse_Per_Address;
  }
  return Admission::Accept;
}

Web_Connection_Book::Connection* Web_Connection_Book::Open(std::string address, int socket, Time now) {
  // Must come before the address is moved from below.
  ++Per_Address_[address];
  Connection& c = All_.emplace_back();
  c.Self = std::prev(All_.end());
  c.Address = std::move(address);
  c.Socket = socket;
  // The end iterator means "not waiting". It has to be set before Request_Finished, whose
  // Stop_Waiting compares it.
  c.Waiting_Place = Waiting_.end();
  Request_Finished(c, now);
  Stats_.Open = All_.size();
  return &c;
}

void Web_Connection_Book::Close(Connection* connection) {
  if (!connection) return;
  // The waiting list holds a plain pointer, which would dangle if the connection were erased
  // first.
  Stop_Waiting(*connection);
  auto from = Per_Address_.find(connection->Address);
  // Dropping an address at zero keeps the map no larger than the set of connected addresses.
  if (from != Per_Address_.end() && --from->second <= 0) Per_Address_.erase(from);
  All_.erase(connection->Self);
  Stats_.Open = All_.size();
}

void Web_Connection_Book::Stop_Waiting(Connection& connection) {
  if (connection.Waiting_Place != Waiting_.end()) {
    Waiting_.erase(connection.Waiting_Place);
    connection.Waiting_Place = Waiting_.end();
  }
  connection.Header_Due.reset();
}

void Web_Connection_Book::Request_Started(Connection& connection) {
  ++connection.Requests;
  Stop_Waiting(connection);
}

void Web_Connection_Book::Request_Finished(Connection& connection, Time now) {
  Stop_Waiting(connection);
  // A connection already cut off gets no new deadline, so Take_Overdue cannot name it twice while
  // it closes.
  if (connection.Cut_Off) return;
  connection.Header_Due = now + std::chrono::milliseconds(Limits_.Header_Timeout_Ms);
  connection.Waiting_Place = Waiting_.insert(Waiting_.end(), &connection);
}

bool Web_Connection_Book::Last_Request(const Connection& connection) const {
  // Request_Started has already counted the current request, so with a limit of 100 the hundredth
  // is the last.
  return connection.Requests >= Limits_.Max_Requests_Per_Connection;
}

void Web_Connection_Book::Count_Answer(int status) {
  ++Stats_.Answered;
  if (status == 404) ++Stats_.Not_Found;
  if (status == 405) ++Stats_.Wrong_Method;
}

std::vector<int> Web_Connection_Book::Take_Overdue(Time now) {
  std::vector<int> sockets;
  // Each waiting connection has a due time, and Stop_Waiting removes the front one, which moves
  // the loop on.
  while (!Waiting_.empty() && *Waiting_.front()->Header_Due <= now) {
    Connection& c = *Waiting_.front();
    Stop_Waiting(c);
    c.Cut_Off = true;
    ++Stats_.Header_Timeouts;
    sockets.push_back(c.Socket);
  }
  return sockets;
}

std::optional<Web_Connection_Book::Time> Web_Connection_Book::Next_Due() const {
  if (Waiting_.empty()) return std::nullopt;
  return Waiting_.front()->Header_Due;
}

}  // namespace wh
