# Renders one page of the guide: cmark-gfm turns the Markdown into HTML, the
# links between pages (written to the .md files, so the sources read on
# their own) are turned to the .html files, and the frame gives the page its
# title, language and stylesheet.
#   cmake -DCMARK_GFM=… -DSOURCE=page.md -DFRAME=page.html.in -DOUTPUT=page.html -P render-page.cmake
execute_process(COMMAND ${CMARK_GFM} --extension table --validate-utf8 ${SOURCE}
                OUTPUT_VARIABLE GUIDE_BODY COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "href=\"([A-Za-z0-9_-]+)\\.md\"" "href=\"\\1.html\"" GUIDE_BODY "${GUIDE_BODY}")

# The title is the page's first heading.
file(STRINGS ${SOURCE} heading LIMIT_COUNT 1 REGEX "^# " ENCODING UTF-8)
if(NOT heading)
  message(FATAL_ERROR "${SOURCE}: the page has no heading (# …)")
endif()
string(REGEX REPLACE "^# +" "" GUIDE_TITLE "${heading}")
string(REPLACE "&" "&amp;" GUIDE_TITLE "${GUIDE_TITLE}")
string(REPLACE "<" "&lt;" GUIDE_TITLE "${GUIDE_TITLE}")
string(REPLACE ">" "&gt;" GUIDE_TITLE "${GUIDE_TITLE}")
configure_file(${FRAME} ${OUTPUT} @ONLY)
