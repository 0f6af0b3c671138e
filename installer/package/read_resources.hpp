// The resources of the program's own script that the installer reads, listed once: the build
// writes their lines of setup.rc and the package check's entries from this list (the check then
// vouches for each), and the readers take their type and name from the constants below.
//   X(constant, type, name, setting): the readers' constant, the resource's type and name as the
//   script gives them (capitals, as it stores them), and the build setting naming its file.
// The agreements are carried as written, UTF-8; the dialogs show them through the wide API. The
// uninstaller is the program setup puts into the installation folder beside the payload.
#pragma once

#define INSTALLER_READ_RESOURCES(X)                          \
    X(kPolishAgreement, AGREEMENT, LICENCJA_PL, LICENCE_PL)  \
    X(kEnglishAgreement, AGREEMENT, LICENCJA_EN, LICENCE_EN) \
    X(kSidePicture, JPEG, SIDE_PICTURE, SIDE_PICTURE_JPEG)  \
    X(kUninstaller, PROGRAM, UNINSTALLER, UNINSTALLER_EXE)

namespace installer {

// A resource of the program's own, by type and name; never the payload's raw data.
struct ReadResource {
    const char* type;
    const char* name;
};

#define INSTALLER_READ_RESOURCE_CONSTANT(constant, type, name, setting) \
    inline constexpr ReadResource constant{#type, #name};
INSTALLER_READ_RESOURCES(INSTALLER_READ_RESOURCE_CONSTANT)
#undef INSTALLER_READ_RESOURCE_CONSTANT

// All of them, in the list's order.
#define INSTALLER_READ_RESOURCE_ENTRY(constant, type, name, setting) constant,
inline constexpr ReadResource kReadResources[] = {INSTALLER_READ_RESOURCES(INSTALLER_READ_RESOURCE_ENTRY)};
#undef INSTALLER_READ_RESOURCE_ENTRY

}  // namespace installer
