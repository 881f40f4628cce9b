# Our own code builds with warnings as errors; third-party headers come in as SYSTEM.
function(vq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual -Werror
    # GCC 12 reports false restrict overlaps inside std::string at -O2.
    -Wno-restrict)
  if(VQ_SANITIZE)
    # The sanitizers' checks hide initialisations from GCC's flow analysis, which then
    # reports false "may be used uninitialized" in <regex> and <functional>.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()
