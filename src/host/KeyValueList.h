#pragma once

// Named arguments of host events and station messages: pairs of (zero-terminated ASCII key, value pointer)
// ended by a pair whose key is null. A value points to the data of the key (an int unless said otherwise),
// except for direct keys, whose value is the handle or text itself. Out keys point to storage that the
// receiver writes.
struct MQKeyValue {
  const char* key;
  void* value;
};

// Builds one argument list on the stack; every station message is assembled with it.
class KeyValueList {
 public:
  // A key whose value is the caller's storage (read by the receiver, or written for an out key).
  KeyValueList& Add(const char* key, void* storage);
  // A key whose value is the handle or text itself.
  KeyValueList& AddDirect(const char* key, const void* handle);
  // The pairs, ended by the null pair. Valid while the builder lives.
  MQKeyValue* Pairs() { return pairs_; }

 private:
  static constexpr int kMaxPairs = 16;  // the longest message (edit options) has 13 keys
  MQKeyValue pairs_[kMaxPairs + 1] = {};
  int count_ = 0;
};

// Reading a received list: the first pair whose key equals name byte for byte wins. A null list is empty.
const MQKeyValue* FindKey(const MQKeyValue* list, const char* name);
// The int that the key points to, or fallback when the key is missing (or its value pointer is null).
int ReadIntKey(const MQKeyValue* list, const char* name, int fallback);
// The direct value of the key, or null when the key is missing.
void* ReadDirectKey(const MQKeyValue* list, const char* name);
