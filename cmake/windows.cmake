# Settings shared by every Windows target: static run-times, no console noise,
# and nothing beyond system DLLs at run time.
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
