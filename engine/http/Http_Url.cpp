/*
 * Splits an absolute http or https URL into request fields with libcurl's URL parser, and writes
 * form fields as a urlencoded body. Describe_Request parses the text once and then reads its parts
 * one by one through Part. The raw query goes on to Decode_Query, which unescapes names and values
 * only after splitting them. Text that curl allocates is held in Curl_Text, so it is freed on
 * every return path.
 */
#include "engine/http/Http_Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace wh::http {
namespace {

struct Url_Deleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct Curl_Text_Deleter {
  void operator()(char* text) const { curl_free(text); }
};
using Curl_Text = std::unique_ptr<char, Curl_Text_Deleter>;

// Nullopt also stands for a part the URL does not have, because curl reports that as an error.
// With flags 0 the text comes back still percent-encoded, and no default port is filled in.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK) return std::nullopt;
  Curl_Text text(raw);
  return std::string(raw);
}

// Query strings write a space as "+"; curl's unescape leaves it alone.
std::string Decode_Component(std::string_view text) {
  std::string plus_as_space(text);
  std::replace(plus_as_space.begin(), plus_as_space.end(), '+', ' ');
  int length = 0;
  // The length comes from curl because decoded text may hold a zero byte ("%00"), where a plain C
  // string would end early.
  Curl_Text decoded(curl_easy_unescape(nullptr, plus_as_space.data(),
                                       static_cast<int>(plus_as_space.size()), &length));
  return decoded ? std::string(decoded.get(), static_cast<std::size_t>(length)) : plus_as_space;
}

// Splitting before decoding keeps an escaped separator inside its value: "a=x%26y" gives a =
// "x&y". Order and duplicate names are kept. "a=1&&b" gives a = "1" and b = ""; the empty pair
// between is skipped.
Http_Fields Decode_Query(std::string_view query) {
  Http_Fields fields;
  while (!query.empty()) {
    // Without another '&', find returns npos, and min turns that into the end of the text.
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    if (!pair.empty()) {
      const std::size_t eq = pair.find('=');
      if (eq == std::string_view::npos)
        fields.emplace_back(Decode_Component(pair), "");
      else
        fields.emplace_back(Decode_Component(pair.substr(0, eq)), Decode_Component(pair.substr(eq + 1)));
    }
    query.remove_prefix(std::min(end + 1, query.size()));
  }
  return fields;
}

std::string Escape(const std::string& text) {
  Curl_Text escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace

std::optional<Http_Request> Describe_Request(std::string method, std::string_view url) {
  std::unique_ptr<CURLU, Url_Deleter> parsed(curl_url());
  if (!parsed) return std::nullopt;
  // curl reads up to a terminating zero, which a string_view does not promise.
  const std::string text(url);
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;

  std::optional<std::string> scheme = Part(parsed.get(), CURLUPART_SCHEME);
  std::optional<std::string> host = Part(parsed.get(), CURLUPART_HOST);
  if (!scheme || (*scheme != "http" && *scheme != "https") || !host || host->empty())
    return std::nullopt;

  Http_Request request;
  request.Method = std::move(method);
  request.Url = text;
  request.Host = std::move(*host);
  // Host names ignore case, so one spelling is kept. The unsigned char matters: tolower is
  // undefined for negative values.
  std::transform(request.Host.begin(), request.Host.end(), request.Host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::optional<std::string> port = Part(parsed.get(), CURLUPART_PORT))
    request.Port = std::atoi(port->c_str());
  request.Path = Part(parsed.get(), CURLUPART_PATH).value_or("/");
  if (request.Path.empty()) request.Path = "/";
  if (std::optional<std::string> query = Part(parsed.get(), CURLUPART_QUERY))
    request.Query = Decode_Query(*query);
  return request;
}

std::string Encode_Form(const Http_Fields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += Escape(name);
    body += '=';
    body += Escape(value);
  }
  return body;
}

}  // namespace wh::http
