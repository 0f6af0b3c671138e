// MyTools' WriteRegistryString and the closing of the open key, apart from the rest of MyTools so
// that the transaction, which MyTools builds on, can write and undo the locale value with them.
#pragma once

#include <string>

#include "ports.hpp"

namespace installer {

// Closes the key the registry has open when it goes out of scope, whatever happened meanwhile.
struct OpenKeyCloser {
    Registry& registry;
    ~OpenKeyCloser() { registry.closeKey(); }
};

// Writes a string value under the current user's key, creating the key when missing. The key is
// closed whatever happens; nothing when the value was written, otherwise the system's error.
[[nodiscard]] Outcome WriteRegistryString(Registry& registry, const std::string& key, const std::string& valueName,
                                          const std::string& data);

}  // namespace installer
