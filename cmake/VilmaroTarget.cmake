# vilmaro_warnings(<target>): our own code builds with every warning as an error.
function(vilmaro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
