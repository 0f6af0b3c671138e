// SHA-256 through the system's cryptography (CNG), for the install record's digests.
#pragma once

#include <windows.h>

#include "ports.hpp"

namespace win {

// bcrypt.dll is loaded on first use by its full path in the system folder, not imported: setup's
// import table names only libraries the system never takes from the program's own folder.
class Sha256Digester : public installer::Digester {
public:
    Sha256Digester() = default;
    Sha256Digester(const Sha256Digester&) = delete;
    Sha256Digester& operator=(const Sha256Digester&) = delete;
    ~Sha256Digester() override;

    installer::Outcome sha256(installer::Bytes bytes, std::string& digest) override;

private:
    HMODULE library_ = nullptr;
};

}  // namespace win
