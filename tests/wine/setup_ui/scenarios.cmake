# The installer's scenarios, each a uidriver script NAME.script in this folder: the Windows
# trees copy them beside setup.exe (a script starts programs by paths relative to its own
# folder), and the native tree registers their tests.
# Each run by uidriver alone, as the test setup_ui_NAME:
set(SETUP_UI_SCENARIOS main_window renamed browse czech_folder czech_install licence_cancelled
    missing_drive copy_blocked special_folders polish_install
    double_press folder_refused files_in_use keyboard_install keyboard_polish screen_reader windows_96dpi)
# Each run by a script of its own (tests/CMakeLists.txt), which prepares what it needs:
set(SETUP_UI_SCRIPTED_SCENARIOS installed_host shortcut_error full_disk windows_144dpi windows_192dpi)
