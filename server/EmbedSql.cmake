# Writes OUTPUT, a C++ file that holds the text of the server's built-in SQL
# files (SOURCE_DIR/schema/*.sql, SOURCE_DIR/statements/*.sql,
# SOURCE_DIR/seed/*.sql and SOURCE_DIR/seed/demo/*.sql) in name order.
# Run at build time: cmake -DSOURCE_DIR=... -DOUTPUT=... -P EmbedSql.cmake

set(delimiter "zozsql")

# Sets `out_var` to the initialiser of a std::array<SqlFile, N> for `folder`.
function(embed_folder folder out_var count_var)
  file(GLOB files LIST_DIRECTORIES false "${SOURCE_DIR}/${folder}/*.sql")
  list(SORT files)
  set(out "")
  set(count 0)
  foreach(file IN LISTS files)
    file(READ "${file}" text)
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${file} holds the text )${delimiter}\" and cannot be embedded")
    endif()
    get_filename_component(name "${file}" NAME)
    string(APPEND out "    SqlFile{\"server/${folder}/${name}\", R\"${delimiter}(${text})${delimiter}\"},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${count_var} "${count}" PARENT_SCOPE)
endfunction()

embed_folder(schema schema_files schema_count)
embed_folder(statements statement_files statement_count)
embed_folder(seed seed_files seed_count)
embed_folder(seed/demo demo_files demo_count)

set(content "// Generated from server/{schema,statements,seed,seed/demo}/*.sql at build time.
#include \"EmbeddedSql.h\"

#include <array>

namespace zozsrv {
namespace {

constexpr std::array<SqlFile, ${schema_count}> schemaFiles{
${schema_files}};

constexpr std::array<SqlFile, ${statement_count}> statementFiles{
${statement_files}};

constexpr std::array<SqlFile, ${seed_count}> seedArray{
${seed_files}};

constexpr std::array<SqlFile, ${demo_count}> demoArray{
${demo_files}};

}  // namespace

std::span<const SqlFile> builtinSchemaFiles() { return schemaFiles; }
std::span<const SqlFile> builtinStatementFiles() { return statementFiles; }
std::span<const SqlFile> seedFiles() { return seedArray; }
std::span<const SqlFile> demoSeedFiles() { return demoArray; }

}  // namespace zozsrv
")
file(WRITE "${OUTPUT}" "${content}")
