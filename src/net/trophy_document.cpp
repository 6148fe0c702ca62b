/*
 * Builds the trophy upload XML from hall-of-fame data, escaping every attribute value and refusing
 * the whole document when a value can't be escaped or a piece is too long. BuildTrophyDocument and
 * BuildTrophyDocumentForLog share Build and differ only in the pass text.
 */
#include "net/trophy_document.h"

#include "net/hall_of_fame_data.h"

namespace net {
namespace {

// Appends `piece` unless it is longer than a piece may be.
bool AppendPiece(std::string& document, const std::string& piece) {
  if (piece.size() > kMaxDocumentPiece) return false;
  document += piece;
  return true;
}

std::optional<std::string> Build(const HallOfFameData& data,
                                 std::string_view pass) {
  const auto game_id = EscapeXmlAttribute(data.game_id());
  const auto login = EscapeXmlAttribute(data.login());
  const auto escaped_pass = EscapeXmlAttribute(pass);
  if (!game_id || !login || !escaped_pass) return std::nullopt;

  std::string document = "<DATA>";
  if (!AppendPiece(document, "<GAME id=\"" + *game_id + "\"/><USER login=\"" +
                                 *login + "\" pass=\"" + *escaped_pass +
                                 "\" />"))
    return std::nullopt;
  for (const HallOfFameData::Record& record : data.records()) {
    // A record with no non-empty field still yields an empty "<TROPHY/>" element.
    document += "<TROPHY";
    // The attribute number is the field's index, so empty fields leave gaps: fields 0 and 4 give
    // param0 and param4.
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (record[i].empty()) continue;
      const auto value = EscapeXmlAttribute(record[i]);
      // Only each formatted piece is limited; the fixed tags and the document as a whole are not.
      if (!value || !AppendPiece(document, " param" + std::to_string(i) +
                                               "=\"" + *value + "\""))
        return std::nullopt;
    }
    document += "/>";
  }
  document += "</DATA>";
  return document;
}

}  // namespace

std::optional<std::string> EscapeXmlAttribute(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\x7f':
        out += "&#127;";
        break;
      default:
        // Bytes of 128 and above pass unchanged; the cast keeps them from reading as negative and
        // failing this test.
        if (static_cast<unsigned char>(c) < 32) return std::nullopt;
        out.push_back(c);
    }
  }
  return out;
}

std::optional<std::string> BuildTrophyDocument(const HallOfFameData& data) {
  return Build(data, data.pass());
}

std::optional<std::string> BuildTrophyDocumentForLog(
    const HallOfFameData& data) {
  return Build(data, kHiddenPass);
}

}  // namespace net
