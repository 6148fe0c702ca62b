// The XML document of a trophy upload, built from the sender's copy of the
// hall-of-fame data:
//   <DATA><GAME id="g1"/><USER login="bob" pass="d" /><TROPHY param0="t1"
//   param4="10"/></DATA>
// with one TROPHY element per record and one paramN attribute per
// non-empty field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class HallOfFameData;

namespace net {

// Every formatted piece of the document (the GAME and USER elements, one
// paramN attribute) stays within this many characters.
constexpr std::size_t kMaxDocumentPiece = 8191;
// What the log shows in place of the password digest.
constexpr std::string_view kHiddenPass = "(hidden)";

// The attribute value with & < > " ' as entities and tab, line feed,
// carriage return and DEL as character references, so no value can end
// its attribute or change the document around it. Nothing when the value
// holds another control character, which XML cannot carry.
std::optional<std::string> EscapeXmlAttribute(std::string_view value);

// The document, or nothing when a value cannot be escaped or a piece
// would be longer than kMaxDocumentPiece (it is never cut short).
std::optional<std::string> BuildTrophyDocument(const HallOfFameData& data);
// The same document with kHiddenPass in place of the digest, for the log.
std::optional<std::string> BuildTrophyDocumentForLog(
    const HallOfFameData& data);

}  // namespace net
