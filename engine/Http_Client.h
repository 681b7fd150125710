// Web requests for the game, stepped once a frame on the main thread: nothing
// blocks and no thread of ours runs; every answer arrives through a callback
// (or a result handle) from inside Step(). Hosts registered as local (the
// game's embedded web endpoints) are answered in-process on the next Step,
// so headless runs are deterministic and open no socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wh {

using Http_Request_Id = std::uint64_t;
using Http_Fields = std::vector<std::pair<std::string, std::string>>;

struct Http_Response {
  bool Ok = false;  // a 2xx status
  int Status = 0;   // 0 when no answer arrived
  std::string Body;
  std::string Error;  // why it is not Ok; empty when it is
};

// A request as a local host's handler sees it.
struct Http_Request {
  std::string Method;  // "GET" or "POST"
  std::string Url;
  std::string Host;  // lower case, without the port
  int Port = 0;      // 0 when the URL names none
  std::string Path;  // as written in the URL, always starting with "/"
  Http_Fields Query;  // decoded query parameters
  Http_Fields Form;   // the fields of a form POST
};

using Http_Callback = std::function<void(const Http_Response&)>;
using Http_Local_Handler = std::function<Http_Response(const Http_Request&)>;

// For a routine that waits with a predicate: Done turns true in the Step
// that answers (or cancels) the request.
struct Http_Result {
  Http_Request_Id Id = 0;
  bool Done = false;
  Http_Response Response;
};

class Http_Client {
 public:
  // [Units: s] [Limit: > 0] A request not finished by then fails.
  static constexpr float Default_Timeout_S = 10.0f;
  // [Units: bytes] A larger answer fails instead of filling memory.
  static constexpr std::size_t Max_Body_Bytes = 16u << 20;

  Http_Client();
  ~Http_Client();  // drops what is pending; result handles read as cancelled
  Http_Client(const Http_Client&) = delete;
  Http_Client& operator=(const Http_Client&) = delete;

  // The callback runs inside a later Step(), never inside these calls.
  Http_Request_Id Get(std::string_view url, Http_Callback callback,
                      float timeout_s = Default_Timeout_S);
  Http_Request_Id Post_Form(std::string_view url, Http_Fields fields, Http_Callback callback,
                            float timeout_s = Default_Timeout_S);
  std::shared_ptr<const Http_Result> Start_Get(std::string_view url,
                                               float timeout_s = Default_Timeout_S);
  std::shared_ptr<const Http_Result> Start_Post_Form(std::string_view url, Http_Fields fields,
                                                     float timeout_s = Default_Timeout_S);

  // Once a frame: moves transfers on and delivers what finished.
  void Step();
  // A cancelled request's callback never runs; its result handle turns Done
  // with the error "cancelled". False when the request is no longer pending.
  bool Cancel(Http_Request_Id id);
  std::size_t Pending() const;

  // `host` is a host name ("date.local") or a host with port ("date.local:8080").
  void Register_Local_Host(std::string host, Http_Local_Handler handler);
  void Unregister_Local_Host(std::string_view host);

  struct Impl;  // internal: curl's handles and the queues

 private:
  Http_Request_Id Start(std::string method, std::string_view url, Http_Fields fields,
                        Http_Callback callback, std::shared_ptr<Http_Result> result,
                        float timeout_s);

  std::unique_ptr<Impl> Impl_;
};

}  // namespace wh
