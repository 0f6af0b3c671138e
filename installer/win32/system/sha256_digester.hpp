// The install record's digests: the digest port over the system's SHA-256 (sha256.hpp).
#pragma once

#include "ports.hpp"

namespace win {

class Sha256Digester : public installer::Digester {
public:
    installer::Outcome sha256(installer::Bytes bytes, std::string& digest) override;
};

}  // namespace win
