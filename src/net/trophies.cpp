/*
 * Builds the logger and sender only when missing, so repeated calls change nothing; Destroy drops
 * the sender before the logger it was handed.
 */
#include "net/trophies.h"

#include "net/null_logger.h"

void Trophies::SetTimeOut(int seconds) {
  if (seconds > 0) time_out_seconds = seconds;
}

void Trophies::Create() {
  if (!logger) logger = std::make_shared<net::NullLogger>();
  if (!sender) sender = std::make_unique<TrophySender>(logger, cipher_table);
}

TrophySender& Trophies::Sender() {
  Create();
  return *sender;
}

void Trophies::Destroy() {
  sender.reset();
  logger.reset();
}
