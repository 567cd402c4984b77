# Checks the English catalogue against the code and turns it into the C++
# table of englishCatalogue(), at build time and on the build machine, for the
# desktop and the browser alike, and, with -DPAGE_OUT, into the page's script
# of the same texts (english.js), which the page reads before the game loads:
#   cmake -DPO=po/en.po -DOUT=catalogue_en.cpp -DPOT=vozi.pot -DSOURCES=list
#         [-DSCRIPTS=list -DPAGES=page.html;... -DPAGE_OUT=english.js]
#         -DMSGFMT=... -DXGETTEXT=... -P catalogue.cmake
# SOURCES lists the C++ files, SCRIPTS the page's scripts (their texts in
# tr('…')), PAGES the page's HTML (its texts in the elements marked data-tr:
# the text of one that holds only text, and its aria-label).
# Stops the build, naming each text, when the catalogue does not read as PO
# (msgfmt --check), a text of the code (in tr() or N_(), as xgettext finds
# them, or marked in a page) is missing from it, it holds a text the code no longer has, or a text
# is left empty or fuzzy.

cmake_minimum_required(VERSION 3.25)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # The game ends its lines with CR LF, which gettext's tools warn of at
  # every text: the warning says nothing here.
  string(REGEX REPLACE "[^\n]*should not contain the '.r' escape sequence\n" "" err "${err}")
  if(failed)
    message(FATAL_ERROR "${what}:\n${out}${err}")
  elseif(NOT err STREQUAL "")
    message(WARNING "${err}")
  endif()
endfunction()

# Reads a PO file into <prefix>_ids (every msgid but the header's, as C string
# literals), <prefix>_entries (C++ initializers of the translated ones),
# <prefix>_properties (the same as the properties of a script's object) and
# <prefix>_problems (a line for each text left empty or fuzzy).
function(read_po path prefix)
  file(READ ${path} po)
  # CMake lists are split at semicolons, but not inside square brackets: each
  # of these goes over as its octal escape, which C++ reads back.
  string(REPLACE ";" "\\073" po "${po}")
  string(REPLACE "[" "\\133" po "${po}")
  string(REPLACE "]" "\\135" po "${po}")
  string(REPLACE "\r" "" po "${po}")
  string(REPLACE "\n" ";" lines "${po};")
  set(ids "")
  set(entries "")
  set(properties "")
  set(problems "")
  set(msgid "")
  set(msgstr "")
  set(part "")
  set(fuzzy FALSE)
  # A line that is none of an entry's own ends the entry before it.
  foreach(line IN LISTS lines ITEMS "#end")
    set(text "")
    if(line MATCHES "^\"(.*)\"$")
      set(text "${CMAKE_MATCH_1}")
      if(part STREQUAL "msgid")
        string(APPEND msgid "${text}")
      elseif(part STREQUAL "msgstr")
        string(APPEND msgstr "${text}")
      endif()
      continue()
    endif()
    if(line MATCHES "^msgstr \"(.*)\"$")
      set(msgstr "${CMAKE_MATCH_1}")
      set(part msgstr)
      continue()
    endif()
    if(line MATCHES "^msgctxt|^msgid_plural|^#~")
      message(FATAL_ERROR "${path}: the game's texts have no contexts, plurals or obsolete "
                          "entries: ${line}")
    endif()
    # The entry before this line is complete.
    if(NOT part STREQUAL "" AND NOT msgid STREQUAL "")
      list(APPEND ids "\"${msgid}\"")
      if(fuzzy)
        string(APPEND problems "  fuzzy: \"${msgid}\"\n")
      elseif(msgstr STREQUAL "")
        string(APPEND problems "  without English: \"${msgid}\"\n")
      else()
        string(APPEND entries "    {\"${msgid}\",\n     \"${msgstr}\"},\n")
        string(APPEND properties "  \"${msgid}\":\n    \"${msgstr}\",\n")
      endif()
    endif()
    if(NOT part STREQUAL "")
      set(fuzzy FALSE)
      set(part "")
    endif()
    if(line MATCHES "^#,.*fuzzy")
      set(fuzzy TRUE)
    elseif(line MATCHES "^msgid \"(.*)\"$")
      set(msgid "${CMAKE_MATCH_1}")
      set(msgstr "")
      set(part msgid)
    endif()
  endforeach()
  set(${prefix}_ids "${ids}" PARENT_SCOPE)
  set(${prefix}_entries "${entries}" PARENT_SCOPE)
  set(${prefix}_properties "${properties}" PARENT_SCOPE)
  set(${prefix}_problems "${problems}" PARENT_SCOPE)
endfunction()

run("${PO} does not read as a PO catalogue" ${MSGFMT} --check -o /dev/null ${PO})
run("the texts of the code" ${XGETTEXT} --from-code=UTF-8 --language=C++ -k -ktr -kN_
    --no-location --add-comments=TRANSLATORS: -f ${SOURCES} -o ${POT})
# The marked texts of the HTML pages, as a script of tr() calls that
# xgettext reads with the page's scripts. A text is taken as the page's
# script takes it: its entities read, its runs of blanks one space.
function(page_texts pages script)
  set(calls "")
  foreach(page IN LISTS pages)
    file(READ ${page} html)
    string(REPLACE ";" "@SEMICOLON@" html "${html}")
    string(REPLACE "[" "@OPEN@" html "${html}")
    string(REPLACE "]" "@CLOSE@" html "${html}")
    string(REGEX MATCHALL "<[a-z0-9]+ [^>]*data-tr[ >][^<]*" marked "${html}")
    foreach(element IN LISTS marked)
      string(REGEX MATCH "^<[^>]*>" tag "${element}")
      string(LENGTH "${tag}" tag_length)
      string(SUBSTRING "${element}" ${tag_length} -1 text)
      set(texts "")
      if(tag MATCHES " aria-label=\"([^\"]*)\"")
        list(APPEND texts "${CMAKE_MATCH_1}")
      endif()
      list(APPEND texts "${text}")
      foreach(text IN LISTS texts)
        string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
        string(STRIP "${text}" text)
        if(text STREQUAL "")
          continue()
        endif()
        string(REPLACE "&lt;" "<" text "${text}")
        string(REPLACE "&gt;" ">" text "${text}")
        string(REPLACE "&quot;" "\"" text "${text}")
        string(REPLACE "&amp;" "&" text "${text}")
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        string(APPEND calls "tr(\"${text}\");\n")
      endforeach()
    endforeach()
  endforeach()
  string(REPLACE "@SEMICOLON@" ";" calls "${calls}")
  string(REPLACE "@OPEN@" "[" calls "${calls}")
  string(REPLACE "@CLOSE@" "]" calls "${calls}")
  file(WRITE ${script} "${calls}")
endfunction()

if(DEFINED SCRIPTS)
  page_texts("${PAGES}" ${POT}.page.js)
  file(READ ${SCRIPTS} scripts)
  file(WRITE ${POT}.scripts "${scripts}${POT}.page.js\n")
  run("the texts of the page" ${XGETTEXT} --from-code=UTF-8 --language=JavaScript -k -ktr
      --no-location -j -f ${POT}.scripts -o ${POT})
endif()

read_po(${POT} code)
read_po(${PO} english)

set(problems "${english_problems}")
foreach(id IN LISTS code_ids)
  if(NOT id IN_LIST english_ids)
    string(APPEND problems "  missing: ${id}\n")
  endif()
endforeach()
foreach(id IN LISTS english_ids)
  if(NOT id IN_LIST code_ids)
    string(APPEND problems "  no longer in the code: ${id}\n")
  endif()
endforeach()
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "${PO} does not match the texts of the code:\n${problems}")
endif()

# Named from the project's folder in what is written: no build machine's path
# goes out with the page.
cmake_path(RELATIVE_PATH PO BASE_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/.. OUTPUT_VARIABLE po_name)
file(WRITE ${OUT}.new "// Written by game/catalogue.cmake from ${po_name}; edit that file, not this one.
#include \"game/language.h\"

namespace vozi {
namespace {

constexpr CatalogueEntry kEnglish[] = {
${english_entries}};

}  // namespace

std::span<const CatalogueEntry> englishCatalogue() {
  return kEnglish;
}

}  // namespace vozi
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)

if(DEFINED PAGE_OUT)
  # The octal escapes that carried ; [ ] through CMake's lists are no escapes
  # of a script's strings.
  set(properties "${english_properties}")
  string(REPLACE "\\073" ";" properties "${properties}")
  string(REPLACE "\\133" "[" properties "${properties}")
  string(REPLACE "\\135" "]" properties "${properties}")
  file(WRITE ${PAGE_OUT}.new "// Written by game/catalogue.cmake from ${po_name}; edit that file, not this one.
// The game's texts in English, by their Chinese: the page's own and the core's.
'use strict';
const voziEnglish = {
${properties}};
")
  file(COPY_FILE ${PAGE_OUT}.new ${PAGE_OUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${PAGE_OUT}.new)
endif()
