# Where scripts/windows-toolchain and scripts/web-toolchain keep what they build, once per machine:
# $TESSIMORA_TOOLCHAINS, else the user's cache folder. Sets <variable> to <link> there (the link each
# script points at its newest build) unless the variable or the environment already names a folder.
function(tessimora_toolchain_folder variable link)
  if(${variable})
    return()
  endif()
  if(DEFINED ENV{${variable}})
    set(folder "$ENV{${variable}}")
  elseif(DEFINED ENV{TESSIMORA_TOOLCHAINS})
    set(folder "$ENV{TESSIMORA_TOOLCHAINS}/${link}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(folder "$ENV{XDG_CACHE_HOME}/tessimora-toolchains/${link}")
  else()
    set(folder "$ENV{HOME}/.cache/tessimora-toolchains/${link}")
  endif()
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()
