// The player's login and the trophy records the scripts collect for the
// score server. The trophy sender sends a copy of it.
#pragma once

#include <array>
#include <string>
#include <vector>

class HallOfFameData {
 public:
  static constexpr std::size_t kFieldCount = 6;
  // Field 4 of a record is its "cost".
  static constexpr std::size_t kCostField = 4;
  using Record = std::array<std::string, kFieldCount>;

  // Empties the login texts and removes every record.
  void Clear();
  // Keeps the digest of the password, never the password itself. `extra`
  // is kept but not sent.
  void InitLogin(const std::string& login, const std::string& password,
                 const std::string& game_id, const std::string& extra);
  // Appends a record. A non-empty cost that does not start with a decimal
  // integer raises std::runtime_error "The \"cost\" parameter must have a
  // numeric format.", which ends the program like a fatal error.
  void AddTrophy(const Record& record);

  // True when `text` starts with a decimal integer after leading blanks.
  static bool StartsWithInteger(const std::string& text);

  const std::string& pass() const { return pass_; }
  const std::string& login() const { return login_; }
  const std::string& game_id() const { return game_id_; }
  const std::string& extra() const { return extra_; }
  const std::vector<Record>& records() const { return records_; }

 private:
  std::string pass_;
  std::string login_;
  std::string game_id_;
  std::string extra_;
  std::vector<Record> records_;
};
