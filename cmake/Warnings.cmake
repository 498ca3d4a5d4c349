# Warnings are errors for our own targets only; third-party headers come in as SYSTEM.
function(glim_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    # g++ 12 reports false positives of -Wrestrict on string concatenation at -O2 and above.
    -Wno-restrict)
endfunction()
