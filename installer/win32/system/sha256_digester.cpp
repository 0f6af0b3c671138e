// The digest port, one call of the system's SHA-256 a file.
#include "sha256_digester.hpp"

#include "sha256.hpp"

namespace win {

installer::Outcome Sha256Digester::sha256(installer::Bytes bytes, std::string& digest) {
    return sha256OfBytes(bytes, digest);
}

}  // namespace win
