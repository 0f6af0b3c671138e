// The current user's registry through the wide API: the locale value the installation writes
// and the shell-folder values the links are placed by.
#pragma once

#include <windows.h>

#include "../ports.hpp"

namespace mytools {

class Win32Registry : public Registry {
public:
    Win32Registry() = default;
    Win32Registry(const Win32Registry&) = delete;
    Win32Registry& operator=(const Win32Registry&) = delete;
    ~Win32Registry() override { closeKey(); }

    bool createKey(const std::string& key) override;
    bool setString(const std::string& valueName, const std::string& data) override;
    void closeKey() override;
    std::optional<std::string> readString(const std::string& key, const std::string& valueName) override;

private:
    HKEY key_ = nullptr;
};

}  // namespace mytools
