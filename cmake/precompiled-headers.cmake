# Precompiled headers: the standard headers (and the heavy, stable third-party ones) that
# most files of a target reach are parsed once for the target instead of once per file,
# most of a screen's compile. Never a header of the project itself: one of them in a
# target's set would rebuild the whole target whenever it changes.
option(VQ_PCH "Precompile the standard headers of each target" ON)

# What nearly every file reaches through the platform's display headers.
set(VQ_PCH_STANDARD <algorithm> <array> <cmath> <functional> <map> <memory> <optional>
  <ostream> <set> <string> <string_view> <unordered_map> <utility> <vector>)

# vq_precompile(target [header ...]): the standard set and the target's own heavy headers.
function(vq_precompile target)
  if(VQ_PCH)
    target_precompile_headers(${target} PRIVATE ${VQ_PCH_STANDARD} ${ARGN})
    # GCC 12 loses track of which code came from system headers once they are
    # precompiled, and reports its false bounds warnings inside std::string's inlined
    # copies (char_traits.h) that it keeps quiet about otherwise.
    target_compile_options(${target} PRIVATE
      $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>
      # clang stamps the headers' times into the file, which ccache would refuse.
      "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
  endif()
endfunction()

# ccache caches a compile that reads a precompiled header only when told to accept that
# it cannot see the macros defined in it or hash __TIME__; else every such file is compiled
# afresh, a cold cache for every build.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
