# Builds the Debian package into a folder of its own, checks its file list and
# dependencies, unpacks it with dpkg-deb -x and runs the command-line companion
# from there on a fresh user data folder.
# -DBUILD=<build folder> -DOUT=<scratch folder>
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${OUT}/pkg
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB debs ${OUT}/pkg/*.deb)
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed")
endif()
foreach(f
    ./usr/bin/quarzandiro
    ./usr/bin/quarzandiro-cli
    ./usr/share/applications/quarzandiro.desktop
    ./usr/share/icons/hicolor/256x256/apps/quarzandiro.png
    ./usr/share/quarzandiro/Manuale/IndiceHelp.txt
    ./usr/share/quarzandiro/Manuale/introduzione.html
    ./usr/share/quarzandiro/Manuale/utilita/arrotondamenti.html
    ./usr/share/quarzandiro/Help/InfoMixAsst.rtf
    ./usr/share/quarzandiro/MixAggior.rtf
    ./usr/share/quarzandiro/Archivi/MixDef001.Pmp)
  string(FIND "${listing}" " ${f}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${f}:\n${listing}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(d libqt6widgets6 libqt6printsupport6 fonts-liberation)
  string(FIND "${depends}" "${d}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${d}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${debs} ${OUT}/root RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()

# Installed layout: the program's data go to the user's folder, filled at the first run.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${OUT}/xdg HOME=${OUT}/home QT_QPA_PLATFORM=offscreen
          ${OUT}/root/usr/bin/quarzandiro-cli settings
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "workingFolder=.Archivi")
  message(FATAL_ERROR "quarzandiro-cli settings from the package failed (${rc}):\n${out}\n${err}")
endif()
foreach(f Manuale/introduzione.html Help/InfoMixAsst.rtf Archivi/TabellaSSA_325_S1_D1.TbS)
  if(NOT EXISTS ${OUT}/xdg/Quarzandiro/${f})
    message(FATAL_ERROR "the user's folder lacks ${f} after the first run")
  endif()
endforeach()

# With a program folder named on the command line nothing else is touched.
file(MAKE_DIRECTORY ${OUT}/own)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${OUT}/xdg2 HOME=${OUT}/home QT_QPA_PLATFORM=offscreen
          ${OUT}/root/usr/bin/quarzandiro-cli settings --program-folder ${OUT}/own
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR EXISTS ${OUT}/xdg2/Quarzandiro OR EXISTS ${OUT}/own/Manuale)
  message(FATAL_ERROR "quarzandiro-cli --program-folder from the package (${rc}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${OUT})
