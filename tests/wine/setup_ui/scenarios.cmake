# The installer's scenarios, each a uidriver script NAME.script in this folder: the Windows
# trees copy them beside setup.exe (a script starts programs by paths relative to its own
# folder), and the native tree registers their tests.
# Each run by uidriver alone, as the test setup_ui_NAME:
set(SETUP_UI_SCENARIOS main_window renamed browse czech_folder czech_install licence_cancelled
    missing_drive copy_blocked special_folders polish_install
    double_press folder_refused files_in_use second_setup keyboard_install keyboard_polish screen_reader
    windows_96dpi uninstall_complete uninstall_kept uninstall_in_use uninstall_quiet uninstall_refused)
# Each run by a script of its own (tests/CMakeLists.txt), which prepares what it needs:
set(SETUP_UI_SCRIPTED_SCENARIOS installed_host shortcut_error full_disk)
# The windows at the DPIs dpi.sh sets, windows_DPIdpi.script each, made from windows_dpi.script.in
# with what is expected there: a screen's scale, and the client sizes (the main window's picture
# and Next button: places and sizes) of each window, as the system gives them.
set(SETUP_UI_DPIS 144 192)
set(SETUP_UI_DPI_144 PERCENT 150 SCALE "one and a half" MAIN "830 468" PICTURE "0 0 321 468" NEXT "560 423 112 36"
    CHOOSER "636 369" ASK "450 138" LICENCE "714 702" SHORTCUTS "332 132" POLISH_LICENCE "782 699")
set(SETUP_UI_DPI_192 PERCENT 200 SCALE "two" MAIN "1106 624" PICTURE "0 0 428 624" NEXT "746 564 150 48"
    CHOOSER "848 492" ASK "600 184" LICENCE "952 936" SHORTCUTS "442 176" POLISH_LICENCE "1042 932")
# The upgrades from setup.exe to setup_next.exe, the next version's package, each on a small
# drive of its own: run by NAME.sh with "_" as "-" (upgrade-lib.sh), which runs NAME.script and
# the scripts they share, as the test setup_ui_NAME.
set(SETUP_UI_UPGRADE_SCENARIOS upgrade_full_disk upgrade_no_space upgrade_killed uninstall_read_only)
set(SETUP_UI_UPGRADE_SCRIPTS install_first install_next)
