# ps_glob_sources(OUT dir...) collects the .cpp files below the given folders.
function(ps_glob_sources out)
    set(all)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND all ${found})
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# The layers are object libraries: components and assets register themselves from static initialisers, and
# an archive would let the linker drop a type that no code names. Object files only reach the target that
# links them directly, so every executable names each layer it uses.
function(ps_link_layers target)
    target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
