# Warnings for our own targets only; third-party headers come in as SYSTEM. Errors with
# GLIM_WARNINGS_AS_ERRORS (the presets and CI), plain warnings in a packager's build.
function(glim_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    # g++ 12 reports false positives of -Wrestrict on string concatenation at -O2 and above.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(GLIM_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
