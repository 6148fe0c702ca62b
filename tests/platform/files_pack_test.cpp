/*
 * Tests PackSystem, which serves file contents from attached zip packs in attach order and then
 * from disk. Packs are built with the zip command-line tool inside a fresh temporary folder.
 * Before lookup, names are normalised: backslashes, "./" and doubled slashes are handled, and
 * letter case is ignored. Enumeration lists matches from each pack in turn and then from disk,
 * each name once, using Windows-style wildcards. Also covered are passphrase-protected packs,
 * refusal of broken packs, and the engine's Resource_ calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/pack_system.h"
#include "files_test_dir.h"
#include "platform/hge.h"

using platform::PackSystem;

namespace {

class PackTest : public FilesTestDir {
 protected:
  // Builds pack zip_name from the files under src_dir (relative names).
  void Zip(const std::string& src_dir, const std::string& zip_name,
           const std::string& password = "", std::string options = "") {
    // zip runs inside src_dir so the stored names are relative, and the pack lands beside src_dir
    // through "../".
    if (!password.empty()) options += " -P '" + password + "' ";
    Run("cd '" + src_dir + "' && zip -qr " + options + " '../" + zip_name +
        "' .");
  }
  std::string Load(PackSystem& packs, const std::string& name) {
    std::vector<char> data;
    // A failed load returns the marker "<missing>", so a failing EXPECT_EQ shows which name was
    // not found.
    if (!packs.Load(name, &data)) return "<missing>";
    return std::string(data.begin(), data.end());
  }
};

TEST_F(PackTest, PacksInAttachOrderThenDiskWithNormalisedNames) {
  Write("p1/data/a.txt", "pack1-a");
  Write("p1/data/b.txt", "pack1-b");
  Write("p2/data/a.txt", "pack2-a");
  Write("p2/data/c.txt", "pack2-c");
  Zip("p1", "one.pak");
  Zip("p2", "two.pak");
  Write("data/a.txt", "disk-a");
  Write("data/Only_Disk.txt", "disk-only");

  PackSystem packs;
  std::string error;
  ASSERT_TRUE(packs.Attach("one.pak", nullptr, &error)) << error;
  // "TWO.PAK" attaches two.pak, so pack file names are found on disk regardless of letter case.
  ASSERT_TRUE(packs.Attach("TWO.PAK", nullptr, &error)) << error;

  // one.pak was attached first, so its a.txt wins over both two.pak's copy and the disk copy.
  EXPECT_EQ(Load(packs, "data/a.txt"), "pack1-a");
  EXPECT_EQ(Load(packs, "data\\B.TXT"), "pack1-b");
  EXPECT_EQ(Load(packs, "./data//c.txt"), "pack2-c");
  EXPECT_EQ(Load(packs, "DATA/only_disk.TXT"), "disk-only");
  EXPECT_EQ(Load(packs, "data/none.txt"), "<missing>");
  EXPECT_EQ(Load(packs, "data"), "<missing>");  // a folder is no file

  // Removing one.pak lets two.pak's a.txt through. After RemoveAll, c.txt, which existed only in
  // two.pak, cannot be found.
  packs.Remove("one.pak");
  EXPECT_EQ(Load(packs, "data/a.txt"), "pack2-a");
  packs.RemoveAll();
  EXPECT_EQ(Load(packs, "data/c.txt"), "<missing>");
}

TEST_F(PackTest, PassphraseMustMatch) {
  Write("src/secret.txt", "hidden text");
  Write("src/big.bin", std::string(5000, 'x'));
  Zip("src", "locked.dat", "tulvimex");

  // Only the exact passphrase attaches; a wrong one, nullptr and an empty string all fail with an
  // error. The 5000-byte entry checks that larger entries also decrypt fully.
  struct Case {
    const char* password;
    bool attaches;
  } cases[] = {
      {"tulvimex", true}, {"wrong", false}, {nullptr, false}, {"", false}};
  for (const Case& c : cases) {
    PackSystem packs;
    std::string error;
    EXPECT_EQ(packs.Attach("locked.dat", c.password, &error), c.attaches)
        << (c.password ? c.password : "<none>");
    if (c.attaches) {
      EXPECT_EQ(Load(packs, "secret.txt"), "hidden text");
      EXPECT_EQ(Load(packs, "big.bin"), std::string(5000, 'x'));
    } else {
      EXPECT_FALSE(error.empty());
      // The error text must not contain the correct passphrase.
      EXPECT_EQ(error.find("tulvimex"), std::string::npos);
    }
  }
}

TEST_F(PackTest, BrokenPacksAreRefused) {
  Write("src/a.txt", std::string(2000, 'a'));
  Zip("src", "good.pak", "", "-0");  // stored: the data lies in the open
  std::string good = Read("good.pak");
  Write("garbage.pak", "this is not a zip file at all");
  // Cutting the pack in half removes the zip directory at its end.
  Write("truncated.pak", good.substr(0, good.size() / 2));
  // Damage the stored data but keep the directory: the checksum fails.
  std::string damaged = good;
  // With stored data, byte 1000 falls inside a.txt's contents. The refusal must come at Attach, so
  // the checksum is verified there and not only on Load.
  damaged[1000] = 'b';
  Write("damaged.pak", damaged);

  for (const char* name : {"garbage.pak", "truncated.pak", "damaged.pak"}) {
    PackSystem packs;
    std::string error;
    EXPECT_FALSE(packs.Attach(name, nullptr, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  PackSystem packs;
  // error starts as "old" to prove that Attach clears it. A missing pack fails with an empty
  // error, which tells an absent pack apart from a broken one.
  std::string error = "old";
  EXPECT_FALSE(packs.Attach("missing.pak", nullptr, &error));
  EXPECT_EQ(error, "");
}

TEST_F(PackTest, DiskPathsIgnoreLetterCaseWhenExactNameIsMissing) {
  Write("Assets/Data/Res/Static.RES", "res");
  // ResolveDiskPath matches each path part regardless of letter case when the exact name is
  // missing. It returns the path as spelled on disk, or "" when any part is missing, and an
  // absolute prefix is kept as given.
  EXPECT_EQ(PackSystem::ResolveDiskPath("assets/data/res/static.res"),
            "Assets/Data/Res/Static.RES");
  EXPECT_EQ(PackSystem::ResolveDiskPath(dir_ + "/ASSETS/data"),
            dir_ + "/Assets/Data");
  EXPECT_EQ(PackSystem::ResolveDiskPath("assets/nothing/static.res"), "");
  // Backslashes become slashes and "." and empty parts are dropped, so ".\a\.\b//c.txt" becomes
  // "a/b/c.txt" with its letter case kept.
  EXPECT_EQ(PackSystem::NormaliseName(".\\a\\.\\b//c.txt"), "a/b/c.txt");
}

TEST_F(PackTest, EnumerationListsPacksInOrderThenDiskOnceEach) {
  Write("p1/fx/zeta.ptc", "");
  Write("p1/fx/Alpha.ptc", "");
  Write("p1/fx/readme.txt", "");
  Write("p1/fx/smoke/s.ptc", "");
  Write("p2/fx/beta.ptc", "");
  Write("p2/fx/alpha.ptc", "");  // already listed from the first pack
  Write("p2/fx/fire/f.ptc", "");
  Zip("p1", "one.pak");
  Zip("p2", "two.pak");
  Write("fx/gamma.ptc", "");
  Write("fx/b1.ptc", "");
  Write("fx/rain/r.ptc", "");
  Write("fx/Smoke/x.ptc", "");

  PackSystem packs;
  std::string error;
  ASSERT_TRUE(packs.Attach("one.pak", nullptr, &error));
  ASSERT_TRUE(packs.Attach("two.pak", nullptr, &error));

  using Names = std::vector<std::string>;
  // two.pak's alpha.ptc is left out because one.pak's Alpha.ptc was already listed, so duplicates
  // are compared regardless of letter case. Files in subfolders such as smoke/s.ptc never appear
  // in file lists.
  EXPECT_EQ(
      packs.ListFiles("fx/*.ptc"),
      (Names{"Alpha.ptc", "zeta.ptc", "beta.ptc", "b1.ptc", "gamma.ptc"}));
  EXPECT_EQ(packs.ListFiles("FX\\?eta.*"), (Names{"zeta.ptc", "beta.ptc"}));
  EXPECT_EQ(packs.ListFiles("fx/*"),
            (Names{"Alpha.ptc", "readme.txt", "zeta.ptc", "beta.ptc", "b1.ptc",
                   "gamma.ptc"}));
  // smoke appears once even though the disk also has Smoke, again compared regardless of letter
  // case.
  EXPECT_EQ(packs.ListFolders("fx/*"), (Names{"smoke", "fire", "rain"}));
  EXPECT_EQ(packs.ListFiles("nothing/*"), Names{});

  // The engine-style cursor: first with a pattern, then nullptr.
  Names seen;
  for (const char* name = packs.Enumerate("fx/b*", false); name;
       name = packs.Enumerate(nullptr, false))
    seen.push_back(name);
  EXPECT_EQ(seen, (Names{"beta.ptc", "b1.ptc"}));
  EXPECT_EQ(packs.Enumerate(nullptr, false), nullptr);
}

TEST(PackWildcard, MatchesLikeWindows) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "anything", true},
      {"*.ptc", "a.PTC", true},
      {"*.ptc", "a.ptc.bak", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"*.*", "noext", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"", "", true},
      {"", "x", false},
  };
  // Matching ignores letter case. "*.*" matches a name with no dot, as on Windows, "?" needs
  // exactly one character, and an empty pattern matches only an empty name.
  for (const Case& c : cases)
    EXPECT_EQ(PackSystem::WildcardMatch(c.pattern, c.name), c.match)
        << c.pattern << " vs " << c.name;
}

TEST_F(PackTest, EngineInterfaceLoadsAndEnumerates) {
  Write("src/x/one.txt", "1");
  Zip("src", "p.pak");
  Write("x/two.txt", "22");
  HGE* hge = hgeCreate(HGE_VERSION);
  ASSERT_TRUE(hge->Resource_AttachPack("p.pak"));
  EXPECT_FALSE(hge->Resource_AttachPack("absent.pak"));
  uint32_t size = 0;
  // size receives the byte count, which is 2 for "22".
  void* data = hge->Resource_Load("x/two.txt", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 2u);
  hge->Resource_Free(data);
  // A call with a pattern starts the listing, and calls without one continue it: the pack entry
  // comes first, then the disk file, then nullptr. After RemoveAllPacks, x/one.txt, which existed
  // only in the pack, no longer loads.
  EXPECT_STREQ(hge->Resource_EnumFiles("x/*.txt"), "one.txt");
  EXPECT_STREQ(hge->Resource_EnumFiles(), "two.txt");
  EXPECT_EQ(hge->Resource_EnumFiles(), nullptr);
  hge->Resource_RemoveAllPacks();
  EXPECT_EQ(hge->Resource_Load("x/one.txt"), nullptr);
  hge->Release();
}

}  // namespace
