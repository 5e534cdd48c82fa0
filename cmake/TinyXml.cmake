# TinyXML, the one XML parser of the kit: natively Debian's library, on
# Windows compiled from Debian's source, which tools/deps unpacks.
if(TARGET tinyxml)
  return()
endif()
if(CMAKE_CROSSCOMPILING)
  set(TINYXML_SRC ${CMAKE_SOURCE_DIR}/build/deps/tinyxml)
  if(NOT EXISTS ${TINYXML_SRC}/tinyxml.cpp)
    message(FATAL_ERROR "TinyXML source missing in ${TINYXML_SRC}: run tools/deps")
  endif()
  add_library(tinyxml STATIC
    ${TINYXML_SRC}/tinyxml.cpp ${TINYXML_SRC}/tinystr.cpp
    ${TINYXML_SRC}/tinyxmlerror.cpp ${TINYXML_SRC}/tinyxmlparser.cpp)
  # Debian's header insists on the STL build; say so to the sources as well.
  target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)
  target_include_directories(tinyxml SYSTEM PUBLIC ${TINYXML_SRC})
  target_compile_options(tinyxml PRIVATE -w)
else()
  find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
  find_library(TINYXML_LIBRARY tinyxml REQUIRED)
  add_library(tinyxml INTERFACE)
  target_compile_definitions(tinyxml INTERFACE TIXML_USE_STL)
  target_include_directories(tinyxml SYSTEM INTERFACE ${TINYXML_INCLUDE_DIR})
  target_link_libraries(tinyxml INTERFACE ${TINYXML_LIBRARY})
endif()
