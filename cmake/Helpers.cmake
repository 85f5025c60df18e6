# ps_glob_sources(OUT dir...) collects the .cpp files below the given folders. A file FooWeb.cpp is the
# browser's form of Foo.cpp: the browser build takes it in place of Foo.cpp, other builds leave it out.
function(ps_glob_sources out)
    set(all)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND all ${found})
    endforeach()
    set(web ${all})
    list(FILTER web INCLUDE REGEX "Web\\.cpp$")
    if(EMSCRIPTEN)
        foreach(f IN LISTS web)
            string(REGEX REPLACE "Web\\.cpp$" ".cpp" native ${f})
            list(REMOVE_ITEM all ${native})
        endforeach()
    else()
        list(REMOVE_ITEM all ${web})
    endif()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# The layers are object libraries: components and assets register themselves from static initialisers, and
# an archive would let the linker drop a type that no code names. Object files only reach the target that
# links them directly, so every executable names each layer it uses. `engine` stands for all of the engine's
# own layers (see engine/CMakeLists.txt).
function(ps_link_layers target)
    get_property(engine_layers GLOBAL PROPERTY PS_ENGINE_LAYER_TARGETS)
    set(layers)
    foreach(layer IN LISTS ARGN)
        list(APPEND layers ${layer})
        if(layer STREQUAL "engine")
            list(APPEND layers ${engine_layers})
        endif()
    endforeach()
    target_link_libraries(${target} PRIVATE ${layers})
endfunction()
