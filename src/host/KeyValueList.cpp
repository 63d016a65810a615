#include "host/KeyValueList.h"

KeyValueList& KeyValueList::Add(const char* key, void* storage) {
  if (count_ < kMaxPairs) {
    pairs_[count_++] = MQKeyValue{key, storage};
  }
  return *this;
}

KeyValueList& KeyValueList::AddDirect(const char* key, const void* handle) {
  // The host's list type carries every value as a mutable pointer; a direct value is never written.
  return Add(key, const_cast<void*>(handle));
}

namespace {

// The keys are short ASCII names: compared here rather than through the C runtime's strcmp, which under
// Wine is a call into a library of its own for every key of every event.
bool SameName(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

}  // namespace

const MQKeyValue* FindKey(const MQKeyValue* list, const char* name) {
  if (list == nullptr) {
    return nullptr;
  }
  for (const MQKeyValue* pair = list; pair->key != nullptr; ++pair) {
    if (SameName(pair->key, name)) {
      return pair;
    }
  }
  return nullptr;
}

int ReadIntKey(const MQKeyValue* list, const char* name, int fallback) {
  const MQKeyValue* pair = FindKey(list, name);
  if (pair == nullptr || pair->value == nullptr) {
    return fallback;
  }
  return *static_cast<const int*>(pair->value);
}

void* ReadDirectKey(const MQKeyValue* list, const char* name) {
  const MQKeyValue* pair = FindKey(list, name);
  return pair == nullptr ? nullptr : pair->value;
}
