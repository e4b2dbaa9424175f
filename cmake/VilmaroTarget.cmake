# SPDX-License-Identifier: GPL-3.0-or-later
# vilmaro_warnings(<target>): our own code builds with every warning, as errors in the
# developers' and CI's builds (VILMARO_WERROR).
function(vilmaro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 at -O3 reports overlapping copies inside std::string's own code wherever a literal
  # meets a string (its bug 105651); the warning says nothing of ours there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VILMARO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
