// Fuzzes the reading of a score server's reply: the raw HTTP response
// (status line, fields, chunked or plain body), then the "CODE=%d&URL=%s"
// body and the result the scripts would see.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/http_post.h"
#include "net/trophy_reply.h"
#include "net/trophy_result.h"

namespace {

void Check(const net::TrophyOutcome& outcome) {
  if (!trophy_result::Name(outcome.code)) __builtin_trap();
  if (!outcome.url.empty() && !net::IsTrustedUrl(outcome.url)) __builtin_trap();
  if (outcome.url.size() > net::kMaxReplyText) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  const net::HttpReply reply = net::ParseHttpResponse(raw);
  if (reply.body.size() > raw.size()) __builtin_trap();
  Check(net::InterpretTrophyReply(reply.status, reply.body));
  // The same bytes as a body, whatever the status line said.
  Check(net::InterpretTrophyReply(200, raw));
  net::ParseHttpHost(raw);
  return 0;
}
