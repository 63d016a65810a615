#pragma once

#include <cstdint>

// Who the plug-in is towards the host. The two IDs also name its settings section and its shortcut line.
constexpr uint32_t kProductId = 0x5C07B3E4;
constexpr uint32_t kPluginId = 0x2E9A4F71;
constexpr const char* kDisplayName = "Orvinel Ver0.97";
constexpr int kPluginKindCommand = 7;
constexpr const char* kCommandString = "Orvinel";
// Oldest host version served, and the plug-in interface version answered to it.
constexpr uint32_t kMinimumHostVersion = 0x3101;
constexpr uint32_t kInterfaceVersion = 0x311;
