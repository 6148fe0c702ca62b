// A table of named texts read from a string-table file.
#pragma once

#include <memory>

#include "engine/resources/res_desc.h"

class StringTable;

class RStringTable : public ResDesc {
 public:
  RStringTable(std::string name, int resgroup = 0)
      : ResDesc(kResKindStringTable, std::move(name), resgroup) {}

  // False when the file cannot be read.
  bool Get(ResScriptManager* manager) override;
  void Free() override { table_.reset(); }
  bool IsLoaded() const override { return table_ != nullptr; }
  bool TakesParameter(int keyword) const override;

  const std::shared_ptr<StringTable>& table() const { return table_; }

 private:
  std::shared_ptr<StringTable> table_;
};
