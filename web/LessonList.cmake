# Writes OUT: a JSON list of the lesson files' names (LESSONS: their paths), for the page's lesson menu.
set(names "")
foreach(path IN LISTS LESSONS)
  get_filename_component(name ${path} NAME)
  list(APPEND names "\"${name}\"")
endforeach()
list(JOIN names ", " joined)
file(WRITE ${OUT} "[${joined}]\n")
