# The installer's scenarios, each a uidriver script NAME.script in this folder: the Windows
# trees copy them beside setup.exe (a script starts programs by paths relative to its own
# folder), and the native tree registers their tests.
# Each run by uidriver alone, as the test setup_ui_NAME:
set(SETUP_UI_SCENARIOS main_window renamed browse czech_folder czech_install licence_cancelled
    missing_drive copy_blocked special_folders polish_install
    double_press folder_refused files_in_use second_setup keyboard_install keyboard_polish screen_reader
    windows_96dpi)
# Each run by a script of its own (tests/CMakeLists.txt), which prepares what it needs:
set(SETUP_UI_SCRIPTED_SCENARIOS installed_host shortcut_error full_disk windows_144dpi windows_192dpi)
# The upgrades from setup.exe to setup_next.exe, the next version's package, each on a small
# drive of its own: run by NAME.sh with "_" as "-" (upgrade-lib.sh), which runs NAME.script and
# the scripts they share, as the test setup_ui_NAME.
set(SETUP_UI_UPGRADE_SCENARIOS upgrade_full_disk upgrade_no_space upgrade_killed)
set(SETUP_UI_UPGRADE_SCRIPTS install_first install_next)
