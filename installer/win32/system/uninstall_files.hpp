// The folder, its files and the links as the uninstall run reads and empties them, wide API.
#pragma once

#include "uninstall_ports.hpp"

namespace win {

class Win32UninstallFiles : public installer::UninstallFiles {
public:
    installer::Reading<installer::FolderListing> list(const std::string& folder) const override;
    installer::Reading<installer::FileDigest> digest(const std::string& path) const override;
    installer::Outcome removeEmptyFolder(const std::string& path) override;
    // Needs COM started on the calling thread, as the shell's link object lives there.
    installer::Reading<std::string> linkTarget(const std::string& linkPath) const override;
};

}  // namespace win
