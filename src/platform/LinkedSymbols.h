#pragma once

// Builds without dynamic loading (WebAssembly) link both sides of the host boundary into one program; a
// module's symbols are then a table of names and addresses, made from one of the boundary's function lists:
//
//   const LinkedSymbol kTable[] = {ORVINEL_HOST_FUNCTIONS(ORVINEL_LINKED_SYMBOL)};

#include <cstring>

struct LinkedSymbol {
  const char* name;
  void* address;
};

#define ORVINEL_LINKED_SYMBOL(result, name, params) {#name, reinterpret_cast<void*>(&name)},

// The address of the function called name in table, or null.
template <typename Table>
void* FindLinkedSymbol(const Table& table, const char* name) {
  for (const LinkedSymbol& symbol : table) {
    if (std::strcmp(symbol.name, name) == 0) {
      return symbol.address;
    }
  }
  return nullptr;
}
