/*
 * Routes requests for one host name to a handler inside the process, which picks the answer by
 * path. Registered texts and failures come first, then the date override, then the shared endpoint
 * replies, and finally a 404.
 */
#include "server/Embedded_Web_Service.h"

#include "engine/Clock.h"
#include "engine/Http_Client.h"
#include "server/Server_Date.h"

namespace wh {

Embedded_Web_Service::Embedded_Web_Service(Http_Client& http, const Wall_Clock& clock, std::string host)
    : Http_(http), Clock_(clock), Host_(std::move(host)), Base_Url_("http://" + Host_) {
  // The handler keeps a pointer to this object, so the route must be withdrawn before the object
  // goes; the destructor does that.
  Http_.Register_Local_Host(Host_, [this](const Http_Request& r) { return Handle(r); });
}

Embedded_Web_Service::~Embedded_Web_Service() { Http_.Unregister_Local_Host(Host_); }

void Embedded_Web_Service::Serve_Text(const std::string& path, std::string body) { Texts_[path] = std::move(body); }

// An empty optional marks the failure; an empty string would be served with status 200.
void Embedded_Web_Service::Fail_Path(const std::string& path) { Texts_[path] = std::nullopt; }

Http_Response Embedded_Web_Service::Handle(const Http_Request& request) const {
  Http_Response r;
  auto text = Texts_.find(request.Path);
  if (text != Texts_.end()) {
    if (!text->second) {
      r.Status = 503;
      r.Error = "HTTP 503";
      return r;
    }
    r.Ok = true;
    r.Status = 200;
    r.Body = *text->second;
    return r;
  }
  if (request.Path == Server_Date_Path && Date_Override_) {
    r.Ok = true;
    r.Status = 200;
    r.Body = *Date_Override_;
    return r;
  }
  if (std::optional<std::string> body = Web_Endpoint_Reply(request.Path, Clock_.Unix_Millis(), Versions_)) {
    r.Ok = true;
    r.Status = 200;
    r.Body = std::move(*body);
    return r;
  }
  r.Status = 404;
  r.Error = "HTTP 404";
  return r;
}

}  // namespace wh
