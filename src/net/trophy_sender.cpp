#include "net/trophy_sender.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#include "net/hall_of_fame_data.h"
#include "net/http_post.h"
#include "net/null_logger.h"
#include "net/trophy_document.h"
#include "net/trophy_reply.h"
#include "net/trophy_result.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long past its deadline the main thread waits before it ends a send
// whose worker is stuck where the deadline cannot reach it.
constexpr std::chrono::seconds kOverdueGrace{2};
// How much of the server's reply the log shows.
constexpr std::size_t kMaxLoggedBody = 1024;

std::atomic<int> g_running_workers{0};

std::string ShownBody(const std::string& body) {
  if (body.size() <= kMaxLoggedBody) return body;
  return body.substr(0, kMaxLoggedBody) + "... (" +
         std::to_string(body.size()) + " bytes)";
}

}  // namespace

// One send, shared by the sender and its worker.
struct TrophySender::Exchange {
  // Set on the main thread before the worker starts, then only read.
  HallOfFameData data;
  std::string host;
  std::string path;
  TrophyCipher cipher;
  std::shared_ptr<net::ILogger> logger;
  Clock::time_point deadline;

  std::atomic<int> state{kSending};
  // Tells the worker to stop its network work as soon as it can.
  std::atomic<bool> cancelled{false};
  // Whoever sets it first (the worker, or the main thread for an overdue
  // send) writes the outcome; the other writes nothing.
  std::atomic<bool> ended{false};
  // Written once before `state` becomes kDone; read only after that.
  int code = 0;
  std::string url;

  // Set when the sender is deleted: no more logging from then on. The
  // mutex lets the sender's destructor wait out a log call in progress,
  // so none reaches a logger the game is taking down.
  std::mutex log_mutex;
  bool abandoned = false;

  bool End(int result_code, std::string result_url) {
    if (ended.exchange(true, std::memory_order_acq_rel)) return false;
    code = result_code;
    url = std::move(result_url);
    state.store(kDone, std::memory_order_release);
    return true;
  }

  void Log(const std::string& text) {
    std::lock_guard<std::mutex> lock(log_mutex);
    if (!abandoned) logger->log(text);
  }

  void Abandon() {
    cancelled = true;
    std::lock_guard<std::mutex> lock(log_mutex);
    abandoned = true;
  }
};

TrophySender::TrophySender(std::shared_ptr<net::ILogger> logger,
                           std::string_view cipher_table)
    : logger_(logger ? std::move(logger) : std::make_shared<net::NullLogger>()),
      cipher_(cipher_table) {
  if (!TrophyCipher::IsValidTable(cipher_table))
    logger_->log(
        "WARNING: the trophy cipher table must hold 96 different "
        "characters; the built-in one is used.\n");
}

TrophySender::~TrophySender() {
  if (!exchange_ || exchange_->state.load(std::memory_order_acquire) == kDone)
    return;
  logger_->log(
      "error: trophy sender is deleted, but thread still sending data to "
      "server.");
  exchange_->Abandon();
}

bool TrophySender::Send(const HallOfFameData& data, const std::string& host,
                        const std::string& path, float time_out_seconds) {
  if (State() == kSending) {
    logger_->log("\nWarning: already sending data!\n");
    return false;
  }
  if (!(time_out_seconds > 0)) time_out_seconds = kDefaultTimeOut;
  time_out_seconds = std::min(time_out_seconds, kMaxTimeOut);

  auto exchange = std::make_shared<Exchange>();
  exchange->data = data;
  exchange->host = host;
  exchange->path = path;
  exchange->cipher = cipher_;
  exchange->logger = logger_;
  exchange->deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<float>(time_out_seconds));
  exchange_ = exchange;

  g_running_workers.fetch_add(1);
  try {
    std::thread([exchange]() mutable {
      Work(*exchange);
      // Release everything before counting out, so a worker that is
      // counted out touches nothing of the game any more.
      exchange.reset();
      g_running_workers.fetch_sub(1);
    }).detach();
  } catch (const std::system_error&) {
    g_running_workers.fetch_sub(1);
    logger_->log("error: can't start the thread that sends trophies.\n");
    exchange_->End(trophy_result::kSystemError, "");
  }
  return true;
}

void TrophySender::Work(Exchange& exchange) {
  try {
    const auto document = net::BuildTrophyDocument(exchange.data);
    if (document) {
      const auto shown = net::BuildTrophyDocumentForLog(exchange.data);
      exchange.Log(
          "\n----DATA-BEGIN---------------------------------------------\n" +
          shown.value_or("") +
          "\n----DATA-END-----------------------------------------------\n");
    }
    const auto body =
        document ? exchange.cipher.Encipher(*document) : std::nullopt;
    if (!body) {
      exchange.Log("Can't generate or crypt data.\n");
      exchange.End(trophy_result::kInvalidData, "");
      return;
    }

    net::HttpPostRequest request;
    request.host = exchange.host;
    request.uri = exchange.path;
    request.fields = {{"Accept", "*/*"},
                      {"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = *body;
    const net::HttpReply reply =
        net::HttpPost(request, exchange.deadline, exchange.cancelled);
    if (!reply.problem.empty())
      exchange.Log("WARNING: trophy upload: " + reply.problem + ".\n");
    net::TrophyOutcome outcome =
        net::InterpretTrophyReply(reply.status, reply.body);
    for (const std::string& warning : outcome.warnings) exchange.Log(warning);
    exchange.Log("\nserver return(status): " + std::to_string(reply.status) +
                 "\nserver message(body): " + ShownBody(reply.body) + "\n");
    exchange.End(outcome.code, std::move(outcome.url));
  } catch (const std::exception& error) {
    exchange.Log(std::string("error: sending trophies failed: ") +
                 error.what() + "\n");
    exchange.End(trophy_result::kSystemError, "");
  }
}

void TrophySender::EndOverdueSend() {
  if (!exchange_ || exchange_->state.load(std::memory_order_acquire) == kDone ||
      Clock::now() < exchange_->deadline + kOverdueGrace)
    return;
  exchange_->cancelled = true;
  if (exchange_->End(trophy_result::kNoConnection, ""))
    logger_->log("WARNING: trophy upload: no answer within the time-out.\n");
}

TrophySender::Response TrophySender::Poll() {
  Response response;
  if (State() == kDone) {
    code_ = exchange_->code;
    url_ = exchange_->url;
    response.done = true;
  }
  response.code = code_;
  response.url = url_;
  return response;
}

int TrophySender::State() {
  if (!exchange_) return kIdle;
  EndOverdueSend();
  return exchange_->state.load(std::memory_order_acquire);
}

int TrophySender::RunningWorkers() { return g_running_workers.load(); }
