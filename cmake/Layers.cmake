# Who may see whom: the one table of the layer rule. Each row names a part
# of the tree (a folder) and the parts right below it; a part sees its own
# headers, those of the parts it names and all that those see in turn.
# The window parts of the program take their include directories from it
# (ombrel_win_part in Ombrel/CMakeLists.txt), and the test
# `layers_every_include_looks_down` holds every include of every part to
# it, relative paths included (cmake/check_layers.py).
#
# A call that must go upward goes through an interface or a posted message.
function(ombrel_layer part)
  set_property(GLOBAL APPEND PROPERTY OMBREL_LAYER_PARTS ${part})
  set_property(GLOBAL PROPERTY OMBREL_LAYER_BELOW_${part} ${ARGN})
endfunction()

#            part             the parts right below it
ombrel_layer(interfaces)
ombrel_layer(common           interfaces)
# The engine: its device layer under the file systems, the copies and the
# sweep over them, and the exports on top.
ombrel_layer(Tarvik/util      interfaces)
ombrel_layer(Tarvik/device    Tarvik/util)
ombrel_layer(Tarvik/fat       Tarvik/device)
ombrel_layer(Tarvik/exfat     Tarvik/fat)
ombrel_layer(Tarvik/ntfs      Tarvik/device)
ombrel_layer(Tarvik/copy      Tarvik/exfat Tarvik/ntfs)
ombrel_layer(Tarvik/sweep     Tarvik/fat)
ombrel_layer(Tarvik           Tarvik/copy Tarvik/sweep)
ombrel_layer(Pelnor           interfaces common)
ombrel_layer(winlib)
ombrel_layer(kit/core         interfaces)
ombrel_layer(kit/win          kit/core winlib)
ombrel_layer(Ombrel/core      interfaces common kit/core)
ombrel_layer(Ombrel/base      Ombrel/core kit/win)
ombrel_layer(Ombrel/controls  Ombrel/base)
ombrel_layer(Ombrel/services  Ombrel/controls)
ombrel_layer(Ombrel/main      Ombrel/services)
ombrel_layer(Ombrel/app       Ombrel/main)
ombrel_layer(Ombrel/res)

# Sets OUT to every part that PART sees, nearest first.
function(ombrel_layer_sees part out)
  get_property(known GLOBAL PROPERTY OMBREL_LAYER_PARTS)
  if(NOT part IN_LIST known)
    message(FATAL_ERROR "${part} has no row in cmake/Layers.cmake")
  endif()
  set(seen "")
  get_property(todo GLOBAL PROPERTY OMBREL_LAYER_BELOW_${part})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      get_property(below GLOBAL PROPERTY OMBREL_LAYER_BELOW_${next})
      list(APPEND todo ${below})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The table as the check reads it: a line a part, its folder, a colon and
# every part it sees.
function(ombrel_write_layers file)
  get_property(parts GLOBAL PROPERTY OMBREL_LAYER_PARTS)
  set(text "")
  foreach(part ${parts})
    ombrel_layer_sees(${part} seen)
    string(REPLACE ";" " " seen "${seen}")
    string(APPEND text "${part}: ${seen}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
