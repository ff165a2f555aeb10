# Writes OUTPUT, which defines the hashes that CodeHashes.h declares.

function(define_hash name)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_LIST_DIR}/ OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE files ${patterns})
  list(FILTER files INCLUDE REGEX "\\.(cpp|h)$")
  set(hash "")
  foreach(file IN LISTS files)
    file(SHA256 ${file} file_hash)
    string(SHA256 hash "${hash}${file_hash}")
  endforeach()
  set(definitions "${definitions}const std::string_view bake::code::${name} = \"${hash}\";\n" PARENT_SCOPE)
endfunction()

# The code that gives a recipe its meaning.
set(language core/Value.* core/Formula.* core/Builtins.*)

define_hash(kPictures ${language} core/Expand.* core/Image.* Frame.* paint/*)
define_hash(kSounds ${language} sound/*)
define_hash(kSheets core/Image.* Packer.* Plist.* Sheet.*)
# The rules of the slot machines decide whether the tables pass.
define_hash(kAll * ../../src/server/slots/*)
file(WRITE ${OUTPUT} "#include \"bake/CodeHashes.h\"\n\n${definitions}")
