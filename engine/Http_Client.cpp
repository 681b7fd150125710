/*
 * Start gives each request an id and puts it either in Transfers, which curl drives, or in Local,
 * where a stored function will supply the answer. Step turns whatever has finished into Due
 * entries and then delivers those in order. A Delivery record carries the callback and the result
 * handle from one container to the next, and Cancel and Pending look through the same three
 * containers. Nothing here takes a lock, so calls on one client have to come from one thread.
 */
#include "engine/Http_Client.h"

#include "engine/Log.h"
#include "engine/http/Http_Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace wh {
namespace {

constexpr const char* Cancelled_Error = "cancelled";
constexpr long Max_Redirects = 5;

// The static local makes curl's global set-up run once per process, however many clients are
// built; a failure is remembered and logged again for each later client.
void Init_Curl_Once() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) Log::Error("http: curl_global_init failed");
}

// Zero, negative, NaN and infinite values fall back to the default, so 0 becomes 10000 ms. The
// floor of 1 matters because curl takes a total timeout of 0 as no limit: 0.0002 s rounds to 0 and
// is raised to 1.
long Timeout_Ms(float timeout_s) {
  if (!std::isfinite(timeout_s) || timeout_s <= 0.0f) timeout_s = Http_Client::Default_Timeout_S;
  return std::max(1L, std::lround(static_cast<double>(timeout_s) * 1000.0));
}

// Ok means a 2xx answer; anything else says why.
Http_Response Settle(Http_Response response) {
  // Ok is worked out afresh, so a value set by a local handler is overwritten. An error text
  // outweighs the status: a transfer that broke off after a 200 is not Ok, while a plain 404 gets
  // the text "HTTP 404".
  response.Ok = response.Error.empty() && response.Status >= 200 && response.Status < 300;
  if (response.Ok) return response;
  if (response.Error.empty()) response.Error = "HTTP " + std::to_string(response.Status);
  return response;
}

Http_Response Failure(std::string error) {
  Http_Response response;
  response.Error = std::move(error);
  return response;
}

}  // namespace

struct Http_Client::Impl {
  struct Delivery {
    Http_Request_Id Id = 0;
    Http_Callback Callback;
    std::shared_ptr<Http_Result> Result;
    std::string What;  // "GET url", for the log
  };
  struct Transfer {
    Delivery To;
    CURL* Easy = nullptr;
    std::string Body;
    // curl keeps only a pointer to this text, so it has to stay unchanged for as long as Easy uses
    // it.
    std::string Post_Body;
    // Zero-filled, so that Response_Of can tell whether curl left a message.
    char Error[CURL_ERROR_SIZE] = {};
    bool Too_Large = false;
  };
  // Answered without curl on the next Step: local hosts, and requests that
  // could not start (so that callbacks still come from Step alone).
  struct Queued {
    Delivery To;
    std::function<Http_Response()> Answer;
  };
  struct Finished {
    Delivery To;
    Http_Response Response;
    // Also set once the entry has been delivered; true means there is nothing left to do for it.
    bool Cancelled = false;
  };

  CURLM* Multi = nullptr;
  Http_Request_Id Last_Id = 0;
  // Held by pointer because curl stores the addresses of a Transfer and its buffers, which
  // therefore must not move.
  std::map<Http_Request_Id, std::unique_ptr<Transfer>> Transfers;
  std::deque<Queued> Local;
  std::vector<Finished> Due;  // being delivered by Step
  std::vector<std::pair<std::string, Http_Local_Handler>> Hosts;
  bool Stepping = false;

  // The first match in Hosts wins. A request for port 8080 matches both "date.local" and
  // "date.local:8080"; one without a port matches the bare name alone. The returned pointer leads
  // into Hosts and is good only until that vector changes.
  const Http_Local_Handler* Find_Host(const Http_Request& request) const {
    const std::string with_port = request.Host + ":" + std::to_string(request.Port);
    for (const auto& [host, handler] : Hosts)
      if (host == request.Host || (request.Port != 0 && host == with_port)) return &handler;
    return nullptr;
  }

  // The easy handle has to leave the multi handle before it is cleaned up. The Transfer itself
  // stays for the caller to erase.
  void Drop(Transfer& t) {
    curl_multi_remove_handle(Multi, t.Easy);
    curl_easy_cleanup(t.Easy);
    t.Easy = nullptr;
  }

  static void Mark_Cancelled(const Delivery& to) {
    if (!to.Result) return;
    to.Result->Done = true;
    to.Result->Response = Failure(Cancelled_Error);
  }

  static void Deliver(Delivery& to, const Http_Response& response) {
    if (!response.Ok) Log::Warning("http: " + to.What + " failed: " + response.Error);
    // The handle is filled in before the callback runs, so a callback that looks at it already
    // sees Done.
    if (to.Result) {
      to.Result->Done = true;
      to.Result->Response = response;
    }
    if (to.Callback) to.Callback(response);
  }

  static size_t Write_Body(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending: a body of exactly 16777216 bytes passes, one byte more fails.
    // Too_Large keeps the real cause, which curl itself would report as a mere write error.
    if (t->Body.size() + bytes > Max_Body_Bytes) {
      t->Too_Large = true;
      return 0;  // curl stops with a write error
    }
    t->Body.append(data, bytes);
    return bytes;
  }

  // Has to run before Drop, as it reads the easy handle. The part of the body that did arrive is
  // kept even when the request failed.
  Http_Response Response_Of(Transfer& t, CURLcode code) {
    Http_Response response;
    long status = 0;
    curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
    response.Status = static_cast<int>(status);
    response.Body = std::move(t.Body);
    if (t.Too_Large)
      response.Error = "response larger than " + std::to_string(Max_Body_Bytes) + " bytes";
    else if (code != CURLE_OK)
      response.Error = t.Error[0] ? t.Error : curl_easy_strerror(code);
    return Settle(std::move(response));
  }

  bool Start_Transfer(Delivery to, const std::string& url, const Http_Fields* form, float timeout_s) {
    auto t = std::make_unique<Transfer>();
    t->To = std::move(to);
    t->Easy = curl_easy_init();
    if (!t->Easy) return false;
    CURL* e = t->Easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Lets Collect_Transfers find its way from a finished easy handle back to the Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->Error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Write_Body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // No signals: curl must not touch the game's signal handlers or alarms.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The game talks to its own endpoints directly, whatever the environment says.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Timeout_Ms(timeout_s));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Timeout_Ms(timeout_s));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, Max_Redirects);
    if (form) {
      t->Post_Body = http::Encode_Form(*form);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->Post_Body.size()));
      // Setting the fields also makes the request a POST, even when the form is empty.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->Post_Body.c_str());
    }
    if (curl_multi_add_handle(Multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      return false;
    }
    // Copied out first, because t may already be moved from when the other argument of emplace is
    // evaluated.
    const Http_Request_Id id = t->To.Id;
    Transfers.emplace(id, std::move(t));
    return true;
  }

  // Local handlers run here, before the first callback of this Step.
  void Collect_Local() {
    std::deque<Queued> now;
    now.swap(Local);  // requests made by callbacks wait for the next Step
    for (Queued& q : now) Due.push_back({std::move(q.To), Settle(q.Answer())});
  }

  void Collect_Transfers() {
    // Also keeps a null Multi away from curl, since no transfer is started without one.
    if (Transfers.empty()) return;
    int running = 0;
    curl_multi_perform(Multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (!t) continue;
      // The message and the handle are no longer usable after Drop, so the result is read first.
      Http_Response response = Response_Of(*t, msg->data.result);
      // The extracted node leaves the map but keeps the Transfer alive to the end of this pass, so
      // t stays valid below.
      auto node = Transfers.extract(t->To.Id);
      Drop(*t);
      Due.push_back({std::move(t->To), std::move(response)});
    }
  }
};

Http_Client::Http_Client() : Impl_(std::make_unique<Impl>()) {
  Init_Curl_Once();
  Impl_->Multi = curl_multi_init();
  if (!Impl_->Multi) Log::Error("http: curl_multi_init failed; every request will fail");
}

// Callbacks are not run from here. The easy handles go first, then the multi handle they were
// attached to.
Http_Client::~Http_Client() {
  for (auto& [id, t] : Impl_->Transfers) {
    Impl::Mark_Cancelled(t->To);
    Impl_->Drop(*t);
  }
  for (const Impl::Queued& q : Impl_->Local) Impl::Mark_Cancelled(q.To);
  if (Impl_->Multi) curl_multi_cleanup(Impl_->Multi);
}

Http_Request_Id Http_Client::Start(std::string method, std::string_view url, Http_Fields fields,
                                   Http_Callback callback, std::shared_ptr<Http_Result> result,
                                   float timeout_s) {
  Impl& impl = *Impl_;
  // Ids begin at 1, so 0 never names a request.
  const Http_Request_Id id = ++impl.Last_Id;
  if (result) result->Id = id;
  // The log text, like the test for POST, has to be made before method is moved away below.
  Impl::Delivery to{id, std::move(callback), std::move(result), method + " " + std::string(url)};
  const bool post = method == "POST";

  std::optional<Http_Request> request = http::Describe_Request(std::move(method), url);
  if (!request) {
    impl.Local.push_back({std::move(to), [] { return Failure("bad URL"); }});
    return id;
  }
  if (const Http_Local_Handler* handler = impl.Find_Host(*request)) {
    request->Form = std::move(fields);
    // The handler is copied, so unregistering the host later does not affect a request already
    // queued.
    impl.Local.push_back({std::move(to), [handler = *handler, request = std::move(*request)] {
                            return handler(request);
                          }});
    return id;
  }
  // Passed as a copy: Start_Transfer uses up its argument even when it fails, and the fallback
  // still needs the callback and the handle.
  if (!impl.Multi || !impl.Start_Transfer(to, request->Url, post ? &fields : nullptr, timeout_s))
    impl.Local.push_back({std::move(to), [] { return Failure("cannot start the request"); }});
  return id;
}

Http_Request_Id Http_Client::Get(std::string_view url, Http_Callback callback, float timeout_s) {
  return Start("GET", url, {}, std::move(callback), nullptr, timeout_s);
}

Http_Request_Id Http_Client::Post_Form(std::string_view url, Http_Fields fields,
                                       Http_Callback callback, float timeout_s) {
  return Start("POST", url, std::move(fields), std::move(callback), nullptr, timeout_s);
}

std::shared_ptr<const Http_Result> Http_Client::Start_Get(std::string_view url, float timeout_s) {
  // Shared by the caller and the Delivery, so either may let go first. Its Id is what Cancel
  // takes.
  auto result = std::make_shared<Http_Result>();
  Start("GET", url, {}, {}, result, timeout_s);
  return result;
}

std::shared_ptr<const Http_Result> Http_Client::Start_Post_Form(std::string_view url,
                                                                Http_Fields fields,
                                                                float timeout_s) {
  auto result = std::make_shared<Http_Result>();
  Start("POST", url, std::move(fields), {}, result, timeout_s);
  return result;
}

void Http_Client::Step() {
  Impl& impl = *Impl_;
  if (impl.Stepping) {
    Log::Warning("http: Step called from inside an answer; ignored");
    return;
  }
  impl.Stepping = true;
  impl.Collect_Local();
  impl.Collect_Transfers();
  // By index: a callback may cancel a later entry, or start new requests.
  for (std::size_t i = 0; i < impl.Due.size(); ++i) {
    Impl::Finished& f = impl.Due[i];
    if (f.Cancelled) continue;
    // Moved into locals before the call, so delivery does not depend on the entry in Due.
    Impl::Delivery to = std::move(f.To);
    const Http_Response response = std::move(f.Response);
    f.Cancelled = true;  // delivered: Cancel must now say it is gone
    Impl::Deliver(to, response);
  }
  impl.Due.clear();
  impl.Stepping = false;
}

bool Http_Client::Cancel(Http_Request_Id id) {
  Impl& impl = *Impl_;
  if (auto it = impl.Transfers.find(id); it != impl.Transfers.end()) {
    Impl::Mark_Cancelled(it->second->To);
    impl.Drop(*it->second);
    impl.Transfers.erase(it);
    return true;
  }
  auto queued = std::find_if(impl.Local.begin(), impl.Local.end(),
                             [id](const Impl::Queued& q) { return q.To.Id == id; });
  if (queued != impl.Local.end()) {
    Impl::Mark_Cancelled(queued->To);
    impl.Local.erase(queued);
    return true;
  }
  // Entries are marked rather than erased because Step is walking Due by index. A delivered entry
  // still has its Id, so the flag is what makes Cancel return false for a callback's own request.
  for (Impl::Finished& f : impl.Due) {
    if (f.To.Id != id || f.Cancelled) continue;
    Impl::Mark_Cancelled(f.To);
    f.Cancelled = true;
    return true;
  }
  return false;
}

// Inside a callback, the request being answered is no longer counted.
std::size_t Http_Client::Pending() const {
  std::size_t due = 0;
  for (const Impl::Finished& f : Impl_->Due) due += f.Cancelled ? 0 : 1;
  return Impl_->Transfers.size() + Impl_->Local.size() + due;
}

// Names are stored in lower case to match Http_Request's Host. Registering a name again replaces
// its handler and moves it to the end of the search order.
void Http_Client::Register_Local_Host(std::string host, Http_Local_Handler handler) {
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  Unregister_Local_Host(host);
  Impl_->Hosts.emplace_back(std::move(host), std::move(handler));
}

void Http_Client::Unregister_Local_Host(std::string_view host) {
  auto& hosts = Impl_->Hosts;
  hosts.erase(std::remove_if(hosts.begin(), hosts.end(),
                             [&](const auto& entry) {
                               // Comparing lengths first keeps std::equal inside the stored name.
                               // Only the argument is lowered, as stored names already are.
                               return entry.first.size() == host.size() &&
                                      std::equal(host.begin(), host.end(), entry.first.begin(),
                                                 [](char a, char b) {
                                                   return std::tolower(static_cast<unsigned char>(a)) == b;
                                                 });
                             }),
              hosts.end());
}

}  // namespace wh
