/*
 * Holds the login texts and trophy records. AddTrophy accepts a record only when its cost field is
 * empty or starts with an integer.
 */
#include "net/hall_of_fame_data.h"

#include <cctype>
#include <stdexcept>

#include "net/password_digest.h"

// Assigning a default-constructed object resets every field at once, login texts and records
// alike.
void HallOfFameData::Clear() { *this = HallOfFameData(); }

void HallOfFameData::InitLogin(const std::string& login,
                               const std::string& password,
                               const std::string& game_id,
                               const std::string& extra) {
  login_ = login;
  pass_ = net::PasswordDigest(password);
  game_id_ = game_id;
  extra_ = extra;
}

void HallOfFameData::AddTrophy(const Record& record) {
  const std::string& cost = record[kCostField];
  if (!cost.empty() && !StartsWithInteger(cost))
    throw std::runtime_error(
        "The \"cost\" parameter must have a numeric format.");
  records_.push_back(record);
}

bool HallOfFameData::StartsWithInteger(const std::string& text) {
  std::size_t i = 0;
  // The cast to unsigned char keeps bytes above 127 valid for the ctype functions.
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // " -12x" gives true, while "+", "abc" and "" give false. Only the first digit is looked at, so
  // anything after it is ignored.
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}
