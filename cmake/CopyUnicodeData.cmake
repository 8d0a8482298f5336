# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSRC=<poppler data dir> -DDEST=<Unicode folder> -P CopyUnicodeData.cmake
file(MAKE_DIRECTORY ${DEST}/CMap)
foreach(c Adobe-GB1 Adobe-Korea1 Adobe-CNS1 Adobe-Japan1)
  configure_file(${SRC}/cidToUnicode/${c} ${DEST}/${c}.cidToUnicode COPYONLY)
  file(GLOB cmaps ${SRC}/cMap/${c}/*)
  file(COPY ${cmaps} DESTINATION ${DEST}/CMap)
endforeach()
foreach(m ISO-2022-CN EUC-CN GBK ISO-8859-9 TIS-620 Latin2 ISO-2022-KR Big5 Big5ascii
          ISO-2022-JP EUC-JP Shift-JIS ISO-8859-8 Windows-1255 ISO-8859-7 KOI8-R)
  configure_file(${SRC}/unicodeMap/${m} ${DEST}/${m}.unicodeMap COPYONLY)
endforeach()
foreach(n Thai Greek Bulgarian)
  configure_file(${SRC}/nameToUnicode/${n} ${DEST}/${n}.nameToUnicode COPYONLY)
endforeach()
