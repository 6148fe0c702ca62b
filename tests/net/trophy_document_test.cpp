/*
 * Checks how hall-of-fame data becomes the XML-like trophy document, along with the data holder
 * and password digest it rests on. The fixture's Data fills a login with the password "pw". Head
 * builds the expected document prefix, whose pass attribute holds the digest of "pw" rather than
 * the password. BuildTrophyDocument returns an empty optional when the document cannot be built.
 * BuildTrophyDocumentForLog gives the same text with the digest replaced.
 */
#include "net/trophy_document.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "net/hall_of_fame_data.h"
#include "net/password_digest.h"

namespace {

class TrophyDocument : public ::testing::Test {
 protected:
  static HallOfFameData Data(const std::string& login,
                             const std::string& game_id) {
    HallOfFameData data;
    data.InitLogin(login, "pw", game_id, "extra");
    return data;
  }
  static std::string Head(const std::string& login = "bob",
                          const std::string& game_id = "g1") {
    return "<DATA><GAME id=\"" + game_id + "\"/><USER login=\"" + login +
           "\" pass=\"" + net::PasswordDigest("pw") + "\" />";
  }
};

// Empty fields are left out, so a record whose six fields are all empty becomes a bare <TROPHY/>.
// The fourth argument of InitLogin never appears in the document.
TEST_F(TrophyDocument, HasOneTrophyElementPerRecordWithItsNonEmptyFields) {
  HallOfFameData data = Data("bob", "g1");
  data.AddTrophy({"t1", "", "", "", "10", ""});
  data.AddTrophy({"", "", "", "", "", ""});
  data.AddTrophy({"a", "b", "c", "d", "5", "f"});
  EXPECT_EQ(net::BuildTrophyDocument(data),
            Head() +
                "<TROPHY param0=\"t1\" param4=\"10\"/>"
                "<TROPHY/>"
                "<TROPHY param0=\"a\" param1=\"b\" param2=\"c\" param3=\"d\" "
                "param4=\"5\" param5=\"f\"/></DATA>");
}

// Markup characters become named entities, while tab, line feed, carriage return and DEL become
// numeric references, so none of them appear raw in the document.
TEST_F(TrophyDocument, EscapesEveryAttributeValue) {
  HallOfFameData data = Data("b&b <\"o'>", "g\"1");
  data.AddTrophy({"R&D", "a\tb\nc\rd\x7f", "", "", "", ""});
  EXPECT_EQ(net::BuildTrophyDocument(data),
            Head("b&amp;b &lt;&quot;o&apos;&gt;", "g&quot;1") +
                "<TROPHY param0=\"R&amp;D\" "
                "param1=\"a&#9;b&#10;c&#13;d&#127;\"/></DATA>");
}

TEST_F(TrophyDocument, KeepsBytesAboveAsciiForTheCipherToJudge) {
  HallOfFameData data = Data("jos\xc3\xa9", "g1");
  EXPECT_EQ(net::BuildTrophyDocument(data), Head("jos\xc3\xa9") + "</DATA>");
}

// Other control bytes, such as 0x01 or the escape byte, have no form in the document, so building
// fails instead of dropping or escaping them.
TEST_F(TrophyDocument, CannotBeBuiltWithControlCharactersXmlCannotCarry) {
  EXPECT_FALSE(net::BuildTrophyDocument(Data("bo\x01", "g1")));
  HallOfFameData data = Data("bob", "g1");
  data.AddTrophy({"", "", "", "\x1b[2J", "", ""});
  EXPECT_FALSE(net::BuildTrophyDocument(data));
}

TEST_F(TrophyDocument, RefusesAPieceLongerThanTheLimitInsteadOfCuttingIt) {
  // A paramN piece is ` param0="` + value + `"`: ten characters more.
  const std::size_t longest = net::kMaxDocumentPiece - 10;
  HallOfFameData data = Data("bob", "g1");
  data.AddTrophy({std::string(longest, 'x'), "", "", "", "", ""});
  EXPECT_TRUE(net::BuildTrophyDocument(data));
  data.AddTrophy({std::string(longest + 1, 'x'), "", "", "", "", ""});
  EXPECT_FALSE(net::BuildTrophyDocument(data));
  // An escaped value counts with its entities.
  HallOfFameData escaped = Data("bob", "g1");
  // Each '&' becomes &amp;, five characters, so longest / 5 + 1 of them escape to more than
  // longest characters even though the raw value is far shorter.
  escaped.AddTrophy({std::string(longest / 5 + 1, '&'), "", "", "", "", ""});
  EXPECT_FALSE(net::BuildTrophyDocument(escaped));
}

TEST_F(TrophyDocument, ShownInTheLogWithoutTheDigest) {
  HallOfFameData data = Data("bob", "g1");
  const auto shown = net::BuildTrophyDocumentForLog(data);
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown,
            "<DATA><GAME id=\"g1\"/><USER login=\"bob\" "
            "pass=\"(hidden)\" /></DATA>");
}

// InitLogin stores the digest of the password, and Clear empties all four strings and the records.
TEST(HallOfFameData, KeepsTheDigestNeverThePassword) {
  HallOfFameData data;
  data.InitLogin("bob", "secret", "g1", "extra");
  EXPECT_EQ(data.login(), "bob");
  EXPECT_EQ(data.pass(), net::PasswordDigest("secret"));
  EXPECT_EQ(data.game_id(), "g1");
  EXPECT_EQ(data.extra(), "extra");
  data.AddTrophy({"t", "", "", "", "", ""});
  data.Clear();
  EXPECT_EQ(data.login() + data.pass() + data.game_id() + data.extra(), "");
  EXPECT_TRUE(data.records().empty());
}

TEST(HallOfFameData, RefusesACostThatIsNotANumber) {
  HallOfFameData data;
  // The accepted costs show that leading blanks, a sign and trailing text pass once a digit
  // follows; an empty cost is accepted too.
  for (const char* cost : {"", "10", "-3", "+5", " \t7 coins", "0x1F"})
    EXPECT_NO_THROW(data.AddTrophy({"t", "", "", "", cost, ""})) << cost;
  EXPECT_EQ(data.records().size(), 6u);
  // Each refused cost has no digit right after the optional blanks and sign, and each throws this
  // exact message.
  for (const char* cost : {"abc", " ", "- 3", "x1", "+", ".5"}) {
    try {
      data.AddTrophy({"t", "", "", "", cost, ""});
      ADD_FAILURE() << "accepted cost '" << cost << "'";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(),
                   "The \"cost\" parameter must have a numeric format.");
    }
  }
  // A refused cost adds no record, so the count stays at the six accepted ones.
  EXPECT_EQ(data.records().size(), 6u);
}

// Digests computed by password_digest_reference.py, a separate
// implementation of the same steps.
TEST(PasswordDigest, MatchesTheServersDigest) {
  EXPECT_EQ(net::PasswordDigest(""), "ce7cb06af9379813718f614ad448b26f");
  EXPECT_EQ(net::PasswordDigest("secret"), "4ccacf6b98b18b87e21a07c8df5a25c7");
  // Bytes above 127 count as negative numbers.
  EXPECT_EQ(net::PasswordDigest("p\xc3\xa4ssword"),
            "3a61a0e75ea908cea760d739f14afed3");
  // The last word has no leading zero: 31 digits in all.
  EXPECT_EQ(net::PasswordDigest("0123456789012345678901234567890123456789"
                                "012345678901234567890123456789"),
            "4cb4dbe1ca2d80252bcc5994fd3f61b");
}

TEST(PasswordDigest, OnlyTheFirstSixtyFourBytesCount) {
  const std::string first(64, 'k');
  // Bytes past the 64th are ignored, yet dropping one of the first 64 changes the digest.
  EXPECT_EQ(net::PasswordDigest(first + "more"), net::PasswordDigest(first));
  EXPECT_NE(net::PasswordDigest(first.substr(1)), net::PasswordDigest(first));
}

}  // namespace
