// The web endpoints' record of their open connections: who may connect (a
// cap per client address and one in all), how long a connection may take to
// send each request's header, and how many requests it may make. Holding a
// connection open costs its owner a descriptor and one entry here, never a
// thread, so a client that connects and says nothing, or sends its header a
// byte at a time, delays nobody else and is cut off when its time is up.
//
// No sockets or HTTP here: the server tells the book what happened and asks
// it what to refuse and whom to cut off, which keeps the rules testable.
#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wh {

struct Web_Server_Limits {
  // Time a connection has to send a request's header, counted from the
  // connect or from the end of the previous answer; a kept-alive connection
  // that stays quiet that long is closed too. [Units: ms] [Limit: > 0]
  int Header_Timeout_Ms = 2000;
  // Open connections in all; one more is closed at once. [Limit: > 0]
  int Max_Connections = 4000;
  // Open connections from one client address; one more is closed at once.
  // Players behind one shared address ask for the date a few at a time, each
  // for milliseconds. [Limit: > 0]
  int Max_Connections_Per_Address = 32;
  // Requests one kept-alive connection may make; the last answer says
  // "Connection: close" and the connection ends. [Limit: > 0]
  int Max_Requests_Per_Connection = 100;
};

// Running totals since the server started.
struct Web_Server_Stats {
  std::uint64_t Open = 0;  // connections open now
  std::uint64_t Answered = 0;
  std::uint64_t Not_Found = 0;     // of those answered: a path none of ours
  std::uint64_t Wrong_Method = 0;  // of those answered: neither GET nor HEAD
  std::uint64_t Refused_Per_Address = 0;
  std::uint64_t Refused_In_All = 0;
  std::uint64_t Header_Timeouts = 0;  // cut off while their header was due
};

class Web_Connection_Book {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;

  struct Connection {
    std::string Address;  // the client address's bytes
    int Socket = -1;
    int Requests = 0;       // requests started on this connection
    bool Cut_Off = false;   // its header time ran out; closing
    std::optional<Time> Header_Due;  // empty while a request is being answered
   private:
    friend class Web_Connection_Book;
    std::list<Connection>::iterator Self;
    std::list<Connection*>::iterator Waiting_Place;
  };

  enum class Admission { Accept, Refuse_Per_Address, Refuse_In_All };

  explicit Web_Connection_Book(const Web_Server_Limits& limits);
  Web_Connection_Book(const Web_Connection_Book&) = delete;
  Web_Connection_Book& operator=(const Web_Connection_Book&) = delete;

  // Whether a new connection from `address` may stay; a refusal is counted.
  Admission Admit(std::string_view address);
  // A connection admitted and open from now; its header clock starts.
  Connection* Open(std::string address, int socket, Time now);
  // The connection is gone, for whatever reason.
  void Close(Connection* connection);

  // A request's header has arrived; its clock stops while it is answered.
  void Request_Started(Connection& connection);
  // Its answer is out; the clock starts for the next request's header.
  void Request_Finished(Connection& connection, Time now);
  // Whether the request being answered is the last this connection may make.
  bool Last_Request(const Connection& connection) const;
  void Count_Answer(int status);

  // The sockets of connections whose header is overdue at `now`; each is
  // counted and marked cut off, and named once.
  std::vector<int> Take_Overdue(Time now);
  // When the next header falls due, if any is awaited.
  std::optional<Time> Next_Due() const;

  const Web_Server_Stats& Stats() const { return Stats_; }
  const Web_Server_Limits& Limits() const { return Limits_; }

 private:
  void Stop_Waiting(Connection& connection);

  Web_Server_Limits Limits_;
  std::list<Connection> All_;
  // Connections whose header is awaited, soonest due first: every wait is
  // the same length, so appending keeps the order.
  std::list<Connection*> Waiting_;
  std::unordered_map<std::string, int> Per_Address_;
  Web_Server_Stats Stats_;
};

}  // namespace wh
