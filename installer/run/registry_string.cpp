// WriteRegistryString: the key made when missing, the value written, the key closed.
#include "registry_string.hpp"

namespace installer {

Outcome WriteRegistryString(Registry& registry, const std::string& key, const std::string& valueName,
                            const std::string& data) {
    // Closed on the way out, also when a registry that does throw (a test's) lets an error pass.
    const OpenKeyCloser closer{registry};
    if (Outcome error = registry.createKey(key)) return error;
    return registry.setString(valueName, data);
}

}  // namespace installer
