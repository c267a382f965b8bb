# Writes the page's service worker: cmake -DTEMPLATE=... -DOUT=.../sw.js
# -DDIR=build/web -DFILES="a;b" -P cmake/service_worker.cmake. Its hash is of
# the files' contents, so the same tree gives the same worker, and any change
# to a file a new one.
set(sums "")
set(names "")
foreach(name IN LISTS FILES)
    file(SHA256 "${DIR}/${name}" sum)
    string(APPEND sums "${sum}  ${name}\n")
    list(APPEND names "'${name}'")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING "${build}" 0 16 MIRVANTO_BUILD)
list(JOIN names ", " MIRVANTO_FILES)
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
