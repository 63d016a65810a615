#pragma once

// Access to the functions that the host executable exports by name.

// Opens the host executable named exeName (its file name as the host reports it); null when it cannot be
// found. On Windows this is the already loaded module, on other systems the running program.
void* OpenHostModule(const char* exeName);

// The address of an exported function of the module from OpenHostModule, or null. Matches HostSymbolLookup.
void* FindHostSymbol(const char* name, void* module);
