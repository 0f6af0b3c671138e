# The fuzz targets, one for each reader of bytes that come from outside the code: NAME_fuzz.cpp
# in this folder, its seeds in corpus/NAME/ and every input that once failed in
# corpus/NAME/regressions/. Read by the fuzz tree, which builds them, and by the native tree,
# whose tests replay each corpus.
set(FUZZ_TARGETS
  digest_table   # the package's digest table (package_check)
  journal        # a run's journal, read back from the target folder by the next run
  install_record # what setup installed, read back from the folder by the uninstaller
  uninstall_journal # a stopped uninstall's journal, read back by the next uninstall
  uninstall_command_line # the uninstaller's arguments, and the command line it starts its copy with
  file_list      # file.lst as setup reads it (MyTools) and as payload-rc plans the package from it
  target_folder  # the folder rule over any text of the edit box, with the fake path functions
  side_picture   # the side picture's decoder, our wrapper over libjpeg-turbo built as setup.exe has it
  pe_image       # the PE reader of the build's checks, peinfo and page-align
)
