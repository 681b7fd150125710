// URL work for the HTTP client: splitting a URL into the parts a local
// host's handler reads, and writing form fields as a request body.
// Internal to engine/.
#pragma once

#include "engine/Http_Client.h"

#include <optional>
#include <string>
#include <string_view>

namespace wh::http {

// Null when the text is no absolute http(s) URL.
std::optional<Http_Request> Describe_Request(std::string method, std::string_view url);

// "a=1&b=x%20y": application/x-www-form-urlencoded, in the given order.
std::string Encode_Form(const Http_Fields& fields);

}  // namespace wh::http
