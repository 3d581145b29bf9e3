#pragma once
// Raised by a lookup of a row key or a column name that a configuration table lacks. Readers
// that must tolerate a missing row or column test for it first (ConfigTable::Find).

#include <stdexcept>
#include <string>

class TableLookupError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};
