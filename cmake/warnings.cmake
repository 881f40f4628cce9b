# Our own code builds with warnings as errors; third-party headers come in as SYSTEM.
function(vq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual -Werror
    # GCC 12 reports false restrict overlaps inside std::string at -O2.
    -Wno-restrict)
endfunction()
