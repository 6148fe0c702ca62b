// Everything the trophy script functions work on, in one process-wide
// place: the data the scripts fill, the time-out setting, the logger and
// the sender. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/globals.h"
#include "net/hall_of_fame_data.h"
#include "net/ilogger.h"
#include "net/trophy_cipher.h"
#include "net/trophy_sender.h"

struct Trophies {
  static constexpr int kDefaultTimeOutSeconds = 5;

  HallOfFameData data;
  // Seconds a send may take; set_time_out_for_server changes it.
  int time_out_seconds = kDefaultTimeOutSeconds;
  // The substitution table shared with the score server, from the
  // configuration; read when the sender is created.
  std::string cipher_table{TrophyCipher::kDefaultTable};
  std::shared_ptr<net::ILogger> logger;
  std::unique_ptr<TrophySender> sender;

  // Keeps the time-out when `seconds` is not positive.
  void SetTimeOut(int seconds);
  // Creates what is missing: a logger that discards every text, then the
  // sender. Script start-up calls it; Sender() calls it too, so that a
  // script that sends while the first script file runs finds a sender.
  void Create();
  TrophySender& Sender();
  // Deletes the sender (which abandons a running send), then the logger.
  void Destroy();
};

// The one instance is g_trophies (app/globals.h).
