// Fuzz harness of the text files a game's content is made of: resource
// scripts, bitmap fonts and string tables. The first byte chooses the
// reader, the rest is the file; any bytes give a clear log line or an
// empty result, never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/hge_font.h"
#include "engine/resources/res_script_manager.h"
#include "engine/string_table.h"
#include "support/fake_hge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static FakeHge* hge = new FakeHge;  // the engine every reader loads through
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  hge->files.clear();
  hge->log.clear();
  switch (data[0] % 3) {
    case 0: {
      hge->AddFile("fuzz.res", text);
      // Includes of the script itself or of "fuzz.res" again end too.
      hge->AddFile("other.res", text);
      ResScriptManager manager("fuzz.res", [](const std::string&) {});
      break;
    }
    case 1: {
      hge->AddFile("fuzz.fnt", text);
      hge->AddImage("font.png", 8, 8);
      hgeFont font("fuzz.fnt");
      font.Print(0, 0, HGETEXT_LEFT, "The quick brown fox\n\xC3\xA9\xFF");
      break;
    }
    default: {
      StringTable table("fuzz.txt", text);
      table.Find("key");
      break;
    }
  }
  return 0;
}
