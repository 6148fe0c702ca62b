#include "app/key_names.h"

void KeyNames::Build() {
  names_.fill("");
  struct Named {
    int code;
    const char* name;
  };
  static const Named kNamed[] = {
      {1, "HGEK_LBUTTON"},      {2, "HGEK_RBUTTON"},
      {4, "HGEK_MBUTTON"},      {8, ""},
      {9, "HGEK_TAB"},          {13, "HGEK_ENTER"},
      {27, "HGEK_ESCAPE"},      {32, "HGEK_SPACE"},
      {16, "HGEK_SHIFT"},       {17, "HGEK_CTRL"},
      {18, "HGEK_ALT"},         {19, "HGEK_PAUSE"},
      {20, "HGEK_CAPSLOCK"},    {144, "HGEK_NUMLOCK"},
      {145, "HGEK_SCROLLLOCK"}, {91, "HGEK_LWIN"},
      {92, "HGEK_RWIN"},        {93, "HGEK_APPS"},
      {33, "HGEK_PGUP"},        {34, "HGEK_PGDN"},
      {35, "HGEK_END"},         {36, "HGEK_HOME"},
      {37, "HGEK_LEFT"},        {38, "HGEK_UP"},
      {39, "HGEK_RIGHT"},       {40, "HGEK_DOWN"},
      {45, "HGEK_INSERT"},      {46, "HGEK_DELETE"},
      {106, "HGEK_MULTIPLY"},   {107, "HGEK_ADD"},
      {109, "HGEK_SUBTRACT"},   {110, "HGEK_DECIMAL"},
      {111, "HGEK_DIVIDE"},     {186, "HGEK_SEMICOLON"},
      {187, "HGEK_EQUALS"},     {188, "HGEK_COMMA"},
      {189, "HGEK_MINUS"},      {190, "HGEK_PERIOD"},
      {191, "HGEK_SLASH"},      {192, "HGEK_GRAVE"},
      {219, "HGEK_LBRACKET"},   {220, "HGEK_BACKSLASH"},
      {221, "HGEK_RBRACKET"},   {222, "HGEK_APOSTROPHE"},
  };
  for (const Named& named : kNamed) names_[named.code] = named.name;
  for (int i = 0; i <= 9; ++i) {
    names_[48 + i] = "HGEK_" + std::to_string(i);
    names_[96 + i] = "HGEK_NUMPAD" + std::to_string(i);
  }
  for (int i = 0; i < 26; ++i)
    names_[65 + i] = std::string("HGEK_") + static_cast<char>('A' + i);
  for (int i = 0; i < 12; ++i)
    names_[112 + i] = "HGEK_F" + std::to_string(i + 1);
}

const std::string& KeyNames::Get(int code) {
  static const std::string kNone;
  if (code < 0 || code >= 256) return kNone;
  return names_[static_cast<size_t>(code)];
}
