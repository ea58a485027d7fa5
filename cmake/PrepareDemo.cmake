# Copies the shipped data into the demo program folder. Files the user changed
# in the demo folder are kept: only missing files are copied. The manual and
# the information documents are the program's own and always follow data/.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  if(f MATCHES "^(Manuale|Help)/" OR f STREQUAL "MixAggior.rtf" OR NOT EXISTS ${DST}/${f})
    get_filename_component(d ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${d})
    file(COPY ${SRC}/${f} DESTINATION ${d})
  endif()
endforeach()
file(MAKE_DIRECTORY ${DST})
