# Our own code builds with warnings as errors; third-party headers come in as SYSTEM.
# GCC and clang share the common set; each keeps the flags only it knows.
function(vq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>
    # GCC 12 reports false restrict overlaps inside std::string at -O2.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(VQ_SANITIZE)
    # The sanitizers' checks hide initialisations from GCC's flow analysis, which then
    # reports false "may be used uninitialized" in <regex> and <functional>.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  endif()
endfunction()
