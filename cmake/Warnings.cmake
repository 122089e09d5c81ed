# Applied to our own targets only, so third-party headers stay quiet.
function(nf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
    # g++ 12 reports std::string and std::optional internals at -O2 (GCC bugs 105329, 105562):
    # keep those two for unoptimized builds only, where they are accurate.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict -Wno-maybe-uninitialized>)
endfunction()
