# Makes the packaged files of the demo game in ${ORVIX_PACKAGED_DIR}: every file under content/ is copied as it
# is, except content/db/<name>/*.sql, which become the SQLite database <name>.db.
set(ORVIX_PACKAGED_DIR ${CMAKE_BINARY_DIR}/packaged CACHE INTERNAL "")
