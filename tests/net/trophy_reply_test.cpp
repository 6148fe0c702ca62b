/*
 * Checks the steps that turn a server's raw HTTP reply into a trophy result. ParseHttpResponse
 * splits the reply into status and body, and ParseTrophyReplyBody reads CODE and URL from the
 * body. InterpretTrophyReply combines status and body into a result code, a URL and warnings,
 * keeping the URL only when IsTrustedUrl accepts it. trophy_result::Name names the result codes,
 * and ParseHttpHost reads the host setting into a name and port.
 */
#include "net/trophy_reply.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "net/http_post.h"
#include "net/trophy_result.h"

namespace {

using std::string_literals::operator""s;

struct BodyCase {
  std::string body;
  int code;
  std::string url;
};

class ReplyBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ReplyBody, GivesCodeAndUrl) {
  const BodyCase& c = GetParam();
  const net::TrophyReply reply = net::ParseTrophyReplyBody(c.body);
  EXPECT_EQ(reply.code, c.code);
  EXPECT_EQ(reply.url, c.url);
}

// "CODE=2&URL=" is 11 characters, so with k248 plus "b" the text is exactly 260 characters. With
// "bc" it is 261, only 259 are read, and the URL keeps 259 - 11 = 248 characters, as it does for
// the 100000-character case.
const std::string k248(248, 'a');

INSTANTIATE_TEST_SUITE_P(
    Bodies, ReplyBody,
    ::testing::Values(BodyCase{"OK\nCODE=2&URL=page7", 2, "page7"},
                      // Without a line feed the whole body is read.
                      BodyCase{"CODE=1&URL=http://s/x", 1, "http://s/x"},
                      BodyCase{"first\nsecond\nCODE=1", 0, ""},
                      BodyCase{"OK\nCODE=4", 4, ""},
                      BodyCase{"OK\nCODE=4&URL=", 4, ""},
                      BodyCase{"OK\nCODE= \t-3&URL=  u v", -3, "u"},
                      BodyCase{"OK\n CODE=2", 0, ""},
                      BodyCase{"OK\nCODE=x&URL=u", 0, ""},
                      BodyCase{"OK\nCODE=", 0, ""}, BodyCase{"", 0, ""},
                      BodyCase{"OK\nCODE=99999999999999999999", INT_MAX, ""},
                      BodyCase{"OK\nCODE=-99999999999999999999", INT_MIN, ""},
                      BodyCase{"OK\nCODE=2&URL=ab\0cd"s, 2, "ab"},
                      // 260 characters after the line feed are read whole; from
                      // 261 on only the first 259.
                      BodyCase{"OK\nCODE=2&URL=" + k248 + "b", 2, k248 + "b"},
                      BodyCase{"OK\nCODE=2&URL=" + k248 + "bc", 2, k248},
                      BodyCase{"OK\nCODE=2&URL=" + std::string(100000, 'z'), 2,
                               std::string(248, 'z')}));

// Only http or https, in any case, followed by "//" and a non-empty host is trusted. A missing
// host, another scheme, a leading blank, control bytes or bytes above ASCII all fail.
TEST(TrophyReply, TrustsOnlyAbsoluteHttpAddresses) {
  for (const char* url : {"http://scores.example/p?a=1&b=2", "HTTPS://x.y",
                          "https://127.0.0.1:8080/"})
    EXPECT_TRUE(net::IsTrustedUrl(url)) << url;
  for (const char* url :
       {"", "page7", "http://", "https://", "http:///etc", "file:///etc/passwd",
        "javascript:alert(1)", "ftp://x", "http://a\x01", "http://\xc3\xa9",
        "mailto:a@b", " http://x", "httpx://x"})
    EXPECT_FALSE(net::IsTrustedUrl(url)) << url;
}

struct OutcomeCase {
  int status;
  std::string body;
  int code;
  std::string url;
  bool warns;
};

class ReplyOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ReplyOutcome, StatusAndBodyGiveTheResult) {
  const OutcomeCase& c = GetParam();
  const net::TrophyOutcome outcome =
      net::InterpretTrophyReply(c.status, c.body);
  EXPECT_STREQ(trophy_result::Name(outcome.code), trophy_result::Name(c.code));
  EXPECT_EQ(outcome.url, c.url);
  EXPECT_EQ(!outcome.warnings.empty(), c.warns);
}

const std::string kWrongPassword = "OK\nCODE=2&URL=http://s/page7";

// A relative URL is dropped with a warning, and a listed error status gives a system error but
// keeps a trusted URL. An empty 200 body is success, code 8 is a timeout, and 9 and -1 become
// system errors with a warning. A failed connection gives no connection, while an invalid response
// is a system error without a warning.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyOutcome,
    ::testing::Values(
        OutcomeCase{200, kWrongPassword, trophy_result::kWrongPassword,
                    "http://s/page7", false},
        OutcomeCase{200, "OK\nCODE=2&URL=page7", trophy_result::kWrongPassword,
                    "", true},
        OutcomeCase{404, kWrongPassword, trophy_result::kSystemError,
                    "http://s/page7", false},
        OutcomeCase{200, "", trophy_result::kSuccess, "", false},
        OutcomeCase{200, "OK\nCODE=8", trophy_result::kTimeout, "", false},
        OutcomeCase{200, "OK\nCODE=9", trophy_result::kSystemError, "", true},
        OutcomeCase{200, "OK\nCODE=-1", trophy_result::kSystemError, "", true},
        // Statuses off the list keep the code of the body.
        OutcomeCase{203, "OK\nCODE=1", trophy_result::kNeedAuthentication, "",
                    false},
        OutcomeCase{405, "OK\nCODE=4", trophy_result::kNotAccepted, "", false},
        OutcomeCase{net::kHttpConnectionFailed, "",
                    trophy_result::kNoConnection, "", false},
        OutcomeCase{net::kHttpInvalidResponse, "", trophy_result::kSystemError,
                    "", false}));

// Even a body reporting code 0 becomes a system error under each of these statuses.
TEST(TrophyReply, EveryListedStatusIsASystemError) {
  for (int status : {201, 202, 204, 300, 301, 302, 304, 400, 401, 403, 404, 500,
                     501, 502, 503})
    EXPECT_EQ(net::InterpretTrophyReply(status, "OK\nCODE=0").code,
              trophy_result::kSystemError)
        << status;
}

// Names exist at both ends, 0 and 8, and a null pointer comes back just outside them, at 9 and -1.
TEST(TrophyResult, NamesTheNineCodes) {
  EXPECT_STREQ(trophy_result::Name(0), "SUCCESS");
  EXPECT_STREQ(trophy_result::Name(3), "NOCONNECTION");
  EXPECT_STREQ(trophy_result::Name(6), "SOCKETNOTCREATED");
  EXPECT_STREQ(trophy_result::Name(8), "TIMEOUT");
  EXPECT_EQ(trophy_result::Name(9), nullptr);
  EXPECT_EQ(trophy_result::Name(-1), nullptr);
}

struct HttpCase {
  std::string raw;
  int status;
  std::string body;
};

class HttpResponse : public ::testing::TestWithParam<HttpCase> {};

TEST_P(HttpResponse, GivesStatusAndBody) {
  const HttpCase& c = GetParam();
  const net::HttpReply reply = net::ParseHttpResponse(c.raw);
  EXPECT_EQ(reply.status, c.status);
  EXPECT_EQ(reply.body, c.body);
}

// The status line must start with HTTP/ in any case, then a digit version and a three-digit
// status; otherwise the result is kHttpInvalidResponse with an empty body. Chunks are joined with
// extensions skipped, so 3 bytes "OK\n" and 7 bytes "CODE=1&" give "OK\nCODE=1&". If data stops
// early or a chunk size overflows, what arrived is kept. An unreadable size or an unfinished
// header leaves the body empty.
INSTANTIATE_TEST_SUITE_P(
    Raw, HttpResponse,
    ::testing::Values(
        HttpCase{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200,
                 "hello"},
        HttpCase{"HTTP/1.0 404 Not Found\n\nbody", 404, "body"},
        HttpCase{"http/1.1 200\r\n\r\n", 200, ""},
        HttpCase{"HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n"
                 "3\r\nOK\n\r\n7;x=y\r\nCODE=1&\r\n0\r\n\r\n",
                 200, "OK\nCODE=1&"},
        // Cut short: what arrived is kept.
        HttpCase{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "64\r\nOK\nCO",
                 200, "OK\nCO"},
        HttpCase{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "ffffffffffffffffffffffff\r\nab",
                 200, "ab"},
        HttpCase{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
                 200, ""},
        HttpCase{"HTTP/1.1 200 OK\r\nX-Half: y", 200, ""},
        HttpCase{"HTTP/1.1 200 OK", 200, ""},
        HttpCase{"hello world\r\n\r\n", net::kHttpInvalidResponse, ""},
        HttpCase{"", net::kHttpInvalidResponse, ""},
        HttpCase{"HTTP/1.1 2000 OK\r\n\r\n", net::kHttpInvalidResponse, ""},
        HttpCase{"HTTP/1.1 20\r\n\r\n", net::kHttpInvalidResponse, ""},
        HttpCase{"HTTP/x.1 200 OK\r\n\r\n", net::kHttpInvalidResponse, ""}));

TEST(HttpHost, ReadsNameAndPort) {
  struct Case {
    const char* text;
    const char* name;
    unsigned short port;
  };
  for (const Case& c :
       {Case{"scores.example.com", "scores.example.com", 80},
        Case{"127.0.0.1:8080", "127.0.0.1", 8080},
        Case{"http://scores.example.com/", "scores.example.com", 80},
        Case{"HTTP://a_b-c:65535", "a_b-c", 65535}}) {
    const auto host = net::ParseHttpHost(c.text);
    ASSERT_TRUE(host) << c.text;
    EXPECT_EQ(host->name, c.name);
    EXPECT_EQ(host->port, c.port);
  }
  for (const char* text :
       {"", "https://scores.example.com", "a:0", "a:65536", "a:", "a:8o", ":80",
        "a b", "a\r\nX-Injected: y", "http://a/path", "a/b", "a@b"})
    EXPECT_FALSE(net::ParseHttpHost(text)) << text;
}

}  // namespace
