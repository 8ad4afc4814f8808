# QUIMBRAL_SANITIZE: every object of the native tree, the plugin and the test
# programs alike, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Any finding ends the program that made it (no recovery), so that a test
# with one fails, and the frames stay for the report's stack. With clang the
# tree also builds the fuzz targets (tests/fuzz/).
option(QUIMBRAL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUIMBRAL_SANITIZE)
  # A call through a pointer of the right type into a plugin built with
  # hidden symbols is reported as one of the wrong type (clang compares the
  # two objects' own type records), and every export is called so: that
  # check is left out.
  set(SANITIZER_OPTIONS -fsanitize=address,undefined -fno-sanitize=function
    -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_compile_options(${SANITIZER_OPTIONS})
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()
